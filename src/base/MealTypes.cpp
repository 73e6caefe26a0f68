/*
 * Adds 88 to a meal type to reach its text; other numbers give an empty string.
 */
#include "MealTypes.h"

#include "LanguageTexts.h"

QString MealTypeText(int mealType) {
    return (mealType >= 1 && mealType <= 6) ? LanguageText(88 + mealType) : QString();
}
