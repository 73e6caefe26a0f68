/*
 * Copies the source block by block into a temporary file that QSaveFile keeps until the final
 * commit puts it in the target's place; an earlier return discards the partial copy with the
 * QSaveFile object.
 */
#include "CopyDataFile.h"

#include <QFile>
#include <QSaveFile>

bool CopyDataFile(const QString& source, const QString& target, QString* error) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(source, input.errorString());
        return false;
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("The file \"%1\" cannot be created: %2").arg(target, output.errorString());
        return false;
    }
    constexpr qint64 BlockSize = 64 * 1024;
    while (true) {
        const QByteArray block = input.read(BlockSize);
        if (block.isEmpty()) {
            break;
        }
        if (output.write(block) != block.size()) {
            *error =
                QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, output.errorString());
            return false;
        }
    }
    // An empty block ends the loop both at the end of the file and after a failed read. Without
    // this test, a copy cut short by a read error would be committed.
    if (input.error() != QFileDevice::NoError) {
        *error = QStringLiteral("The file \"%1\" cannot be read: %2").arg(source, input.errorString());
        return false;
    }
    if (!output.commit()) {
        *error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(target, output.errorString());
        return false;
    }
    return true;
}
