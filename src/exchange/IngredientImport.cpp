/*
 * Turns a line of recipe text into a product and an amount in that product's measures.
 * MatchIngredientLine parses the line, matches its food and, if there is a product, passes the
 * result of AmountOf to ConvertAmount. ChooseProduct repeats only the last step for another
 * product, using the line as it was parsed before.
 */
#include "IngredientImport.h"

#include <QRegularExpression>

namespace {

// Millilitres or grams in one of a unit.
double UnitSize(TLineUnit unit) {
    // The number alone does not say whether it means grams or millilitres; PlainAmountOf sets the
    // kind beside it. It asks only for units of weight and volume, so the default is not reached
    // from there.
    switch (unit) {
    case TLineUnit::Gram:
        return 1;
    case TLineUnit::Decagram:
        return 10;
    case TLineUnit::Kilogram:
        return 1000;
    case TLineUnit::Ounce:
        return 28.349523125;
    case TLineUnit::Pound:
        return 453.59237;
    case TLineUnit::Millilitre:
        return 1;
    case TLineUnit::Litre:
        return 1000;
    case TLineUnit::Teaspoon:
        return 5;
    case TLineUnit::Tablespoon:
        return 15;
    case TLineUnit::Cup:
        return 250;
    case TLineUnit::FluidOunce:
        return 29.5735295625;
    default:
        return 1;
    }
}

// The kinds of unit a household measure of a product may stand for: spoons, cups and what is counted.
// Weights and other volumes are exact as they stand.
bool MayBeHousehold(TLineUnit unit) {
    switch (unit) {
    case TLineUnit::Clove:
    case TLineUnit::Slice:
    case TLineUnit::Can:
    case TLineUnit::Package:
    case TLineUnit::Teaspoon:
    case TLineUnit::Tablespoon:
    case TLineUnit::Cup:
        return true;
    default:
        return false;
    }
}

// The amount with what may name a household measure of the product.
TLineAmount Naming(TLineAmount amount, const TIngredientLine& line) {
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // The count as written stays beside the converted amount: 2 tablespoons are a volume of 30
    // with a UnitCount of 2, so a product's own spoon measure can still be applied.
    amount.UnitCount = line.Quantity;
    if (MayBeHousehold(line.Unit)) {
        amount.UnitWords = UnitForms(line.Unit);
    }
    // Split at everything but letters and digits, in small letters: "Milk 3.2%" gives "milk", "3"
    // and "2".
    amount.LineWords =
        (line.Food + QLatin1Char(' ') + line.Note).toLower().split(separators, Qt::SkipEmptyParts);
    return amount;
}

TLineAmount PlainAmountOf(const TIngredientLine& line) {
    // Comes before the unit is looked at, so a line without a quantity is to taste whatever its
    // unit.
    if (line.Quantity <= 0) {
        return {TAmountKind::ToTaste, 0, 0};
    }
    switch (line.Unit) {
    case TLineUnit::None:
    case TLineUnit::Piece:
    case TLineUnit::Clove:
    case TLineUnit::Can:
        return {TAmountKind::Count, line.Quantity, 0};
    case TLineUnit::Slice:
        // Slices and packets name their measure as well; the other counted units leave it at 0.
        return {TAmountKind::Count, line.Quantity, MeasureSlices};
    case TLineUnit::Package:
        return {TAmountKind::Count, line.Quantity, MeasurePackets};
    case TLineUnit::Pinch:
    case TLineUnit::Handful:
        // The quantity is dropped: two pinches are to taste just as one is.
        return {TAmountKind::ToTaste, 0, 0};
    case TLineUnit::Gram:
    case TLineUnit::Decagram:
    case TLineUnit::Kilogram:
    case TLineUnit::Ounce:
    case TLineUnit::Pound:
        return {TAmountKind::Mass, line.Quantity * UnitSize(line.Unit), 0};
    case TLineUnit::Millilitre:
    case TLineUnit::Litre:
    case TLineUnit::Teaspoon:
    case TLineUnit::Tablespoon:
    case TLineUnit::Cup:
    case TLineUnit::FluidOunce:
        return {TAmountKind::Volume, line.Quantity * UnitSize(line.Unit), 0};
    }
    // Reached only by a unit that has no case above, which gives an empty amount.
    return {};
}

} // namespace

TLineAmount AmountOf(const TIngredientLine& line) {
    TLineAmount amount = PlainAmountOf(line);
    // A weight needs no household measure, and an amount to taste has no number to apply one to,
    // so both go out as they are.
    return amount.Kind == TAmountKind::Count || amount.Kind == TAmountKind::Volume ? Naming(amount, line)
                                                                                   : amount;
}

TLineMatch MatchIngredientLine(const QString& text, const TProductMatcher& matcher,
                               const TMeasureList& measures) {
    TLineMatch line;
    line.Line = ParseIngredientLine(text);
    line.Match = matcher.Match(line.Line.Food);
    // Without a product the amount keeps its initial value, while the parsed line and the match
    // are still returned.
    if (const TMatchProduct* product = matcher.Product(line.Match.ProductSeq)) {
        line.Amount = ConvertAmount(*product, AmountOf(line.Line), measures);
    }
    return line;
}

void ChooseProduct(TLineMatch* line, const TMatchProduct& product, const TMeasureList& measures) {
    // The line must have been parsed already, as its quantity and unit are used again here. Match
    // and Amount are both replaced, so neither still refers to the earlier product.
    line->Match = {product.Seq, product.Name, 1, false};
    line->Amount = ConvertAmount(product, AmountOf(line->Line), measures);
}
