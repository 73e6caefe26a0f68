#pragma once

#include <QString>

#include <functional>

// The warning before a data file on a network filesystem is opened: the database engine's locking is not to
// be relied on there, and two computers using the file at once can corrupt it. It is given once per file and
// run, and never for a file the user asked not to be warned of again (kept in the user's settings).

// The warning for that file when it is due (and from now on no longer due in this run); empty when the file
// lies on a local filesystem, was warned of already or the user silenced the warning for it.
QString TakeNetworkFileWarning(const QString& path);

enum class TNetworkFileChoice { Open, MoveToServer, Cancel };

// Asks, when the warning is due, whether to open the file anyway, move its household to a server (offered
// while a handler for it is installed) or not open it; the user may silence the warning for the file there.
// Open when no warning is due.
TNetworkFileChoice AskAboutNetworkFile(const QString& path);

// What moving the open household to a server does; the path is that of the open data file. Until one is
// installed, the warning does not offer the move.
using TMoveToServerHandler = std::function<void(const QString& path)>;
TMoveToServerHandler SetMoveToServerHandler(TMoveToServerHandler handler);
// Moves the open household to a server through the installed handler (none: nothing to do).
void MoveHouseholdToServer(const QString& path);
