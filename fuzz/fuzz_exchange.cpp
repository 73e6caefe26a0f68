// Feeds arbitrary bytes to the exchange file reader, and checks that the records it read survive being
// written and read again.

#include "exchange/TExchangeRecord.h"
#include "exchange/TFileHandler.h"

#include <QBuffer>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

// The records of a file, as far as they can be read.
QList<TExchangeRecord> ReadRecords(const QByteArray& bytes, int* kind, bool* started) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TFileHandler file;
    file.Open(&buffer);
    int count = 0;
    *started = ReadExchangeStart(file, kind, &count) == TExchangeStart::Ok;
    QList<TExchangeRecord> records;
    TExchangeRecord record;
    for (int i = 0; *started && i < count && ReadRecord(file, record); ++i) {
        records.append(record);
    }
    return records;
}

QByteArray WriteRecords(int kind, const QList<TExchangeRecord>& records) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TFileHandler file;
    file.Open(&buffer);
    file.WriteString(ExchangeHeader());
    file.WriteInteger(kind);
    file.WriteInteger(static_cast<qint32>(records.size()));
    for (const TExchangeRecord& record : records) {
        WriteRecord(file, record);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int kind = 0;
    bool started = false;
    const QList<TExchangeRecord> records = ReadRecords(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &kind, &started);
    if (!started) {
        return 0;
    }
    int kindAgain = 0;
    bool startedAgain = false;
    if (ReadRecords(WriteRecords(kind, records), &kindAgain, &startedAgain) != records || !startedAgain ||
        kindAgain != kind) {
        std::abort();
    }
    return 0;
}
