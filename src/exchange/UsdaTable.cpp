/*
 * Reads a folder of USDA text files into one food table. ReadRows cuts a file into rows with a
 * checked number of fields, and ReadUsdaTable joins the rows by the food's key: FOOD_DES and
 * FD_GROUP give name and group, ABBREV the energy and nutrients, and the optional WEIGHT the
 * household measures, the weight of a piece and the density. The foods keep the order of ABBREV,
 * which also serves to notice a description file that is cut short or of another release. Errors
 * in a row name the file and line. IsUsdaFolder and UsdaFolderOf tell from file names alone
 * whether a path is such a folder.
 */
#include "UsdaTable.h"

#include "base/Failure.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "model/InputLimits.h"
#include "model/TNutrientDefinitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <utility>

namespace {

constexpr int UsdaCodePage = 1252;

// A file of the database and the fields of each of its lines.
struct TUsdaFile {
    const char* Name;
    // An exact count: ReadRows refuses a line with more or fewer, and the code after it takes
    // fields by index relying on that.
    int Fields;
};
constexpr TUsdaFile FoodGroupFile{"FD_GROUP.txt", 2};
constexpr TUsdaFile FoodFile{"FOOD_DES.txt", 14};
constexpr TUsdaFile ValueFile{"ABBREV.txt", 53};
constexpr TUsdaFile WeightFile{"WEIGHT.txt", 7};

// The files of a release besides these, by which a file chosen in the folder is known as one of its own.
constexpr const char* OtherUsdaFiles[] = {"NUTR_DEF.txt", "NUT_DATA.txt", "FOOTNOTE.txt",
                                          "LANGUAL.txt",  "LANGDESC.txt", "SRC_CD.txt",
                                          "DERIV_CD.txt", "DATA_SRC.txt", "DATSRCLN.txt"};

// The nutrients of ABBREV beside energy, protein, fat and carbohydrate: the field (from 0), its name, the
// nutrient's code and the unit of the field. Vitamins A and D are also given in international units, which
// stand for the same as the fields in micrograms.
struct TUsdaNutrientField {
    // Must stay below the field count of ABBREV. Messages count from 1, so index 2 is reported as
    // field 3.
    int Index;
    const char* Name;
    const char* Code;
    const char* Unit;
};
// Indexes 3, 4, 5 and 7 are absent because ReadUsdaTable reads them itself. Names and units hold
// UTF-8 bytes and must be read with fromUtf8, whereas the codes are plain ASCII. The escape before
// a "g" ends there because "g" is not a hexadecimal digit; a unit starting with a letter from a to
// f would need a split literal.
constexpr TUsdaNutrientField NutrientFields[] = {
    {2, "Water_g", "WATER", "g"},
    {6, "Ash_g", "ASH", "g"},
    {8, "Fiber_TD_g", "FIBTG", "g"},
    {9, "Sugar_Tot_g", "SUGAR", "g"},
    {10, "Calcium_mg", "CA", "mg"},
    {11, "Iron_mg", "FE", "mg"},
    {12, "Magnesium_mg", "MG", "mg"},
    {13, "Phosphorus_mg", "P", "mg"},
    {14, "Potassium_mg", "K", "mg"},
    {15, "Sodium_mg", "NA", "mg"},
    {16, "Zinc_mg", "ZN", "mg"},
    {17, "Copper_mg", "CU", "mg"},
    {18, "Manganese_mg", "MN", "mg"},
    {19, "Selenium_\xC2\xB5g", "SE", "\xC2\xB5g"},
    {20, "Vit_C_mg", "VITC", "mg"},
    {21, "Thiamin_mg", "THIA", "mg"},
    {22, "Riboflavin_mg", "RIBF", "mg"},
    {23, "Niacin_mg", "NIA", "mg"},
    {24, "Panto_Acid_mg", "PANTAC", "mg"},
    {25, "Vit_B6_mg", "VITB6A", "mg"},
    {26, "Folate_Tot_\xC2\xB5g", "FOL", "\xC2\xB5g"},
    {27, "Folic_Acid_\xC2\xB5g", "FOLAC", "\xC2\xB5g"},
    {28, "Food_Folate_\xC2\xB5g", "FOLFD", "\xC2\xB5g"},
    {29, "Folate_DFE_\xC2\xB5g", "FOLDFE", "\xC2\xB5g"},
    {30, "Choline_Tot_mg", "CHOLN", "mg"},
    {31, "Vit_B12_\xC2\xB5g", "VITB12", "\xC2\xB5g"},
    {33, "Vit_A_RAE", "VITA_RAE", "\xC2\xB5g"},
    {34, "Retinol_\xC2\xB5g", "RETOL", "\xC2\xB5g"},
    {35, "Alpha_Carot_\xC2\xB5g", "CARTA", "\xC2\xB5g"},
    {36, "Beta_Carot_\xC2\xB5g", "CARTB", "\xC2\xB5g"},
    {37, "Beta_Crypt_\xC2\xB5g", "CRYPX", "\xC2\xB5g"},
    {38, "Lycopene_\xC2\xB5g", "LYCPN", "\xC2\xB5g"},
    {39, "Lut+Zea_\xC2\xB5g", "LUT+ZEA", "\xC2\xB5g"},
    {40, "Vit_E_mg", "TOCPHA", "mg"},
    {41, "Vit_D_\xC2\xB5g", "VITD", "\xC2\xB5g"},
    {43, "Vit_K_\xC2\xB5g", "VITK1", "\xC2\xB5g"},
    {44, "FA_Sat_g", "FASAT", "g"},
    {45, "FA_Mono_g", "FAMS", "g"},
    {46, "FA_Poly_g", "FAPU", "g"},
    {47, "Cholestrl_mg", "CHOLE", "mg"},
};

// The highest sequence number of a household measure (SR28 has 16).
constexpr int MaxMeasureSeq = 9999;

// One line of a file: its number and its fields, texts without their "~" quotes.
struct TUsdaRow {
    // Counted from 1 with the empty lines included, so it matches what a text editor shows.
    int Line = 0;
    QStringList Fields;
};
using TRows = QList<TUsdaRow>;

QString FilePath(const QString& folder, const char* name) {
    return QDir(folder).filePath(QLatin1String(name));
}

QString Damaged(const QString& path, int line, const QString& reason) {
    // The reason has to be a full sentence, as it stands between two others. It is appended and
    // not passed to arg, so a percent sign in it stays as it is.
    return LanguageText(567).arg(QDir::toNativeSeparators(path)).arg(line) + QLatin1Char(' ') + reason +
           QLatin1Char(' ') +
           Caption("Copy the USDA files again, all of one release.",
                   "Skopiuj pliki USDA jeszcze raz, wszystkie z jednego wydania.");
}

// Reads a file's lines, each with the file's fields.
bool ReadRows(const QString& folder, const TUsdaFile& file, TRows* rows, QString* error) {
    const QString path = FilePath(folder, file.Name);
    QByteArray bytes;
    if (!ReadInputFile(path, MaxInputFileBytes, &bytes, error)) {
        return false;
    }
    // Asked before decoding so that a file saved again in UTF-16 gets advice of its own instead of
    // an error about its fields.
    if (IsUtf16(DetectCodePage(bytes, UsdaCodePage))) {
        return Fail(error, Caption("The file \"%1\" is written in UTF-16, not as the USDA writes its tables "
                                   "(plain text, Windows-1252). Use the file as the USDA publishes it.",
                                   "Plik „%1” jest zapisany w UTF-16, a nie tak, jak USDA zapisuje swoje "
                                   "tabele (zwykły tekst, Windows-1252). Użyj pliku w postaci "
                                   "opublikowanej przez USDA.")
                               .arg(QDir::toNativeSeparators(path)));
    }
    QString text;
    if (!DecodeFoodText(bytes, UsdaCodePage, &text)) {
        return Fail(error, LanguageText(566).arg(QDir::toNativeSeparators(path)));
    }
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    // Text that ends in a line feed splits into a last part that is empty: two full lines give
    // three parts. A last part with text is therefore a line broken off, and the number of parts
    // is its line number. An empty text gives one empty part and passes with no rows.
    if (!lines.back().isEmpty()) {
        return Fail(error, Damaged(path, static_cast<int>(lines.size()),
                                   Caption("The last line has no line end: the file is cut short.",
                                           "Ostatni wiersz nie ma końca wiersza: plik jest ucięty.")));
    }
    // Stops before the last part, known to be empty by now.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QStringView line = lines.at(i);
        const int number = static_cast<int>(i + 1);
        // With CR LF line ends the carriage return is still there; left in place it would hide the
        // closing "~" of the last field.
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // Skipped only after the number was taken, so the later lines keep their true numbers.
        if (line.isEmpty()) {
            continue;
        }
        TUsdaRow row{number, {}};
        for (QStringView field : line.split(QLatin1Char('^'))) {
            if (field.startsWith(QLatin1Char('~'))) {
                // The size is tested because a lone "~" both starts and ends with the same
                // character. "~Beef~" gives Beef, and "~~" an empty text.
                if (field.size() < 2 || !field.endsWith(QLatin1Char('~'))) {
                    return Fail(error, Damaged(path, number,
                                               Caption("The text of field %1 has no closing \"~\".",
                                                       "Tekst w polu %1 nie ma zamykającego „~”.")
                                                   .arg(row.Fields.size() + 1)));
                }
                field = field.sliced(1, field.size() - 2);
            }
            row.Fields.append(field.toString());
        }
        if (row.Fields.size() != file.Fields) {
            return Fail(error,
                        Damaged(path, number,
                                Caption("It has %1 fields separated by \"^\" where every line of %2 has "
                                        "%3.",
                                        "Ma %1 pól rozdzielonych znakiem „^”, a każdy wiersz pliku %2 "
                                        "ma ich %3.")
                                    .arg(row.Fields.size())
                                    .arg(QLatin1String(file.Name))
                                    .arg(file.Fields)));
        }
        rows->append(std::move(row));
    }
    return true;
}

