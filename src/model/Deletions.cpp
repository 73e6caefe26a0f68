#include "Deletions.h"

#include "TPerson.h"
#include "TRecipe.h"
#include "data/TChangeNotifier.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QStringList>

namespace {

// Runs the statements in order with the key bound to each, in one transaction.
bool RunAll(const QStringList& statements, int seq) {
    TTransaction transaction(*frmData);
    bool ok = transaction.IsActive();
    for (const QString& statement : statements) {
        ok = ok && frmData->RunSQL(statement, {{QStringLiteral(":seq"), seq}});
    }
    return ok && transaction.Commit();
}

} // namespace

int CountRecipesUsing(int productSeq) {
    return static_cast<int>(frmData->GetSQLValue(
        QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = :seq"),
        {{QStringLiteral(":seq"), productSeq}}));
}

bool DeleteProduct(int productSeq) {
    TTransaction transaction(*frmData);
    bool ok =
        transaction.IsActive() &&
        frmData->RunSQL(
            QStringLiteral(
                "UPDATE tblRecipeProduct SET RecipeProduct_Qty = 0, RecipeProduct_ProductMeasure_Qty = 0 "
                "WHERE RecipeProduct_Product_Seq = :seq"),
            {{QStringLiteral(":seq"), productSeq}}) &&
        RecalculateRecipes(productSeq, true);
    ok = ok &&
         RunAll({QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblCalendar WHERE Calendar_Type = 3 AND Calendar_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE DayCycle_Type = 3 AND DayCycle_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProductMeasure WHERE ProductMeasure_Product_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblProduct WHERE Seq = :seq")},
                productSeq);
    if (!ok || !transaction.Commit()) {
        return false;
    }
    // The recipes that used it were noted when they were recalculated.
    frmData->Changes().NoteProducts();
    frmData->Changes().NoteMenus();
    return true;
}

bool DeleteRecipe(int recipeSeq) {
    if (!RunAll({QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblRecipe WHERE Seq = :seq")},
                recipeSeq)) {
        return false;
    }
    frmData->Changes().NoteRecipes();
    return true;
}

bool DeletePerson(int personSeq) {
    if (!RunAll({QStringLiteral("DELETE FROM tblCalendar WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblDayCycle WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblPersonTarget WHERE Person_Seq = :seq"),
                 QStringLiteral("DELETE FROM tblPerson WHERE Seq = :seq")},
                personSeq)) {
        return false;
    }
    frmData->Changes().NotePersons();
    frmData->Changes().NoteMenus();
    return true;
}
