/*
 * Replaces people's own calendar menus with the dishes of an accepted plan, and counts beforehand
 * how many menus that would replace. Plan days run from 0 at the request's first date while the
 * calendar holds day numbers, so the code shifts between the two by the first date's number. The
 * count picks the same days that the store later clears. Deleting and inserting share one
 * transaction, and the change is announced after the commit.
 */
#include "PlanStore.h"

#include "MenuPlanner.h"
#include "TMealMenu.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/QuantityWords.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

TMenuRow RowOf(const TPlanRequest& request, const TPlanEntry& entry) {
    TMenuRow row;
    row.ItemType = entry.Item.Key.ItemType;
    row.ItemSeq = entry.Item.Key.Seq;
    // The entry holds a position in the request's meals, not a meal type, so the plan must be
    // stored with the request it was made for.
    row.MealType = request.Meals.at(entry.Meal).MealType;
    row.Qty = entry.Qty();
    row.ServeOrGrams = entry.Item.ServeOrGrams;
    row.MeasureSeq = entry.Item.MeasureSeq;
    // The word depends on the quantity too, so the row's quantity is set before this.
    row.LanguageSeq = QuantityTextNumber(row.ItemType, row.MeasureSeq, row.ServeOrGrams, row.Qty);
    return row;
}

QString WriteRefused(TfrmData& data) {
    return Caption("The plan was not stored; the menus are as they were. The data file says: %1",
                   "Planu nie zapisano; menu pozostały bez zmian. Plik danych zgłasza: %1")
        .arg(data.Database().lastError().text());
}

} // namespace

bool ReadOwnMenuDays(TfrmData& data, int personSeq, int firstDay, int lastDay, QSet<int>* days,
                     QString* error) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT DISTINCT Calendar_Date FROM tblCalendar WHERE Person_Seq = :person "
                           "AND Calendar_Date BETWEEN :first AND :last"),
            {{QStringLiteral(":person"), personSeq},
             {QStringLiteral(":first"), firstDay},
             {QStringLiteral(":last"), lastDay}})) {
        *error = Caption("The menus of those dates cannot be read from the data file.",
                         "Nie można odczytać menu tych dat z pliku danych.");
        return false;
    }
    // Emptied after the query has opened: on failure the caller's set stays as it was.
    days->clear();
    while (query.next()) {
        days->insert(query.value(0).toInt());
    }
    return true;
}

bool CountReplacedMenus(TfrmData& data, const TPlanRequest& request, const TPlan& plan, int* count,
                        QString* error) {
    *count = 0;
    const int firstDay = DayNumber(request.First);
    for (qsizetype p = 0; p < request.Persons.size(); ++p) {
        QSet<int> own;
        // Both ends are included: 7 days from day 100 are read as 100 to 106.
        if (!ReadOwnMenuDays(data, request.Persons.at(p).Seq, firstDay, firstDay + request.Days - 1, &own,
                             error)) {
            return false;
        }
        // A plan may cover fewer days than were requested. Menus past DaysPlanned and on kept days
        // are not counted, as AcceptPlan leaves them alone.
        for (const int day : own) {
            const int d = day - firstDay;
            *count += d < plan.DaysPlanned && !plan.KeptDays.at(p).contains(d) ? 1 : 0;
        }
    }
    return true;
}

bool AcceptPlan(TfrmData& data, const TPlanRequest& request, const TPlan& plan, QString* error) {
    // The loops below look up KeptDays by the person's position, so it must have one entry for
    // each person.
    if (plan.Outcome == TPlanOutcome::NoPlan || plan.KeptDays.size() != request.Persons.size()) {
        *error = Caption("There is no plan to store.", "Nie ma planu do zapisania.");
        return false;
    }
    const int firstDay = DayNumber(request.First);
    TTransaction transaction(data);
    if (!transaction.IsActive()) {
        *error = WriteRefused(data);
        return false;
    }
    // All the old menus go before the first insert. Clearing a date between inserts would also
    // remove the dishes just stored for it.
    for (qsizetype p = 0; p < request.Persons.size(); ++p) {
        const int personSeq = request.Persons.at(p).Seq;
        for (int d = 0; d < plan.DaysPlanned; ++d) {
            if (plan.KeptDays.at(p).contains(d)) {
                continue;
            }
            if (!data.RunSQL(
                    QStringLiteral("DELETE FROM tblCalendar WHERE Person_Seq = :person AND "
                                   "Calendar_Date = :day"),
                    {{QStringLiteral(":person"), personSeq}, {QStringLiteral(":day"), firstDay + d}})) {
                *error = WriteRefused(data);
                return false;
            }
        }
    }
    for (const TPlanEntry& entry : plan.Entries) {
        if (!InsertMenuRow(data, TMenuSource::Calendar, request.Persons.at(entry.Person).Seq,
                           firstDay + entry.Day, RowOf(request, entry))) {
            *error = WriteRefused(data);
            return false;
        }
    }
    if (!transaction.Commit()) {
        *error = WriteRefused(data);
        return false;
    }
    // Comes after the commit, so a store that failed announces nothing.
    data.Changes().NoteMenus();
    return true;
}
