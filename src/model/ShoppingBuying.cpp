/*
 * Turns needed amounts into what one buys: whole packs, whole pieces, or a weight or volume in a
 * fitting unit. BoughtByType settles the type a product is bought in, ConvertAmount brings an
 * amount into that type, and BuyingFor produces the quantity and its wording. PieceMeasure
 * supplies the measure whose word names single pieces. Amounts are in base units of their type:
 * pieces, grams or millilitres.
 */
#include "ShoppingBuying.h"

#include "ShoppingList.h"
#include "TMeasure.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"

namespace {

// The amount divided by a weight in ten-thousandths (a piece weight or grams per millilitre).
Currency Divided(Currency amount, qint64 byRaw) {
    // Both values are scaled, so the quotient needs one more factor of Scale to remain a Currency.
    // The product is formed in 128 bits because it may not fit in 64.
    return Currency::FromRaw(RoundDivide(static_cast<TInt128>(amount.Raw()) * Currency::Scale, byRaw));
}

// The whole number at or above the amount.
qint64 WholeAbove(Currency amount) {
    const qint64 whole = amount.WholePart();
    // 1.4 gives 2 and 2 stays 2; a negative amount is not moved up.
    return amount.IsWhole() || amount.Raw() < 0 ? whole : whole + 1;
}

// An amount as the list shows it: up to three decimals, none that are zero.
QString AmountText(Currency amount) {
    // 0.125 has nothing in its fourth decimal and keeps three decimals; 0.3333 does, and is shown
    // to two.
    return FormatDecimals(amount.Value(), amount.Raw() % 10 == 0 ? 3 : 2);
}

// "pack" in the form that goes with the number: Polish has one, a few and many.
QString PacksWord(qint64 packs) {
    // The "%1" left in each form is for the caller to fill with the size of the pack.
    if (Global().LanguageNumber != 2) {
        return packs == 1 ? QStringLiteral("pack of %1") : QStringLiteral("packs of %1");
    }
    const qint64 lastDigit = packs % 10;
    const qint64 lastTwo = packs % 100;
    if (packs == 1) {
        return QStringLiteral("opakowanie po %1");
    }
    // 2 to 4 and 22 to 24 take the "few" form, but 12 to 14 and 112 to 114 do not, hence the test
    // on the last two digits. 21 takes the "many" form too.
    const bool few = lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
    return few ? QStringLiteral("opakowania po %1") : QStringLiteral("opakowań po %1");
}

// An amount in base units of a type with its unit ("500 g", "1.5 L", "12 pieces").
QString UnitAmountText(int type, Currency units, int pieceMeasureSeq) {
    if (type == MeasureCounted) {
        return AmountText(units) + QLatin1Char(' ') + CountedUnitWord(pieceMeasureSeq, units);
    }
    const TBuyingAmount amount = BuyingAmount(type, units);
    return AmountText(amount.Qty) + QLatin1Char(' ') + amount.UnitText;
}

} // namespace

int PieceMeasure(int productMeasureSeq, int countedMeasureSeq) {
    // A counted measure of several units, such as a dozen, would give the wrong word for a single
    // piece.
    const auto onePiece = [](int seq) {
        const TMeasure* measure = MeasureList().FindBySeq(seq);
        return measure != nullptr && measure->MeasureType == MeasureCounted && measure->Units == 1;
    };
    if (onePiece(productMeasureSeq)) {
        return productMeasureSeq;
    }
    if (onePiece(countedMeasureSeq)) {
        return countedMeasureSeq;
    }
    int first = 0; // of the lowest key: the template's "Pieces"
    for (int i = 0; i < MeasureList().Count(); ++i) {
        const int seq = MeasureList().At(i).Seq;
        // Comparing keys makes the answer independent of the order of the measure list.
        if (onePiece(seq) && (first == 0 || seq < first)) {
            first = seq;
        }
    }
    // With no one-piece measure at all, the caller's counted measure is returned although it
    // failed the test.
    return first != 0 ? first : countedMeasureSeq;
}

int BoughtByType(const TBuyingFacts& product) {
    // A value outside this range means no explicit choice; the type of the product's own measure
    // then decides, and weight is the last resort.
    if (product.BoughtBy >= MeasureCounted && product.BoughtBy <= MeasureVolume) {
        return product.BoughtBy;
    }
    if (product.MeasureType == MeasureCounted || product.MeasureType == MeasureVolume) {
        return product.MeasureType;
    }
    return MeasureWeight;
}

std::optional<Currency> ConvertAmount(Currency amount, int fromType, int toType,
                                      const TBuyingFacts& product) {
    // Amounts of the same type need no piece weight or gravity, so they pass even when the product
    // has neither.
    if (fromType == toType) {
        return amount;
    }
    // Through grams.
    Currency grams;
    // 3 pieces of 60 g make 180 g, and at a gravity of 0.92 that is about 195.65 ml. A missing
    // piece weight or gravity gives no value rather than zero, so the caller can tell "unknown"
    // from "nothing".
    switch (fromType) {
    case MeasureCounted:
        if (product.EachGrams <= 0) {
            return std::nullopt;
        }
        grams = amount.MulDiv(product.EachGrams, 1);
        break;
    case MeasureVolume:
        if (product.SpecificGravity.Raw() <= 0) {
            return std::nullopt;
        }
        grams = amount * product.SpecificGravity;
        break;
    default:
        grams = amount;
        break;
    }
    switch (toType) {
    case MeasureCounted:
        if (product.EachGrams <= 0) {
            return std::nullopt;
        }
        // EachGrams is in whole grams, while Divided expects ten-thousandths; the gravity's Raw()
        // below is in them already.
        return Divided(grams, static_cast<qint64>(product.EachGrams) * Currency::Scale);
    case MeasureVolume:
        if (product.SpecificGravity.Raw() <= 0) {
            return std::nullopt;
        }
        return Divided(grams, product.SpecificGravity.Raw());
    default:
        return grams;
    }
}

TBuying BuyingFor(int type, Currency need, Currency packSize, int pieceMeasureSeq) {
    TBuying buying;
    // Packs come first, whatever the type. Needing 700 g in packs of 500 g gives 1.4, so 2 packs
    // are bought, and the need text keeps the 700 g that the rounding hides.
    if (packSize.Raw() > 0) {
        const qint64 packs = WholeAbove(Divided(need, packSize.Raw()));
        buying.BuyQty = Currency::FromWhole(packs);
        buying.UnitText = PacksWord(packs).arg(UnitAmountText(type, packSize, pieceMeasureSeq));
        buying.NeedText = UnitAmountText(type, need, pieceMeasureSeq);
        return buying;
    }
    if (type == MeasureCounted) {
        buying.BuyQty = Currency::FromWhole(WholeAbove(need));
        buying.UnitText = CountedUnitWord(pieceMeasureSeq, buying.BuyQty);
        // Needing 2.5 pieces means buying 3 with "2.5" as the need; a whole need is not repeated.
        buying.NeedText = need == buying.BuyQty ? QString() : AmountText(need);
        return buying;
    }
    const TBuyingAmount amount = BuyingAmount(type, need);
    // A need too small for the unit's rounding would read as zero to buy, so words stand in for
    // the quantity.
    if (amount.Qty.IsZero() && need.Raw() > 0) {
        buying.UnitText = Caption("a little", "odrobina");
        return buying;
    }
    buying.BuyQty = amount.Qty;
    buying.UnitText = amount.UnitText;
    return buying;
}
