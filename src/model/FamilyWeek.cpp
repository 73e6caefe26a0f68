/*
 * Compares a week's nutrients with the targets of every person and writes the result to a report
 * table. ReadFamilyWeek gives each member lines built from the same definitions, so one line index
 * means the same nutrient for all members. FamilyCellText and PrepareFamilyReport address lines by
 * that index, so a line must be removed from all members or from none.
 */
#include "FamilyWeek.h"

#include "MenuPlanning.h"
#include "PersonTargets.h"
#include "TPerson.h"
#include "base/Failure.h"
#include "base/LanguageLocale.h"
#include "base/LanguageTexts.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <algorithm>

bool ReadFamilyWeek(TfrmData& data, const TNutrientDefinitions& definitions, const QDate& date,
                    TFamilyWeek* week, QString* error) {
    *week = {};
    // The targets and the seven days of nutrients below both start from this day, whichever day of
    // the week the caller passed.
    week->Monday = WeekStart(date);
    TPersonList persons;
    if (!persons.LoadFromDatabase(data)) {
        return Fail(error, Caption("The persons could not be read: %1", "Nie można odczytać osób: %1")
                               .arg(data.LastError()));
    }
    for (int i = 0; i < persons.Count(); ++i) {
        TFamilyMember member;
        member.PersonSeq = persons.At(i).Seq;
        member.Name = persons.At(i).Person_Name;
        QList<TNutrientTarget> targets;
        TPeriodNutrients period;
        // A failure for one person ends the whole read; week then holds only the members before
        // that person, with their lines not yet thinned out.
        if (!ReadPersonTargets(data, member.PersonSeq, week->Monday, &targets, error) ||
            !ReadPeriodNutrients(data, definitions, member.PersonSeq, week->Monday, 7, &period, error)) {
            return false;
        }
        member.MenuDays = period.MenuDays;
        member.Lines = NutrientLines(definitions, period.MainAverage, period.Average, targets);
        week->Members.append(member);
    }
    // A nutrient that no one has a target or ceiling of says nothing at a glance.
    for (qsizetype line = week->Members.isEmpty() ? 0 : week->Members.first().Lines.size() - 1; line >= 0;
         --line) {
        // The loop runs from the last line to the first, so removing one shifts only lines already
        // examined. One member with a target or a ceiling is enough to keep the line for everyone.
        // Without members the single pass finds nothing to remove.
        const bool compared =
            std::any_of(week->Members.cbegin(), week->Members.cend(), [line](const TFamilyMember& member) {
                const TNutrientComparison& comparison = member.Lines.at(line).Comparison;
                return comparison.HasTarget || comparison.HasCeiling;
            });
        if (!compared) {
            for (TFamilyMember& member : week->Members) {
                member.Lines.removeAt(line);
            }
        }
    }
    return true;
}

QString NutrientStateMark(TNutrientState state) {
    return TargetStateMark(GaugeStateOf(state));
}

// The line must be an index into the lines left after ReadFamilyWeek has removed the uncompared
// ones, not a position among the definitions.
QString FamilyCellText(const TFamilyMember& member, int line) {
    const TNutrientLine& shown = member.Lines.at(line);
    const QString percent = NutrientPercentText(shown.Comparison);
    // A dash stands where there is nothing to compare: no day with a menu, a nutrient not
    // measured, or no percentage.
    if (member.MenuDays == 0 || !shown.Measured || percent.isEmpty()) {
        return QStringLiteral("\u2013");
    }
    return NutrientStateMark(shown.Comparison.State) + QLatin1Char(' ') + percent;
}

QString FamilyWeekHeading(const QDate& monday) {
    const QLocale locale = LanguageLocale();
    return locale.toString(monday, QLocale::LongFormat) + QStringLiteral(" \u2013 ") +
           locale.toString(monday.addDays(6), QLocale::LongFormat);
}

// Replaces the whole content of tblFamilyReport in one transaction, so a failed insert returns
// before the commit. The order lists the line indexes to print, each of which must exist in every
// member.
bool PrepareFamilyReport(TfrmData& data, const TFamilyWeek& week, const QList<int>& order) {
    TTransaction transaction(data);
    if (!transaction.IsActive() || !data.RunSQL(QStringLiteral("DELETE FROM tblFamilyReport"))) {
        return false;
    }
    QList<int> lines = order;
    // An empty order means all lines in their own sequence; the first member can stand for all
    // because the lines match.
    if (lines.isEmpty() && !week.Members.isEmpty()) {
        for (int line = 0; line < week.Members.first().Lines.size(); ++line) {
            lines << line;
        }
    }
    const QString heading = FamilyWeekHeading(week.Monday);
    for (int row = 0; row < lines.size(); ++row) {
        for (int person = 0; person < week.Members.size(); ++person) {
            const TFamilyMember& member = week.Members.at(person);
            const TNutrientLine& line = member.Lines.at(lines.at(row));
            if (!data.RunSQL(
                    QStringLiteral("INSERT INTO tblFamilyReport (FamilyReport_Week, "
                                   "FamilyReport_Nutrient_Order, FamilyReport_Nutrient, "
                                   "FamilyReport_Person_Order, FamilyReport_Person, FamilyReport_Percent, "
                                   "FamilyReport_State, FamilyReport_Head) VALUES (:week, :order, "
                                   ":nutrient, :personOrder, :person, :percent, :state, :head)"),
                    {{QStringLiteral(":week"), heading},
                     {QStringLiteral(":order"), row},
                     {QStringLiteral(":nutrient"), line.Name},
                     {QStringLiteral(":personOrder"), person},
                     {QStringLiteral(":person"), member.Name},
                     {QStringLiteral(":percent"), FamilyCellText(member, lines.at(row))},
                     {QStringLiteral(":state"), static_cast<int>(line.Comparison.State)},
                     // Only the first nutrient's rows give the heading of names.
                     {QStringLiteral(":head"),
                      row == 0 ? QVariant(1) : QVariant(QMetaType::fromType<int>())}})) {
                return false;
            }
        }
    }
    // With no members nothing is inserted, and the commit leaves the table empty.
    return transaction.Commit();
}
