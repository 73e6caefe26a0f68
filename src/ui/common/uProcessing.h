#pragma once

#include "base/TProgressCounter.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window shown while a long task runs on the user-interface thread. It stays on top and is
// repainted whenever the bar moves, since no other event is handled until the task ends. A task that can be
// cancelled shows a Cancel button: then, whenever the bar moves, the window handles the events that reached
// it (it is modal, so no other window takes input meanwhile), and Cancel, Escape or closing the window ask
// the task to stop.
class TfrmProcessing : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProcessing(QWidget* parent = nullptr);

    // Shows the window with the task's text for a task of the given number of stages.
    void Start(const QString& title, int stageCount);
    // Sets the number of steps of the stage that begins.
    void SetStepCount(int stepCount);
    // Counts one step and moves the bar.
    void StepProgress();
    // Shows the Cancel button.
    void AllowCancel();
    // Whether the user asked to cancel.
    bool Cancelled() const { return m_cancelled; }

    const TProgressCounter& Counter() const { return m_counter; }
    int Position() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Cancel();

    TProgressCounter m_counter;
    bool m_cancellable = false;
    bool m_cancelled = false;
    QLabel* lblTitle = nullptr;
    QProgressBar* pbProgress = nullptr;
    QPushButton* cmdCancel = nullptr;
};
