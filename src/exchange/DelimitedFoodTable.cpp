/*
 * Turns a delimited text file into food records in two stages. ReadDelimitedFile decodes the
 * bytes, picks the separator and splits the text into rows; MapFoodRows then reads those rows
 * through a column mapping and fills the table. Between the two, FoodLayoutKey gives the key under
 * which LoadFoodMapping and SaveFoodMapping keep a mapping in the user's settings, so a file with
 * the same layout can reuse it. Nothing is shared in memory: the caller carries the file, the key
 * and the mapping from step to step.
 */
#include "DelimitedFoodTable.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "base/UserSettings.h"
#include "model/InputLimits.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr long double KjPerKcal = 4.1868L;

QString MappingGroup(const QString& layoutKey) {
    return QStringLiteral("FoodTableLayouts/") + layoutKey;
}

} // namespace

// Walks the text once, with `quoted` telling whether separators and line breaks are plain text.
// With ';' as separator, a;"b;""c""" gives two fields: a and b;"c".
QList<QStringList> SplitDelimited(QStringView text, QChar separator) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        // A quote opens a quoted field only at its start, so 5" in the middle of a field keeps its
        // quote mark.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            // Without this, a line holding just "" would pass for blank and be dropped.
            rowStarted = true;
        } else if (c == separator) {
            row.append(field);
            field.clear();
            rowStarted = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR and LF each end a row. In a CR LF pair the LF finds nothing started and adds no
            // row; blank lines vanish the same way.
            if (rowStarted || !field.isEmpty()) {
                row.append(field);
                rows.append(row);
            }
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
        }
    }
    // The last row may lack a line break.
    if (rowStarted || !field.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

bool ReadDelimitedFile(const QString& path, int fallbackCodePage, TDelimitedFile* file, QString* error) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        return Fail(error, LanguageText(566).arg(QDir::toNativeSeparators(path)));
    }
    const QByteArray bytes = source.readAll();
    file->CodePage = DetectCodePage(bytes, fallbackCodePage);
    const QString text = DecodeFoodText(bytes, file->CodePage);
    // Without a line break indexOf gives -1, and left(-1) returns the whole text.
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    file->Separator = QLatin1Char(',');
    for (const char separator : {'\t', ';'}) {
        if (firstLine.contains(QLatin1Char(separator))) {
            file->Separator = QLatin1Char(separator);
            break;
        }
    }
    file->Rows = SplitDelimited(text, file->Separator);
    return true;
}

QString FoodLayoutKey(const TDelimitedFile& file) {
    QString layout = file.Separator;
    // The 0x1F between names keeps the columns "ab", "c" apart from "a", "bc", which would
    // otherwise give the same key.
    if (!file.Rows.isEmpty()) {
        layout += file.Rows.first().join(QChar(0x1F));
    }
    return QString::fromLatin1(
        QCryptographicHash::hash(layout.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

bool LoadFoodMapping(const QString& layoutKey, TFoodColumnMapping* mapping) {
    QSettings settings = UserSettings();
    settings.beginGroup(MappingGroup(layoutKey));
    const QStringList columns = settings.value(QStringLiteral("Columns")).toStringList();
    // A layout never saved gives an empty list and ends here, with the mapping untouched.
    if (columns.size() != FoodFieldCount) {
        return false;
    }
    for (int i = 0; i < FoodFieldCount; ++i) {
        mapping->Columns[i] = columns.at(i).toInt();
    }
    mapping->EnergyInKj = settings.value(QStringLiteral("EnergyInKj")).toBool();
    mapping->HeaderRow = settings.value(QStringLiteral("HeaderRow"), true).toBool();
    return true;
}

void SaveFoodMapping(const QString& layoutKey, const TFoodColumnMapping& mapping) {
    QSettings settings = UserSettings();
    settings.beginGroup(MappingGroup(layoutKey));
    QStringList columns;
    // Stored by position in TFoodField order, so reordering that enum would shift the mappings
    // already saved.
    for (const int column : mapping.Columns) {
        columns.append(QString::number(column));
    }
    settings.setValue(QStringLiteral("Columns"), columns);
    settings.setValue(QStringLiteral("EnergyInKj"), mapping.EnergyInKj);
    settings.setValue(QStringLiteral("HeaderRow"), mapping.HeaderRow);
}

bool MapFoodRows(const TDelimitedFile& file, const TFoodColumnMapping& mapping, TFoodTable* table,
                 QString* error) {
    if (mapping[TFoodField::Name] < 0) {
        return Fail(error, LanguageText(568));
    }
    // Rows are appended as they pass, so after a failure the table holds the foods before the bad
    // row.
    table->Foods.clear();
    const qsizetype first = mapping.HeaderRow ? 1 : 0;
    for (qsizetype r = first; r < file.Rows.size(); ++r) {
        const QStringList& row = file.Rows.at(r);
        // A field without a column, or a row too short to reach it, gives an empty text.
        const auto text = [&](TFoodField field) {
            const int column = mapping[field];
            return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
        };
        bool ok = true;
        const auto number = [&](TFoodField field) {
            long double value = 0;
            // After the first failure the row's other numbers are skipped, so the message names
            // the first bad one.
            if (ok && !ParseFoodNumber(text(field), &value)) {
                ok = false;
                const int column = mapping[field];
                const QString header = mapping.HeaderRow && column < file.Rows.first().size()
                                           ? file.Rows.first().at(column)
                                           : QString::number(column + 1);
                Fail(error, LanguageText(569).arg(r + 1).arg(header, text(field)));
            }
            return value;
        };
        TFoodRecord food;
        food.Name = text(TFoodField::Name);
        // Tested before any number is parsed, so text in the number columns of such a row raises
        // no error.
        if (food.Name.isEmpty()) {
            continue; // a blank line or a row of notes
        }
        food.Group = text(TFoodField::Group);
        food.SourceId = text(TFoodField::SourceId);
        food.ProteinPer100g = Currency::FromValue(number(TFoodField::Protein));
        food.FatPer100g = Currency::FromValue(number(TFoodField::Fat));
        food.CarboPer100g = Currency::FromValue(number(TFoodField::Carbo));
        const long double energy = number(TFoodField::Energy);
        // Depends on the mapping, not on the cell. Protein 10, fat 5 and carbohydrate 20 give 40 +
        // 45 + 80 = 165 kcal.
        if (mapping[TFoodField::Energy] < 0) {
            food.KcalPer100g =
                static_cast<double>(4 * food.ProteinPer100g.Value() + 9 * food.FatPer100g.Value() +
                                    4 * food.CarboPer100g.Value());
        } else {
            // 418.68 kJ becomes 100 kcal.
            food.KcalPer100g = static_cast<double>(mapping.EnergyInKj ? energy / KjPerKcal : energy);
        }
        // Beyond the limits the import's check refuses it.
        food.EachGrams = static_cast<int>(
            std::clamp<qint64>(RoundHalfEven(number(TFoodField::EachGrams)), -1, MaxEachGrams + 1));
        if (!ok) {
            return false;
        }
        table->Foods.append(std::move(food));
    }
    return true;
}
