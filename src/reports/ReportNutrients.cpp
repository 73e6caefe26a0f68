/*
 * Turns lists of nutrient totals into the mustache data a report template prints. Main, All and
 * Notes walk the nutrient definitions, pair each one with the values it is printed from, and look
 * its total up by Seq in the lists they are given. Main and All share one row builder; Notes words
 * what is lacking instead. The definitions are held by reference and the columns point to their
 * totals, so both must outlive the calls that use them.
 */
#include "ReportNutrients.h"

#include "base/LanguageTexts.h"
#include "model/MenuNutrients.h"
#include "model/TRecipeNutrients.h"

namespace mustache = kainjow::mustache;

namespace {

// What a report prints of fibre, sugars and saturated fat; salt is printed of sodium.
const QStringList MainCodes = {QStringLiteral("FIBTG"), QStringLiteral("SUGAR"), QStringLiteral("FASAT"),
                               SodiumCode};

// The template engine works on std::string, and toStdString encodes as UTF-8, which keeps "≥", "–"
// and Polish letters whole.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// A nutrient as it is printed: sodium also as salt, from sodium's values.
struct TPrinted {
    TNutrientDefinition Shown;
    // For salt this stays sodium's Seq, because the lists are searched for sodium's total.
    int Seq = 0; // whose values it is printed from
    bool Salt = false;
};

// A nutrient printed as it is defined, with its own Seq and no conversion.
TPrinted Printed(const TNutrientDefinition& nutrient) {
    return {nutrient, nutrient.Seq, false};
}

// Name and unit come from the salt definition, the values from sodium's total; the flag makes
// FigureText convert them.
TPrinted PrintedSalt(const TNutrientDefinition& sodium) {
    return {SaltDefinition(sodium), sodium.Seq, true};
}

// The result points into the list, so the list must stay unchanged while it is used. Null means
// the list has no total for the nutrient, which is not the same as a total of zero.
const TNutrientTotal* FindTotal(const QList<TNutrientTotal>& totals, int seq) {
    for (const TNutrientTotal& total : totals) {
        if (total.NutrientSeq == seq) {
            return &total;
        }
    }
    return nullptr;
}

QString FigureText(const TPrinted& printed, const TNutrientColumn& column) {
    const TNutrientTotal* total = FindTotal(*column.Totals, printed.Seq);
    if (total == nullptr) {
        return QStringLiteral("–");
    }
    // The column's member pointer picks the field, so one path serves the total, per 100 g and per
    // portion. Totals and Figure must both be set, as neither is tested for null.
    const Currency value = (*total).*column.Figure;
    // A figure stays on one line of its cell.
    return NutrientValueText(printed.Shown, printed.Salt ? SaltGramsOfSodium(value) : value,
                             total->IsLowerBound())
        .replace(QLatin1Char(' '), QChar::Nbsp);
}

// One row of figures, each stored under its column's name. A negative `parts` leaves "Lacking" out
// altogether, as Main does.
mustache::data PrintedRow(const TPrinted& printed, const QList<TNutrientColumn>& columns, int parts) {
    mustache::data row;
    row.set("Name", Utf8(printed.Shown.Name()));
    row.set("Unit", Utf8(printed.Shown.Unit));
    for (const TNutrientColumn& column : columns) {
        row.set(column.Name, Utf8(FigureText(printed, column)));
    }
    if (parts >= 0 && !columns.isEmpty()) {
        // The lack is read from the first column's totals alone, so the columns of a row should
        // describe the same parts.
        const TNutrientTotal* total = FindTotal(*columns.first().Totals, printed.Seq);
        // With no total at all, every part lacks a value: 5 parts give "5 of 5", since arg
        // replaces both places of %1. With 0 parts the text is empty.
        const QString lacking = total != nullptr ? LackingText(*total, parts)
                                : parts > 0      ? Caption("%1 of %1", "%1 z %1").arg(parts)
                                                 : QString();
        // False rather than an empty text, so that a template section on "Lacking" is skipped.
        row.set("Lacking", lacking.isEmpty() ? mustache::data(false) : mustache::data(Utf8(lacking)));
    }
    return row;
}

} // namespace

// Follows the order of MainCodes, and a code that is not defined is passed over, so the list can
// be shorter than the codes or empty.
QList<const TNutrientDefinition*> TReportNutrients::MainDefinitions() const {
    QList<const TNutrientDefinition*> main;
    for (const QString& code : MainCodes) {
        if (const TNutrientDefinition* nutrient = m_definitions.FindByCode(code)) {
            main.append(nutrient);
        }
    }
    return main;
}

