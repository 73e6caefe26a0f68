/*
 * Gets the counts of the open data file with one statement of scalar subqueries, so that a single
 * row carries them all, then adds the data version and the menu cycle, which come from the data
 * module and the global state.
 */
#include "FileSummary.h"

#include "TMealMenu.h"
#include "base/Failure.h"
#include "base/TGlobalState.h"
#include "data/TDataEngine.h"
#include "data/dmData.h"

#include <QSqlError>
#include <QSqlQuery>

bool ReadFileSummary(TfrmData& data, TFileSummary* summary, QString* error) {
    QSqlQuery query(data.Database());
    query.setForwardOnly(data.Engine().ReadsRowByRow());
    const bool read = data.OpenQuery(
        query,
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tblProduct), (SELECT COUNT(*) FROM tblProductTable), "
            "(SELECT COUNT(*) FROM tblRecipe), (SELECT COUNT(*) FROM tblGroup), "
            "(SELECT COUNT(*) FROM tblPerson), "
            "(SELECT COUNT(*) FROM (SELECT DISTINCT Person_Seq, Calendar_Date FROM tblCalendar "
            "WHERE Calendar_Date <> :special) dates), "
            "(SELECT COUNT(*) FROM (SELECT DISTINCT Person_Seq, DayCycle_No FROM tblDayCycle) days), "
            "(SELECT COUNT(DISTINCT Person_Seq) FROM tblCalendar WHERE Calendar_Date = :special)"),
        {{QStringLiteral(":special"), SpecialMenuDay}});
    // The summary has not been touched yet, so a failed read leaves it as the caller passed it.
    if (!read || !query.next()) {
        return Fail(error, query.lastError().text());
    }
    // The fields stand in the order of the subqueries; a count added to one list must take the
    // same place in the other.
    int column = 0;
    for (int* count : {&summary->Products, &summary->ProductTables, &summary->Recipes, &summary->RecipeGroups,
                       &summary->Persons, &summary->DateMenus, &summary->CycleDays, &summary->SpecialMenus}) {
        *count = query.value(column++).toInt();
    }
    summary->DataVersion = data.DataVersion();
    summary->CycleLength = CycleLength(Global().MenuCycle);
    summary->CycleStart = Global().MenuCycleStart;
    return true;
}
