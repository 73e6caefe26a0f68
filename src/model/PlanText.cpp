/*
 * Lays a plan out as indented lines of text, in the language and number format in use. For each
 * date it goes through the persons in the request's order, listing the dishes and then the sum of
 * the day's figures. Shortfalls and explanations follow once, after all the days, and not under
 * the date they belong to. The plan refers to persons and meals by position, so it must go with
 * the request it was made for.
 */
#include "PlanText.h"

#include "MenuPlanner.h"
#include "PlanExplanation.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/QuantityWords.h"

#include <QLocale>

namespace {

QString FiguresText(const TPlan& plan, int person, int day) {
    QStringList parts;
    // The order of TargetKinds decides the order of the figures in the line.
    for (const TTargetKind kind : TargetKinds) {
        const double value = plan.Figure(person, day, PlanFigureIndex(kind));
        parts.append(FigureName(kind) + QLatin1Char(' ') + TargetWholeText(value, kind) + QLatin1Char(' ') +
                     TargetUnitText(kind));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString QuantityWord(const TPlanEntry& entry) {
    return LanguageText(QuantityTextNumber(entry.Item.Key.ItemType, entry.Item.MeasureSeq,
                                           entry.Item.ServeOrGrams, entry.Qty()));
}

QStringList PlanLines(const TPlanRequest& request, const TPlan& plan) {
    QStringList lines;
    for (int d = 0; d < plan.DaysPlanned; ++d) {
        lines.append(LanguageLocale().toString(request.First.addDays(d), QLocale::LongFormat));
        for (int p = 0; p < int(request.Persons.size()); ++p) {
            lines.append(QStringLiteral("  ") + request.Persons.at(p).Name);
            // A kept day gets this one line: skipping the rest leaves out both the dishes and the
            // sum.
            if (plan.KeptDays.at(p).contains(d)) {
                lines.append(QStringLiteral("    ") + Caption("keeps its own menu", "zachowuje własne menu"));
                continue;
            }
            // The entries are searched whole for each person and day, so they need no sorting;
            // dishes appear in the order the plan holds them.
            for (const TPlanEntry& entry : plan.Entries) {
                if (entry.Person == p && entry.Day == d) {
                    lines.append(QStringLiteral("    %1: %2, %3 %4")
                                     .arg(MealTypeText(request.Meals.at(entry.Meal).MealType),
                                          entry.Item.Name, LanguageLocale().toString(entry.Qty().ToDouble()),
                                          QuantityWord(entry)));
                }
            }
            lines.append(QStringLiteral("    = ") + FiguresText(plan, p, d));
        }
    }
    for (const TPlanShortfall& shortfall : plan.Shortfalls) {
        lines.append(QStringLiteral("! ") + ShortfallText(request, shortfall));
    }
    for (const QString& line : plan.Explanation) {
        lines.append(QStringLiteral("! ") + line);
    }
    return lines;
}
