#pragma once

#include <QString>

#include <functional>
#include <memory>

// Progress of a long task as the core reports it; the window library shows it in the progress window.
class TProgress {
public:
    virtual ~TProgress() = default;
    // Sets the number of steps of the stage that begins.
    virtual void SetStepCount(int stepCount) = 0;
    // Counts one step.
    virtual void StepProgress() = 0;
    // Lets the user cancel the task; a task that calls it asks Cancelled after each step and stops.
    virtual void AllowCancel() {}
    // Whether the user asked to cancel the task.
    virtual bool Cancelled() const { return false; }
};

using TProgressFactory = std::function<std::unique_ptr<TProgress>(const QString& title, int stageCount)>;

// Installs what shows progress; returns the previous one.
TProgressFactory SetProgressFactory(TProgressFactory factory);
// Starts showing the progress of a task of the given stages; the task ends when the result is destroyed.
// Without an installed factory the progress goes nowhere.
std::unique_ptr<TProgress> StartProgress(const QString& title, int stageCount);