// Field `index` (from 0) of a line as a number from 0 to `max`; false with the file, line and field named.
bool FieldNumber(const QString& path, const TUsdaRow& row, int index, const char* fieldName, long double max,
                 long double* value, QString* error) {
    // Any index below the file's field count is good here, since ReadRows let no shorter row
    // through.
    const QString& text = row.Fields.at(index);
    switch (ReadFoodNumber(text, max, value)) {
    case TFoodNumber::Ok:
        return true;
    case TFoodNumber::NotANumber:
        // The name and the text go into one arg call, which fills both places at once; a "%1"
        // inside the field's text is then not taken for a place to fill.
        return Fail(error, Damaged(path, row.Line,
                                   Caption("Field %1 (%2), \"%3\", is not a number.",
                                           "Pole %1 (%2), „%3”, nie jest liczbą.")
                                       .arg(index + 1)
                                       .arg(QString::fromUtf8(fieldName), text)));
    // Leaves the switch for the message below, which shows the text as it was read and the limit
    // in the user's number format.
    case TFoodNumber::OutOfRange:
        break;
    }
    return Fail(error, Damaged(path, row.Line,
                               Caption("Field %1 (%2), %3, is outside 0 to %4.",
                                       "Pole %1 (%2), %3, wykracza poza zakres od 0 do %4.")
                                   .arg(index + 1)
                                   .arg(QString::fromUtf8(fieldName), text.trimmed(),
                                        QLocale().toString(static_cast<double>(max)))));
}

