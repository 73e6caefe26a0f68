#pragma once

#include <QByteArray>
#include <QString>

// What the program asks of the files it reads, writes or keeps open, in one place: input that is a real file
// of a sensible size, an output that is not the open data file, and the system's reasons in the user's words.

// The largest file the program reads whole as input (food tables, exchange files): far above any real
// table, far below what would exhaust the memory.
constexpr qint64 MaxInputFileBytes = qint64{512} * 1024 * 1024;

// Why a file could not be read or written, from the system's error number (errno), in the user's words
// ("the disk is full", "the file is read-only"...); empty for 0.
QString SystemFailureWords(int error);

// Whether the path may be read as input: it exists, is a regular file (not a folder, a device or a pipe)
// and is at most `maxBytes` long. False with a message naming the file and what is wrong.
bool CheckInputFile(const QString& path, qint64 maxBytes, QString* error);
// Reads a file whole after CheckInputFile. False with a message naming the file and the reason.
bool ReadInputFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);

// The words for a file name left empty, which would otherwise name the current folder.
QString NoFileNamedText();

// Whether a file may be written at the path the user named: a name is given, it is no folder, and it is not
// the open data file `dataFile` (under any name or link of it), which an output would destroy. False with a
// message that says which.
bool CheckOutputFile(const QString& path, const QString& dataFile, QString* error);

// Whether both paths name the same file (the same device and inode, symbolic links followed); false when
// either does not exist.
bool IsSameFile(const QString& first, const QString& second);
