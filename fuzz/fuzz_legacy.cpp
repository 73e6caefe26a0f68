// Feeds arbitrary bytes to the reader of legacy diet calculator files (libmdb under it) and reads every
// table it finds: whatever the bytes, the reader returns rows or a reason, and never crashes or hangs.

#include "data/LegacyFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TLegacyFile file;
    QString error;
    if (!file.OpenBytes(bytes, QStringLiteral("input"), &error)) {
        return 0;
    }
    for (const QString& name : file.TableNames()) {
        TLegacyTable table;
        bool stopped = false;
        if (!file.ReadTable(name, &table, [] { return true; }, &stopped, &error) && error.isEmpty()) {
            __builtin_trap(); // a refusal always says why
        }
    }
    return 0;
}
