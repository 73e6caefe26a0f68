#include "Deletions.h"

#include "TPerson.h"
#include "TRecipe.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QStringList>

namespace {

// Runs the statements in order with the key bound to each, in one transaction.
bool RunAll(TfrmData& data, const QStringList& statements, int seq) {
    TTransaction transaction(data);
    bool ok = transaction.IsActive();
    for (const QString& statement : statements) {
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
    TTransaction transaction(data);
    bool ok =
        transaction.IsActive() &&
        data.RunSQL(
            QStringLiteral(
                "UPDATE tblRecipeProduct SET RecipeProduct_Qty = 0, RecipeProduct_ProductMeasure_Qty = 0 "
                "WHERE RecipeProduct_Product_Seq = :seq"),
            {{QStringLiteral(":seq"), productSeq}}) &&
        RecalculateRecipes(data, productSeq, true);
    ok = ok &&
         RunAll(data,
                {QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblCalendar WHERE Calendar_Type = 3 AND Calendar_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE DayCycle_Type = 3 AND DayCycle_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProductMeasure WHERE ProductMeasure_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProduct WHERE Seq = :seq")},
                productSeq);
    if (!ok || !transaction.Commit()) {
        return false;
    }
    // The recipes that used it were noted when they were recalculated.
    data.Changes().NoteProducts();
    data.Changes().NoteMenus();
    return true;
}

bool DeleteRecipe(TfrmData& data, int recipeSeq) {
    if (!RunAll(data,
                {QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblRecipe WHERE Seq = :seq")},
                recipeSeq)) {
        return false;
    }
    data.Changes().NoteRecipes();
    return true;
}

bool DeletePerson(TfrmData& data, int personSeq) {
    if (!RunAll(data,
                {QStringLiteral("DELETE FROM tblCalendar WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblPerson WHERE Seq = :seq")},
                personSeq)) {
        return false;
    }
    data.Changes().NotePersons();
    data.Changes().NoteMenus();
    return true;
}
