/*
 * Builds a table of labels from a list of row names and fills it in separate steps. The
 * constructor lays out the heading, the four heads and one line of four figures per entry, setting
 * names and fonts but no texts. SetCaptions then puts in the words and Show the numbers of one
 * row, so both have to be called before the table reads as a whole. A row is known by its position
 * in the list given to the constructor.
 */
#include "TMenuItemFigures.h"

#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "model/TMenuItemEdit.h"
#include "ui/common/Widgets.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* MakeNamedLabel(QWidget* parent, const char* name, const char* suffix) {
    return MakeLabel(parent, qPrintable(QLatin1String(name) + QLatin1String(suffix)));
}

} // namespace

TMenuItemFigures::TMenuItemFigures(const char* prefix, const char* suffix, const QList<TFigureRowNames>& rows,
                                   QWidget* parent)
    : QWidget(parent) {
    m_heading = MakeNamedLabel(this, "lblDietaryInformation", suffix);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    for (const char* head : {"lblProtein", "lblFat", "lblCarbo", "lblProduct_Kcal"}) {
        m_heads << MakeNamedLabel(this, head, suffix);
    }
    auto* table = new QGridLayout(this);
    table->setContentsMargins(0, 0, 0, 0);
    table->addWidget(m_heading, 0, 0, 1, 5);
    for (int column = 0; column < m_heads.size(); ++column) {
        m_heads.at(column)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->addWidget(m_heads.at(column), 1, column + 1);
    }
    for (const TFigureRowNames& names : rows) {
        TRow row{MakeLabel(this, names.Caption), names.CaptionText, {}};
        const int line = static_cast<int>(m_rows.size()) + 2;
        table->addWidget(row.Caption, line, 0);
        for (const char* nutrient : {"Protein", "Fat", "Carbo", "Kcal"}) {
            auto* figure = new QLabel(this);
            figure->setObjectName(
                QStringLiteral("%1_%2_%3")
                    .arg(QLatin1String(prefix), QLatin1String(nutrient), QLatin1String(names.Row)));
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
            // The figure is not in the list yet, so the sizes 0 to 3 give the columns 1 to 4,
            // under the heads.
            table->addWidget(figure, line, static_cast<int>(row.Figures.size()) + 1);
            row.Figures << figure;
        }
        m_rows << row;
    }
    // Column 5 holds nothing and takes the spare width, which keeps the figures packed beside
    // their captions.
    table->setColumnStretch(5, 1);
}

void TMenuItemFigures::SetCaptions() {
    m_heading->setText(LanguageText(280));
    for (int head = 0; head < 3; ++head) {
        // Texts 17, 18 and 19 are the heads of protein, fat and carbohydrate; the fourth head is
        // the energy unit instead.
        m_heads.at(head)->setText(LanguageText(17 + head));
    }
    m_heads.at(3)->setText(EnergyUnitText());
    for (const TRow& row : m_rows) {
        row.Caption->setText(LanguageText(row.CaptionText));
    }
}

void TMenuItemFigures::Show(int row, const TNutrientFigures& figures) {
    // The row is not checked: it must be from 0 to one less than the number of rows given to the
    // constructor.
    const QList<QLabel*>& labels = m_rows.at(row).Figures;
    labels.at(0)->setText(FormatFigure(figures.Protein.Value(), TFigure::Nutrient));
    labels.at(1)->setText(FormatFigure(figures.Fat.Value(), TFigure::Nutrient));
    labels.at(2)->setText(FormatFigure(figures.Carbo.Value(), TFigure::Nutrient));
    labels.at(3)->setText(FormatFigure(KcalToDisplay(figures.Kcal), TFigure::Energy));
}
