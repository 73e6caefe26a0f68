/*
 * Builds a fixed grid of labels once and afterwards only changes their texts. The constructor
 * fills the label lists in column order (protein, fat, carbohydrate, energy), and SetCaptions and
 * ShowRecipe reach the labels by position in those lists, so names, caption numbers and values
 * must keep one order. The figures are taken from the recipe as they stand, with only energy
 * converted to the unit on display.
 */
#include "TRecipeFigures.h"

#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "model/TRecipe.h"
#include "ui/common/Widgets.h"

#include <QGridLayout>
#include <QLabel>

namespace {

void SetBold(QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

TRecipeFigures::TRecipeFigures(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageDietaryInformation"));
    lblDietaryInformation = MakeLabel(this, "lblDietaryInformation");
    SetBold(lblDietaryInformation);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblDietaryInformation, 0, 0, 1, 5);
    const char* heads[] = {"lblProtein", "lblFat", "lblCarbo", "lblKcal"};
    for (int column = 0; column < 4; ++column) {
        QLabel* head = MakeLabel(this, heads[column]);
        head->setAlignment(Qt::AlignCenter);
        SetBold(head);
        m_heads << head;
        grid->addWidget(head, 1, column + 1);
    }
    const char* rows[] = {"panPerRecipe", "panPer100Grams", "panProportions"};
    // The proportions have no energy column: the nullptr ends that row early, so m_ratios gets
    // three labels while m_perPortion and m_per100g get four.
    const char* values[3][4] = {
        {"lblRecipe_Protein_PerPortion", "lblRecipe_Fat_PerPortion", "lblRecipe_Carbo_PerPortion",
         "lblRecipe_Kcal_PerPortion"},
        {"lblRecipe_Protein_Per100g", "lblRecipe_Fat_Per100g", "lblRecipe_Carbo_Per100g",
         "lblRecipe_Kcal_Per100g"},
        {"lblRecipe_Protein_Ratio", "lblRecipe_Fat_Ratio", "lblRecipe_Carbo_Ratio", nullptr}};
    QList<QLabel*>* targets[] = {&m_perPortion, &m_per100g, &m_ratios};
    for (int row = 0; row < 3; ++row) {
        QLabel* head = MakeLabel(this, rows[row]);
        m_rows << head;
        grid->addWidget(head, row + 2, 0);
        for (int column = 0; column < 4 && values[row][column] != nullptr; ++column) {
            QLabel* value = MakeLabel(this, values[row][column]);
            value->setAlignment(Qt::AlignCenter);
            targets[row]->append(value);
            grid->addWidget(value, row + 2, column + 1);
        }
    }
    // The labels fill columns 0 to 4 and rows 0 to 4. The empty column 5 and row 5 take all spare
    // space, which keeps the figures together at the top left.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(5, 1);
}

void TRecipeFigures::SetCaptions() {
    lblDietaryInformation->setText(LanguageText(280));
    const int heads[] = {17, 18, 19};
    for (int i = 0; i < 3; ++i) {
        m_heads.at(i)->setText(LanguageText(heads[i]));
    }
    // The energy heading names the unit, so it has no numbered text. It has to name the unit that
    // KcalToDisplay converts to in ShowRecipe.
    m_heads.at(3)->setText(EnergyUnitText());
    const int rows[] = {122, 27, 15};
    for (int i = 0; i < 3; ++i) {
        m_rows.at(i)->setText(LanguageText(rows[i]));
    }
}

void TRecipeFigures::ShowRecipe(const TRecipe& recipe) {
    const QList<long double> perPortion = {recipe.ProteinPerServe.Value(), recipe.FatPerServe.Value(),
                                           recipe.CarboPerServe.Value(), KcalToDisplay(recipe.KcalPerServe)};
    const QList<long double> per100g = {recipe.ProteinPer100g.Value(), recipe.FatPer100g.Value(),
                                        recipe.CarboPer100g.Value(), KcalToDisplay(recipe.KcalPer100g)};
    for (int i = 0; i < 4; ++i) {
        // Indexes 0 to 2 are protein, fat and carbohydrate; index 3 is energy, which is formatted
        // by a rule of its own.
        const TFigure figure = i < 3 ? TFigure::Nutrient : TFigure::Energy;
        m_perPortion.at(i)->setText(FormatFigure(perPortion.at(i), figure));
        m_per100g.at(i)->setText(FormatFigure(per100g.at(i), figure));
    }
    m_ratios.at(0)->setText(FormatFigure(recipe.ProteinRatio, TFigure::Proportion));
    m_ratios.at(1)->setText(FormatFigure(recipe.FatRatio, TFigure::Proportion));
    m_ratios.at(2)->setText(FormatFigure(recipe.CarboRatio, TFigure::Proportion));
}
