#pragma once

#include <QStringList>

class QTextStream;

// Runs the tool on its command line (the words after the program's name): reads the command and its
// options, opens the data file and runs the command. Returns the exit code (ExitSuccess, ExitRefused,
// ExitUsage). The application object must exist; the `report` command needs a QGuiApplication.
int RunCli(const QStringList& words, QTextStream& out, QTextStream& err);
