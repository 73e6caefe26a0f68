// cibarium-cli: the household's data file from the command line (see `cibarium-cli --help`).

#include "cli/CliMain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // Reports and the instructions of imported recipes are laid out with fonts, which need the graphical
    // application; no display is used (nothing is shown), so it runs on the offscreen platform unless
    // another is asked for.
    const bool report =
        argc > 1 && (qstrcmp(argv[1], "report") == 0 || qstrcmp(argv[1], "import-recipe") == 0);
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::unique_ptr<QCoreApplication> app = report ? std::make_unique<QGuiApplication>(argc, argv)
                                                   : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenby"));
    QCoreApplication::setApplicationName(QStringLiteral("Cibarium"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CIBARIUM_VERSION));
    // A refusal is one line on standard error: the program's own log stays quiet unless asked for.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        QLoggingCategory::setFilterRules(QStringLiteral("cibarium.*=false"));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = RunCli(QCoreApplication::arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