// The first word of a household measure, in small letters.
QString FirstWord(const QString& description) {
    // Ends at the first character that is not a letter: "Tbsp, chopped" gives "tbsp", while "1
    // cup" and an empty text give an empty word.
    const QString lower = description.trimmed().toLower();
    qsizetype end = 0;
    while (end < lower.size() && lower.at(end).isLetter()) {
        ++end;
    }
    return lower.left(end);
}

// One household measure of a food as WEIGHT.txt gives it.
struct THouseholdRow {
    // Grams is the weight of the whole Amount, not of one: an Amount of 3 with 84 Grams means 28 g
    // each. Both are above zero in the rows ReadHousehold keeps.
    int Seq = 0;
    QString Description;
    long double Amount = 0;
    long double Grams = 0;
};

// The household measures of each food by its key, in the order of their sequence numbers.
bool ReadHousehold(const QString& folder, QHash<QString, QList<THouseholdRow>>* household, QString* error) {
    const QString path = FilePath(folder, WeightFile.Name);
    // Only a missing file is passed over; one that is there but damaged fails the whole reading.
    if (!QFile::exists(path)) {
        return true; // the household measures are optional
    }
    TRows rows;
    if (!ReadRows(folder, WeightFile, &rows, error)) {
        return false;
    }
    for (const TUsdaRow& row : std::as_const(rows)) {
        long double seq = 0;
        long double amount = 0;
        long double grams = 0;
        if (!FieldNumber(path, row, 1, "Seq", MaxMeasureSeq, &seq, error) ||
            !FieldNumber(path, row, 2, "Amount", MaxQuantity, &amount, error) ||
            !FieldNumber(path, row, 4, "Gm_Wgt", MaxAmountGrams, &grams, error)) {
            return false;
        }
        // TakeHousehold divides by the amount, so a zero must not get that far.
        if (amount <= 0 || grams <= 0) {
            continue; // a measure of nothing
        }
        (*household)[row.Fields.at(0)].append(
            {static_cast<int>(seq), row.Fields.at(3).trimmed(), amount, grams});
    }
    // The order matters because TakeHousehold prefers the first piece, the first volume and the
    // first of equal names. The sort is stable, so measures with the same number stay in file
    // order.
    for (QList<THouseholdRow>& measures : *household) {
        std::stable_sort(measures.begin(), measures.end(),
                         [](const THouseholdRow& a, const THouseholdRow& b) { return a.Seq < b.Seq; });
    }
    return true;
}

