/*
 * Turns counted steps and stages into a percentage in which the stages have equal shares.
 */
#include "TProgressCounter.h"

#include "Rounding.h"

int TProgressCounter::StepProgress() {
    ++StepsDone;
    // With a StepCount of 0 a single step finishes the stage.
    if (StepsDone >= StepCount) {
        StepsDone = 0;
        ++StagesDone;
    }
    return Position();
}

int TProgressCounter::Position() const {
    long double position = 0;
    if (StageCount != 0) {
        position += static_cast<long double>(StagesDone) * 100 / StageCount;
        if (StepCount != 0) {
            // With 4 stages of 10 steps, 1 stage and 4 steps done give 25 + 10 = 35.
            position += (100.0L / StageCount) * StepsDone / StepCount;
        }
    }
    return static_cast<int>(RoundHalfEven(position));
}
