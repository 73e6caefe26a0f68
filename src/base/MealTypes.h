#pragma once

#include <QString>

// Names of the meal types 1 to 6 (texts 89 to 94).
QString MealTypeText(int mealType);
