#pragma once

#include "TExchangeWizard.h"

class QComboBox;
class QLabel;
class QToolButton;
class TfrmData;

// The import window: the file, then the person whose menu cycle a menu-cycle file replaces or what to do
// with products and recipes already in the data file, and the run.
class TfrmImport : public TExchangeWizard {
    Q_OBJECT
public:
    explicit TfrmImport(QWidget* parent = nullptr);

protected:
    void NextClicked() override;
    void PreviousClicked() override;

private:
    void BuildControls();
    void SetCaptions();
    void SelectFile();
    void RunImport();

    TfrmData& m_data; // the application context's, taken when the window is made
    int m_importFileKind = 0;
    QLabel* lblPress_1;
    QToolButton* cmdSelectFile;
    QLabel* lblPress_2;
    QLabel* lblCalendarHint;
    QLabel* lblCalendarPrompt;
    QComboBox* cboPerson;
    QLabel* lblReady;
    QLabel* lblProgressBar;
};

// Shows the import window, on the given file when there is one. True when an import was finished and the
// window closed: the caller then shows the product and recipe lists, the product table and group boxes and
// the menu again.
bool ImportData(QWidget* parent = nullptr, const QString& file = QString());
