#pragma once

#include "base/Currency.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// The text of a read that met an unexpected tag or the end of the file.
QString InputErrorText();

// Reads and writes the tagged values of an exchange file. Every value is a one-byte tag and its payload,
// multi-byte numbers little-endian:
//   2, 3, 4  an integer of 1, 2 or 4 bytes, signed (written in the smallest that holds it)
//   5        a float: 10 bytes of an 80-bit extended number
//   6, 12    a text: a 1-byte or a 4-byte length, then the bytes (written in Windows-1250 when the text
//            fits that code page, else in UTF-8)
//   16       a fixed amount: its 8-byte count of ten-thousandths
// A read that meets a tag it does not accept, or the end of the file inside a value, fails: it returns 0 or
// an empty text, and so does every read after it (Failed() tells, Error() says "Input Error", FailedAt()
// where the value began). A write that the device refuses makes Close fail with the system's reason.
class TFileHandler {
public:
    enum TMode {
        fmCreate, // a new file (an existing one is replaced), written in full or not at all
        fmRead,
    };

    TFileHandler();
    // A file still open for writing is discarded: it never replaces the file of its name half written.
    ~TFileHandler();
    TFileHandler(const TFileHandler&) = delete;
    TFileHandler& operator=(const TFileHandler&) = delete;

    // False when the file cannot be opened (ErrorString() says why). A file to read must be a regular file
    // of at most MaxInputFileBytes (base/FileAccess.h) and is read whole at once; a file to write must not
    // be a folder, a device or a pipe (such a name is never replaced).
    bool Open(const QString& fileName, TMode mode);
    // Works on a device that is open already (a buffer in memory); the handler does not own it.
    void Open(QIODevice* device);
    // Ends the use of the file. A written file takes its name only now; false when it could not be
    // written in full (ErrorString() says why).
    [[nodiscard]] bool Close();
    // Why the file could not be opened or written: for a file to read the whole message naming it, for a
    // file to write the reason in the user's words ("the disk is full"), from the system's error number.
    QString ErrorString() const;

    void WriteInteger(qint32 value);
    void WriteFloat(double value);
    void WriteFixed(Currency value);
    void WriteString(const QString& text);
    // Bytes as they stand, without a tag (the block after the records).
    void WriteBytes(const QByteArray& bytes);

    qint32 ReadInteger();
    // Infinities and NaN are refused like a wrong tag.
    double ReadFloat();
    Currency ReadFixed();
    // Text that is not valid UTF-8 is read as Windows-1250, the code page of files from older installations.
    QString ReadString();
    // The bytes from the next value to the end of the file, which the reading then is at.
    QByteArray ReadRest();
    // Whether the next value is a text equal to the given one; any failure gives false.
    bool CheckHeader(const QString& header);

    bool Failed() const { return m_failed; }
    QString Error() const;
    // The bytes not yet read (a count that cannot hold more values than that).
    qint64 BytesLeft() const;
    // The offset of the next value to read.
    qint64 Position() const;
    // The offset of the value that made the reading fail (-1 while it has not).
    qint64 FailedAt() const { return m_failed ? m_failedAt : -1; }
    // Fails the reading at the value read last, as a wrong tag would (for values that are readable but make
    // no sense).
    void Fail();

private:
    void Write(const void* data, qint64 size);
    void FlushBuffer();
    // Keeps the reason of the first write the device refused (errno, or the device's own words).
    void NoteWriteFailure();
    bool Read(void* data, qint64 size);
    quint8 ReadTag();
    template <typename T> T ReadLittleEndian();
    template <typename T> void WriteValue(quint8 tag, T value);

    QByteArray m_bytes;                // the whole file being read
    std::unique_ptr<QIODevice> m_file; // a file opened by name (for reading, a buffer over m_bytes)
    QIODevice* m_device = nullptr;     // the device in use: m_file or one given
    QByteArray m_buffer;               // values not yet written to m_file
    QString m_error;
    bool m_failed = false;
    qint64 m_valueStart = 0; // where the value being read began
    qint64 m_failedAt = -1;
};
