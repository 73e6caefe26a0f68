#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// What the command line asks of the program.
struct TStartOptions {
    // A data file to open or an exchange file to import, as an absolute path; empty for none.
    QString File;
    // Report where the resources were found, then start and end at once (for checking an installed copy).
    bool CheckResources = false;
};

// Reads the program's command line (the program's name first); --help and --version print their answer and
// end the program, and so does an unknown option, with a message.
TStartOptions ReadStartOptions(const QStringList& arguments);

// Writes where the template, the help pages and the report templates were found, one line each; false
// when any of them is missing.
bool ReportResources(QTextStream& out);
