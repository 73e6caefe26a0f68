#pragma once

#include "reports/ReportProgress.h"
#include "reports/ReportRenderer.h"

#include <QDialog>
#include <QPrinter>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPrintPreviewWidget;
class QToolButton;
class TPxFlatButton;
class TfrmData;

// The preview of a printed report: zoom (whole page, page width, 100 %), page by page navigation, printing
// through the system's print dialog and saving as PDF.
class TfrmReportBuilder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReportBuilder(QWidget* parent = nullptr);

    // Renders the report of the subject into the preview at its opening zoom, showing the progress of a long
    // one, with the options the user chose last. False, with a message for the user, when it cannot be
    // shown; false with no message when the user cancelled.
    bool Prepare(int number, const TReportSubject& subject, QString* error);
    const TRenderedReport& Report() const { return m_report; }

    // Asks for a file and writes the report there as PDF; a failure is told to the user.
    void SavePdfClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void SetCaptions();
    void SetZoom(TReportZoom zoom);
    void GoToPage(int page);
    void ShowPagePosition();
    void ShowTopOfPage(int page);
    void PrintClicked();
    // Paints the preview's pages anew, with progress; false when the user cancelled.
    bool UpdatePreview();
    // Renders the report again with every nutrient or without, as the user chose, and remembers the choice.
    void AllNutrientsClicked();

    TfrmData& m_data; // the application context's, taken when the window is made
    TRenderedReport m_report;
    int m_number = 0; // of the report shown
    TReportSubject m_subject;
    QPrinter m_printer;
    TReportProgress m_progress; // of the painting under way
    bool m_cancelled = false;

    QPrintPreviewWidget* ppViewer;
    QButtonGroup* m_zoomButtons;
    QToolButton* cmdFullPage;
    QToolButton* cmdPageWidth;
    QToolButton* cmd100Percent;
    QToolButton* cmdFirst;
    QToolButton* cmdPrevious;
    QLabel* panPage;
    QToolButton* cmdNext;
    QToolButton* cmdLast;
    TPxFlatButton* cmdPrintRecipeList;
    TPxFlatButton* cmdSavePdf;
    QCheckBox* chkAllNutrients; // only for the reports that print nutrients
    TPxFlatButton* cmdCancel;
};

// Shows the report of the subject in the preview window until the user closes it. Only one preview is open
// at a time: while one is, nothing happens. A report that cannot be shown (no template, a broken template,
// unreadable data) is told to the user. True when it was shown.
bool ShowReport(int number, const TReportSubject& subject);

// Shows a report whose tables the caller has just filled through `data`; when filling them failed, tells the
// user why instead.
bool ShowPreparedReport(const TfrmData& data, bool prepared, int number);
