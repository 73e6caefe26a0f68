// Writes the data file of a large household (for benchmarks and for trying the program on a big file):
//   mkhousehold <new file> [seed]
// The file is a copy of the template filled with thousands of products and recipes, six persons and their
// menus of two years.

#include "HouseholdGenerator.h"
#include "base/Paths.h"

#include "data/CopyDataFile.h"
#include "data/dmData.h"
#include "model/TAppContext.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "Usage: mkhousehold <new data file> [seed]\n");
        return 2;
    }
    const QString path = QFileInfo(arguments.at(1)).absoluteFilePath();
    THouseholdSize size;
    if (arguments.size() == 3) {
        bool ok = false;
        size.Seed = arguments.at(2).toUInt(&ok);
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
