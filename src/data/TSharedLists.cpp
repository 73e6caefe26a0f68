/*
 * Configures the data sets that several parts of the program share and keeps the open ones
 * current. Construction gives each list its SQL, calculated fields and display decimals, then
 * connects four of them to the change notifier; no list is opened by that. From then on a change
 * signal leads to a refresh of the list concerned, by rows where possible and in full otherwise.
 * OpenFirst and CloseAll tie the lists to the life of a database connection.
 */
#include "TSharedLists.h"

#include "CalculatedFields.h"
#include "ListSQL.h"
#include "TChangeNotifier.h"
#include "base/DisplayRules.h"
#include "dmData.h"

#include <utility>

TSharedLists::TSharedLists(TfrmData& data) {
    SetUp();
    Follow(data);
}

// Works on whichever data set it is given, so another product list can get the same fields, order
// and decimals as the shared one.
void SetUpProductList(TDataSet& list) {
    TRowArrangement byName;
    byName.SortField = QStringLiteral("Product_Name");
    list.SetSQL(ProductIndexSQL());
    list.SetRowDetails(ProductRowDetails());
    list.Arrange(byName);
    list.SetCalculatedFields(ProductCalculatedFields, CalculateProductFields);
    list.SetDisplayDecimals(
        {QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"), QStringLiteral("Carbo_Ratio")},
        DisplayDecimals(TFigure::Proportion));
    list.SetDisplayDecimals({QStringLiteral("CJ_Per100g"), QStringLiteral("Product_Kcal_Per100g")},
                            DisplayDecimals(TFigure::Energy));
    list.SetDisplayDecimals({QStringLiteral("Product_Protein_Per100g"), QStringLiteral("Product_Fat_Per100g"),
                             QStringLiteral("Product_Carbo_Per100g")},
                            DisplayDecimals(TFigure::Nutrient));
}

void ShowProductListNutrients(TDataSet& list, const QList<TListNutrient>& nutrients) {
    list.ReplaceSQL(ProductIndexSQL(nutrients));
    // The added columns are not among those SetUpProductList formats, so each gets the decimals
    // its nutrient carries.
    for (const TListNutrient& nutrient : nutrients) {
        list.SetDisplayDecimals({ProductNutrientField(nutrient)}, nutrient.Decimals);
    }
}

void SetUpRecipeList(TDataSet& list) {
    TRowArrangement byName;
    byName.SortField = QStringLiteral("Recipe_Name");
    list.SetSQL(RecipeIndexSQL());
    list.SetRowDetails(RecipeRowDetails());
    list.Arrange(byName);
    list.SetCalculatedFields(RecipeCalculatedFields, CalculateRecipeFields);
    list.SetDisplayDecimals({QStringLiteral("KCal_PerServe"), QStringLiteral("CJ_Per100g"),
                             QStringLiteral("CJ_PerServe"), QStringLiteral("Recipe_Kcal_Per100g")},
                            DisplayDecimals(TFigure::Energy));
    list.SetDisplayDecimals({QStringLiteral("Protein_PerServe"), QStringLiteral("Fat_PerServe"),
                             QStringLiteral("Carbo_PerServe"), QStringLiteral("Recipe_Protein_Per100g"),
                             QStringLiteral("Recipe_Fat_Per100g"), QStringLiteral("Recipe_Carbo_Per100g")},
                            DisplayDecimals(TFigure::Nutrient));
    list.SetDisplayDecimals(
        {QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"), QStringLiteral("Carbo_Ratio")},
        DisplayDecimals(TFigure::Proportion));
}

void SetUpPersonList(TDataSet& list) {
    // Here the order is part of the SQL, unlike the product and recipe lists, which are arranged
    // by a sort field. The connection must know the collation NAMEORDER.
    list.SetSQL(QStringLiteral("SELECT * FROM tblPerson ORDER BY Person_Name COLLATE NAMEORDER"));
    list.SetCalculatedFields(PersonCalculatedFields, CalculatePersonFields);
    list.SetDisplayDecimals(
        {QStringLiteral("Person_Age"), QStringLiteral("Person_Height"), QStringLiteral("Person_Weight")},
        DisplayDecimals(TFigure::Body));
}

void TSharedLists::SetUp() {
    SetUpProductList(qryProduct);
    SetUpRecipeList(qryRecipe);

    qryMeasure.SetSQL(QStringLiteral("SELECT * FROM tblMeasure ORDER BY Seq"));
    // The alias Name gives this list and the group list the same two columns, Seq and Name, so
    // code that reads one can read the other.
    qryProductTable.SetSQL(QStringLiteral("SELECT Seq, ProductTable_Name AS Name FROM tblProductTable ORDER "
                                          "BY ProductTable_Name COLLATE NAMEORDER"));
    qryGroup.SetSQL(
        QStringLiteral("SELECT Seq, Group_Name AS Name FROM tblGroup ORDER BY Group_Name COLLATE NAMEORDER"));

    qryShopping.SetSQL(ShoppingSQL);
    qryShopping.SetCalculatedFields(ShoppingCalculatedFields, CalculateShoppingFields);

    qryDieticianReport.SetSQL(QStringLiteral("SELECT * FROM tblDieticianReport"));
    qryDieticianReport.SetCalculatedFields(DieticianReportCalculatedFields, CalculateDieticianReportFields);
}

void TSharedLists::Follow(TfrmData& data) {
    // Each list reopens itself on the writes that change it, staying on its row; the product and recipe lists
    // read again only the rows a change names, when that is enough.
    const std::pair<void (TChangeNotifier::*)(), TDataSet*> followers[] = {
        {&TChangeNotifier::ProductTablesChanged, &qryProductTable},
        {&TChangeNotifier::RecipeGroupsChanged, &qryGroup}};
    for (const auto& [signal, dataSet] : followers) {
        // data is the context object, so the connection ends with data and not with this object:
        // the lists must live as long as data can still signal. The pointer is captured by value
        // under its own name because a structured binding cannot be captured directly before
        // C++20, and the array it comes from ends with this function.
        QObject::connect(&data.Changes(), signal, &data, [&data, dataSet = dataSet] {
            // A closed list is left closed, since it will read current rows when it is opened.
            if (dataSet->IsActive()) {
                data.RefreshDataSet(*dataSet);
            }
        });
    }
    const std::pair<void (TChangeNotifier::*)(const TChangedRows&), TDataSet*> rowFollowers[] = {
        {&TChangeNotifier::ProductsChanged, &qryProduct}, {&TChangeNotifier::RecipesChanged, &qryRecipe}};
    for (const auto& [signal, dataSet] : rowFollowers) {
        QObject::connect(&data.Changes(), signal, &data,
                         [&data, dataSet = dataSet](const TChangedRows& rows) {
                             // When every row may have changed, the row refresh is not even tried.
                             // Otherwise RefreshRows gets the keys, say 12 and 15, and only if it
                             // returns false is the whole list read again.
                             if (dataSet->IsActive() && (rows.Every || !dataSet->RefreshRows(rows.Keys))) {
                                 data.RefreshDataSet(*dataSet);
                             }
                         });
    }
}

void TSharedLists::OpenFirst(const QSqlDatabase& db) {
    // The other four lists stay closed here and have to be opened where they are needed.
    for (TDataSet* dataSet : {&qryProduct, &qryRecipe, &qryMeasure}) {
        dataSet->Open(db);
    }
}

void TSharedLists::CloseAll() {
    // All seven lists are closed, whether or not OpenFirst opened them, so that none keeps a query
    // on a connection about to go. A list added to the class belongs here too.
    for (TDataSet* dataSet : {&qryProduct, &qryRecipe, &qryMeasure, &qryProductTable, &qryGroup, &qryShopping,
                              &qryDieticianReport}) {
        dataSet->Close();
    }
}
