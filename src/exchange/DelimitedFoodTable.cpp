/*
 * Turns a CSV or tab-separated file into food records through a mapping of columns to fields.
 * ReadDelimitedFile decodes the bytes, picks the separator and has SplitDelimited cut the text
 * into rows. FoodLayoutKey condenses separator and first row into the key under which
 * LoadFoodMapping and SaveFoodMapping keep a mapping in the user settings; ParseFoodColumns and
 * FoodColumnsText convert it from and to text. MapFoodRows comes last and checks the mapping, the
 * file's width and then row by row, up to the first fault. Columns count from 0 in a mapping and
 * from 1 in texts and messages.
 */
#include "DelimitedFoodTable.h"

#include "base/Failure.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "base/UserSettings.h"
#include "model/InputLimits.h"
#include "model/TNutrientDefinitions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace {

// Scales the kilocalorie limit up and a kilojoule energy down, so both units share one limit:
// 418.68 kJ is 100 kcal.
constexpr long double KjPerKcal = 4.1868L;

// This settings group holds a subgroup for each remembered layout and, beside them, the list of
// layout keys under LayoutOrderKey.
const QString LayoutsGroup = QStringLiteral("FoodTableLayouts");
const QString LayoutOrderKey = QStringLiteral("Order");

QString MappingGroup(const QString& layoutKey) {
    return LayoutsGroup + QLatin1Char('/') + layoutKey;
}

// A tab would be invisible in a message, so it goes by its name; another separator is shown as it
// is.
QString SeparatorName(QChar separator) {
    return separator == QLatin1Char('\t') ? Caption("tab", "tabulator") : QString(separator);
}

} // namespace

// Goes through the text once, with `quoted` telling whether the character lies inside quotes,
// where separators and line breaks are plain text. With a comma as separator, a,"b,""c""" gives
// the two fields a and b,"c".
bool SplitDelimited(QStringView text, QChar separator, QList<QStringList>* rows, QList<int>* lines,
                    QString* error) {
    rows->clear();
    lines->clear();
    QStringList row;
    QString field;
    bool quoted = false;
    // Set by a separator or an opening quote, so a row of empty fields such as ";;" still counts,
    // while a blank line leaves it false and gives no row.
    bool rowStarted = false;
    int line = 1;
    // Kept apart from `line`, because a quoted field may hold line breaks and the row is reported
    // by the line it starts on.
    int rowLine = 1;
    int quoteLine = 0;
    qsizetype quoteColumn = 0;
    // The last field of a row has no separator behind it, so it is added here. Rows and lines grow
    // together, which lets MapFoodRows look up the line of a row by the same index.
    const auto endRow = [&] {
        if (rowStarted || !field.isEmpty()) {
            row.append(field);
            rows->append(row);
            lines->append(rowLine);
        }
        row.clear();
        field.clear();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // A line break is CR LF, LF or CR.
        const bool crlf =
            c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
                // The LF is taken along with its CR; on a turn of its own it would count as a
                // second line.
                if (crlf) {
                    field += text.at(++i);
                }
                line += lineEnd ? 1 : 0;
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                // Two quotes inside a quoted field stand for one. The second is skipped, or it
                // would be taken for the closing quote.
                field += c;
                ++i;
            } else {
                // What follows the closing quote up to the separator is still added to the field:
                // "ab"c gives abc.
                quoted = false;
            }
            continue;
        }
        // A quote opens a quoted field only at its very start; later on it is an ordinary
        // character, as in 5" plate.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            rowStarted = true;
            quoteLine = line;
            // `row` holds the fields finished so far, so the one being opened is the next, counted
            // from 1.
            quoteColumn = row.size() + 1;
        } else if (c == separator) {
            row.append(field);
            field.clear();
            rowStarted = true;
        } else if (lineEnd) {
            endRow();
            i += crlf ? 1 : 0;
            rowLine = ++line;
        } else {
            field += c;
        }
    }
    // The text ended inside quotes. The rows split before that stay in `rows`, so callers must go
    // by the result.
    if (quoted) {
        return Fail(error,
                    Caption("Row %1, column %2: the quote (\") that opens the field is never closed, so "
                            "the rest of the file would be one text. Close the quote or take it out.",
                            "Wiersz %1, kolumna %2: cudzysłów (\") otwierający pole nie jest nigdzie "
                            "zamknięty, więc cała reszta pliku byłaby jednym tekstem. Zamknij "
                            "cudzysłów albo go usuń.")
                        .arg(quoteLine)
                        .arg(quoteColumn));
    }
    // The last row may lack a line break. After a text that does end in one, nothing is pending
    // and this adds no row.
    endRow();
    return true;
}

