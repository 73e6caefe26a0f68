#include "TMenuTotals.h"

#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "controls/TElidedLabel.h"
#include "model/TMealMenu.h"
#include "ui/common/TTargetGauge.h"

#include <QLabel>

namespace {

// A label under the menu's columns; a caption shows as much of its text as its column has room for, a figure
// keeps its column as wide as it needs.
QLabel* MakeLabel(QWidget* parent, const char* name, Qt::Alignment alignment, bool caption = false) {
    QLabel* label = caption ? new TElidedLabel(parent) : new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

TMenuTotals::TMenuTotals(QTableView& grid, QWidget* parent) : TListCaptions(grid, parent) {
    const char* captions[] = {"lblMenu_ProteinCaption2",  "lblMenu_FatCaption2",
                              "lblMenu_CarboCaption2",    "lblMenu_ProteinRatioCaption2",
                              "lblMenu_FatRatioCaption2", "lblMenu_CarboRatioCaption2"};
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = MakeLabel(this, captions[i], Qt::AlignCenter, true);
        m_captions << caption;
        // The first three captions go to columns 2 to 4 and the proportions to 6 to 8 (i = 3 gives
        // 6). Column 5 is left for the energy caption added below.
        AddCaption(caption, i < 3 ? 2 + i : 3 + i, i < 3 ? 2 + i : 3 + i, 0);
    }
    m_kcalCaption = MakeLabel(this, "lblMenu_KcalCaption2", Qt::AlignCenter, true);
    AddCaption(m_kcalCaption, 5, 5, 0);
    m_caption = MakeLabel(this, "lblDailyTotals", Qt::AlignRight, true);
    // Spans columns 0 and 1, beside the totals on the same line.
    AddCaption(m_caption, 0, 1, 1);
    const char* totals[] = {"lblMenu_Protein",    "lblMenu_Fat",           "lblMenu_Carbo",
                            "lblMenu_Kcal",       "lblMenu_Protein_Ratio", "lblMenu_Fat_Ratio",
                            "lblMenu_Carbo_Ratio"};
    for (int i = 0; i < 7; ++i) {
        QLabel* total = MakeLabel(this, totals[i], Qt::AlignRight);
        QFont bold = total->font();
        bold.setBold(true);
        total->setFont(bold);
        m_totals << total;
        // The seven totals fill columns 2 to 8 without a gap, as energy is the fourth of them and
        // falls on column 5.
        AddCaption(total, 2 + i, 2 + i, 1);
    }
    // The person's targets: whose they are on a line of their own across the list, then the grams under
    // their columns.
    const char* targets[] = {"Recoommended", "Protein", "Fat", "Carbo", "Energy"};
    for (int i = 0; i < 5; ++i) {
        QLabel* target = MakeLabel(this, targets[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight, i == 0);
        m_targets << target;
        if (i == 0) {
            AddCaption(target, 0, 8, 2);
        } else {
            // i runs from 1 to 4 here, so protein, fat, carbohydrate and energy come under columns
            // 2 to 5.
            AddCaption(target, 1 + i, 1 + i, 3);
        }
    }
    // In the order of TargetKinds.
    const char* gauges[] = {"gauEnergy", "gauProtein", "gauFat", "gauCarbo"};
    // Energy comes first among the gauges but stands in column 5, so the columns are listed one by
    // one. ShowChecks pairs gauge and kind by position: a change to the order of TargetKinds needs
    // the same change in both arrays.
    const int gaugeColumns[] = {5, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        auto* gauge = new TTargetGauge(this);
        gauge->setObjectName(QLatin1String(gauges[i]));
        m_gauges << gauge;
        AddCaption(gauge, gaugeColumns[i], gaugeColumns[i], 4);
    }
}

void TMenuTotals::ApplyLanguage() {
    for (int i = 0; i < m_captions.size(); ++i) {
        // The remainder gives the texts 17, 18, 19 and then the same three again, so a proportion
        // bears the name of its nutrient.
        m_captions.at(i)->setText(LanguageTextPlain(17 + i % 3));
    }
    m_kcalCaption->setText(EnergyUnitText());
    m_caption->setText(LanguageTextPlain(66));
}

void TMenuTotals::ShowTotals(const TMealMenuList& menu) {
    m_totals.at(0)->setText(FormatFigure(menu.TotalProtein.Value(), TFigure::Nutrient));
    m_totals.at(1)->setText(FormatFigure(menu.TotalFat.Value(), TFigure::Nutrient));
    m_totals.at(2)->setText(FormatFigure(menu.TotalCarbo.Value(), TFigure::Nutrient));
    m_totals.at(3)->setText(FormatFigure(KcalToDisplay(menu.TotalKcal), TFigure::Energy));
    m_totals.at(4)->setText(FormatFigure(menu.ProteinRatio, TFigure::Proportion));
    m_totals.at(5)->setText(FormatFigure(menu.FatRatio, TFigure::Proportion));
    m_totals.at(6)->setText(FormatFigure(menu.CarboRatio, TFigure::Proportion));
    // Set again with each menu, so that the caption names the unit the total was just converted
    // to, even if it changed after ApplyLanguage.
    m_kcalCaption->setText(EnergyUnitText());
}

void TMenuTotals::ShowChecks(const TDayChecks& checks) {
    for (int i = 0; i < m_gauges.size(); ++i) {
        m_gauges.at(i)->SetCheck(checks.Of(TargetKinds[i]), TargetKinds[i]);
    }
}

void TMenuTotals::ShowTargets(const QStringList& targets) {
    for (int i = 0; i < m_targets.size(); ++i) {
        // value() gives an empty string past the end of the list, so a shorter list, or an empty
        // one, clears the labels left over.
        m_targets.at(i)->setText(targets.value(i));
    }
}
