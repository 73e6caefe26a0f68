#pragma once

#include "ProductListColumns.h"
#include "data/TDataSet.h"

#include <QString>

// The order of a list chosen by clicking its sortable column captions: at most one caption sorts, the first
// click sorts ascending and each further click on the same caption reverses. The fixed captions come first;
// a list's optional columns follow them as captions Count, Count + 1, ...
class TSortCaptions {
public:
    static constexpr int Count = 5; // name, energy, protein, fat, carbohydrate

    // Starts sorted by the caption given (ascending).
    explicit TSortCaptions(int initial = 0) { Reset(initial); }

    void Reset(int caption) { Set(caption, 1); }
    void Click(int caption);
    // Sorts by the caption in the direction given (1 or -1).
    void Set(int caption, int direction);
    // The caption that sorts.
    int Active() const { return m_active; }
    // 1 ascending, -1 descending, 0 not sorting.
    int Direction(int caption) const { return caption == m_active ? m_direction : 0; }

private:
    int m_active = 0;
    int m_direction = 1;
};

// Caption indexes.
constexpr int SortByName = 0;
constexpr int SortByEnergy = 1;
constexpr int SortByProtein = 2;
constexpr int SortByFat = 3;
constexpr int SortByCarbo = 4;

// The column of the product or recipe list (per 100 g) that a caption sorts by.
QString ProductSortColumn(int caption);
QString RecipeSortColumn(int caption);
// The orders and filters of the main window's lists, arranged in memory.
// The product list's optional columns (see ProductListColumns.h) stand for the captions from Count on.
TRowArrangement ProductArrangement(const TSortCaptions& captions, int productTableSeq,
                                   const QList<TProductListColumn>& optionalColumns = {});
TRowArrangement RecipeArrangement(const TSortCaptions& captions, bool perServe, int groupSeq);
