#pragma once

#include "exchange/WebRecipeImport.h"

class QStandardItemModel;

// The columns of the review grid.
enum TReviewColumn {
    ReviewLine,
    ReviewProduct,
    ReviewConfidence,
    ReviewGrams,
    ReviewNote,
    ReviewColumnCount
};

// One row per line of the draft: the line, its product (or that it stays a note), the confidence in
// per cent, the grams and the note; lines without a product or below full confidence stand out.
void FillReviewGrid(const TWebRecipeDraft& draft, QStandardItemModel& grid);
// The page's figures per portion beside the computed ones, as a small table; a difference of more than
// 20 % is marked. Empty when the page gives none.
QString NutritionHtml(const std::vector<TNutritionRow>& rows);
