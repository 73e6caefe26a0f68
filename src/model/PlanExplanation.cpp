/*
 * Compares what a person's limits ask for with the widest span the dishes allow, and words a line
 * for each conflict. ExplainLimits first sets the energy of the gram ranges against the energy
 * band, then takes each limit from DailyLimits and tests it against the sums that FigureReach
 * builds meal by meal. Each figure is judged alone, at its own best choice of dishes, so an empty
 * result does not prove that one plan can keep all the limits together.
 */
#include "PlanExplanation.h"

#include "base/LanguageTexts.h"
#include "base/MealTypes.h"

#include <algorithm>

namespace {

// The sum of the `count` smallest or largest values.
double Extreme(QList<double> values, int count, bool largest) {
    // Sorts its own copy, as the list is passed by value.
    std::sort(values.begin(), values.end());
    if (largest) {
        std::reverse(values.begin(), values.end());
    }
    double sum = 0;
    // Fewer values than `count` are summed as far as they go, and an empty list gives 0. With 5,
    // 2, 9 and a count of 2, the smallest give 7 and the largest 14.
    for (qsizetype i = 0; i < std::min<qsizetype>(count, values.size()); ++i) {
        sum += values.at(i);
    }
    return sum;
}

QString MealNames(const TPlanRequest& request) {
    QStringList names;
    for (const TPlanMeal& meal : request.Meals) {
        names.append(MealTypeText(meal.MealType));
    }
    return names.join(QStringLiteral(", "));
}

QString Amount(double value, TTargetKind kind) {
    return TargetWholeText(value, kind) + QLatin1Char(' ') + TargetUnitText(kind);
}

} // namespace

QString FigureName(TTargetKind kind) {
    switch (kind) {
    case TTargetKind::Energy:
        return Caption("energy", "energia");
    case TTargetKind::Protein:
        return Caption("protein", "białko");
    case TTargetKind::Fat:
        return Caption("fat", "tłuszcz");
    // Carbohydrate leaves the switch for the return below it, which also gives every path through
    // the function a value.
    case TTargetKind::Carbo:
        break;
    }
    return Caption("carbohydrate", "węglowodany");
}

bool TargetsDisagree(const TPlanPerson& person, double energyShare) {
    const TDailyTargets& t = person.Targets;
    const double least = 4.0 * t.ProteinMin + 9.0 * t.FatMin + 4.0 * t.CarbMin;
    const double most = 4.0 * t.ProteinMax + 9.0 * t.FatMax + 4.0 * t.CarbMax;
    // A maximum or an energy target of 0 switches the test off; otherwise unset ranges would give
    // 0 kcal at most and be taken for a contradiction.
    const bool ranges = t.ProteinMax > 0 && t.FatMax > 0 && t.CarbMax > 0 && t.EnergyKcal > 0;
    // The two spans disagree only when they do not touch. With 2000 kcal and a share of 0.05 the
    // band is 1900 to 2100; maxima of 80 g protein, 70 g fat and 230 g carbohydrate give 320 + 630
    // + 920 = 1870, which is below it.
    return ranges && (most < t.EnergyKcal * (1 - energyShare) || least > t.EnergyKcal * (1 + energyShare));
}

// Needs one list in mealItems for each meal of the request, as both are read with the same index.
TFigureReach FigureReach(const TPlanRequest& request, const TPlanPerson& person,
                         const QList<QList<TPlanItem>>& mealItems, int figure) {
    TFigureReach reach;
    for (qsizetype m = 0; m < request.Meals.size(); ++m) {
        QList<double> least;
        QList<double> most;
        for (const TPlanItem& item : mealItems.at(m)) {
            // A meal whose items are all excluded adds 0 to both ends.
            if (!person.Excluded.contains(item.Key)) {
                least.append(item.FigureOf(figure, item.MinSteps));
                most.append(item.FigureOf(figure, item.MaxSteps));
            }
        }
        // Each item counts once in a meal, at its smallest portion here and at its largest below.
        // The two lists are sorted apart, so the dishes behind the least need not be those behind
        // the most.
        reach.Least += Extreme(least, request.Meals.at(m).Dishes, false);
        reach.Most += Extreme(most, request.Meals.at(m).Dishes, true);
    }
    return reach;
}

QStringList ExplainLimits(const TPlanRequest& request, const QList<QList<TPlanItem>>& mealItems) {
    QStringList lines;
    const QString meals = MealNames(request);
    for (const TPlanPerson& person : request.Persons) {
        // The ranges of grams at their ends give what energy they allow (4 kcal a gram of protein and
        // carbohydrate, 9 of fat), whatever the dishes.
        const TDailyTargets& t = person.Targets;
        const double least = 4.0 * t.ProteinMin + 9.0 * t.FatMin + 4.0 * t.CarbMin;
        const double most = 4.0 * t.ProteinMax + 9.0 * t.FatMax + 4.0 * t.CarbMax;
        const double energyLow = t.EnergyKcal * (1 - request.EnergyShare);
        const double energyHigh = t.EnergyKcal * (1 + request.EnergyShare);
        // This line does not end the person's turn: the limits below are still tested and may add
        // lines of their own.
        if (TargetsDisagree(person, request.EnergyShare)) {
            // All the texts go into one arg call, which fills the places in a single pass, so a
            // "%2" inside a person's name is not taken for a place.
            lines.append(
                Caption("%1's targets disagree: protein, fat and carbohydrate within their ranges give "
                        "%2 to %3, and the energy target asks for %4 to %5.",
                        "Cele osoby %1 są sprzeczne: białko, tłuszcz i węglowodany w swoich zakresach "
                        "dają od %2 do %3, a cel energii wymaga od %4 do %5.")
                    .arg(person.Name, Amount(least, TTargetKind::Energy), Amount(most, TTargetKind::Energy),
                         Amount(energyLow, TTargetKind::Energy), Amount(energyHigh, TTargetKind::Energy)));
        }
        for (const TPlanLimit& limit : DailyLimits(person, request.EnergyShare)) {
            const TFigureReach reach = FigureReach(request, person, mealItems, PlanFigureIndex(limit.Kind));
            // Reaching the limit exactly is enough, so only a strict shortfall is reported. If the
            // largest portions give 38 g against a low end of 46 g, the line names both amounts.
            if (reach.Most < limit.Low) {
                lines.append(
                    Caption("%1's %2 cannot reach %3 a day with the dishes chosen for %4: at most %5.",
                            "Osoba %1: %2 nie może osiągnąć %3 dziennie z potrawami wybranymi na: %4; "
                            "najwyżej %5.")
                        .arg(person.Name, FigureName(limit.Kind), Amount(limit.Low, limit.Kind), meals,
                             Amount(reach.Most, limit.Kind)));
            } else if (reach.Least > limit.High) {
                lines.append(
                    Caption("%1's %2 cannot stay under %3 a day with the dishes chosen for %4: at least "
                            "%5.",
                            "Osoba %1: %2 nie może pozostać poniżej %3 dziennie z potrawami wybranymi na: "
                            "%4; co najmniej %5.")
                        .arg(person.Name, FigureName(limit.Kind), Amount(limit.High, limit.Kind), meals,
                             Amount(reach.Least, limit.Kind)));
            }
        }
    }
    return lines;
}
