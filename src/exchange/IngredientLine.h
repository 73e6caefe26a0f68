#pragma once

#include <QString>
#include <QStringList>

// The units an ingredient line may give its quantity in, English and Polish words alike.
enum class TLineUnit {
    None, // a count of the food itself ("2 eggs"), or no quantity at all
    Piece,
    Clove,
    Slice,
    Can,
    Package,
    Handful,
    Pinch,
    Gram,
    Decagram,
    Kilogram,
    Ounce,
    Pound,
    Millilitre,
    Litre,
    Teaspoon,
    Tablespoon,
    Cup,
    FluidOunce,
};

// The unit's name in the user's language, for the review and the report ("cup", "łyżka").
QString UnitName(TLineUnit unit);
// The unit's short code in reports that programs read ("cup", "tbsp", "g").
QString UnitCode(TLineUnit unit);
// Every form of the unit in either language, lower case ("cup", "cups", "szklanka", ...).
QStringList UnitForms(TLineUnit unit);

// One ingredient line read into its parts: "1 1/2 cups flour, sifted" is 1.5 cups of "flour", noted
// "sifted"; "ziemniaki 1 kilogram" is 1 kilogram of "ziemniaki".
struct TIngredientLine {
    QString Text;        // the line as the page gives it
    double Quantity = 0; // 0 when the line gives none
    bool Range = false;  // the line gives a range ("2-3"): Quantity is its lower bound
    TLineUnit Unit = TLineUnit::None;
    QString Food;
    QString Note; // what the line says beside the amount and the food
};

// Reads a line in English or Polish. Quantities: whole, decimal with a point or a comma, "1 1/2", "½",
// "1½", "1 i 1/2", ranges "2-3", "2 to 3", "2 do 3"; units in every grammatical form of either language.
TIngredientLine ParseIngredientLine(const QString& line);
