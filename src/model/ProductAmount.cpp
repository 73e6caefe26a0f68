/*
 * Expresses the amount of an ingredient line in a measure that suits the product, together with
 * its weight in grams. A household measure named by the line is tried first. Otherwise the kind of
 * amount and the type of the product's own measure decide between pieces, grams and volume, with
 * piece weight and grams per millilitre as the bridge. Amounts that fit none of these end as one
 * "to taste" without weight.
 */
#include "ProductAmount.h"

#include "base/Rounding.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The first measure of a type with that many units in one (the measure of millilitres, of pieces); 0 when
// the file has none.
int MeasureOf(const TMeasureList& measures, int type, int units) {
    for (int i = 0; i < measures.Count(); ++i) {
        if (measures.At(i).MeasureType == type && measures.At(i).Units == units) {
            return measures.At(i).Seq;
        }
    }
    return 0;
}

int Millilitres(const TMeasureList& measures) {
    return MeasureOf(measures, MeasureVolume, 1);
}

int Pieces(const TMeasureList& measures) {
    return MeasureOf(measures, MeasureCounted, 1);
}

// The largest volume measure above a millilitre (a cup, a spoon) that the millilitres fill a whole number
// of quarters of, at least one; its key and how many of it, or key 0.
std::pair<int, double> SpoonsOrCups(const TMeasureList& measures, double millilitres) {
    std::pair<int, double> best{0, 0};
    int bestUnits = 0;
    for (int i = 0; i < measures.Count(); ++i) {
        const TMeasure& measure = measures.At(i);
        // A measure no larger than the best so far is passed over, so the order of the list does
        // not matter, and of two equal ones the first stays.
        if (measure.MeasureType != MeasureVolume || measure.Units <= 1 || measure.Units <= bestUnits) {
            continue;
        }
        const double count = millilitres / measure.Units;
        // With measures of 5, 15 and 250 ml, 125 ml is half of the 250, as 0.5 * 4 is whole; 30 ml
        // is two of the 15, since 0.12 of the 250 is below a quarter. The tolerance absorbs the
        // error of the division.
        if (count >= 0.25 && std::abs(count * 4 - static_cast<double>(RoundHalfEven(count * 4))) < 1e-6) {
            best = {measure.Seq, count};
            bestUnits = measure.Units;
        }
    }
    return best;
}

std::optional<TMeasure> CopyOf(const TMeasure* measure) {
    return measure == nullptr ? std::nullopt : std::optional<TMeasure>(*measure);
}

// The sizes a count of pieces may name a household measure by.
const QStringList& SizeWords() {
    static const QStringList words{QStringLiteral("small"), QStringLiteral("medium"),
                                   QStringLiteral("large"), QStringLiteral("extra"),
                                   QStringLiteral("jumbo"), QStringLiteral("whole")};
    return words;
}

// The lower-case words of a measure's name, without punctuation: "cup, chopped" gives "cup" and "chopped".
QStringList NameWords(const QString& name) {
    // Letters and digits of any script belong to a word, so Polish names are not broken at their
    // accented letters.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return name.toLower().split(separators, Qt::SkipEmptyParts);
}

} // namespace

std::optional<TMeasure> HouseholdMeasureOf(const TMatchProduct& product, const TLineAmount& amount) {
    QStringList heads = amount.UnitWords;
    // Sizes stand in for the unit only when the line counts plain pieces. With "2 cups medium ..."
    // the unit words are given, and "medium" can merely help to choose among the cup measures.
    if (amount.Kind == TAmountKind::Count && amount.CountedMeasure == 0 && heads.isEmpty()) {
        for (const QString& size : SizeWords()) {
            if (amount.LineWords.contains(size)) {
                heads << size;
            }
        }
    }
    const TMeasure* best = nullptr;
    // Starts below zero so that a measure whose first word fits is taken even if it shares no
    // further word.
    qsizetype bestShared = -1;
    for (const TMeasure& measure : product.Household) {
        const QStringList words = NameWords(measure.Name);
        // The first word has to match, while the others only rank. A measure without a positive
        // amount is left out.
        if (words.isEmpty() || !heads.contains(words.front()) || measure.Amount.Raw() <= 0) {
            continue;
        }
        const qsizetype shared = std::count_if(words.cbegin() + 1, words.cend(), [&](const QString& word) {
            return amount.LineWords.contains(word);
        });
        // Strictly greater, so the earlier measure wins a tie. For "1 cup chopped", "cup, chopped"
        // shares one word and beats a plain "cup", which shares none.
        if (shared > bestShared) {
            best = &measure;
            bestShared = shared;
        }
    }
    return CopyOf(best);
}

