#include "MenuPlanner.h"

#include "PlanExplanation.h"
#include "PlanStore.h"
#include "PlanWeek.h"
#include "TMealMenu.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/Rounding.h"

#include <QElapsedTimer>
#include <QLocale>

#include <glpk.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// What a step away from a limit costs, against a step away from the middle of the limits.
constexpr double OutsideCost = 10000;
// What a preferred dish saves, in the same measure (a share of the middle).
constexpr double PreferredSaving = 0.02;
// The share of a limit's range that the programme keeps inside either end.
constexpr double RoundingMargin = 0.02;
// Half the narrowest range the programme aims at, in kcal or grams: a day's figure within it of a range's
// middle shows as the whole number of a range of one value.
constexpr double NarrowestRange = 0.4;
// How far a day's plan may cost more than the best there is and still count as the best: one preferred dish,
// or one figure a fiftieth further from its middle.
constexpr double CloseEnough = 0.02;

// The programme as it is built: columns and rows with their coefficients, in GLPK's numbering from 1.
class TProgramme {
public:
    TProgramme() : m_prob(glp_create_prob()) { glp_set_obj_dir(m_prob, GLP_MIN); }
    ~TProgramme() { glp_delete_prob(m_prob); }
    TProgramme(const TProgramme&) = delete;
    TProgramme& operator=(const TProgramme&) = delete;

    glp_prob* Prob() const { return m_prob; }

    int Binary(double cost) {
        const int col = Column(0, 1, cost);
        glp_set_col_kind(m_prob, col, GLP_BV);
        return col;
    }
    int Integer(int high) {
        const int col = Column(0, high, 0);
        glp_set_col_kind(m_prob, col, GLP_IV);
        return col;
    }
    int Positive(double cost) {
        const int col = glp_add_cols(m_prob, 1);
        glp_set_col_bnds(m_prob, col, GLP_LO, 0, 0);
        glp_set_obj_coef(m_prob, col, cost);
        return col;
    }
    // A row: its terms, and its bounds (GLP_FX, GLP_LO, GLP_UP with the bound in `low` or `high`).
    void Row(const std::vector<std::pair<int, double>>& terms, int type, double low, double high) {
        const int row = glp_add_rows(m_prob, 1);
        glp_set_row_bnds(m_prob, row, type, low, high);
        for (const auto& [col, value] : terms) {
            m_rows.push_back(row);
            m_cols.push_back(col);
            m_values.push_back(value);
        }
    }
    void Load() {
        m_rows.insert(m_rows.begin(), 0);
        m_cols.insert(m_cols.begin(), 0);
        m_values.insert(m_values.begin(), 0);
        glp_load_matrix(m_prob, int(m_rows.size()) - 1, m_rows.data(), m_cols.data(), m_values.data());
    }

private:
    int Column(double low, double high, double cost) {
        const int col = glp_add_cols(m_prob, 1);
        glp_set_col_bnds(m_prob, col, low == high ? GLP_FX : GLP_DB, low, high);
        glp_set_obj_coef(m_prob, col, cost);
        return col;
    }

    glp_prob* m_prob;
    std::vector<int> m_rows;
    std::vector<int> m_cols;
    std::vector<double> m_values;
};

// A choice of a day's programme: one dish at one meal, for one person or (shared) for everyone planned that
// day; its column of steps per person.
struct TChoice {
    int Meal = 0;
    int Item = 0;                          // index into the meal's items
    int Column = 0;                        // the binary column
    QList<std::pair<int, int>> Quantities; // person index, integer column of steps
};

struct TWatch {
    const TPlanWatcher* Watcher = nullptr;
    QElapsedTimer Clock;
    TPlanProgress Progress;
    int NodesBefore = 0;      // of the days solved before
    bool Stopped = false;     // by the watcher
    bool CloseEnough = false; // the day's plan is as good as the best within CloseEnough for each eater
    int Eaters = 1;           // the persons planned on the day
    int NodeLimit = 0;        // the branches of the day's search at most, 0 for none
};

