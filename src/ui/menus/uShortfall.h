#pragma once

#include "model/NutrientSources.h"
#include "model/TNutrientDefinitions.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class TfrmData;
class TPersonList;
class TPxDateEdit;
class TPxFlatButton;

// Where a person's nutrient of a period came from: the foods and recipes of the period's menus that gave
// most of it, with their amounts and shares, and the catalogue's foods richest in it per 100 g and per
// 100 kcal, which are what to add to a diet short of it.
class TfrmShortfall : public QDialog {
public:
    TfrmShortfall(TfrmData& data, int personSeq, int nutrientSeq, const QDate& first, int days,
                  QWidget* parent = nullptr);

    // Reads and shows the person, nutrient and period chosen; false when they could not be read (told).
    bool ShowChosen();
    const TShortfall& Shown() const { return m_shortfall; }

private:
    void BuildControls(int personSeq, int nutrientSeq, const QDate& first, int days);
    void SetCaptions();
    void Fill();

    TfrmData& m_data;
    TNutrientDefinitions m_definitions;
    QList<int> m_personSeqs; // of the person box's entries
    TShortfall m_shortfall;
    QComboBox* cboShortfallPerson = nullptr;
    QComboBox* cboShortfallNutrient = nullptr;
    TPxDateEdit* txtShortfallFrom = nullptr;
    QSpinBox* spnShortfallDays = nullptr;
    TPxFlatButton* cmdShortfallShow = nullptr;
    QLabel* lblShortfallAverage = nullptr;
    QLabel* lblShortfallSources = nullptr;
    QTableWidget* grdShortfallSources = nullptr;
    QLabel* lblShortfallPer100g = nullptr;
    QTableWidget* grdShortfallPer100g = nullptr;
    QLabel* lblShortfallPer100kcal = nullptr;
    QTableWidget* grdShortfallPer100kcal = nullptr;
    TPxFlatButton* cmdShortfallClose = nullptr;
};

// Shows where the nutrient of that key came from for the person in the period, until the user closes it;
// without a key (0), the nutrient that falls furthest short of its target in the period.
void ShowNutrientShortfall(TfrmData& data, int personSeq, int nutrientSeq, const QDate& first, int days,
                           QWidget* parent);
