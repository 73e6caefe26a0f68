#include "ListOrder.h"

#include "data/ListSQL.h"

#include <algorithm>

void TSortCaptions::Reset(int caption) {
    m_directions.fill(0);
    m_directions.at(static_cast<size_t>(caption)) = 1;
}

void TSortCaptions::Click(int caption) {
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

const char* const ProductColumns[TSortCaptions::Count] = {"Product_Name", "Product_Kcal_Per100g",
                                                          "Product_Protein_Per100g", "Product_Fat_Per100g",
                                                          "Product_Carbo_Per100g"};
const char* const RecipeColumns[TSortCaptions::Count] = {"Recipe_Name", "Recipe_Kcal_Per100g",
                                                         "Recipe_Protein_Per100g", "Recipe_Fat_Per100g",
                                                         "Recipe_Carbo_Per100g"};

// The column of a caption as the database orders it.
QString SortExpression(const char* const (&columns)[TSortCaptions::Count], int caption) {
    const QString column = QLatin1String(columns[caption]);
    return caption == SortByName ? column + QStringLiteral(" COLLATE NAMEORDER") : column;
}

// The list's arrangement by the sorting caption's column.
TRowArrangement Arrangement(const TSortCaptions& captions, const QString& column, const char* filterField,
                            int filterSeq) {
    TRowArrangement arrangement;
    if (filterSeq > 0) {
        arrangement.FilterField = QLatin1String(filterField);
        arrangement.FilterValue = filterSeq;
    }
    arrangement.SortField = column;
    arrangement.Descending = captions.Direction(std::max(captions.Active(), 0)) == -1;
    return arrangement;
}

} // namespace

TRowArrangement ProductArrangement(const TSortCaptions& captions, int productTableSeq) {
    return Arrangement(captions, QLatin1String(ProductColumns[std::max(captions.Active(), 0)]),
                       "Product_Table_Seq", productTableSeq);
}

TRowArrangement RecipeArrangement(const TSortCaptions& captions, bool perServe, int groupSeq) {
    const int active = std::max(captions.Active(), 0);
    QString column = QLatin1String(RecipeColumns[active]);
    if (perServe && active != SortByName) {
        column = PerServeField(column);
    }
    return Arrangement(captions, column, "Recipe_Group_Seq", groupSeq);
}

QString ProductOrderClause(const TSortCaptions& captions) {
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Product_Name COLLATE NAMEORDER");
    }
    return QStringLiteral("ORDER BY %1%2,Product_Name COLLATE NAMEORDER")
        .arg(SortExpression(ProductColumns, active), Descending(captions, active));
}

QString RecipeOrderClause(const TSortCaptions& captions, bool perServe) {
    const int active = captions.Active();
    if (active < 0) {
        return QStringLiteral("ORDER BY Recipe_Name COLLATE NAMEORDER");
    }
    QString expression = SortExpression(RecipeColumns, active);
    if (perServe && active != SortByName) {
        // A recipe of no portions has no value per portion: it sorts as 0.
        expression = PerServeExpression(expression);
    }
    return QStringLiteral("ORDER BY %1%2, Recipe_Name COLLATE NAMEORDER")
        .arg(expression, Descending(captions, active));
}

QString ProductFilter(int productTableSeq) {
    return productTableSeq > 0 ? QStringLiteral("WHERE Product_Table_Seq = %1").arg(productTableSeq)
                               : QString();
}

QString RecipeFilter(int groupSeq) {
    return groupSeq > 0 ? QStringLiteral("WHERE Recipe_Group_Seq = %1").arg(groupSeq) : QString();
}
