/*
 * Turns the command line into a TStartOptions and, for an installation check, reports whether the
 * resource files and folders exist. The two functions share no state: the caller reads
 * CheckResources from the first and decides whether to call the second.
 */
#include "StartOptions.h"

#include "base/HelpPages.h"
#include "base/Paths.h"
#include "reports/ReportDefinitions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

TStartOptions ReadStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plans a household's diet."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A data file (.dat) to open, or an exchange file (.cbm) to import."),
        QStringLiteral("[file]"));
    QCommandLineOption checkResources(QStringLiteral("check-resources"),
                                      QStringLiteral("Report where the resources are found, start and end."));
    // The option is left out of the --help text but is still accepted.
    checkResources.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(checkResources);
    parser.process(arguments);

    TStartOptions options;
    options.CheckResources = parser.isSet(checkResources);
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty()) {
        // The first file is taken and further ones are ignored. A relative name is resolved
        // against the current folder: "../diet.dat" given in /home/data becomes /home/diet.dat.
        options.File = QDir::cleanPath(QFileInfo(files.first()).absoluteFilePath());
    }
    return options;
}

bool ReportResources(QTextStream& out) {
    const struct {
        const char* Name;
        QString Path;
    } resources[] = {
        {"template", Paths::TemplateFile()}, {"help", HelpFolder()}, {"reports", ReportsFolder()}};
    // The loop does not stop at a missing resource, so one run names them all. With just the help
    // folder missing, three lines are written and the result is false.
    bool complete = true;
    for (const auto& resource : resources) {
        const bool found = QFileInfo::exists(resource.Path);
        complete = complete && found;
        out << resource.Name << (found ? " found: " : " missing: ") << QDir::toNativeSeparators(resource.Path)
            << Qt::endl;
    }
    return complete;
}
