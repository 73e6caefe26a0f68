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
    // Chooses what to export and proposes a file named after the choice in the Database folder, unless the
    // user has named a file of their own.
    void ChooseKind(int kind, const QRadioButton* option);
    void SelectFile();
    // The file the path field names: a name without a folder, or a relative path, lies in the Database
    // folder, and "~" stands for the home folder; empty while the field is.
    QString ExportFileName() const;
    void RunExport();

    TfrmData& m_data; // the application context's, taken when the window is made
    int m_exportKind = 0;
    QString m_proposed; // the file last proposed for the choice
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
