#pragma once

#include "TExchangeWizard.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/FoodTable.h"
#include "model/TNutrientDefinitions.h"

#include <QMap>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TfrmData;

// The window that imports a food composition table: the file (any file of the USDA database folder, or a CSV
// or tab-separated file), the columns of a delimited file (a box per field, and a grid that gives any other
// column a nutrient) with a preview of its first rows (the foods read for the USDA database), what to do with
// foods already in the catalogue, and the run with the progress window and its Cancel button.
class TfrmFoodImport : public TExchangeWizard {
    Q_OBJECT
public:
    explicit TfrmFoodImport(QWidget* parent = nullptr);

    // The counts of the last finished run.
    QString ResultText() const { return m_resultText; }

protected:
    void NextClicked() override;
    void PreviousClicked() override;

private:
    void BuildControls();
    QWidget* BuildColumnsPage();
    void SetCaptions();
    void SelectFile();
    // Reads the chosen file; false with the reason shown.
    bool ReadFile();
    void ShowMapping();
    // Fills the grid of nutrients with a row for each column of the file, the nutrients of `mapping` chosen.
    void FillNutrientColumns(const TFoodColumnMapping& mapping);
    // A column that a field takes gives no nutrient: its box is emptied and disabled.
    void FreeFieldColumns();
    void ShowPreview();
    TFoodColumnMapping Mapping() const;
    // The foods of a delimited file through the chosen columns; false with the reason shown.
    bool MapFoods();
    void RunImport();

    TfrmData& m_data; // the application context's, taken when the window is made
    bool m_usda = false;
    TFoodTable m_table;
    TDelimitedFile m_file;
    TNutrientDefinitions m_nutrients;
    QString m_resultText;

    QLabel* lblFoodFile;
    QToolButton* cmdSelectFile;
    QLabel* lblColumns;
    QWidget* panMapping;
    std::array<QLabel*, FoodFieldCount> lblFields{};
    std::array<QComboBox*, FoodFieldCount> cboFields{};
    QCheckBox* chkEnergyKj;
    QCheckBox* chkHeaderRow;
    QLabel* lblSource;
    QLineEdit* txtSource;
    QWidget* panNutrients;
    QLabel* lblNutrientColumns;
    QTableWidget* grdNutrientColumns; // a row per column of the file: its name, and a box of nutrients
    QLabel* lblPreview;
    QTableWidget* grdPreview;
    QLabel* lblReady;
};

// Shows the food table import window, on the given file when there is one. True when foods were imported.
bool ImportFoodTable(QWidget* parent = nullptr, const QString& file = QString());
