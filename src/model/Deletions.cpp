/*
 * Removes products, recipes and persons from the database together with dependent rows, and finds
 * and words the menu days that hold an item. Each deletion succeeds as a whole or returns false,
 * and the change notes given here follow a successful commit. ReadMenuUses collects the days by
 * person, and MenuUsesText turns that list into lines for the user.
 */
#include "Deletions.h"

#include "TMealMenu.h"
#include "TPerson.h"
#include "TRecipe.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/NameOrder.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

// Runs the statements in order with the key bound to each, in one transaction.
bool RunAll(TfrmData& data, const QStringList& statements, int seq) {
    TTransaction transaction(data);
    bool ok = transaction.IsActive();
    for (const QString& statement : statements) {
        // The first failure keeps ok false, so the short circuit skips the remaining statements
        // and, below, the commit.
        ok = ok && data.RunSQL(statement, {{QStringLiteral(":seq"), seq}});
    }
    return ok && transaction.Commit();
}

} // namespace

int CountRecipesUsing(TfrmData& data, int productSeq) {
    return static_cast<int>(data.GetSQLValue(
        QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = :seq"),
        {{QStringLiteral(":seq"), productSeq}}));
}

bool DeleteProduct(TfrmData& data, int productSeq) {
    // The ingredient rows are set to zero before they are removed, because they are the link from
    // the product to its recipes. Deleted first, they could no longer tell which recipes need
    // recalculating. RunAll opens a further TTransaction inside this one, so success needs both
    // commits.
    TTransaction transaction(data);
    bool ok =
        transaction.IsActive() &&
        data.RunSQL(
            QStringLiteral(
                "UPDATE tblRecipeProduct SET RecipeProduct_Qty = 0, RecipeProduct_ProductMeasure_Qty = 0 "
                "WHERE RecipeProduct_Product_Seq = :seq"),
            {{QStringLiteral(":seq"), productSeq}}) &&
        RecalculateRecipes(data, productSeq, true);
    // Calendar_Seq and DayCycle_Seq hold the key of a recipe or a product, so the test for type 3
    // spares a recipe that happens to have the same number. The product row goes last, after the
    // rows that refer to it.
    ok = ok &&
         RunAll(data,
                {QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblCalendar WHERE Calendar_Type = 3 AND Calendar_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE DayCycle_Type = 3 AND DayCycle_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProductMeasure WHERE ProductMeasure_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProductNutrient WHERE ProductNutrient_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProduct WHERE Seq = :seq")},
                productSeq);
    if (!ok || !transaction.Commit()) {
        return false;
    }
    // The recipes that used it were noted when they were recalculated.
    data.Changes().NoteProductRows({productSeq});
    // Calendar and cycle rows may have gone with the product, so menus have changed too.
    data.Changes().NoteMenus();
    return true;
}

// Touches no menu table, which is why only the recipe is noted as changed and not the menus.
bool DeleteRecipe(TfrmData& data, int recipeSeq) {
    if (!RunAll(data,
                {QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblRecipe WHERE Seq = :seq")},
                recipeSeq)) {
        return false;
    }
    data.Changes().NoteRecipeRows({recipeSeq});
    return true;
}

// The special menu is stored in tblCalendar under day number 0, so one statement removes it along
// with the dated menus. The person row is deleted last, once nothing refers to it.
bool DeletePerson(TfrmData& data, int personSeq) {
    if (!RunAll(data,
                {QStringLiteral("DELETE FROM tblCalendar WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblPersonTarget WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblPerson WHERE Seq = :seq")},
                personSeq)) {
        return false;
    }
    data.Changes().NotePersons();
    data.Changes().NoteMenus();
    return true;
}

bool ReadMenuUses(TfrmData& data, int itemKind, int seq, QList<TMenuUse>* uses, QString* error) {
    // Cleared before the query, so the list is empty after a failed read and holds nothing from an
    // earlier call.
    uses->clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral(
                "SELECT DISTINCT tblPerson.Seq, tblPerson.Person_Name, 0, Calendar_Date FROM tblCalendar "
                "JOIN tblPerson ON tblPerson.Seq = tblCalendar.Person_Seq "
                "WHERE Calendar_Type = :kind AND Calendar_Seq = :seq "
                "UNION SELECT tblPerson.Seq, tblPerson.Person_Name, 1, DayCycle_No FROM tblDayCycle "
                "JOIN tblPerson ON tblPerson.Seq = tblDayCycle.Person_Seq "
                "WHERE DayCycle_Type = :kind AND DayCycle_Seq = :seq ORDER BY 1, 3, 4"),
            {{QStringLiteral(":kind"), itemKind}, {QStringLiteral(":seq"), seq}})) {
        return Fail(error, data.LastError());
    }
    int person = 0;
    while (query.next()) {
        // The query sorts by person key, then dated before cycle rows, then day, so a change of
        // key starts a new entry. The test for an empty list lets the first row open an entry
        // whatever its key is.
        if (uses->isEmpty() || query.value(0).toInt() != person) {
            person = query.value(0).toInt();
            uses->append({query.value(1).toString(), {}, {}});
        }
        (query.value(2).toInt() == 0 ? uses->back().Dates : uses->back().CycleDays)
            .append(query.value(3).toInt());
    }
    // The rows had to arrive by key for the grouping above, so the order by name is made
    // afterwards. Being stable, the sort leaves persons whose names rank equal in key order.
    std::stable_sort(
        uses->begin(), uses->end(),
        [order = TNameOrder()](const TMenuUse& a, const TMenuUse& b) { return order(a.Person, b.Person); });
    return true;
}

QString MenuUsesText(const QList<TMenuUse>& uses) {
    QStringList lines;
    for (const TMenuUse& use : uses) {
        QStringList days;
        for (int date : use.Dates) {
            days << (date == 0 ? Caption("the special menu", "menu specjalne")
                               : QLocale().toString(DateOfDayNumber(date), QLocale::ShortFormat));
        }
        for (int day : use.CycleDays) {
            days << Caption("cycle day %1", "dzień cyklu %1").arg(day);
        }
        // With 8 days, rest is 2: the list is cut to 6 and "and 2 more" is added. Cycle days come
        // after the dates, so they are the first to be cut.
        const qsizetype rest = days.size() - MaxNamedMenuDays;
        if (rest > 0) {
            days.resize(MaxNamedMenuDays);
            days << Caption("and %1 more", "i inne: %1").arg(rest);
        }
        lines << use.Person + QStringLiteral(": ") + days.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}
