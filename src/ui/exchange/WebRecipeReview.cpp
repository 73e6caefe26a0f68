/*
 * Prepares what the user sees when checking a recipe read from a web page: the grid of ingredient
 * lines with their matched products, and a small HTML table comparing nutrition figures. Both
 * functions only read their input and build the display from scratch, with numbers written in the
 * default locale.
 */
#include "WebRecipeReview.h"

#include "base/LanguageTexts.h"

#include <QBrush>
#include <QLocale>
#include <QStandardItemModel>

void FillReviewGrid(const TWebRecipeDraft& draft, QStandardItemModel& grid) {
    // clear() drops the headers along with the rows, so they have to be set again after it.
    grid.clear();
    grid.setHorizontalHeaderLabels({Caption("Ingredient line", "Wiersz składnika"),
                                    Caption("Product", "Produkt"), Caption("Confidence", "Pewność"),
                                    Caption("Grams", "Gramy"), Caption("Note", "Uwaga")});
    const QLocale locale;
    for (const TReviewLine& line : draft.Lines) {
        const TLineMatch& matched = line.Matched;
        QList<QStandardItem*> cells;
        // Each column gets an item, even those that stay blank for an unmatched line, so that the
        // background below covers the whole row. The items are appended in the order of
        // TReviewColumn, which lets its values index them.
        for (int column = 0; column < ReviewColumnCount; ++column) {
            cells << new QStandardItem;
            cells.back()->setEditable(false);
        }
        cells[ReviewLine]->setText(matched.Line.Text);
        cells[ReviewNote]->setText(matched.Line.Note);
        if (line.IsMatched()) {
            cells[ReviewProduct]->setText(matched.Match.ProductName);
            // The per cent figure is rounded, but the marking below tests the exact value: a
            // confidence of 0.996 reads "100 %" and the row is still coloured.
            cells[ReviewConfidence]->setText(
                QStringLiteral("%1 %").arg(qRound(matched.Match.Confidence * 100)));
            cells[ReviewGrams]->setText(matched.Amount.Weighed ? locale.toString(matched.Amount.Grams)
                                                               : Caption("not weighed", "bez wagi"));
        } else {
            cells[ReviewProduct]->setText(Caption("none: kept as a note", "brak: zostaje jako uwaga"));
        }
        // Red marks a line without a product, yellow a match below full confidence that is not
        // marked as chosen. A match with confidence 1, or a chosen one, keeps the plain
        // background.
        if (!line.IsMatched() || (matched.Match.Confidence < 1 && !line.Chosen)) {
            for (QStandardItem* cell : cells) {
                cell->setBackground(line.IsMatched() ? QBrush(QColor(255, 244, 204))
                                                     : QBrush(QColor(255, 221, 221)));
            }
        }
        grid.appendRow(cells);
    }
}

QString NutritionHtml(const std::vector<TNutritionRow>& rows) {
    if (rows.empty()) {
        return {};
    }
    const QLocale locale;
    QString html = QStringLiteral("<table cellspacing=\"6\"><tr><th></th><th>%1</th><th>%2</th></tr>")
                       .arg(Caption("The page, per portion", "Strona, na porcję"),
                            Caption("Computed, per portion", "Obliczone, na porcję"));
    for (const TNutritionRow& row : rows) {
        const QString computed = locale.toString(row.Computed, 'f', 1);
        // The label is escaped, so "<" or "&" in it shows as text. The four values go into one arg
        // call, which fills all the places in one pass: a "%2" inside a label is not taken for a
        // place to fill.
        html +=
            QStringLiteral(
                "<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td><td>%4</td></tr>")
                .arg(row.Label.toHtmlEscaped(), locale.toString(row.Page, 'f', 1),
                     row.Differs ? QStringLiteral("<b><font color=\"#b00000\">%1</font></b>").arg(computed)
                                 : computed,
                     row.Differs ? Caption("more than 20 % apart", "różnica ponad 20 %") : QString());
    }
    return html + QStringLiteral("</table>");
}
