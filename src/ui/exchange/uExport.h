#pragma once

#include "TExchangeWizard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TfrmData;

// The export window: what to export (products, recipes, or one person's menu cycle), the file, and the run.
class TfrmExport : public TExchangeWizard {
    Q_OBJECT
public:
    explicit TfrmExport(QWidget* parent = nullptr);

protected:
    void NextClicked() override;
    void PreviousClicked() override;

private:
    void BuildControls();
    void SetCaptions();
    // Chooses what to export and proposes a file named after the choice in the Database folder.
    void ChooseKind(int kind, const QRadioButton* option);
    void SelectFile();
    void RunExport();

    TfrmData& m_data; // the application context's, taken when the window is made
    int m_exportKind = 0;
    QLabel* lblExportHint;
    QRadioButton* chkProducts;
    QRadioButton* chkRecipes;
    QRadioButton* chkCalendarMenus;
    QComboBox* cboPerson;
    QLabel* lblPress_1;
    QToolButton* cmdSelectFile;
    QLabel* lblPress_2;
    QLineEdit* panExportFile;
    QLabel* lblExport;
};

// Shows the export window. True when an export was written and the window closed.
bool ExportData(QWidget* parent = nullptr);
