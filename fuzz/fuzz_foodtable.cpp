// Feeds arbitrary bytes to the food table readers: as a CSV or tab-separated file, split into rows and
// mapped through columns chosen by its first bytes, and as one of the four files of a small valid USDA folder
// (the first byte chooses which). Whatever either reader accepts must fit the catalogue: names within their
// length once fitted, every value within its limits.

#include "base/TBaseServices.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/FoodNames.h"
#include "exchange/FoodTable.h"
#include "exchange/UsdaTable.h"
#include "model/InputLimits.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct TUsdaFile {
    const char* Name;
    QByteArray Bytes;
};

// A folder of two groups, two foods and a household measure.
const TUsdaFile UsdaFiles[] = {
    {"FD_GROUP.txt", "~0100~^~Dairy and Egg Products~\r\n~0900~^~Fruits and Fruit Juices~\r\n"},
    {"FOOD_DES.txt",
     "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^~~^~~^~Y~^~~^0^~~^6.38^4.27^8.79^3.87\r\n"
     "~09003~^~0900~^~Apples, raw, with skin~^~APPLES,RAW~^~~^~~^~Y~^~~^10^~~^6.25^3.36^8.37^3.6\r\n"},
    {"ABBREV.txt", QByteArray("~01001~^~BUTTER,WITH SALT~^15.87^717^0.85^81.11^2.11^0.06") +
                       QByteArray(45, '^') + "\r\n~09003~^~APPLES,RAW~^85.56^52^0.26^0.17^0.19^13.81" +
                       QByteArray(45, '^') + "\r\n"},
    {"WEIGHT.txt", "~01001~^1^1^~tbsp~^14.2^^\r\n~09003~^1^1^~medium~^182^^\r\n"},
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The foods must be storable as the import stores them.
void CheckFoods(TFoodTable& table) {
    MakeFoodNamesFit(table.Foods, MaxNameLength);
    for (const TFoodRecord& food : std::as_const(table.Foods)) {
        QString reason;
        if (food.Name.isEmpty() || food.Name.size() > MaxNameLength ||
            !CheckProductValues(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, food.KcalPer100g,
                                food.EachGrams, food.SpecificGravity, nullptr, &reason) ||
            !CheckFoodSum(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, &reason)) {
            std::abort();
        }
    }
}

void ReadDelimited(const QDir& dir, const QByteArray& bytes) {
    // Eight bytes choose the columns of the fields and the options; the rest is the file.
    if (bytes.size() < FoodFieldCount) {
        return;
    }
    TFoodColumnMapping mapping;
    for (int i = 0; i < FoodFieldCount; ++i) {
        mapping.Columns[i] = static_cast<unsigned char>(bytes.at(i)) % 9 - 1;
    }
    mapping.EnergyInKj = (bytes.at(0) & 0x40) != 0;
    mapping.HeaderRow = (bytes.at(0) & 0x80) != 0;
    const QString path = dir.filePath(QStringLiteral("foods.csv"));
    TDelimitedFile file;
    TFoodTable table;
    QString error;
    if (WriteFile(path, bytes.sliced(FoodFieldCount)) && ReadDelimitedFile(path, 1250, &file, &error) &&
        MapFoodRows(file, mapping, &table, &error)) {
        CheckFoods(table);
    }
}

void ReadUsda(const QDir& dir, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    const TUsdaFile& replaced = UsdaFiles[static_cast<unsigned char>(bytes.at(0)) % std::size(UsdaFiles)];
    const QString path = dir.filePath(QLatin1String(replaced.Name));
    TFoodTable table;
    QString error;
    if (WriteFile(path, bytes.sliced(1)) && ReadUsdaTable(dir.path(), &table, &error)) {
        CheckFoods(table);
    }
    if (!WriteFile(path, replaced.Bytes)) {
        std::abort();
    }
}

// The refusals are worded with language texts that no data file gives here: Qt's warnings about the empty
// texts' missing placeholders are dropped, so that they do not drown what the fuzzer prints (and slow it).
QtMessageHandler previousHandler = nullptr;
void DropEmptyTextWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QString::arg:"))) {
        return;
    }
    previousHandler(type, context, message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program state the messages are worded by (no language texts: the readers' own captions remain).
    static TBaseServices services;
    static const TBaseServices* const registered = (RegisterBaseServices(&services), &services);
    static const bool quiet = (previousHandler = qInstallMessageHandler(DropEmptyTextWarnings), true);
    static QTemporaryDir folder;
    static const bool written = [] {
        for (const TUsdaFile& file : UsdaFiles) {
            if (!WriteFile(QDir(folder.path()).filePath(QLatin1String(file.Name)), file.Bytes)) {
                return false;
            }
        }
        return true;
    }();
    if (registered == nullptr || !quiet || !folder.isValid() || !written) {
        std::abort();
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDir dir(folder.path());
    ReadDelimited(dir, bytes);
    ReadUsda(dir, bytes);
    return 0;
}
