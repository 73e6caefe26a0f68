#pragma once

// Counts the stages and steps of a long task and gives the position of the progress bar (0 to 100).
struct TProgressCounter {
    int StageCount = 0; // stages of the task, set by the caller
    int StepCount = 0;  // steps of the current stage, set by the caller before each stage
    int StagesDone = 0;
    int StepsDone = 0;

    // Counts one step (a stage is done when its steps are) and returns the new position.
    int StepProgress();
    int Position() const;
};
