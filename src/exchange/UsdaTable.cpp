/*
 * Joins the files of a USDA folder into one food table. Each file is first read whole into rows of
 * fields, with a minimum field count that makes the later access by index valid. Groups,
 * descriptions and household measures go into hashes by their keys, and the rows of ABBREV.txt
 * then decide which foods appear and in which order. Damage in the three required files ends the
 * reading with a message, while an unusable household row is merely passed over.
 */
#include "UsdaTable.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "model/InputLimits.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <utility>

namespace {

constexpr int UsdaCodePage = 1252;

// The fields of the rows of one file: texts without their "~" quotes.
using TRows = QList<QStringList>;

QString FilePath(const QString& folder, const char* name) {
    return QDir(folder).filePath(QLatin1String(name));
}

QString Damaged(const QString& path, int line) {
    return LanguageText(567).arg(QDir::toNativeSeparators(path)).arg(line);
}

// Reads a file's rows, each with at least `columns` fields.
bool ReadRows(const QString& folder, const char* name, int columns, TRows* rows, QString* error) {
    const QString path = FilePath(folder, name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(error, LanguageText(566).arg(QDir::toNativeSeparators(path)));
    }
    const QString text = DecodeFoodText(file.readAll(), UsdaCodePage);
    int number = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Counts blank lines too, so that the message names the line as an editor shows it.
        ++number;
        // Splitting at the line feed leaves the carriage return, which would otherwise become part
        // of the last field.
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // The line end of the last row also leaves an empty piece here.
        if (line.isEmpty()) {
            continue;
        }
        QStringList fields;
        for (QStringView field : line.split(QLatin1Char('^'))) {
            // Needs two characters, so a lone "~" stays as it is, while "~~" becomes an empty
            // text.
            if (field.size() >= 2 && field.startsWith(QLatin1Char('~')) && field.endsWith(QLatin1Char('~'))) {
                field = field.sliced(1, field.size() - 2);
            }
            fields.append(field.toString());
        }
        // More fields than asked for are accepted.
        if (fields.size() < columns) {
            return Fail(error, Damaged(path, number));
        }
        rows->append(std::move(fields));
    }
    return true;
}

bool Number(const QString& text, long double* value) {
    return ParseFoodNumber(text, value);
}

// The first word of a household measure, in small letters.
QString FirstWord(const QString& description) {
    // Stops at the first character that is not a letter: "Cup, chopped" gives "cup", and "2 cups"
    // gives an empty text.
    const QString lower = description.trimmed().toLower();
    qsizetype end = 0;
    while (end < lower.size() && lower.at(end).isLetter()) {
        ++end;
    }
    return lower.left(end);
}

// Zero in either field means that no usable measure was found.
struct THousehold {
    int EachGrams = 0;
    Currency Gravity;
};

// The weight of a piece and the grams per millilitre from each food's household measures.
bool ReadHousehold(const QString& folder, QHash<QString, THousehold>* household, QString* error) {
    if (!QFile::exists(FilePath(folder, "WEIGHT.txt"))) {
        return true; // the household measures are optional
    }
    TRows rows;
    if (!ReadRows(folder, "WEIGHT.txt", 5, &rows, error)) {
        return false;
    }
    // The rows need not come in sequence order, so the number of the measure taken is remembered
    // and a lower one replaces it.
    QHash<QString, std::pair<int, int>> firstSeq; // of the piece and of the volume measure taken
    for (const QStringList& row : std::as_const(rows)) {
        long double seq = 0;
        long double amount = 0;
        long double grams = 0;
        // A row with an unreadable number is skipped, since the food is usable without it. The
        // amount must be above zero because it is a divisor below.
        if (!Number(row.at(1), &seq) || !Number(row.at(2), &amount) || !Number(row.at(4), &grams) ||
            amount <= 0 || grams <= 0) {
            continue;
        }
        const QString& key = row.at(0);
        const QString& description = row.at(3);
        THousehold& food = (*household)[key];
        auto& [pieceSeq, volumeSeq] = firstSeq[key];
        const int order = static_cast<int>(seq);
        if (IsHouseholdPiece(description) && (food.EachGrams == 0 || order < pieceSeq)) {
            // The weight is given for the whole amount: 3 slices of 84 g give 28 g each.
            const qint64 each = RoundHalfEven(grams / amount);
            // A rejected weight leaves pieceSeq alone, so another row can still supply the piece.
            if (each > 0 && each <= MaxEachGrams) {
                food.EachGrams = static_cast<int>(each);
                pieceSeq = order;
            }
        }
        const long double millilitres = HouseholdVolume(description);
        if (millilitres > 0 && (food.Gravity.IsZero() || order < volumeSeq)) {
            // One cup of 244 g gives 244 / 236.588, about 1.031 grams per millilitre. A result
            // that becomes zero as Currency or lies above the limit is passed over.
            const Currency gravity = Currency::FromValue(grams / (amount * millilitres));
            if (!gravity.IsZero() && gravity <= Currency::FromWhole(MaxSpecificGravity)) {
                food.Gravity = gravity;
                volumeSeq = order;
            }
        }
    }
    return true;
}

} // namespace

