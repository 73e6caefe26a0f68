/*
 * Hands out progress reporters, made by the factory kept in the base services or, when none is
 * installed, silent ones, so that a task reports the same way in both cases.
 */
#include "Progress.h"

#include "TBaseServices.h"

namespace {

class TSilentProgress : public TProgress {
public:
    void SetStepCount(int) override {}
    void StepProgress() override {}
};

TProgressFactory& Factory() {
    return BaseServices().ProgressFactory;
}

} // namespace

TProgressFactory SetProgressFactory(TProgressFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<TProgress> StartProgress(const QString& title, int stageCount) {
    if (Factory()) {
        return Factory()(title, stageCount);
    }
    return std::make_unique<TSilentProgress>();
}
