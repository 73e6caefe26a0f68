/*
 * Keeps which caption a list is sorted by and turns that into SQL text. Reset and Click leave one
 * caption with a direction, 1 for ascending or -1 for descending, and the rest at 0. The clause
 * functions use the active caption as an index into their columns, so those must stay in caption
 * order.
 */
#include "TListOrder.h"

void TSortCaptions::Reset(int caption) {
    m_directions.fill(0);
    m_directions.at(static_cast<size_t>(caption)) = 1;
}

void TSortCaptions::Click(int caption) {
    // Read before the fill clears it; a caption at 1 turns to -1, and one at -1 or 0 becomes 1.
    const int before = Direction(caption);
    m_directions.fill(0);
    m_directions.at(static_cast<size_t>(caption)) = before == 1 ? -1 : 1;
}

int TSortCaptions::Active() const {
    for (int caption = 0; caption < Count; ++caption) {
        if (Direction(caption) != 0) {
            return caption;
        }
    }
    return -1;
}

namespace {

QString Descending(const TSortCaptions& captions, int caption) {
    return captions.Direction(caption) == -1 ? QStringLiteral(" DESC") : QString();
}

} // namespace

QString ProductOrderClause(const TSortCaptions& captions) {
    static const char* const columns[TSortCaptions::Count] = {
        "Product_Name COLLATE NAMEORDER", "Product_Kcal_Per100g", "Product_Protein_Per100g",
        "Product_Fat_Per100g", "Product_Carbo_Per100g"};
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Product_Name COLLATE NAMEORDER");
    }
    // The name follows as a second key, always ascending, to order rows of equal value.
    return QStringLiteral("ORDER BY %1%2,Product_Name COLLATE NAMEORDER")
        .arg(QLatin1String(columns[active]), Descending(captions, active));
}

QString RecipeOrderClause(const TSortCaptions& captions, bool perServe) {
    static const char* const columns[TSortCaptions::Count] = {"Recipe_Name COLLATE NAMEORDER",
                                                              "Recipe_Kcal_Per100g", "Recipe_Protein_Per100g",
                                                              "Recipe_Fat_Per100g", "Recipe_Carbo_Per100g"};
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Recipe_Name COLLATE NAMEORDER");
    }
    QString expression = QLatin1String(columns[active]);
    // With 200 per 100 g, a cooked weight of 800 and 4 people this gives 40000, a hundred times
    // the portion's 400 if the weight is in grams; a constant factor does not alter the order. The
    // 1.0 avoids a whole-number division.
    if (perServe && active != SortByName) {
        // A recipe of no portions has no value per portion: it sorts as 0.
        expression =
            QStringLiteral("(CASE WHEN Recipe_People = 0 THEN 0 ELSE %1 * Recipe_Cooked_Weight * 1.0 / "
                           "Recipe_People END)")
                .arg(expression);
    }
    return QStringLiteral("ORDER BY %1%2, Recipe_Name COLLATE NAMEORDER")
        .arg(expression, Descending(captions, active));
}

QString ProductFilter(int productTableSeq) {
    // A key of 0 or less means no filter, so all products are listed.
    return productTableSeq > 0 ? QStringLiteral("WHERE Product_Table_Seq = %1").arg(productTableSeq)
                               : QString();
}

QString RecipeFilter(int groupSeq) {
    return groupSeq > 0 ? QStringLiteral("WHERE Recipe_Group_Seq = %1").arg(groupSeq) : QString();
}
