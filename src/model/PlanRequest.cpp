/*
 * Turns a person's daily targets into the limits a plan keeps, skipping each one that is not set.
 */
#include "PlanRequest.h"

int PlanFigureIndex(TTargetKind kind) {
    return static_cast<int>(kind);
}

QList<TPlanLimit> DailyLimits(const TPlanPerson& person, double energyShare) {
    const TDailyTargets& t = person.Targets;
    QList<TPlanLimit> limits;
    if (t.EnergyKcal > 0) {
        // With 2000 kcal and a share of 0.05 the day may give 1900 to 2100; weight 3 makes energy
        // outweigh a macronutrient.
        limits.append({TTargetKind::Energy, t.EnergyKcal * (1 - energyShare),
                       t.EnergyKcal * (1 + energyShare), double(t.EnergyKcal), 3});
    }
    const auto range = [&limits](TTargetKind kind, int low, int high) {
        if (high > 0 && high >= low) {
            limits.append({kind, double(low), double(high), (low + high) / 2.0, 1});
        }
    };
    range(TTargetKind::Protein, t.ProteinMin, t.ProteinMax);
    range(TTargetKind::Fat, t.FatMin, t.FatMax);
    range(TTargetKind::Carbo, t.CarbMin, t.CarbMax);
    return limits;
}
