/*
 * Turns data sets into the tree of mustache values that a report template reads. Each AddDataSet
 * call converts its rows through Row, which asks FieldText for the shown text and
 * RichTextPlaceholder for formatted text, then files the results in m_data under names built from
 * the given one. The list of placeholders is shared by all data sets, so one stored text has one
 * placeholder throughout the report. A callback given to SetRowValues affects only the data sets
 * added after it.
 */
#include "TReportData.h"

#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/TDataSet.h"

namespace mustache = kainjow::mustache;

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The field as the lists show it. A floating-point field without a display format of its own shows at most
// four decimals, the precision of stored amounts, with the user's decimal separator.
QString FieldText(const TDataSet& dataSet, int row, const QString& field) {
    const QVariant value = dataSet.Value(row, field);
    const QString shown = dataSet.DisplayText(row, field);
    if (value.typeId() == QMetaType::Double && shown == value.toString()) {
        return FormatDecimals(static_cast<long double>(value.toDouble()), 4);
    }
    return shown;
}

} // namespace

// A row is converted anew for each place it appears in. With a group field, the first row is built
// four times: for the full list, as the heading of its group, inside that group and as "_First".
// The row callback runs each time, so it must not count its calls.
void TReportData::AddDataSet(const QString& name, const TDataSet& dataSet, const QString& groupField,
                             const QStringList& richTextFields) {
    mustache::data rows(mustache::data::type::list);
    mustache::data groups(mustache::data::type::list);
    mustache::data group;
    mustache::data groupRows(mustache::data::type::list);
    int groupSize = 0;
    // Does nothing while no group is open, which covers the first row and an empty data set. The
    // fresh list is needed because the old one has been moved from.
    const auto closeGroup = [&] {
        if (groupSize > 0) {
            group["Rows"] = std::move(groupRows);
            groups.push_back(group);
            groupRows = mustache::data(mustache::data::type::list);
            groupSize = 0;
        }
    };
    QVariant groupValue;
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        rows.push_back(Row(dataSet, row, row + 1, richTextFields));
        if (groupField.isEmpty()) {
            continue;
        }
        const QVariant value = dataSet.Value(row, groupField);
        // Only neighbouring rows are compared, so the data set must be sorted by the group field
        // to give one group a value: A, A, B gives two groups, but A, B, A gives three.
        if (groupSize == 0 || value != groupValue) {
            closeGroup();
            groupValue = value;
            group = Row(dataSet, row, 1, richTextFields);
        }
        groupRows.push_back(Row(dataSet, row, ++groupSize, richTextFields));
    }
    closeGroup();

    m_data.set(Utf8(name + QStringLiteral("_First")),
               dataSet.RecordCount() > 0 ? Row(dataSet, 0, 1, richTextFields) : mustache::data(false));
    m_data.set(Utf8(name), rows);
    if (!groupField.isEmpty()) {
        m_data.set(Utf8(name + QStringLiteral("_Groups")), groups);
    }
}

void TReportData::AddValue(const QString& name, const QString& value) {
    m_data.set(Utf8(name), Utf8(value));
}

void TReportData::AddValue(const QString& name, const mustache::data& value) {
    m_data.set(Utf8(name), value);
}

void TReportData::AddLanguageTexts() {
    mustache::data texts;
    const QStringList& all = Global().LanguageTexts;
    for (int n = 0; n < all.size(); ++n) {
        // Empty texts are left out, yet the others keep their index in the list as their number.
        if (!all.at(n).isEmpty()) {
            texts.set(std::to_string(n), Utf8(LanguageTextPlain(n)));
        }
    }
    m_data.set("Text", texts);
}

mustache::data TReportData::Row(const TDataSet& dataSet, int row, int number,
                                const QStringList& richTextFields) {
    mustache::data fields;
    for (const QString& field : dataSet.FieldNames()) {
        const QString text = FieldText(dataSet, row, field);
        if (text.isEmpty()) {
            fields.set(Utf8(field), mustache::data(false));
        } else if (richTextFields.contains(field, Qt::CaseInsensitive)) {
            fields.set(Utf8(field), Utf8(RichTextPlaceholder(dataSet.Value(row, field).toString())));
        } else {
            fields.set(Utf8(field), Utf8(text));
        }
    }
    if (m_rowValues) {
        m_rowValues(dataSet, row, fields);
    }
    // Set last, so neither a field nor a callback value of the same name can replace the
    // numbering.
    fields.set("Row_Number", std::to_string(number));
    fields.set("Row_Odd", mustache::data(number % 2 == 1));
    return fields;
}

QString TReportData::RichTextPlaceholder(const QString& text) {
    // The number in a placeholder is the size of the list when it was added, so entries must never
    // be removed or a number could be used twice.
    for (const auto& [placeholder, stored] : m_richTexts) {
        if (stored == text) {
            return placeholder;
        }
    }
    // Private-use characters around a number: nothing a user types, and plain text to the HTML parser.
    const QString placeholder =
        QChar(0xE000) + QStringLiteral("rich%1").arg(m_richTexts.size()) + QChar(0xE001);
    m_richTexts.append({placeholder, text});
    return placeholder;
}
