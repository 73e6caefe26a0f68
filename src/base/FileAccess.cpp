/*
 * Checks paths before they are read or written and turns failures into sentences for the user.
 * ReadInputFile runs CheckInputFile first and then reads in a bounded loop, because a file can
 * change between the check and the reading. Each check stops at its first failure and passes the
 * message on through Fail, whose false becomes the result. Links are judged by the file they lead
 * to, since stat follows them.
 */
#include "FileAccess.h"

#include "Failure.h"
#include "LanguageTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString CannotRead(const QString& path, const QString& reason) {
    return Caption("The file \"%1\" cannot be read: %2.", "Nie można odczytać pliku „%1”: %2.")
        .arg(Shown(path), reason);
}

} // namespace

QString SystemFailureWords(int error) {
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    // A used-up quota is told as a full disk: for the user both mean that nothing more fits.
    case EDQUOT:
        return Caption("the disk is full", "dysk jest pełny");
    case EROFS:
        return Caption("the disk is read-only", "dysk jest tylko do odczytu");
    case EACCES:
    case EPERM:
        return Caption("you have no permission to use it", "brak uprawnień do niego");
    case ENOENT:
        return Caption("it does not exist", "nie istnieje");
    case EISDIR:
        return Caption("it is a folder", "jest folderem");
    case EBUSY:
    case ETXTBSY:
        return Caption("it is in use by another program", "jest używany przez inny program");
    case EIO:
        return Caption("the disk could not be read or written", "nie można odczytać lub zapisać dysku");
    case ENAMETOOLONG:
        return Caption("its name is too long", "jego nazwa jest za długa");
    default:
        // strerror answers in the encoding of the locale, so the text is converted from that; an
        // error without a case above still gets a reason this way.
        return QString::fromLocal8Bit(strerror(error));
    }
}

QString NoFileNamedText() {
    return Caption("No file was named.", "Nie podano pliku.");
}

bool CheckInputFile(const QString& path, qint64 maxBytes, QString* error) {
    if (path.isEmpty()) {
        return Fail(error, NoFileNamedText());
    }
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return Fail(error, CannotRead(path, SystemFailureWords(errno)));
    }
    // Tested before the size, because the st_size of a pipe or a device does not tell how much
    // would arrive, and reading one may wait or never end.
    if (!S_ISREG(status.st_mode)) {
        return Fail(error,
                    Caption("\"%1\" is not a file that can be read (a folder, a device or a pipe).",
                            "„%1” nie jest plikiem, który można odczytać (to folder, urządzenie lub potok).")
                        .arg(Shown(path)));
    }
    if (status.st_size > maxBytes) {
        // The size is rounded up to whole megabytes: with a limit of 512 MB, a file one byte
        // larger is shown as 513 MB and not as 512.
        return Fail(error, Caption("The file \"%1\" is too large (%2 MB; at most %3 MB is read).",
                                   "Plik „%1” jest za duży (%2 MB; odczytywane jest najwyżej %3 MB).")
                               .arg(Shown(path))
                               .arg((status.st_size + 1024 * 1024 - 1) / (1024 * 1024))
                               .arg(maxBytes / (1024 * 1024)));
    }
    return true;
}

bool ReadInputFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error) {
    if (!CheckInputFile(path, maxBytes, error)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, CannotRead(path, SystemFailureWords(errno)));
    }
    // The size is checked again on what arrives: the file may grow while it is read. Read in pieces, so
    // that no buffer of the largest size is taken for a small file.
    constexpr qint64 Piece = qint64{1} << 20;
    bytes->clear();
    // At most one byte beyond the limit is asked for, which is enough to prove the file too large.
    // With a limit of 3 MB the loop asks for three pieces of 1 MB and then for a single byte; a
    // file of exactly 3 MB gives nothing for that last request and is accepted.
    while (bytes->size() <= maxBytes) {
        const QByteArray piece = file.read(std::min(Piece, maxBytes + 1 - bytes->size()));
        // An empty piece means the end of the file or a failed read; file.error() tells them apart
        // after the loop.
        if (piece.isEmpty()) {
            break;
        }
        bytes->append(piece);
    }
    if (file.error() != QFileDevice::NoError) {
        // The bytes that arrived before the failure stay in the buffer, so a caller must go by the
        // result and not by the content.
        return Fail(error, CannotRead(path, file.errorString()));
    }
    if (bytes->size() > maxBytes) {
        bytes->clear();
        return Fail(error, Caption("The file \"%1\" is too large (at most %2 MB is read).",
                                   "Plik „%1” jest za duży (odczytywane jest najwyżej %2 MB).")
                               .arg(Shown(path))
                               .arg(maxBytes / (1024 * 1024)));
    }
    return true;
}

// An inode number is unique only within its device, so both numbers must agree. Hard links to one
// file therefore count as the same file too.
bool IsSameFile(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty()) {
        return false;
    }
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool CheckOutputFile(const QString& path, const QString& dataFile, QString* error) {
    if (path.isEmpty()) {
        return Fail(error, NoFileNamedText());
    }
    // A path where nothing exists yet is no folder and passes here, as it does in IsSameFile
    // below, so a new file can be named.
    if (QFileInfo(path).isDir()) {
        return Fail(
            error,
            Caption("\"%1\" is a folder; name a file.", "„%1” jest folderem; podaj plik.").arg(Shown(path)));
    }
    if (IsSameFile(path, dataFile)) {
        return Fail(error, Caption("\"%1\" is the open data file; it cannot be written over. Choose another "
                                   "file.",
                                   "„%1” to otwarty plik danych; nie można go zastąpić. Wybierz inny plik.")
                               .arg(Shown(path)));
    }
    return true;
}
