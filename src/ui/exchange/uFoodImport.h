#pragma once

#include "TExchangeWizard.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/FoodTable.h"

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
// or tab-separated file), the columns of a delimited file with a preview of its first rows (the foods read
// for the USDA database), what to do with foods already in the catalogue, and the run with the progress
// window and its Cancel button.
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
    void ShowPreview();
    TFoodColumnMapping Mapping() const;
    // The foods of a delimited file through the chosen columns; false with the reason shown.
    bool MapFoods();
    void RunImport();

    TfrmData& m_data; // the application context's, taken when the window is made
    bool m_usda = false;
    TFoodTable m_table;
    TDelimitedFile m_file;
    // The nutrient columns remembered for the file's layout (given with the command-line tool): kept, and
    // shown in the preview, unless a column is chosen for a field here.
    QMap<QString, int> m_nutrientColumns;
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
    QLabel* lblPreview;
    QTableWidget* grdPreview;
    QLabel* lblReady;
};

// Shows the food table import window, on the given file when there is one. True when foods were imported.
bool ImportFoodTable(QWidget* parent = nullptr, const QString& file = QString());
