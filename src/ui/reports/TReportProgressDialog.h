#pragma once

#include "reports/ReportProgress.h"

#include <QProgressDialog>

// The progress of preparing, printing or saving a long report, with Cancel. It shows itself only when the
// work lasts; while it runs the windows are repainted and the Cancel button answers.
class TReportProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    TReportProgressDialog(int captionText, QWidget* parent);

    // The progress to hand to the report's painting.
    TReportProgress Progress();

    // How long the work runs before the progress shows, in milliseconds: a report that is ready sooner shows
    // none.
    static int& ShowAfter();
};
