/*
 * Turns the caption that sorts a product or recipe list into the column, direction and filter of
 * an in-memory arrangement. Click and Set change the caption state; ProductArrangement and
 * RecipeArrangement read it, choose a column and pass it to the shared Arrangement helper. The
 * column tables are indexed by caption number, so their order must match the SortBy constants.
 */
#include "ListOrder.h"

#include "data/ListSQL.h"

#include <algorithm>

void TSortCaptions::Click(int caption) {
    // A caption that is not sorting has direction 0, so its first click gives 1; the next finds 1
    // and gives -1, the one after gives 1 again.
    Set(caption, Direction(caption) == 1 ? -1 : 1);
}

void TSortCaptions::Set(int caption, int direction) {
    m_active = caption;
    m_direction = direction;
}

namespace {

const char* const ProductColumns[TSortCaptions::Count] = {"Product_Name", "Product_Kcal_Per100g",
                                                          "Product_Protein_Per100g", "Product_Fat_Per100g",
                                                          "Product_Carbo_Per100g"};
const char* const RecipeColumns[TSortCaptions::Count] = {"Recipe_Name", "Recipe_Kcal_Per100g",
                                                         "Recipe_Protein_Per100g", "Recipe_Fat_Per100g",
                                                         "Recipe_Carbo_Per100g"};

// The list's arrangement by the sorting caption's column.
TRowArrangement Arrangement(const TSortCaptions& captions, const QString& column, const char* filterField,
                            int filterSeq) {
    TRowArrangement arrangement;
    // A key of 0 or less means no filter.
    if (filterSeq > 0) {
        arrangement.FilterField = QLatin1String(filterField);
        arrangement.FilterValue = filterSeq;
    }
    arrangement.SortField = column;
    arrangement.Descending = captions.Direction(std::max(captions.Active(), 0)) == -1;
    return arrangement;
}

} // namespace

QString ProductSortColumn(int caption) {
    // The caption must lie in 0 to Count - 1, as it indexes the table directly.
    return QLatin1String(ProductColumns[caption]);
}

QString RecipeSortColumn(int caption) {
    return QLatin1String(RecipeColumns[caption]);
}

TRowArrangement ProductArrangement(const TSortCaptions& captions, int productTableSeq,
                                   const QList<TProductListColumn>& optionalColumns) {
    // Caption 5 gives 0, the first optional column; fixed captions give a negative number.
    const int optional = captions.Active() - TSortCaptions::Count;
    if (optional >= 0 && optional < optionalColumns.size()) {
        const TProductListColumn& column = optionalColumns.at(optional);
        TRowArrangement arrangement =
            Arrangement(captions, column.Field, "Product_Table_Seq", productTableSeq);
        arrangement.SortAsText = column.Text;
        return arrangement;
    }
    // An optional caption beyond the columns given falls back to the last fixed one.
    return Arrangement(captions,
                       ProductSortColumn(std::clamp(captions.Active(), 0, TSortCaptions::Count - 1)),
                       "Product_Table_Seq", productTableSeq);
}

TRowArrangement RecipeArrangement(const TSortCaptions& captions, bool perServe, int groupSeq) {
    const int active = std::max(captions.Active(), 0);
    QString column = RecipeSortColumn(active);
    // A name has no amount per serving.
    if (perServe && active != SortByName) {
        column = PerServeField(column);
    }
    return Arrangement(captions, column, "Recipe_Group_Seq", groupSeq);
}
