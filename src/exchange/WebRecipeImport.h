#pragma once

#include "IngredientImport.h"
#include "WebRecipe.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TfrmData;
class TRecipe;

// A line of the review: its match, and whether the user chose the product (then it is remembered).
struct TReviewLine {
    TLineMatch Matched;
    bool Chosen = false;
    bool IsMatched() const { return Matched.Match.ProductSeq != 0 && Matched.Amount.Measure.has_value(); }
};

// A recipe of a web page on its way into the catalogue, as the review shows it and the user changes it.
struct TWebRecipeDraft {
    TWebRecipe Page;
    std::vector<TReviewLine> Lines;
    QString Name; // as it will be saved (made unique when saved)
    int GroupSeq = 0;
    int Portions = 1;
    int CookedWeight = 0; // 0: the weight of the ingredients
    QByteArray Picture;   // the page's picture, when it was fetched
    QString PictureExt;   // its extension with the point
};

// The draft of a page's recipe: every line matched to the catalogue, the page's name and portions.
TWebRecipeDraft DraftOf(const TWebRecipe& page, const TProductMatcher& matcher, const TMeasureList& measures);

// The grams of all matched lines.
int DraftWeight(const TWebRecipeDraft& draft);

// The recipe the draft makes: its ingredients, portions and cooked weight, its values computed; the
// instructions as formatted text with the page's steps, the source address, and the lines without a
// product as a note. False with a message when an amount is beyond what a recipe can hold.
[[nodiscard]] bool BuildRecipe(TfrmData& data, const TWebRecipeDraft& draft, TRecipe* recipe, QString* error);

// Saves the draft as a new recipe under a name no other recipe has ("Soup (2)"), with its picture, and
// remembers the products the user chose, all in one transaction: nothing is stored when any part fails.
// `seq` gets the new recipe's key, `name` the name it was saved under. False with a message.
[[nodiscard]] bool SaveWebRecipe(TfrmData& data, const TWebRecipeDraft& draft, int* seq, QString* name,
                                 QString* error);

// A figure per portion that the page gives beside the one computed from the ingredients.
struct TNutritionRow {
    QString Label;
    double Page = 0;
    double Computed = 0;
    bool Differs = false; // more than 20 % apart
};
// The page's figures per portion beside the computed ones; none when the page gives none.
std::vector<TNutritionRow> CompareNutrition(const TPageNutrition& page, const TRecipe& recipe);
