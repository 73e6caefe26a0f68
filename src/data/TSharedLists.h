#pragma once

#include "ListSQL.h"
#include "TDataSet.h"

class TfrmData;

// The lists that pages, boxes and reports share, with their calculated fields and display decimals. The
// data module holds them: it opens them with a data file and closes them with it, and each follows the
// writes that change it, staying on its row.
class TSharedLists {
public:
    explicit TSharedLists(TfrmData& data);
    TSharedLists(const TSharedLists&) = delete;
    TSharedLists& operator=(const TSharedLists&) = delete;

    // Opens the lists that every run shows at once (products, recipes, measures).
    void OpenFirst(const QSqlDatabase& db);
    void CloseAll();

    TDataSet qryProduct;
    TDataSet qryRecipe;
    TDataSet qryMeasure;
    TDataSet qryProductTable;
    TDataSet qryGroup;
    TDataSet qryShopping;
    TDataSet qryDieticianReport;

private:
    void SetUp();
    void Follow(TfrmData& data);
};

// Makes a dataset the product (recipe) list: a few fields of every row held and arranged in memory, in name
// order until it is arranged otherwise, the other fields read for the rows shown, with the list's calculated
// fields and display decimals.
void SetUpProductList(TDataSet& list);
void SetUpRecipeList(TDataSet& list);
// Makes the product list hold the values of these nutrients as well, each shown with its decimals; its
// arrangement holds, and the caller reads it again.
void ShowProductListNutrients(TDataSet& list, const QList<TListNutrient>& nutrients);
// Makes a dataset the list of the persons with their daily targets, in name order.
void SetUpPersonList(TDataSet& list);