TProductAmount ConvertAmount(const TMatchProduct& product, const TLineAmount& amount,
                             const TMeasureList& measures) {
    const TMeasure* own = measures.FindBySeq(product.MeasureSeq);
    // Type 0 stands for a product whose measure is not in the list; it then matches none of the
    // types tested below.
    const int ownType = own == nullptr ? 0 : own->MeasureType;
    // Without a positive specific gravity a millilitre counts as one gram, which also keeps the
    // divisions below away from zero.
    const double gravity =
        product.SpecificGravity.Value() > 0 ? static_cast<double>(product.SpecificGravity.Value()) : 1.0;
    const auto in = [&measures](int seq, double qty, double grams, bool weighed) {
        return TProductAmount{CopyOf(measures.FindBySeq(seq)), Currency::FromValue(qty),
                              static_cast<int>(RoundHalfEven(grams)), weighed};
    };
    // UnitCount is the quantity in the line's own unit, unlike Value, which is already in pieces,
    // grams or millilitres.
    if (amount.UnitCount > 0) {
        if (const std::optional<TMeasure> household = HouseholdMeasureOf(product, amount)) {
            const Currency qty = Currency::FromValue(amount.UnitCount);
            const qint64 grams =
                household->WeightOf(qty, product.EachGrams, product.SpecificGravity).value_or(0);
            return {household, qty, static_cast<int>(grams), true};
        }
    }
    const int millilitre = Millilitres(measures);
    const auto volume = [&](double millilitres) {
        // Key 0 means that no spoon or cup fits, and the amount stays in millilitres. The weight
        // comes from the millilitres either way.
        const auto [seq, count] = SpoonsOrCups(measures, millilitres);
        return in(seq != 0 ? seq : millilitre, seq != 0 ? count : millilitres, millilitres * gravity, true);
    };
    switch (amount.Kind) {
    case TAmountKind::Count: {
        // A measure named by the line, such as slices, goes before the product's own counted
        // measure.
        const int counted = amount.CountedMeasure != 0  ? amount.CountedMeasure
                            : ownType == MeasureCounted ? product.MeasureSeq
                                                        : Pieces(measures);
        const double grams = amount.Value * product.EachGrams;
        // Without a piece weight there is nothing to convert by, so the count is kept in pieces
        // with 0 grams and marked as not weighed.
        if (ownType == MeasureCounted || product.EachGrams == 0) {
            return in(ownType == MeasureCounted ? counted : Pieces(measures), amount.Value, grams,
                      product.EachGrams > 0);
        }
        // Two pieces of 50 g weigh 100 g: at 1.25 g per millilitre that is 80 ml for a product
        // measured by volume, and 100 g for others.
        return ownType == MeasureVolume ? in(millilitre, grams / gravity, grams, true)
                                        : in(MeasureGrams, grams, grams, true);
    }
    case TAmountKind::Mass:
        if (ownType == MeasureVolume) {
            return in(millilitre, amount.Value / gravity, amount.Value, true);
        }
        return in(MeasureGrams, amount.Value, amount.Value, true);
    case TAmountKind::Volume:
        // Only a product measured by weight turns a volume into grams; a counted one keeps the
        // volume, like one measured by volume.
        if (ownType == MeasureWeight) {
            const double grams = amount.Value * gravity;
            return in(MeasureGrams, grams, grams, true);
        }
        return volume(amount.Value);
    case TAmountKind::None:
    case TAmountKind::ToTaste:
        break;
    }
    return in(MeasureToTaste, 1, 0, false);
}