// Fills `file` step by step, so after a failure it may already hold a code page, a separator or
// some of the rows.
bool ReadDelimitedFile(const QString& path, int fallbackCodePage, TDelimitedFile* file, QString* error) {
    QByteArray bytes;
    if (!ReadInputFile(path, MaxInputFileBytes, &bytes, error)) {
        return false;
    }
    file->CodePage = DetectCodePage(bytes, fallbackCodePage);
    QString text;
    if (!DecodeFoodText(bytes, file->CodePage, &text)) {
        return Fail(error, Caption("The file \"%1\" is UTF-16 text, but broken (it ends in the middle of a "
                                   "letter). Save it again from the spreadsheet, as CSV UTF-8 or as Unicode "
                                   "text.",
                                   "Plik „%1” jest tekstem UTF-16, ale uszkodzonym (kończy się w połowie "
                                   "litery). Zapisz go ponownie w arkuszu, jako CSV UTF-8 albo jako tekst "
                                   "Unicode.")
                               .arg(QDir::toNativeSeparators(path)));
    }
    // Without an LF indexOf gives -1, for which left() takes the whole text; so a file with one
    // line, or with CR alone as its line break, is searched to its end.
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    // The comma stays only when the line holds neither a tab nor a semicolon, so a header such as
    // "Name;Energy, kcal" is split at the semicolon.
    file->Separator = QLatin1Char(',');
    for (const char separator : {'\t', ';'}) {
        if (firstLine.contains(QLatin1Char(separator))) {
            file->Separator = QLatin1Char(separator);
            break;
        }
    }
    QString reason;
    if (!SplitDelimited(text, file->Separator, &file->Rows, &file->Lines, &reason)) {
        return Fail(error, LanguageText(566).arg(QDir::toNativeSeparators(path)) + QLatin1Char(' ') + reason);
    }
    return true;
}