void Callback(glp_tree* tree, void* info) {
    auto* watch = static_cast<TWatch*>(info);
    if (glp_ios_reason(tree) == GLP_IBINGO) {
        watch->Progress.HasPlan = true;
    }
    int total = 0;
    glp_ios_tree_size(tree, nullptr, nullptr, &total);
    watch->Progress.Nodes = watch->NodesBefore + total;
    if (watch->NodeLimit > 0 && total >= watch->NodeLimit) {
        glp_ios_terminate(tree);
        return;
    }
    if (watch->Progress.HasPlan) {
        watch->Progress.Gap = glp_ios_mip_gap(tree);
    }
    watch->Progress.Seconds = watch->Clock.elapsed() / 1000.0;
    if (*watch->Watcher && !(*watch->Watcher)(watch->Progress)) {
        watch->Stopped = true;
        glp_ios_terminate(tree);
        return;
    }
    // The objective of a good plan lies near zero, where a relative gap never closes: a plan whose cost lies
    // within CloseEnough of the best bound is taken as the best.
    const int best = glp_ios_best_node(tree);
    if (watch->Progress.HasPlan && best != 0 &&
        glp_mip_obj_val(glp_ios_get_prob(tree)) - glp_ios_node_bound(tree, best) <
            CloseEnough * watch->Eaters) {
        watch->CloseEnough = true;
        glp_ios_terminate(tree);
    }
}

bool Refuse(QString* error, const QString& message) {
    *error = message;
    return false;
}

bool CheckRequest(const TPlanRequest& request, QString* error) {
    if (request.Persons.isEmpty()) {
        return Refuse(error,
                      Caption("Choose the persons to plan for.", "Wybierz osoby, dla których planować."));
    }
    if (request.Meals.isEmpty()) {
        return Refuse(error, Caption("Choose the meals to plan.", "Wybierz posiłki do zaplanowania."));
    }
    if (!request.First.isValid() || request.Days < 1 || request.Days > MaxPlanDays) {
        return Refuse(error, Caption("A plan covers 1 to %1 days from a valid date.",
                                     "Plan obejmuje od 1 do %1 dni od poprawnej daty.")
                                 .arg(MaxPlanDays));
    }
    return true;
}

bool Planned(const TPlan& plan, int person, int day) {
    return !plan.KeptDays.at(person).contains(day);
}

// What the days planned so far leave to the next: how often each person has had each dish, and the dishes
// each person had at each meal the day before.
struct TVariety {
    QList<QHash<TPlanItemKey, int>> Uses;            // per person
    QList<QHash<int, QSet<TPlanItemKey>>> Yesterday; // per person: meal type -> dishes
};

struct TDay {
    QList<TPlanEntry> Entries;
    int Nodes = 0;
    double Gap = 0;
    bool Found = false;   // a plan of the day was found
    bool Optimal = false; // and it is the best there is
};

