#pragma once

#include "data/TDataSet.h"

#include <QString>

#include <array>

// The order of a list chosen by clicking its sortable column captions: at most one caption sorts, the first
// click sorts ascending and each further click on the same caption reverses.
class TSortCaptions {
public:
    static constexpr int Count = 5; // name, energy, protein, fat, carbohydrate

    // Starts sorted by the caption given (ascending).
    explicit TSortCaptions(int initial = 0) { Reset(initial); }

    void Reset(int caption);
    void Click(int caption);
    // The first caption that sorts, in precedence order, or -1.
    int Active() const;
    // 1 ascending, -1 descending, 0 not sorting.
    int Direction(int caption) const { return m_directions.at(static_cast<size_t>(caption)); }

private:
    std::array<int, Count> m_directions{};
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
TRowArrangement ProductArrangement(const TSortCaptions& captions, int productTableSeq);
TRowArrangement RecipeArrangement(const TSortCaptions& captions, bool perServe, int groupSeq);
