#include "uFileHandler.h"

#include "Extended80.h"
#include "base/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>

#include <cmath>
#include <limits>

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
    if (mode == fmCreate) {
        m_file = std::make_unique<QSaveFile>(fileName);
    } else {
        m_file = std::make_unique<QFile>(fileName);
    }
    m_failed = false;
    m_buffer.clear();
    if (!m_file->open(mode == fmCreate ? QIODevice::WriteOnly : QIODevice::ReadOnly)) {
        m_device = nullptr;
        return false;
    }
    m_device = m_file.get();
    return true;
}

void TFileHandler::Open(QIODevice* device) {
    m_file.reset();
    m_device = device;
    m_failed = false;
}

bool TFileHandler::Close() {
    FlushBuffer();
    bool ok = true;
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        ok = saveFile->commit();
    } else if (m_file) {
        m_file->close();
    }
    m_device = nullptr;
    return ok;
}

QString TFileHandler::ErrorString() const {
    return m_file ? m_file->errorString() : QString();
}

QString TFileHandler::Error() const {
    return m_failed ? InputErrorText() : QString();
}

qint64 TFileHandler::BytesLeft() const {
    return m_device != nullptr ? m_device->bytesAvailable() : 0;
}

// ---- Writing ----

void TFileHandler::Write(const void* data, qint64 size) {
    if (m_device == nullptr) {
        return;
    }
    // A file opened by name gets its values in large pieces; a failed write is remembered by the file and
    // makes Close fail.
    if (m_file == nullptr) {
        m_device->write(static_cast<const char*>(data), size);
        return;
    }
    constexpr qsizetype BufferSize = 64 * 1024;
    m_buffer.append(static_cast<const char*>(data), size);
    if (m_buffer.size() >= BufferSize) {
        FlushBuffer();
    }
}

void TFileHandler::FlushBuffer() {
    if (m_device != nullptr && !m_buffer.isEmpty()) {
        m_device->write(m_buffer);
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

// ---- Reading ----

bool TFileHandler::Read(void* data, qint64 size) {
    if (m_failed || m_device == nullptr || m_device->read(static_cast<char*>(data), size) != size) {
        m_failed = true;
    }
    return !m_failed;
}

quint8 TFileHandler::ReadTag() {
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
        m_failed = true;
        return 0;
    }
}

double TFileHandler::ReadFloat() {
    TExtendedBytes bytes{};
    if (ReadTag() != TagFloat || !Read(bytes.data(), static_cast<qint64>(bytes.size()))) {
        m_failed = true;
        return 0;
    }
    const double value = DecodeExtended(bytes);
    if (!std::isfinite(value)) {
        m_failed = true;
        return 0;
    }
    return value;
}

Currency TFileHandler::ReadFixed() {
    if (ReadTag() != TagFixed) {
        m_failed = true;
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
        m_failed = true;
        return {};
    }
    // A length is believed only as far as the file has bytes for it.
    if (m_failed || length > BytesLeft()) {
        m_failed = true;
        return {};
    }
    QByteArray bytes(length, Qt::Uninitialized);
    return Read(bytes.data(), length) ? DecodeText(bytes) : QString();
}

bool TFileHandler::CheckHeader(const QString& header) {
    const QString text = ReadString();
    return !m_failed && text == header;
}