// The first row counts whether or not it is a header, so a file without one gets another key when
// its first food changes. Hex digits make a valid group name whatever the cells hold; a "/" in a
// settings key would open a subgroup.
QString FoodLayoutKey(const TDelimitedFile& file) {
    QString layout = file.Separator;
    if (!file.Rows.isEmpty()) {
        // The control character between the cells keeps "ab", "c" apart from "a", "bc", which
        // would otherwise join to the same text.
        layout += file.Rows.first().join(QChar(0x1F));
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(layout.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// Reads into `remembered` and hands it over only at the end, so a missing or unusable entry leaves
// the caller's mapping as it was.
bool LoadFoodMapping(const QString& layoutKey, TFoodColumnMapping* mapping) {
    QSettings settings = UserSettings();
    settings.beginGroup(MappingGroup(layoutKey));
    const QStringList columns = settings.value(QStringLiteral("Columns")).toStringList();
    // A layout that was not remembered gives an empty list and ends here too.
    if (columns.size() != FoodFieldCount) {
        return false;
    }
    TFoodColumnMapping remembered;
    for (int i = 0; i < FoodFieldCount; ++i) {
        bool ok = false;
        remembered.Columns[i] = columns.at(i).toInt(&ok);
        // -1 is what SaveFoodMapping writes for a field without a column. The upper end is not
        // checked, as the file's width is unknown here; MapFoodRows compares the columns with it.
        if (!ok || remembered.Columns[i] < -1) {
            return false;
        }
    }
    // An entry such as "FIBTG=8" means column 8 counted from 0, unlike the pairs of
    // ParseFoodColumns. The number is everything after the first "=", so "A=1=2" is refused.
    for (const QString& pair : settings.value(QStringLiteral("Nutrients")).toStringList()) {
        bool ok = false;
        const int column = pair.section(QLatin1Char('='), 1).toInt(&ok);
        const QString code = pair.section(QLatin1Char('='), 0, 0).toUpper();
        if (!ok || column < 0 || code.isEmpty()) {
            return false;
        }
        remembered.Nutrients.insert(code, column);
    }
    remembered.EnergyInKj = settings.value(QStringLiteral("EnergyInKj")).toBool();
    remembered.HeaderRow = settings.value(QStringLiteral("HeaderRow"), true).toBool();
    *mapping = remembered;
    return true;
}

// Brings the order up to date before writing the mapping. A key already listed moves to the front;
// with 20 layouts kept, a new key makes 21 and the one at the end goes.
void SaveFoodMapping(const QString& layoutKey, const TFoodColumnMapping& mapping) {
    QSettings settings = UserSettings();
    settings.beginGroup(LayoutsGroup);
    // From the layout used last; layouts remembered before the order was kept count as the oldest.
    QStringList order = settings.value(LayoutOrderKey).toStringList();
    for (const QString& layout : settings.childGroups()) {
        if (!order.contains(layout)) {
            order.append(layout);
        }
    }
    // Taken out before it is put first, so the key is listed once. A second copy further back
    // would later be dropped as the oldest, along with a mapping still in use.
    order.removeAll(layoutKey);
    order.prepend(layoutKey);
    while (order.size() > MaxFoodLayouts) {
        // Removing a layout's key removes its whole subgroup. The key just put first stays,
        // because the list is cut from its end.
        settings.remove(order.takeLast());
    }
    settings.setValue(LayoutOrderKey, order);
    // Values from here on go into the layout's own subgroup, the one MappingGroup names for
    // reading, so the order had to be written before this.
    settings.beginGroup(layoutKey);
    QStringList columns;
    for (const int column : mapping.Columns) {
        columns.append(QString::number(column));
    }
    settings.setValue(QStringLiteral("Columns"), columns);
    QStringList nutrients;
    for (auto nutrient = mapping.Nutrients.cbegin(); nutrient != mapping.Nutrients.cend(); ++nutrient) {
        nutrients.append(QStringLiteral("%1=%2").arg(nutrient.key()).arg(*nutrient));
    }
    settings.setValue(QStringLiteral("Nutrients"), nutrients);
    settings.setValue(QStringLiteral("EnergyInKj"), mapping.EnergyInKj);
    settings.setValue(QStringLiteral("HeaderRow"), mapping.HeaderRow);
}

// A word's position is the value of its TFoodField, so ParseFoodColumns can use it as an index
// into Columns: "fat" is at 4, "piece" at 6 for EachGrams, "key" at 7 for SourceId. A new field
// needs its word at the same place.
const QStringList& FoodFieldWords() {
    static const QStringList words = {QStringLiteral("name"),   QStringLiteral("group"),
                                      QStringLiteral("energy"), QStringLiteral("protein"),
                                      QStringLiteral("fat"),    QStringLiteral("carbohydrate"),
                                      QStringLiteral("piece"),  QStringLiteral("key")};
    return words;
}

// Starts from a mapping without columns: "name=2,fat=5" sets Columns[0] to 1 and Columns[4] to 4.
// After a failure the pairs read so far remain in it. An empty text passes here, but MapFoodRows
// then refuses the mapping for want of a name column.
bool ParseFoodColumns(const QString& text, const QStringList& nutrientCodes, TFoodColumnMapping* mapping,
                      QString* error) {
    mapping->Columns.fill(-1);
    mapping->Nutrients.clear();
    const auto twice = [error](const QString& field) {
        return Fail(error,
                    Caption("The columns give the field \"%1\" twice.", "Kolumny podają pole „%1” dwa razy.")
                        .arg(field));
    };
    for (const QString& pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString word = pair.section(QLatin1Char('='), 0, 0).trimmed();
        bool ok = false;
        const int column = pair.section(QLatin1Char('='), 1).trimmed().toInt(&ok);
        const qsizetype index = FoodFieldWords().indexOf(word.toLower());
        // A field word goes before a nutrient code spelled the same. Codes have to match in letter
        // case, field words do not.
        const bool isNutrient = index < 0 && nutrientCodes.contains(word);
        if ((index < 0 && !isNutrient) || !ok || column < 1 || !pair.contains(QLatin1Char('='))) {
            return Fail(error,
                        Caption("Columns are given as FIELD=COLUMN pairs (fields: %1, or the code of a "
                                "nutrient: %2; columns from 1), not \"%3\".",
                                "Kolumny podaje się jako pary POLE=KOLUMNA (pola: %1 albo kod składnika "
                                "odżywczego: %2; kolumny od 1), a nie „%3”.")
                            .arg(FoodFieldWords().join(QLatin1String(", ")),
                                 nutrientCodes.join(QLatin1String(", ")), pair));
        }
        if (isNutrient) {
            if (mapping->Nutrients.contains(word)) {
                return twice(word);
            }
            mapping->Nutrients.insert(word, column - 1);
            continue;
        }
        // Refers into the array, so the assignment below changes the mapping itself; -1 still in
        // it means the field has not been given yet.
        int& chosen = mapping->Columns[static_cast<size_t>(index)];
        if (chosen >= 0) {
            return twice(word.toLower());
        }
        chosen = column - 1;
    }
    // Two different fields on one column show only when the pairs have been read to the end.
    return CheckFoodMapping(*mapping, error);
}

// Fields come in the order of TFoodField and nutrients in the order of their codes, so equal
// columns give equal texts. The energy's unit and the header row are not part of it.
QString FoodColumnsText(const TFoodColumnMapping& mapping) {
    QStringList pairs;
    for (int i = 0; i < FoodFieldCount; ++i) {
        if (mapping.Columns[i] >= 0) {
            pairs.append(QStringLiteral("%1=%2").arg(FoodFieldWords().at(i)).arg(mapping.Columns[i] + 1));
        }
    }
    for (auto nutrient = mapping.Nutrients.cbegin(); nutrient != mapping.Nutrients.cend(); ++nutrient) {
        pairs.append(QStringLiteral("%1=%2").arg(nutrient.key()).arg(*nutrient + 1));
    }
    return pairs.join(QLatin1Char(','));
}

// Compares nutrients with the fields and with one another, then the fields among themselves. A
// nutrient must be in the map only with a real column: a -1 there would match a field that has
// none.
bool CheckFoodMapping(const TFoodColumnMapping& mapping, QString* error) {
    for (auto nutrient = mapping.Nutrients.cbegin(); nutrient != mapping.Nutrients.cend(); ++nutrient) {
        const auto field = std::find(mapping.Columns.cbegin(), mapping.Columns.cend(), *nutrient);
        // The search stops before the nutrient itself, so it does not match itself, and `other ==
        // nutrient` means no earlier one has the column.
        const auto other = std::find_if(mapping.Nutrients.cbegin(), nutrient,
                                        [&](int column) { return column == *nutrient; });
        if (field == mapping.Columns.cend() && other == nutrient) {
            continue;
        }
        const QString first =
            other != nutrient ? other.key() : FieldName(FoodFieldTexts[field - mapping.Columns.cbegin()]);
        return Fail(error, Caption("Column %1 is chosen for both \"%2\" and \"%3\"; a column gives one "
                                   "field.",
                                   "Kolumnę %1 wybrano zarówno dla pola „%2”, jak i „%3”; kolumna podaje "
                                   "jedno pole.")
                               .arg(*nutrient + 1)
                               .arg(first, nutrient.key()));
    }
    for (int i = 0; i < FoodFieldCount; ++i) {
        for (int j = i + 1; j < FoodFieldCount; ++j) {
            // Two fields without a column are both -1, which is no clash.
            if (mapping.Columns[i] >= 0 && mapping.Columns[i] == mapping.Columns[j]) {
                return Fail(error, Caption("Column %1 is chosen for both \"%2\" and \"%3\"; a column gives "
                                           "one field.",
                                           "Kolumnę %1 wybrano zarówno dla pola „%2”, jak i „%3”; kolumna "
                                           "podaje jedno pole.")
                                       .arg(mapping.Columns[i] + 1)
                                       .arg(FieldName(FoodFieldTexts[i]), FieldName(FoodFieldTexts[j])));
            }
        }
    }
    return true;
}

// The table is emptied once the mapping has passed. Foods are added as their rows pass, so after a
// later failure it holds those of the rows before the faulty one.
bool MapFoodRows(const TDelimitedFile& file, const TFoodColumnMapping& mapping, TFoodTable* table,
                 QString* error) {
    if (mapping[TFoodField::Name] < 0) {
        return Fail(error, LanguageText(568));
    }
    if (!CheckFoodMapping(mapping, error)) {
        return false;
    }
    table->Foods.clear();
    if (file.Rows.isEmpty()) {
        return true;
    }
    const QStringList& firstRow = file.Rows.first();
    const qsizetype width = firstRow.size();
    // Messages name a column by its header cell, or by its number from 1 when that cell is blank
    // or there is no header row.
    const auto columnName = [&](qsizetype column) {
        const QString header =
            mapping.HeaderRow && column < width ? TidyName(firstRow.at(column)) : QString();
        return header.isEmpty() ? QString::number(column + 1) : header;
    };
    const int widest = *std::max_element(mapping.Columns.cbegin(), mapping.Columns.cend());
    const auto tooFar = [&](int column, const QString& field) {
        return Fail(error, Caption("Column %1 is chosen for \"%2\", but the file has %3 columns.",
                                   "Kolumnę %1 wybrano dla pola „%2”, ale plik ma %3 kolumn.")
                               .arg(column + 1)
                               .arg(field)
                               .arg(width));
    };
    // The highest column stands for the fields together. This test, the one of the nutrients and
    // the width tests of the rows keep every row.at(column) below within the row.
    if (widest >= width) {
        const auto field = std::find(mapping.Columns.cbegin(), mapping.Columns.cend(), widest);
        return tooFar(widest, FieldName(FoodFieldTexts[field - mapping.Columns.cbegin()]));
    }
    for (auto nutrient = mapping.Nutrients.cbegin(); nutrient != mapping.Nutrients.cend(); ++nutrient) {
        if (*nutrient >= width) {
            return tooFar(*nutrient, nutrient.key());
        }
    }
    table->NutrientCodes = mapping.Nutrients.keys();
    const long double maxEnergy = mapping.EnergyInKj ? MaxKcalPer100g * KjPerKcal : MaxKcalPer100g;
    for (qsizetype r = mapping.HeaderRow ? 1 : 0; r < file.Rows.size(); ++r) {
        const QStringList& row = file.Rows.at(r);
        const int line = r < file.Lines.size() ? file.Lines.at(r) : static_cast<int>(r + 1);
        // Comes before the width tests, so a row of bare separators or spaces is skipped whatever
        // its number of cells.
        if (std::all_of(row.cbegin(), row.cend(),
                        [](const QString& cell) { return cell.trimmed().isEmpty(); })) {
            continue; // a blank line
        }
        if (row.size() < width) {
            // With 3 cells, indexes 0 to 2 are filled, so the first one missing has index 3 and is
            // reported as column 4.
            return Fail(error,
                        Caption("Row %1 has %2 columns where the first row has %3: column %4 (\"%5\") is "
                                "missing. Each row needs every column, separated by \"%6\".",
                                "Wiersz %1 ma %2 kolumn, a pierwszy wiersz %3: brak kolumny %4 („%5”). "
                                "Każdy wiersz potrzebuje wszystkich kolumn, rozdzielonych znakiem „%6”.")
                            .arg(line)
                            .arg(row.size())
                            .arg(width)
                            .arg(row.size() + 1)
                            .arg(columnName(row.size()), SeparatorName(file.Separator)));
        }
        // An unquoted 12,5 in a comma-separated file becomes two cells and makes the row one too
        // wide.
        if (row.size() > width) {
            return Fail(error,
                        Caption("Row %1 has %2 columns where the first row has %3. A text that holds the "
                                "separator \"%4\" needs quotes (\"…\").",
                                "Wiersz %1 ma %2 kolumn, a pierwszy wiersz %3. Tekst zawierający "
                                "separator „%4” trzeba ująć w cudzysłów („\"…\"”).")
                            .arg(line)
                            .arg(row.size())
                            .arg(width)
                            .arg(SeparatorName(file.Separator)));
        }
        const auto text = [&](TFoodField field) {
            const int column = mapping[field];
            return column >= 0 ? row.at(column).trimmed() : QString();
        };
        // `max` is in the unit of the cell. OutOfRange leaves the switch for the message behind
        // it, which gives that limit.
        const auto cellNumber = [&](int column, long double max, long double* value) {
            const QString cell = row.at(column).trimmed();
            switch (ReadFoodNumber(cell, max, value)) {
            case TFoodNumber::Ok:
                return true;
            case TFoodNumber::NotANumber:
                return Fail(error, LanguageText(569).arg(line).arg(columnName(column), cell));
            case TFoodNumber::OutOfRange:
                break;
            }
            return Fail(error,
                        Caption("Row %1, column \"%2\": %3 is outside 0 to %4.",
                                "Wiersz %1, kolumna „%2”: %3 wykracza poza zakres od 0 do %4.")
                            .arg(line)
                            .arg(columnName(column), cell, QLocale().toString(static_cast<double>(max))));
        };
        // A field without a column passes as 0, so the caller needs no case for it.
        const auto number = [&](TFoodField field, long double max, long double* value) {
            *value = 0;
            return mapping[field] < 0 || cellNumber(mapping[field], max, value);
        };
        TFoodRecord food;
        food.Name = TidyName(text(TFoodField::Name));
        if (food.Name.isEmpty()) {
            return Fail(error, Caption("Row %1, column \"%2\": the food has no name.",
                                       "Wiersz %1, kolumna „%2”: produkt nie ma nazwy.")
                                   .arg(line)
                                   .arg(columnName(mapping[TFoodField::Name])));
        }
        food.Group = TidyName(text(TFoodField::Group));
        food.SourceId = TidyName(text(TFoodField::SourceId));
        long double protein = 0;
        long double fat = 0;
        long double carbo = 0;
        long double energy = 0;
        long double each = 0;
        // The first field that fails ends the chain, so its message is the one kept; the order is
        // this one, not that of the columns.
        if (!number(TFoodField::Protein, MaxNutrientPer100g, &protein) ||
            !number(TFoodField::Fat, MaxNutrientPer100g, &fat) ||
            !number(TFoodField::Carbo, MaxNutrientPer100g, &carbo) ||
            !number(TFoodField::Energy, maxEnergy, &energy) ||
            !number(TFoodField::EachGrams, MaxEachGrams, &each)) {
            return false;
        }
        food.ProteinPer100g = Currency::FromValue(protein);
        food.FatPer100g = Currency::FromValue(fat);
        food.CarboPer100g = Currency::FromValue(carbo);
        QString reason;
        // The sum is tested on the amounts as the food keeps them, not on the numbers read.
        if (!CheckFoodSum(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, &reason)) {
            return Fail(error, Caption("Row %1: %2", "Wiersz %1: %2").arg(line).arg(reason));
        }
        // 10 g of protein, 5 g of fat and 20 g of carbohydrate give 40 + 45 + 80 = 165 kcal.
        if (mapping[TFoodField::Energy] < 0) {
            food.KcalPer100g =
                static_cast<double>(4 * food.ProteinPer100g.Value() + 9 * food.FatPer100g.Value() +
                                    4 * food.CarboPer100g.Value());
        } else {
            food.KcalPer100g = static_cast<double>(mapping.EnergyInKj ? energy / KjPerKcal : energy);
        }
        food.EachGrams = static_cast<int>(RoundHalfEven(each));
        // A blank cell gives no entry instead of a 0, so a food's list can be shorter than
        // NutrientCodes and has to be matched by code, not by position.
        for (auto nutrient = mapping.Nutrients.cbegin(); nutrient != mapping.Nutrients.cend(); ++nutrient) {
            long double amount = 0;
            if (row.at(*nutrient).trimmed().isEmpty()) {
                continue; // not measured
            }
            // The nutrient's unit is not known here, so the limit is a loose one: the greatest
            // number of grams, counted in micrograms.
            if (!cellNumber(*nutrient, MaxNutrientPer100g * MicrogramsPerUnit(QStringLiteral("g")),
                            &amount)) {
                return false;
            }
            food.Nutrients.append({nutrient.key(), amount, QString()});
        }
        table->Foods.append(std::move(food));
    }
    return true;
}
