#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <kainjow/mustache.hpp>

#include <functional>

class TDataSet;

// The data a report template is filled with.
//
// A data set added under a name gives the template:
// - "<name>": every row, in order; a row holds each field by its name as the lists show it, "Row_Number"
//   (1, 2, ...) and "Row_Odd" (true on the first, third, ... row). An empty field (null or no text) is
//   false, so "{{#Field}}...{{/Field}}" shows only where the field has a value.
// - "<name>_First": the first row (false when there is none), for headings.
// - "<name>_Groups" (with a group field): the runs of rows with equal values of that field, each with the
//   fields of its first row and its rows as "Rows".
// Fields of formatted text are given as placeholders that the renderer replaces by the formatted text, so
// no stored text ever reaches the template as markup.
class TReportData {
public:
    // Adds values to the fields of a row of a data set: called for every row of the data sets added after
    // it, with the row's fields to add to.
    using TRowValues = std::function<void(const TDataSet& dataSet, int row, kainjow::mustache::data& fields)>;

    void SetRowValues(TRowValues values) { m_rowValues = std::move(values); }
    void AddDataSet(const QString& name, const TDataSet& dataSet, const QString& groupField = {},
                    const QStringList& richTextFields = {});
    void AddValue(const QString& name, const QString& value);
    void AddValue(const QString& name, const kainjow::mustache::data& value);
    // The language texts of the loaded language as "Text.<number>", without accelerator marks.
    void AddLanguageTexts();

    const kainjow::mustache::data& Data() const { return m_data; }
    // The placeholders of formatted text and the text each stands for (RTF or plain text, as stored).
    const QList<QPair<QString, QString>>& RichTexts() const { return m_richTexts; }

private:
    kainjow::mustache::data Row(const TDataSet& dataSet, int row, int number,
                                const QStringList& richTextFields);
    QString RichTextPlaceholder(const QString& text);

    kainjow::mustache::data m_data;
    TRowValues m_rowValues;
    QList<QPair<QString, QString>> m_richTexts;
};
