// Writes the data file of a large household (for benchmarks and for trying the program on a big file):
//   mkhousehold [--products <count>] [--] <new file> [seed]   (--help tells the options)
// The file is a copy of the template filled with thousands of products (10,000 unless a count is given,
// 100,000 for a catalogue at the scale of a national food table) and recipes, six persons and their menus
// of two years.

#include "HouseholdGenerator.h"
#include "base/Paths.h"

#include "data/CopyDataFile.h"
#include "data/dmData.h"
#include "model/TAppContext.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the data file of a large household: thousands of products and recipes, six persons and their "
        "menus of two years."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption products(QStringLiteral("products"),
                                      QStringLiteral("The number of products (10,000 unless given)."),
                                      QStringLiteral("count"));
    parser.addOption(products);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The data file to write."),
                                 QStringLiteral("<new data file>"));
    parser.addPositionalArgument(
        QStringLiteral("seed"),
        QStringLiteral("The seed of the random choices (the same seed, the same file)."),
        QStringLiteral("[seed]"));
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2 || arguments.at(0).isEmpty()) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    THouseholdSize size;
    if (parser.isSet(products)) {
        bool ok = false;
        size.Products = parser.value(products).toInt(&ok);
        if (!ok || size.Products < 1) {
            std::fprintf(stderr, "The number of products must be a whole number above 0.\n");
            return 2;
        }
    }
    const QString path = QFileInfo(arguments.at(0)).absoluteFilePath();
    if (arguments.size() == 2) {
        bool ok = false;
        size.Seed = arguments.at(1).toUInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "The seed must be a whole number.\n");
            return 2;
        }
    }
    QString error;
    if (!CopyDataFile(Paths::TemplateFile(), path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TAppContext context;
    if (!context.Data().OpenFile(path, &error) || !GenerateHousehold(context.Data(), size, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