// Plans one day of the persons who have it to plan, as a mixed-integer programme: the dishes of each meal
// (the same for everyone at a shared meal) and their steps, every limit of every person elastic (a step
// outside costs far more than a step away from the middle), and the variety of the days before kept.
TDay SolveDay(const TPlanRequest& request, const QList<QList<TPlanItem>>& mealItems,
              const QList<bool>& planned, int day, const TVariety& variety, int timeLimitMs, TWatch* watch) {
    const int persons = int(request.Persons.size());
    const auto allowed = [&](int p, int m, const TPlanItem& item) {
        return !request.Persons.at(p).Excluded.contains(item.Key) &&
               variety.Uses.at(p).value(item.Key) < request.MaxRepeats &&
               !variety.Yesterday.at(p).value(request.Meals.at(m).MealType).contains(item.Key);
    };
    TProgramme programme;
    std::vector<TChoice> choices;
    for (int m = 0; m < int(request.Meals.size()); ++m) {
        const TPlanMeal& meal = request.Meals.at(m);
        const QList<TPlanItem>& items = mealItems.at(m);
        // A shared meal is one group of everyone planned; otherwise each person is a group alone.
        QList<QList<int>> groups;
        for (int p = 0; p < persons; ++p) {
            if (!planned.at(p)) {
                continue;
            }
            if (meal.Shared && !groups.isEmpty()) {
                groups.first().append(p);
            } else {
                groups.append(QList<int>{p});
            }
        }
        for (const QList<int>& eaters : groups) {
            std::vector<std::pair<int, double>> pick;
            for (int i = 0; i < int(items.size()); ++i) {
                const TPlanItem& item = items.at(i);
                bool allowedToAll = true;
                double cost = 0;
                for (const int p : eaters) {
                    allowedToAll = allowedToAll && allowed(p, m, item);
                    cost -= request.Persons.at(p).Preferred.contains(item.Key) ? PreferredSaving : 0;
                }
                if (!allowedToAll) {
                    continue;
                }
                TChoice choice{m, i, programme.Binary(cost), {}};
                for (const int p : eaters) {
                    const int steps = programme.Integer(item.MaxSteps);
                    choice.Quantities.append({p, steps});
                    programme.Row({{steps, 1}, {choice.Column, -item.MaxSteps}}, GLP_UP, 0, 0);
                    programme.Row({{steps, 1}, {choice.Column, -item.MinSteps}}, GLP_LO, 0, 0);
                }
                pick.push_back({choice.Column, 1});
                choices.push_back(choice);
            }
            if (int(pick.size()) < meal.Dishes) {
                return {}; // the variety rules leave too few dishes for this meal
            }
            programme.Row(pick, GLP_FX, meal.Dishes, meal.Dishes);
        }
    }
    // A dish that several meals offer comes at most as often as the person may still have it. The rows go
    // in the order of the dishes' keys, so that the same request gives the same programme and plan in
    // every run (a hash's order changes from run to run).
    for (int p = 0; p < persons; ++p) {
        std::map<TPlanItemKey, std::vector<std::pair<int, double>>> uses;
        for (const TChoice& choice : choices) {
            for (const auto& quantity : choice.Quantities) {
                if (quantity.first == p) {
                    uses[mealItems.at(choice.Meal).at(choice.Item).Key].push_back({choice.Column, 1});
                }
            }
        }
        for (const auto& [key, columns] : uses) {
            const int left = request.MaxRepeats - variety.Uses.at(p).value(key);
            if (int(columns.size()) > left) {
                programme.Row(columns, GLP_UP, 0, left);
            }
        }
    }
    for (int p = 0; p < persons; ++p) {
        if (!planned.at(p)) {
            continue;
        }
        // Ranges that cannot agree with the energy band (told in the explanation) are kept as near as
        // the energy allows: their middles count, their ends do not.
        const bool disagree = TargetsDisagree(request.Persons.at(p), request.EnergyShare);
        for (const TPlanLimit& limit : DailyLimits(request.Persons.at(p), request.EnergyShare)) {
            const int figure = PlanFigureIndex(limit.Kind);
            const double scale = limit.Middle > 0 ? 1 / limit.Middle : 1;
            std::vector<std::pair<int, double>> total;
            for (const TChoice& choice : choices) {
                for (const auto& [person, steps] : choice.Quantities) {
                    if (person == p) {
                        total.push_back(
                            {steps, mealItems.at(choice.Meal).at(choice.Item).FigurePerStep(figure)});
                    }
                }
            }
            auto middle = total;
            middle.push_back({programme.Positive(limit.Weight * scale), -1});
            middle.push_back({programme.Positive(limit.Weight * scale), 1});
            programme.Row(middle, GLP_FX, limit.Middle, limit.Middle);
            if (disagree && limit.Kind != TTargetKind::Energy) {
                continue;
            }
            // The menu weighs each dish in whole grams: the programme keeps a little inside the limits, so
            // that the rounded weights stay within them.
            // A range too narrow for that aims at its middle, within what still shows as the same whole
            // number.
            const double margin = RoundingMargin * (limit.High - limit.Low);
            const double centre = (limit.Low + limit.High) / 2;
            const double inner = std::max(limit.High - limit.Low - 2 * margin, 2 * NarrowestRange) / 2;
            auto low = total;
            low.push_back({programme.Positive(OutsideCost * limit.Weight * scale), 1});
            programme.Row(low, GLP_LO, centre - inner, 0);
            auto high = total;
            high.push_back({programme.Positive(OutsideCost * limit.Weight * scale), -1});
            programme.Row(high, GLP_UP, 0, centre + inner);
        }
    }
    programme.Load();

    glp_iocp parameters;
    glp_init_iocp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.presolve = GLP_ON;
    parameters.fp_heur = GLP_ON;
    parameters.mir_cuts = GLP_ON;
    // Backtracking to the node that best promises a plan within every limit finds one sooner than the
    // best bound does: in the time a day has, fewer days stay outside a limit that a plan can keep.
    parameters.bt_tech = GLP_BT_BPH;
    parameters.mip_gap = 0.01;
    parameters.tm_lim = timeLimitMs;
    parameters.cb_func = Callback;
    parameters.cb_info = watch;
    watch->Progress.HasPlan = false;
    watch->Progress.Gap = 0;
    watch->CloseEnough = false;
    watch->Eaters = int(std::count(planned.cbegin(), planned.cend(), true));
    const int result = glp_intopt(programme.Prob(), &parameters);
    const int status = glp_mip_status(programme.Prob());
    TDay solved;
    solved.Nodes = watch->Progress.Nodes - watch->NodesBefore;
    if (status != GLP_OPT && status != GLP_FEAS) {
        return solved;
    }
    solved.Found = true;
    solved.Optimal = (status == GLP_OPT && result == 0) || watch->CloseEnough;
    solved.Gap = solved.Optimal ? 0 : watch->Progress.Gap;
    for (const TChoice& choice : choices) {
        if (glp_mip_col_val(programme.Prob(), choice.Column) < 0.5) {
            continue;
        }
        for (const auto& [person, steps] : choice.Quantities) {
            solved.Entries.append({person, day, choice.Meal, mealItems.at(choice.Meal).at(choice.Item),
                                   int(RoundHalfEven(glp_mip_col_val(programme.Prob(), steps)))});
        }
    }
    return solved;
}

} // namespace

