// Feeds arbitrary bytes to the reader of legacy diet calculator files (libmdb under it, in its child process)
// and reads every table it finds: whatever the bytes, the reader returns rows or a reason, and neither the
// reader nor the program crashes or hangs.

#include "base/TBaseServices.h"
#include "data/LegacyFile.h"
#include "data/LegacyReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The messages of refusals are language texts.
    static TBaseServices services;
    static const TBaseServices* const registered = (RegisterBaseServices(&services), &services);
    Q_UNUSED(registered);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TLegacyTables tables;
    QString error;
    const TReadOutcome outcome = ReadLegacyTables(
        bytes, QStringLiteral("input"), {}, [](qint64, qint64) { return true; }, &tables, &error);
    if (outcome != TReadOutcome::Read && error.isEmpty()) {
        __builtin_trap(); // a refusal always says why
    }
    if (outcome == TReadOutcome::Stopped) {
        return 0;
    }
    // libmdb found its way through these bytes: the same reading in this process, where the sanitizers and
    // the fuzzer's coverage see it, gives the same tables.
    TLegacyFile file;
    if (!file.OpenBytes(bytes, QStringLiteral("input"), &error)) {
        return 0;
    }
    for (const QString& name : file.TableNames()) {
        TLegacyTable table;
        bool stopped = false;
        if (!file.ReadTable(
                name, &table, [] { return true; }, &stopped, &error)) {
            return 0;
        }
    }
    return 0;
}
