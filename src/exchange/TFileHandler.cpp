#include "TFileHandler.h"

#include "Extended80.h"
#include "base/CodePage.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr quint8 TagInt8 = 2;
constexpr quint8 TagInt16 = 3;
constexpr quint8 TagInt32 = 4;
constexpr quint8 TagFloat = 5;
constexpr quint8 TagShortText = 6;
constexpr quint8 TagLongText = 12;
constexpr quint8 TagFixed = 16;

constexpr int ShortTextMax = 255;

// Other installations read and write 8-bit Windows-1250 text. Such bytes are almost never valid UTF-8 (a
// Polish letter is one byte of 0x80 or more followed by a plain one), while ASCII reads the same either
// way. So valid UTF-8 is taken as UTF-8 and anything else as Windows-1250.
QString DecodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? DecodeWindows1250(bytes) : text;
}

// A text is written in Windows-1250, which every installation reads, when all its characters are in the code
// page and the bytes read back as the same text; otherwise (other scripts, symbols, or the rare Windows-1250
// bytes that happen to form UTF-8) as UTF-8.
QByteArray EncodeText(const QString& text) {
    QByteArray bytes;
    if (EncodeWindows1250(text, &bytes) && DecodeText(bytes) == text) {
        return bytes;
    }
    return text.toUtf8();
}

// Why a file of that name must not be written over: it is a folder, a device or a pipe (a file written
// under a temporary name would take the place of the device itself). Empty when it may be.
QString NotWritable(const QString& fileName) {
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return S_ISDIR(status.st_mode)
               ? SystemFailureWords(EISDIR)
               : Caption("it is a device or a pipe, not a file", "jest to urządzenie lub potok, a nie plik");
}

// The reason of a failed call on a device, just after it: the system's error number, else what the device
// says.
QString FailureOf(const QIODevice& device) {
    return errno != 0 ? SystemFailureWords(errno) : device.errorString();
}

} // namespace

QString InputErrorText() {
    return QStringLiteral("Input Error");
}

TFileHandler::TFileHandler() = default;

TFileHandler::~TFileHandler() {
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        saveFile->cancelWriting();
    }
}

bool TFileHandler::Open(const QString& fileName, TMode mode) {
    Open(nullptr);
    m_bytes.clear();
    if (mode == fmRead) {
        if (!ReadInputFile(fileName, MaxInputFileBytes, &m_bytes, &m_error)) {
            return false;
        }
        m_file = std::make_unique<QBuffer>(&m_bytes);
        m_file->open(QIODevice::ReadOnly);
    } else {
        m_error = NotWritable(fileName);
        if (!m_error.isEmpty()) {
            return false;
        }
        m_file = std::make_unique<QSaveFile>(fileName);
        errno = 0;
        if (!m_file->open(QIODevice::WriteOnly)) {
            m_error = FailureOf(*m_file);
            m_file.reset();
            return false;
        }
    }
    m_device = m_file.get();
    return true;
}

void TFileHandler::Open(QIODevice* device) {
    m_file.reset();
    m_device = device;
    m_buffer.clear();
    m_error.clear();
    m_failed = false;
    m_valueStart = 0;
    m_failedAt = -1;
}

bool TFileHandler::Close() {
    FlushBuffer();
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        errno = 0;
        if (m_error.isEmpty() && !saveFile->flush()) {
            NoteWriteFailure();
        }
        if (!m_error.isEmpty()) {
            saveFile->cancelWriting();
        }
        errno = 0;
        if (!saveFile->commit()) {
            NoteWriteFailure();
        }
    } else if (m_file) {
        m_file->close();
    }
    m_device = nullptr;
    return m_error.isEmpty();
}

QString TFileHandler::ErrorString() const {
    return m_error;
}

void TFileHandler::NoteWriteFailure() {
    if (m_error.isEmpty() && m_device != nullptr) {
        m_error = FailureOf(*m_device);
    }
}

QString TFileHandler::Error() const {
    return m_failed ? InputErrorText() : QString();
}

qint64 TFileHandler::BytesLeft() const {
    return m_device != nullptr ? m_device->bytesAvailable() : 0;
}

qint64 TFileHandler::Position() const {
    return m_device != nullptr ? m_device->pos() : 0;
}

void TFileHandler::Fail() {
    if (!m_failed) {
        m_failed = true;
        m_failedAt = m_valueStart;
    }
}

// ---- Writing ----

