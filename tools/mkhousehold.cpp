// Writes the data file of a large household (for benchmarks and for trying the program on a big file):
//   mkhousehold [--products <count>] <new file> [seed]
// The file is a copy of the template filled with thousands of products (10,000 unless a count is given,
// 100,000 for a catalogue at the scale of a national food table) and recipes, six persons and their menus
// of two years.

#include "HouseholdGenerator.h"
#include "base/Paths.h"

#include "data/CopyDataFile.h"
#include "data/dmData.h"
#include "model/TAppContext.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "Usage: mkhousehold [--products <count>] <new data file> [seed]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    THouseholdSize size;
    if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--products")) {
        bool ok = false;
        size.Products = arguments.value(1).toInt(&ok);
        if (!ok || size.Products < 1) {
            std::fprintf(stderr, "The number of products must be a whole number above 0.\n");
            return 2;
        }
        arguments = arguments.mid(2);
    }
    if (arguments.isEmpty() || arguments.size() > 2) {
        return Usage();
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