// Whether a food is an egg (counted by the large one, as cooks count eggs).
bool IsEgg(const QString& name) {
    // The whole first word is compared, so "Egg, whole, raw" counts while "Eggnog" and "Eggplant"
    // do not.
    return FirstWord(name) == QLatin1String("egg") || FirstWord(name) == QLatin1String("eggs");
}

// The food's household measures (the first of each name), its weight of a piece and its grams per millilitre.
void TakeHousehold(const QList<THouseholdRow>& measures, TFoodRecord* food) {
    // Needs the food's name to be set already.
    const bool egg = IsEgg(food->Name);
    THouseholdPiece best = THouseholdPiece::None;
    QSet<QString> names;
    for (const THouseholdRow& measure : measures) {
        // The weight of one: 3 slices of 84 g together give 28 g each.
        const long double each = measure.Grams / measure.Amount;
        // The comparison below relies on None, Part and Whole being in rising order. A slice of 28
        // g, then a medium one of 150 g, then a whole one of 180 g ends with 150: the whole piece
        // replaces the part, but a second whole piece is not greater than the first. A weight out
        // of range leaves the choice open for a later measure.
        const THouseholdPiece piece = HouseholdPiece(measure.Description, egg);
        // The first whole piece, or while there is none the first part of one.
        if (piece > best && each >= 0.5L && each < MaxEachGrams + 0.5L) {
            food->EachGrams = static_cast<int>(RoundHalfEven(each));
            best = piece;
        }
        const long double millilitres = HouseholdVolume(measure.Description);
        // Zero stands for a density not yet found, so the first usable volume wins. Half a cup of
        // 120 g gives 120 / (0.5 * 236.5882365), about 1.014 g per millilitre. A result above the
        // limit is dropped and the next volume gets its turn.
        if (millilitres > 0 && food->SpecificGravity.IsZero()) {
            const long double perMillilitre = measure.Grams / (measure.Amount * millilitres);
            if (perMillilitre <= MaxSpecificGravity) {
                food->SpecificGravity = Currency::FromValue(perMillilitre);
            }
        }
        // Tested again after the conversion, because an amount above zero can still become zero as
        // a fixed amount of ten-thousandths.
        const Currency amount = Currency::FromValue(measure.Amount);
        const Currency grams = Currency::FromValue(measure.Grams);
        if (!measure.Description.isEmpty() && !amount.IsZero() && !grams.IsZero() &&
            !names.contains(measure.Description.toLower())) {
            // Names are compared without letter case: "Cup" after "cup" is left out and the weight
            // of the first stays. A measure left out here may still have given the weight of a
            // piece or the density above.
            names.insert(measure.Description.toLower());
            food->Measures.append({0, measure.Description.left(MaxMeasureNameLength), amount, grams});
        }
    }
}

