#include "MealTypes.h"

#include "LanguageTexts.h"

QString MealTypeText(int mealType) {
    return (mealType >= 1 && mealType <= 6) ? LanguageText(88 + mealType) : QString();
}

int MealTypeFromText(const QString& text) {
    for (int mealType = 1; mealType <= 6; ++mealType) {
        if (text == LanguageText(88 + mealType)) {
            return mealType;
        }
    }
    return 1;
}