// Only the first word decides, so "cup, sliced" is a volume but "large cup" is not. The results
// are millilitres for one unit; the caller multiplies by the amount.
long double HouseholdVolume(const QString& description) {
    const QString word = FirstWord(description);
    if (word == QLatin1String("cup") || word == QLatin1String("cups")) {
        return 236.5882365L;
    }
    if (word == QLatin1String("tbsp") || word == QLatin1String("tablespoon") ||
        word == QLatin1String("tablespoons")) {
        return 14.78676478L;
    }
    if (word == QLatin1String("tsp") || word == QLatin1String("teaspoon") ||
        word == QLatin1String("teaspoons")) {
        return 4.928921594L;
    }
    // "fl" alone is not enough: the text after it must begin with the word "oz". "fl oz" passes,
    // "fl. oz" does not, because of the full stop.
    if (word == QLatin1String("fl") && FirstWord(description.trimmed().mid(2)) == QLatin1String("oz")) {
        return 29.5735295625L;
    }
    return 0;
}

bool IsHouseholdPiece(const QString& description) {
    static const QStringList pieces = {
        QStringLiteral("piece"), QStringLiteral("pieces"), QStringLiteral("slice"), QStringLiteral("slices"),
        QStringLiteral("item"),  QStringLiteral("items"),  QStringLiteral("medium")};
    // Compares the whole first word: "slice, thin" is a piece, "sliced" is not.
    return pieces.contains(FirstWord(description));
}

// WEIGHT.txt is not asked for, as the reader manages without it.
bool IsUsdaFolder(const QString& folder) {
    for (const char* name : {"FOOD_DES.txt", "FD_GROUP.txt", "ABBREV.txt"}) {
        if (!QFile::exists(FilePath(folder, name))) {
            return false;
        }
    }
    return true;
}

bool ReadUsdaTable(const QString& folder, TFoodTable* table, QString* error) {
    TRows groupRows;
    TRows foodRows;
    TRows valueRows;
    QHash<QString, THousehold> household;
    // Each count is one more than the highest index used below, such as 8 for row.at(7). The table
    // is not touched until all files have been read.
    if (!ReadRows(folder, "FD_GROUP.txt", 2, &groupRows, error) ||
        !ReadRows(folder, "FOOD_DES.txt", 3, &foodRows, error) ||
        !ReadRows(folder, "ABBREV.txt", 8, &valueRows, error) || !ReadHousehold(folder, &household, error)) {
        return false;
    }
    QHash<QString, QString> groups;
    for (const QStringList& row : std::as_const(groupRows)) {
        groups.insert(row.at(0), row.at(1));
    }
    QHash<QString, std::pair<QString, QString>> described; // key: long description, group name
    for (const QStringList& row : std::as_const(foodRows)) {
        // An unknown group key gives an empty group name.
        described.insert(row.at(0), {row.at(2), groups.value(row.at(1))});
    }
    table->Source = QLatin1String(UsdaSource);
    table->Family = QLatin1String(UsdaFamily);
    table->Foods.clear();
    table->Foods.reserve(valueRows.size());
    const QString path = FilePath(folder, "ABBREV.txt");
    // Lives outside the loop so that a food without a description takes the group of the row
    // before it; it is empty if no row before it had one.
    QString group;
    for (qsizetype i = 0; i < valueRows.size(); ++i) {
        const QStringList& row = valueRows.at(i);
        long double kcal = 0;
        long double protein = 0;
        long double fat = 0;
        long double carbo = 0;
        // Unlike a household row, a food whose energy or nutrients cannot be read fails the whole
        // table. The caller may use the table only after true, as foods before the bad row are
        // already in it.
        if (!Number(row.at(3), &kcal) || !Number(row.at(4), &protein) || !Number(row.at(5), &fat) ||
            !Number(row.at(7), &carbo)) {
            return Fail(error, Damaged(path, static_cast<int>(i + 1)));
        }
        TFoodRecord food;
        food.SourceId = row.at(0);
        if (const auto found = described.constFind(food.SourceId); found != described.cend()) {
            food.Name = found->first;
            group = found->second;
        } else {
            food.Name = row.at(1);
        }
        food.Group = group;
        food.KcalPer100g = static_cast<double>(kcal);
        food.ProteinPer100g = Currency::FromValue(protein);
        food.FatPer100g = Currency::FromValue(fat);
        food.CarboPer100g = Currency::FromValue(carbo);
        // A food without household measures gets zeros, the mark for unknown.
        const THousehold measures = household.value(food.SourceId);
        food.EachGrams = measures.EachGrams;
        food.SpecificGravity = measures.Gravity;
        table->Foods.append(std::move(food));
    }
    return true;
}