// Sodium is replaced by salt here, whereas All prints both.
mustache::data TReportNutrients::Row(const TNutrientDefinition& nutrient,
                                     const QList<TNutrientColumn>& columns, int parts) const {
    return PrintedRow(nutrient.Code == SodiumCode ? PrintedSalt(nutrient) : Printed(nutrient), columns,
                      parts);
}

mustache::data TReportNutrients::Main(const QList<TNutrientColumn>& columns) const {
    mustache::data list(mustache::data::type::list);
    for (const TNutrientDefinition* nutrient : MainDefinitions()) {
        list.push_back(Row(*nutrient, columns, -1));
    }
    return list;
}

mustache::data TReportNutrients::All(const QList<TNutrientColumn>& columns, int parts) const {
    mustache::data groups(mustache::data::type::list);
    // Going group by group puts the groups in the order of their numbers and keeps the order of
    // the definitions within each. A nutrient whose group number is not below NutrientGroupCount
    // would not be printed.
    for (int group = 0; group < NutrientGroupCount; ++group) {
        mustache::data rows(mustache::data::type::list);
        int count = 0;
        const auto add = [&](const TPrinted& printed) {
            mustache::data row = PrintedRow(printed, columns, parts);
            // Counts printed rows, not definitions, and starts again in each group: if sodium is
            // the third row, it is odd and the salt row after it is even.
            row.set("Odd", mustache::data(++count % 2 == 1));
            rows.push_back(row);
        };
        for (const TNutrientDefinition& nutrient : m_definitions.Items()) {
            if (static_cast<int>(nutrient.Group) != group) {
                continue;
            }
            add(Printed(nutrient));
            if (nutrient.Code == SodiumCode) {
                add(PrintedSalt(nutrient));
            }
        }
        // A group without nutrients gets no entry, so no bare heading is printed.
        if (count > 0) {
            mustache::data shown;
            shown.set("Name", Utf8(NutrientGroupName(static_cast<TNutrientGroup>(group))));
            shown.set("Rows", rows);
            groups.push_back(shown);
        }
    }
    mustache::data all;
    all.set("Groups", groups);
    return all;
}

// Collects the notes first, because the legend is wanted only when there is at least one.
mustache::data TReportNutrients::Notes(const QList<TNutrientTotal>& totals, int parts,
                                       TNutrientParts kind) const {
    mustache::data notes(mustache::data::type::list);
    const auto add = [&notes](const QString& text) {
        mustache::data note;
        note.set("Text", Utf8(text));
        notes.push_back(note);
    };
    for (const TNutrientDefinition* nutrient : MainDefinitions()) {
        const TPrinted printed = nutrient->Code == SodiumCode ? PrintedSalt(*nutrient) : Printed(*nutrient);
        const TNutrientTotal* total = FindTotal(totals, nutrient->Seq);
        // No total with parts present means that none of them has a value. With 0 parts there is
        // nothing to lack one, so no note is made.
        if (total == nullptr && parts > 0) {
            add(Caption("%1: %2 of %2 without a value", "%1: %2 z %2 bez wartości")
                    .arg(printed.Shown.Name())
                    .arg(parts));
        } else if (total != nullptr && total->IsLowerBound()) {
            // The texts go to arg in a single call, so a "%1" inside a name is not taken for a
            // place to fill.
            add(Caption("%1: %2 without a value: %3", "%1: %2 bez wartości: %3")
                    .arg(printed.Shown.Name(), LackingText(*total, parts),
                         total->Lacking.join(QStringLiteral(", "))));
        }
    }
    if (notes.is_empty_list()) {
        return notes;
    }
    mustache::data legend;
    legend.set("Text",
               Utf8(kind == TNutrientParts::Ingredients
                        ? Caption("≥ at least that much: what the ingredients without a value hold is "
                                  "not counted; – none of them has a value.",
                                  "≥ co najmniej tyle: to, co zawierają składniki bez wartości, nie "
                                  "jest policzone; – żaden z nich nie ma wartości.")
                        : Caption("≥ at least that much: what the items without a value hold is not "
                                  "counted; – none of them has a value.",
                                  "≥ co najmniej tyle: to, co zawierają pozycje bez wartości, nie jest "
                                  "policzone; – żadna z nich nie ma wartości.")));
    // The legend has to stand first, so the list is built anew with the notes copied in after it.
    mustache::data all(mustache::data::type::list);
    all.push_back(legend);
    for (const mustache::data& note : notes.list_value()) {
        all.push_back(note);
    }
    return all;
}
