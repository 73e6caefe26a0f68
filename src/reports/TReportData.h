#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <kainjow/mustache.hpp>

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
    void AddDataSet(const QString& name, const TDataSet& dataSet, const QString& groupField = {},
                    const QStringList& richTextFields = {});
    void AddValue(const QString& name, const QString& value);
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
    QList<QPair<QString, QString>> m_richTexts;
};
