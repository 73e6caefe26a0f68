#pragma once

#include "app/TProgressCounter.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window shown while a long task runs on the user-interface thread. It stays on top and is
// repainted at every step, since no other event is handled until the task ends.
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

    const TProgressCounter& Counter() const { return m_counter; }
    int Position() const;

private:
    void BuildControls();

    TProgressCounter m_counter;
    QLabel* lblTitle = nullptr;
    QProgressBar* pbProgress = nullptr;
};
