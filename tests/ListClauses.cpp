/*
 * Builds the ORDER BY and WHERE text of the product and recipe lists from the sort captions and a
 * table or group key. With no active caption both orders fall back to the name alone; otherwise
 * the active column comes first and the name settles ties.
 */
#include "ListClauses.h"

#include "data/ListSQL.h"

namespace {

// Only -1 adds a suffix; any other direction leaves SQL's default, ascending.
QString Descending(const TSortCaptions& captions, int caption) {
    return captions.Direction(caption) == -1 ? QStringLiteral(" DESC") : QString();
}

// The column of a caption as the database orders it.
QString SortExpression(const QString& column, int caption) {
    return caption == SortByName ? column + QStringLiteral(" COLLATE NAMEORDER") : column;
}

} // namespace

QString ProductOrderClause(const TSortCaptions& captions) {
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Product_Name COLLATE NAMEORDER");
    }
    return QStringLiteral("ORDER BY %1%2,Product_Name COLLATE NAMEORDER")
        .arg(SortExpression(ProductSortColumn(active), active), Descending(captions, active));
}

QString RecipeOrderClause(const TSortCaptions& captions, bool perServe) {
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Recipe_Name COLLATE NAMEORDER");
    }
    QString expression = SortExpression(RecipeSortColumn(active), active);
    // A name is text and has no value per portion, so it is left as it is.
    if (perServe && active != SortByName) {
        // A recipe of no portions has no value per portion: it sorts as 0.
        expression = PerServeExpression(expression);
    }
    return QStringLiteral("ORDER BY %1%2, Recipe_Name COLLATE NAMEORDER")
        .arg(expression, Descending(captions, active));
}

QString ProductFilter(int productTableSeq) {
    // Keys start at 1 here: 0 or less gives no condition, and 3 gives "WHERE Product_Table_Seq =
    // 3".
    return productTableSeq > 0 ? QStringLiteral("WHERE Product_Table_Seq = %1").arg(productTableSeq)
                               : QString();
}

QString RecipeFilter(int groupSeq) {
    return groupSeq > 0 ? QStringLiteral("WHERE Recipe_Group_Seq = %1").arg(groupSeq) : QString();
}
