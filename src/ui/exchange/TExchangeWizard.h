#pragma once

#include "exchange/TExchangeProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TNavigationBand;
class TPxFlatButton;

// The frame of the export and import windows: a band on the left that names the window, a book of pages, a
// progress bar, and the Previous, Next and Cancel buttons. While a run goes on the buttons are disabled and
// the window cannot be closed.
class TExchangeWizard : public QDialog {
    Q_OBJECT
public:
    // Takes the file to import as if chosen with the file button, and goes on as Next does.
    void StartWithFile(const QString& path);

protected:
    // `finishText`: the language text of Next on the last page.
    TExchangeWizard(const char* name, const char* bandLabel, int captionText, int finishText,
                    QWidget* parent);

    // Adds a page to the book; pages are shown by their number, from 0.
    QWidget* AddPage(const char* name);
    // Shows a page: Previous only after the first, Next named for the last page or for the next step.
    void ShowPage(int page);
    int Page() const;
    // The picture button that chooses the file, with a language text as its tooltip.
    QToolButton* MakeSelectFileButton(QWidget* parent, int toolTipText);
    // Lays out the file page: "Press on [button] to ..." above the chosen file name.
    static void LayOutFilePage(QWidget* page, QWidget* pressBefore, QWidget* button, QWidget* pressAfter,
                               QWidget* fileName);

    // The label of the import windows' file page that shows the file to import.
    void MakeImportFileLabel(QWidget* page);
    // The file to import, as chosen (empty while none is).
    QString ImportFileName() const;
    // Asks for the file to import (the dialog opens in the Database folder) and shows the chosen one in the
    // import file label; a cancelled dialog leaves it as it was.
    void ChooseImportFile(int titleText, int filterText);
    // Adds the page that asks what to do with records already in the data file: `optIgnore` (chosen at
    // first) leaves them as they are, `optUpdate` rewrites them.
    void AddDuplicatesPage();

    // Disables the buttons and shows the progress bar while the run goes on, and the other way round.
    void SetRunning(bool running);
    // Moves the progress bar and redraws the window (the run goes on on this thread).
    TExchangeProgress Progress();

    virtual void NextClicked() = 0;
    virtual void PreviousClicked() = 0;

    void reject() override;
    // The pages' controls are made after the buttons: Tab reaches the buttons last.
    void showEvent(QShowEvent* event) override;

    QProgressBar* ProgressBar;
    TPxFlatButton* cmdPrevious;
    TPxFlatButton* cmdNext;
    TPxFlatButton* cmdCancel;
    QLabel* lblDuplicates = nullptr;
    QLabel* lblIdentical = nullptr;
    QRadioButton* optIgnore = nullptr;
    QRadioButton* optUpdate = nullptr;
    QLabel* panImportFile = nullptr;

private:
    int m_finishText;
    bool m_running = false;
    TNavigationBand* m_band;
    QStackedWidget* ntePages;
};