void TFileHandler::Write(const void* data, qint64 size) {
    if (m_device == nullptr || !m_error.isEmpty()) {
        return;
    }
    // A file opened by name gets its values in large pieces; the first failed write makes Close fail.
    if (m_file == nullptr) {
        errno = 0;
        if (m_device->write(static_cast<const char*>(data), size) != size) {
            NoteWriteFailure();
        }
        return;
    }
    constexpr qsizetype BufferSize = 64 * 1024;
    m_buffer.append(static_cast<const char*>(data), size);
    if (m_buffer.size() >= BufferSize) {
        FlushBuffer();
    }
}

void TFileHandler::FlushBuffer() {
    if (m_device != nullptr && m_error.isEmpty() && !m_buffer.isEmpty()) {
        errno = 0;
        if (m_device->write(m_buffer) != m_buffer.size()) {
            NoteWriteFailure();
        }
    }
    m_buffer.clear();
}

template <typename T> void TFileHandler::WriteValue(quint8 tag, T value) {
    char bytes[1 + sizeof(T)];
    bytes[0] = static_cast<char>(tag);
    qToLittleEndian(value, bytes + 1);
    Write(bytes, sizeof bytes);
}

void TFileHandler::WriteInteger(qint32 value) {
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()) {
        WriteValue(TagInt8, static_cast<qint8>(value));
    } else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
        WriteValue(TagInt16, static_cast<qint16>(value));
    } else {
        WriteValue(TagInt32, value);
    }
}

void TFileHandler::WriteFloat(double value) {
    const quint8 tag = TagFloat;
    Write(&tag, 1);
    const TExtendedBytes bytes = EncodeExtended(value);
    Write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TFileHandler::WriteFixed(Currency value) {
    WriteValue(TagFixed, value.Raw());
}

void TFileHandler::WriteString(const QString& text) {
    const QByteArray bytes = EncodeText(text);
    if (bytes.size() <= ShortTextMax) {
        WriteValue(TagShortText, static_cast<quint8>(bytes.size()));
    } else {
        WriteValue(TagLongText, static_cast<quint32>(bytes.size()));
    }
    Write(bytes.constData(), bytes.size());
}

void TFileHandler::WriteBytes(const QByteArray& bytes) {
    Write(bytes.constData(), bytes.size());
}

// ---- Reading ----

QByteArray TFileHandler::ReadRest() {
    return m_failed || m_device == nullptr ? QByteArray() : m_device->readAll();
}

bool TFileHandler::Read(void* data, qint64 size) {
    if (m_failed || m_device == nullptr || m_device->read(static_cast<char*>(data), size) != size) {
        Fail();
    }
    return !m_failed;
}

quint8 TFileHandler::ReadTag() {
    if (!m_failed) {
        m_valueStart = Position();
    }
    quint8 tag = 0;
    return Read(&tag, 1) ? tag : 0;
}

template <typename T> T TFileHandler::ReadLittleEndian() {
    char bytes[sizeof(T)];
    return Read(bytes, sizeof bytes) ? qFromLittleEndian<T>(bytes) : T{};
}

qint32 TFileHandler::ReadInteger() {
    switch (ReadTag()) {
    case TagInt8:
        return ReadLittleEndian<qint8>();
    case TagInt16:
        return ReadLittleEndian<qint16>();
    case TagInt32:
        return ReadLittleEndian<qint32>();
    default:
        Fail();
        return 0;
    }
}

double TFileHandler::ReadFloat() {
    TExtendedBytes bytes{};
    if (ReadTag() != TagFloat || !Read(bytes.data(), static_cast<qint64>(bytes.size()))) {
        Fail();
        return 0;
    }
    const double value = DecodeExtended(bytes);
    if (!std::isfinite(value)) {
        Fail();
        return 0;
    }
    return value;
}

Currency TFileHandler::ReadFixed() {
    if (ReadTag() != TagFixed) {
        Fail();
        return {};
    }
    return Currency::FromRaw(ReadLittleEndian<qint64>());
}

QString TFileHandler::ReadString() {
    qint64 length = 0;
    switch (ReadTag()) {
    case TagShortText:
        length = ReadLittleEndian<quint8>();
        break;
    case TagLongText:
        length = ReadLittleEndian<quint32>();
        break;
    default:
        Fail();
        return {};
    }
    // A length is believed only as far as the file has bytes for it.
    if (m_failed || length > BytesLeft()) {
        Fail();
        return {};
    }
    QByteArray bytes(length, Qt::Uninitialized);
    return Read(bytes.data(), length) ? DecodeText(bytes) : QString();
}

bool TFileHandler::CheckHeader(const QString& header) {
    const QString text = ReadString();
    return !m_failed && text == header;
}
