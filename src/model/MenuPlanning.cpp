/*
 * Turns menus that dates merely show, or that the cycle holds, into rows stored for the dates
 * themselves. CopyWeek and FillFromCycle each gather the rows into a hash keyed by day number and
 * pass it to WriteOwnMenus, the one function here that changes the database. Because reading ends
 * before the delete starts, a week copied onto dates that overlap its source still gets the menus
 * as they were.
 */
#include "MenuPlanning.h"

#include "TMealMenu.h"
#include "base/TGlobalState.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QHash>
#include <QSqlQuery>

namespace {

using TRowsByDay = QHash<int, QList<TMenuRow>>;

// The rows each date of a range shows for the person: its own, or those of its cycle day.
bool ShownRows(TfrmData& data, int personSeq, int firstDay, int lastDay, TRowsByDay* rows) {
    TRowsByDay own;
    TRowsByDay cycle;
    const TGlobalState& global = Global();
    const int length = CycleLength(global.MenuCycle);
    if (!ReadMenuRowsOfKeys(data, TMenuSource::Calendar, personSeq, firstDay, lastDay, own) ||
        !ReadMenuRowsOfKeys(data, TMenuSource::Cycle, personSeq, 1, length, cycle)) {
        return false;
    }
    const int start = DayNumber(global.MenuCycleStart);
    rows->clear();
    for (int day = firstDay; day <= lastDay; ++day) {
        // A date found in `own` shows those rows alone, with nothing merged in from the cycle. A
        // date with rows in neither place still gets an entry, an empty list.
        rows->insert(day, own.contains(day) ? own.value(day) : cycle.value(CycleDayOf(day, start, length)));
    }
    return true;
}

// Replaces the person's own menus of the dates first to last by the rows given per date, in one transaction.
bool WriteOwnMenus(TfrmData& data, int personSeq, int firstDay, int lastDay, const TRowsByDay& rows) {
    TTransaction transaction(data);
    // The delete and the inserts share one transaction, since a failure between them would
    // otherwise leave dates cleared but not refilled. Each early return skips Commit.
    if (!transaction.IsActive() ||
        !data.RunSQL(QStringLiteral("DELETE FROM tblCalendar WHERE Person_Seq = :person AND "
                                    "Calendar_Date BETWEEN :first AND :last"),
                     {{QStringLiteral(":person"), personSeq},
                      {QStringLiteral(":first"), firstDay},
                      {QStringLiteral(":last"), lastDay}})) {
        return false;
    }
    for (int day = firstDay; day <= lastDay; ++day) {
        // A day missing from `rows` gives an empty list, so its old menu is deleted and nothing
        // takes its place.
        for (const TMenuRow& row : rows.value(day)) {
            if (!InsertMenuRow(data, TMenuSource::Calendar, personSeq, day, row)) {
                return false;
            }
        }
    }
    if (!transaction.Commit()) {
        return false;
    }
    // Sent only after the commit, so a failed write announces nothing.
    data.Changes().NoteMenus();
    return true;
}

} // namespace

QDate WeekStart(const QDate& date) {
    // Qt numbers the days from Monday as 1 to Sunday as 7: a Thursday moves by 1 - 4 = -3 days, a
    // Sunday by -6 and a Monday by 0.
    return date.addDays(1 - date.dayOfWeek());
}

bool CountOwnMenus(TfrmData& data, int personSeq, int firstDay, int lastDay, int* count) {
    QSqlQuery query(data.Database());
    // One date can hold several rows, hence DISTINCT: three rows on one date and one on the next
    // count as 2.
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT COUNT(DISTINCT Calendar_Date) FROM tblCalendar WHERE "
                                       "Person_Seq = :person AND Calendar_Date BETWEEN :first AND :last"),
                        {{QStringLiteral(":person"), personSeq},
                         {QStringLiteral(":first"), firstDay},
                         {QStringLiteral(":last"), lastDay}}) ||
        !query.next()) {
        return false;
    }
    *count = query.value(0).toInt();
    return true;
}

bool CopyWeek(TfrmData& data, int fromPerson, const QDate& fromMonday, int toPerson, const QDate& toMonday) {
    const int from = DayNumber(fromMonday);
    const int to = DayNumber(toMonday);
    if (from <= 0 || to <= 0) {
        return false;
    }
    TRowsByDay source;
    if (!ShownRows(data, fromPerson, from, from + 6, &source)) {
        return false;
    }
    TRowsByDay copied;
    for (int day = 0; day < 7; ++day) {
        // Days pair by their offset from the two start dates, which are not checked to be Mondays.
        // With `from` 100 and `to` 107, the rows of day 102 go to day 109.
        copied.insert(to + day, source.value(from + day));
    }
    return WriteOwnMenus(data, toPerson, to, to + 6, copied);
}

bool FillFromCycle(TfrmData& data, int personSeq, const QDate& first, const QDate& last) {
    const int firstDay = DayNumber(first);
    const int lastDay = DayNumber(last);
    // Both ends count, hence the + 1: days 10 to 375 make 366 and pass, while 10 to 376 are
    // refused.
    if (firstDay <= 0 || lastDay < firstDay || lastDay - firstDay + 1 > MaxFillDays) {
        return false;
    }
    TRowsByDay cycle;
    // Only the cycle's rows: a date's own menu is what the filling replaces.
    const TGlobalState& global = Global();
    const int length = CycleLength(global.MenuCycle);
    if (!ReadMenuRowsOfKeys(data, TMenuSource::Cycle, personSeq, 1, length, cycle)) {
        return false;
    }
    const int start = DayNumber(global.MenuCycleStart);
    TRowsByDay filled;
    for (int day = firstDay; day <= lastDay; ++day) {
        filled.insert(day, cycle.value(CycleDayOf(day, start, length)));
    }
    return WriteOwnMenus(data, personSeq, firstDay, lastDay, filled);
}