// The nutrients of a line of ABBREV that are filled; a blank field is not measured. A field may hold up to
// 100 g in its unit; whether that is plausible for the nutrient is the catalogue's to judge.
bool TakeNutrients(const QString& path, const TUsdaRow& row, TFoodRecord* food, QString* error) {
    for (const TUsdaNutrientField& field : NutrientFields) {
        // A blank must not be read as 0, which would say that the food was measured and holds
        // none.
        if (row.Fields.at(field.Index).trimmed().isEmpty()) {
            continue;
        }
        const QString unit = QString::fromUtf8(field.Unit);
        long double max = 0;
        long double amount = 0;
        // The limit is 100 g put in the field's unit, for instance 100000 for a field in mg. The
        // conversion has to come first, as it fills the limit that the second call uses.
        if (!ConvertNutrientUnit(100, QStringLiteral("g"), unit, &max) ||
            !FieldNumber(path, row, field.Index, field.Name, max, &amount, error)) {
            return false;
        }
        food->Nutrients.append({QLatin1String(field.Code), amount, unit});
    }
    return true;
}

} // namespace

// Gives the millilitres of one such measure, or 0 when the first word names no volume, which
// TakeHousehold takes as a sign to skip the density.
long double HouseholdVolume(const QString& description) {
    const QString word = FirstWord(description);
    if (word == QLatin1String("cup") || word == QLatin1String("cups")) {
        // The US cup, to which the other values are tied: a tablespoon is a sixteenth of it, a
        // teaspoon a forty-eighth and a fluid ounce an eighth. A change to one has to keep these
        // ratios.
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
    // The text is trimmed before the cut so that the two characters dropped are "fl" itself; the
    // word after it must then be "oz".
    if (word == QLatin1String("fl") && FirstWord(description.trimmed().mid(2)) == QLatin1String("oz")) {
        return 29.5735295625L;
    }
    return 0;
}

// A word for a part anywhere in the description rules out a whole piece; after that the first word
// alone decides. "Medium" is Whole, "slice, medium" is Part, and "medium slice" is None, being
// neither whole nor led by a word for a part. "Large" is Whole for an egg only.
THouseholdPiece HouseholdPiece(const QString& description, bool egg) {
    static const QStringList parts = {
        QStringLiteral("slice"),   QStringLiteral("slices"), QStringLiteral("ring"),
        QStringLiteral("rings"),   QStringLiteral("wedge"),  QStringLiteral("wedges"),
        QStringLiteral("chopped"), QStringLiteral("sliced"), QStringLiteral("diced"),
        QStringLiteral("half"),    QStringLiteral("halves"), QStringLiteral("strip"),
        QStringLiteral("strips")};
    static const QStringList wholes = {
        QStringLiteral("medium"), QStringLiteral("whole"),  QStringLiteral("item"), QStringLiteral("items"),
        QStringLiteral("piece"),  QStringLiteral("pieces"), QStringLiteral("fruit")};
    // The words for a part that can be counted. The others in the first list, such as "chopped" or
    // "diced", rule out a whole piece but do not make a Part.
    static const QStringList pieceParts = {QStringLiteral("slice"), QStringLiteral("slices"),
                                           QStringLiteral("ring"),  QStringLiteral("rings"),
                                           QStringLiteral("wedge"), QStringLiteral("wedges")};
    const QString first = FirstWord(description);
    // Everything but the letters a to z separates words, so digits, quotes and brackets of a size
    // such as (2-1/2" dia) fall away and leave only "dia".
    const QStringList words =
        description.toLower().split(QRegularExpression(QStringLiteral("[^a-z]+")), Qt::SkipEmptyParts);
    const bool part =
        std::any_of(words.cbegin(), words.cend(), [](const QString& word) { return parts.contains(word); });
    if (!part && (wholes.contains(first) || (egg && first == QLatin1String("large")))) {
        return THouseholdPiece::Whole;
    }
    return pieceParts.contains(first) ? THouseholdPiece::Part : THouseholdPiece::None;
}

bool IsUsdaFolder(const QString& folder) {
    // The weight file is not asked for, since ReadHousehold does without it.
    for (const TUsdaFile& file : {FoodFile, FoodGroupFile, ValueFile}) {
        if (!QFile::exists(FilePath(folder, file.Name))) {
            return false;
        }
    }
    return true;
}

QString UsdaFolderOf(const QString& path) {
    const QFileInfo info(path);
    // A folder comes back just as it was given, while for a file the absolute path of its folder
    // is returned. An empty text means the path is not of a USDA release.
    if (info.isDir()) {
        return IsUsdaFolder(path) ? path : QString();
    }
    const QString folder = info.absolutePath();
    if (!IsUsdaFolder(folder)) {
        return {};
    }
    // Being in the right folder is not enough: another text file that happens to lie beside the
    // tables must not be read as one of them. Letter case is ignored, so "food_des.TXT" is
    // accepted.
    const QString name = info.fileName();
    const auto named = [&name](const char* own) {
        return name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0;
    };
    for (const TUsdaFile& file : {FoodFile, FoodGroupFile, ValueFile, WeightFile}) {
        if (named(file.Name)) {
            return folder;
        }
    }
    for (const char* other : OtherUsdaFiles) {
        if (named(other)) {
            return folder;
        }
    }
    return {};
}

// Fills the table as it goes, so after a false return it may hold some of the foods and must not
// be used.
bool ReadUsdaTable(const QString& folder, TFoodTable* table, QString* error) {
    TRows groupRows;
    TRows foodRows;
    TRows valueRows;
    QHash<QString, QList<THouseholdRow>> household;
    if (!ReadRows(folder, FoodGroupFile, &groupRows, error) ||
        !ReadRows(folder, FoodFile, &foodRows, error) || !ReadRows(folder, ValueFile, &valueRows, error) ||
        !ReadHousehold(folder, &household, error)) {
        return false;
    }
    const QString valuePath = FilePath(folder, ValueFile.Name);
    // Asked here because ReadRows accepts an empty file and gives no rows for it.
    if (valueRows.isEmpty()) {
        return Fail(error, LanguageText(565).arg(QDir::toNativeSeparators(valuePath)));
    }
    QHash<QString, QString> groups;
    for (const TUsdaRow& row : std::as_const(groupRows)) {
        // When a code or a food key comes twice, insert lets the later line replace the earlier
        // one.
        groups.insert(row.Fields.at(0), row.Fields.at(1));
    }
    QHash<QString, std::pair<QString, QString>> described; // key: long description, group name
    for (const TUsdaRow& row : std::as_const(foodRows)) {
        const QString& code = row.Fields.at(1);
        const auto group = groups.constFind(code);
        if (group == groups.cend()) {
            return Fail(error, Damaged(FilePath(folder, FoodFile.Name), row.Line,
                                       Caption("Its food group %1 is not in %2.",
                                               "Jego grupy żywności %1 nie ma w %2.")
                                           .arg(code, QLatin1String(FoodGroupFile.Name))));
        }
        described.insert(row.Fields.at(0), {row.Fields.at(2), *group});
    }
    // The bounds make it false before the first row and after the last, so the neighbours can be
    // asked about without a test of their own.
    const auto isDescribed = [&](qsizetype i) {
        return i >= 0 && i < valueRows.size() && described.contains(valueRows.at(i).Fields.at(0));
    };
    table->Source = QLatin1String(UsdaSource);
    table->Family = QLatin1String(UsdaFamily);
    table->NutrientCodes.clear();
    // Lists the codes of all the nutrients above, also of those left blank in each food.
    for (const TUsdaNutrientField& field : NutrientFields) {
        table->NutrientCodes.append(QLatin1String(field.Code));
    }
    table->Foods.clear();
    table->Foods.reserve(valueRows.size());
    // Declared outside the loop on purpose of its value lasting: a food without a description
    // takes the group of the food before it.
    QString group;
    for (qsizetype i = 0; i < valueRows.size(); ++i) {
        const TUsdaRow& row = valueRows.at(i);
        long double kcal = 0;
        long double protein = 0;
        long double fat = 0;
        long double carbo = 0;
        if (!FieldNumber(valuePath, row, 3, "Energ_Kcal", MaxKcalPer100g, &kcal, error) ||
            !FieldNumber(valuePath, row, 4, "Protein_g", MaxNutrientPer100g, &protein, error) ||
            !FieldNumber(valuePath, row, 5, "Lipid_Tot_g", MaxNutrientPer100g, &fat, error) ||
            !FieldNumber(valuePath, row, 7, "Carbohydrt_g", MaxNutrientPer100g, &carbo, error)) {
            return false;
        }
        TFoodRecord food;
        food.SourceId = row.Fields.at(0);
        if (const auto found = described.constFind(food.SourceId); found != described.cend()) {
            food.Name = found->first;
            group = found->second;
        } else if (isDescribed(i - 1) && isDescribed(i + 1)) {
            // One food missing between two described ones is let through under its name from
            // ABBREV, and the group is still that of the row above. Of the foods A, B, C and D, a
            // missing B passes; with B and C both missing, B is refused because its next neighbour
            // has no description. A missing first or last food is refused too, and so a
            // description file that ends early is noticed.
            food.Name = row.Fields.at(1);
        } else {
            return Fail(error, Damaged(valuePath, row.Line,
                                       Caption("The food %1 is not described in %2: that file is cut short "
                                               "or of another release.",
                                               "Produktu %1 nie opisano w %2: ten plik jest ucięty albo "
                                               "pochodzi z innego wydania.")
                                           .arg(food.SourceId, QLatin1String(FoodFile.Name))));
        }
        food.Group = group;
        food.KcalPer100g = static_cast<double>(kcal);
        food.ProteinPer100g = Currency::FromValue(protein);
        food.FatPer100g = Currency::FromValue(fat);
        food.CarboPer100g = Currency::FromValue(carbo);
        QString reason;
        // CheckFoodTable makes the same check before storing, but here the message can still name
        // the file and the line.
        if (!CheckFoodSum(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, &reason)) {
            return Fail(error, Damaged(valuePath, row.Line, reason));
        }
        if (!TakeNutrients(valuePath, row, &food, error)) {
            return false;
        }
        // A food without measures gets an empty list and keeps its weight of a piece and density
        // unset. This must follow the naming above, as eggs are known by their name.
        TakeHousehold(household.value(food.SourceId), &food);
        table->Foods.append(std::move(food));
    }
    return true;
}