double TPlan::Figure(int person, int day, int figure) const {
    double sum = 0;
    for (const TPlanEntry& entry : Entries) {
        if (entry.Person == person && entry.Day == day) {
            sum += entry.Item.FigureOf(figure, entry.Steps);
        }
    }
    return sum;
}

bool MakePlan(TfrmData& data, const TPlanRequest& request, TPlan* plan, QString* error,
              const TPlanWatcher& watcher) {
    *plan = TPlan();
    if (!CheckRequest(request, error)) {
        return false;
    }
    const int persons = int(request.Persons.size());
    const int firstDay = DayNumber(request.First);
    for (const TPlanPerson& person : request.Persons) {
        QSet<int> own;
        if (request.KeepMenus &&
            !ReadOwnMenuDays(data, person.Seq, firstDay, firstDay + request.Days - 1, &own, error)) {
            return false;
        }
        QList<int> kept;
        for (const int day : own) {
            kept.append(day - firstDay);
        }
        std::sort(kept.begin(), kept.end());
        plan->KeptDays.append(kept);
    }
    if (!ReadKeptTotals(data, request, plan, error)) {
        return false;
    }
    QList<QList<TPlanItem>> mealItems;
    for (const TPlanMeal& meal : request.Meals) {
        QList<TPlanItem> items;
        if (!ReadPlanItems(data, request, meal, &items, error)) {
            return false;
        }
        if (items.isEmpty()) {
            return Refuse(error,
                          Caption("There is no dish to plan for %1: its groups and tables hold none that "
                                  "can be weighed.",
                                  "Nie ma potrawy do zaplanowania na: %1; jej grupy i tabele nie mają "
                                  "żadnej, którą da się zważyć.")
                              .arg(MealTypeText(meal.MealType)));
        }
        mealItems.append(items);
    }
    plan->Explanation = ExplainLimits(request, mealItems);

    TVariety variety;
    for (int p = 0; p < persons; ++p) {
        variety.Uses.append(QHash<TPlanItemKey, int>());
        variety.Yesterday.append(QHash<int, QSet<TPlanItemKey>>());
    }
    TWatch watch;
    watch.Watcher = &watcher;
    watch.NodeLimit = request.NodeLimitPerDay;
    watch.Clock.start();
    glp_term_out(GLP_OFF);
    bool optimal = true;
    for (int d = 0; d < request.Days && !watch.Stopped; ++d) {
        QList<bool> planned;
        for (int p = 0; p < persons; ++p) {
            planned.append(!plan->KeptDays.at(p).contains(d));
        }
        // Each day has its share of the time that is left.
        const qint64 left = qint64(request.TimeLimitSeconds) * 1000 - watch.Clock.elapsed();
        const int limit = int(std::max<qint64>(left / (request.Days - d), 200));
        watch.Progress.Day = d;
        watch.Progress.Days = request.Days;
        const TDay solved = SolveDay(request, mealItems, planned, d, variety, limit, &watch);
        watch.NodesBefore += solved.Nodes;
        if (!solved.Found) {
            if (watch.Stopped) {
                break;
            }
            glp_term_out(GLP_ON);
            plan->Entries.clear();
            plan->Outcome = TPlanOutcome::NoPlan;
            plan->Nodes = watch.NodesBefore;
            plan->Seconds = watch.Clock.elapsed() / 1000.0;
            plan->Explanation.append(
                Caption(
                    "No plan keeps the rules of variety from %1 with the dishes chosen: allow more repeats "
                    "or choose more groups and tables.",
                    "Od %1 żaden plan nie zachowuje zasad różnorodności z wybranymi potrawami: pozwól na "
                    "więcej powtórzeń albo wybierz więcej grup i tabel.")
                    .arg(LanguageLocale().toString(request.First.addDays(d), QLocale::LongFormat)));
            return true;
        }
        optimal = optimal && solved.Optimal;
        plan->Gap = std::max(plan->Gap, solved.Gap);
        plan->DaysPlanned = d + 1;
        for (int p = 0; p < persons; ++p) {
            variety.Yesterday[p].clear();
        }
        for (const TPlanEntry& entry : solved.Entries) {
            ++variety.Uses[entry.Person][entry.Item.Key];
            variety.Yesterday[entry.Person][request.Meals.at(entry.Meal).MealType].insert(entry.Item.Key);
        }
        plan->Entries += solved.Entries;
    }
    glp_term_out(GLP_ON);
    plan->Nodes = watch.NodesBefore;
    plan->Seconds = watch.Clock.elapsed() / 1000.0;
    plan->Outcome = watch.Stopped ? TPlanOutcome::Cancelled
                    : optimal     ? TPlanOutcome::Optimal
                                  : TPlanOutcome::TimeLimit;
    if (plan->DaysPlanned == 0) {
        plan->Outcome = TPlanOutcome::NoPlan;
        return true;
    }
    for (int p = 0; p < persons; ++p) {
        for (int d = 0; d < plan->DaysPlanned; ++d) {
            if (!Planned(*plan, p, d)) {
                continue;
            }
            for (const TPlanLimit& limit : DailyLimits(request.Persons.at(p), request.EnergyShare)) {
                // A day's figure and its limits as the user sees them: in whole kcal or grams.
                const double value = plan->Figure(p, d, PlanFigureIndex(limit.Kind));
                const qint64 shown = RoundHalfEven(value);
                if (shown < RoundHalfEven(limit.Low) || shown > RoundHalfEven(limit.High)) {
                    plan->Shortfalls.append(
                        {p, d, limit.Kind, value, value < limit.Low ? limit.Low : limit.High});
                }
            }
        }
    }
    return true;
}

QString ShortfallText(const TPlanRequest& request, const TPlanShortfall& shortfall) {
    const auto amount = [&shortfall](double value) {
        return TargetWholeText(value, shortfall.Kind) + QLatin1Char(' ') + TargetUnitText(shortfall.Kind);
    };
    const QString date = LanguageLocale().toString(request.First.addDays(shortfall.Day), QLocale::LongFormat);
    const QString text = shortfall.Value < shortfall.Bound
                             ? Caption("%1, %2: %3 %4, below %5", "%1, %2: %3 %4, poniżej %5")
                             : Caption("%1, %2: %3 %4, above %5", "%1, %2: %3 %4, powyżej %5");
    return text.arg(request.Persons.at(shortfall.Person).Name, date, FigureName(shortfall.Kind),
                    amount(shortfall.Value), amount(shortfall.Bound));
}
