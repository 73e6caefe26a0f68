// Feeds arbitrary bytes to the exchange file reader, and checks that the records it read survive being
// written and read again, and so does the block after them.

#include "base/TBaseServices.h"
#include "exchange/ExchangeBlock.h"
#include "exchange/TExchangeRecord.h"
#include "exchange/TFileHandler.h"

#include <QBuffer>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

// The records of a file, as far as they can be read.
QList<TExchangeRecord> ReadRecords(const QByteArray& bytes, int* kind, bool* started,
                                   QByteArray* rest = nullptr) {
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
    if (rest != nullptr) {
        *rest = file.ReadRest();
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

// A block that reads survives being written and read again (what carries nothing is left out).
void CheckBlock(const QByteArray& bytes) {
    TExchangeBlock block;
    QString reason;
    if (!DecodeExchangeBlock(bytes, &block, &reason)) {
        return;
    }
    for (auto entry = block.Products.begin(); entry != block.Products.end();) {
        entry = entry->IsEmpty() ? block.Products.erase(entry) : std::next(entry);
    }
    TExchangeBlock again;
    const QByteArray written = EncodeExchangeBlock(block);
    if (written.isEmpty() ? block != TExchangeBlock()
                          : !DecodeExchangeBlock(written, &again, &reason) || again != block) {
        std::abort();
    }
}

// The block given to the records read either fits them or is refused.
void AttachBlock(const QByteArray& bytes, QList<TExchangeRecord> records) {
    TExchangeBlock block;
    QString reason;
    if (DecodeExchangeBlock(bytes, &block, &reason) && !AttachExchangeBlock(block, records, &reason)) {
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program state the block's refusals are worded by.
    static TBaseServices services;
    static const TBaseServices* const registered = (RegisterBaseServices(&services), &services);
    Q_UNUSED(registered);
    int kind = 0;
    bool started = false;
    QByteArray rest;
    const QList<TExchangeRecord> records =
        ReadRecords(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &kind,
                    &started, &rest);
    if (!started) {
        return 0;
    }
    CheckBlock(rest);
    // The same bytes as the text of a block whose checksum holds, so that the fuzzer reaches its reading.
    CheckBlock(FrameExchangeBlock(rest));
    AttachBlock(FrameExchangeBlock(rest), records);
    int kindAgain = 0;
    bool startedAgain = false;
    if (ReadRecords(WriteRecords(kind, records), &kindAgain, &startedAgain) != records || !startedAgain ||
        kindAgain != kind) {
        std::abort();
    }
    return 0;
}
