/*
 * Turns quantities in a measure into grams, into the form that rows store and into text for
 * choosers, and loads the general measures from tblMeasure. MeasureType decides which fields
 * count: Units for weights and volumes, the product's own piece weight for counted measures,
 * Amount and Grams for household ones. Household measures are built one at a time with Seq 0,
 * outside the loaded list. Their stored grams and their weight both go through GramsOf, which
 * keeps the two in agreement.
 */
#include "TMeasure.h"

#include "TAppContext.h"
#include "base/DisplayRules.h"
#include "base/ItemKinds.h"
#include "base/QuantityWords.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/TDataEngine.h"
#include "data/dmData.h"

#include <QSqlQuery>

// Leaves the household fields as they are, so it suits a fresh or cleared measure.
void TMeasure::SetValues(int seq, const QString& name, int units, int measureType, const QString& hint) {
    Seq = seq;
    Name = name;
    Units = units;
    MeasureType = measureType;
    Hint = hint;
}

// Seq and Units stay 0, so HouseholdSeq alone identifies the result. A zero amount is accepted
// here; the gram calculations check for it.
TMeasure TMeasure::Household(int householdSeq, const QString& name, Currency amount, Currency grams) {
    TMeasure measure;
    measure.Name = name;
    measure.MeasureType = MeasureHousehold;
    measure.HouseholdSeq = householdSeq;
    measure.Amount = amount;
    measure.Grams = grams;
    return measure;
}

void TMeasure::Assign(const TMeasure* other) {
    if (other == nullptr) {
        Clear();
    } else {
        *this = *other;
    }
}

// Decided by key, not by type; a household measure has Seq 0 and so takes a quantity.
bool TakesQuantity(const TMeasure& measure) {
    return measure.Seq != MeasureToTaste;
}

void TMeasure::Clear() {
    *this = TMeasure{};
}

QString TMeasure::FullName() const {
    return Name + QStringLiteral(" (") + Hint + QLatin1Char(')');
}

QString TMeasure::ChoiceText() const {
    if (!IsHousehold()) {
        return Name;
    }
    // The three texts are filled in by one call, so a name that contains "%1" is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 = %3 g")
        .arg(FormatFigure(Amount.Value(), TFigure::Quantity), Name,
             FormatFigure(Grams.Value(), TFigure::Quantity));
}

// The kinds are compared before the keys, because a household measure and an empty one both have
// Seq 0. Two empty measures count as the same.
bool TMeasure::SameAs(const TMeasure& other) const {
    return IsHousehold() ? other.IsHousehold() && HouseholdSeq == other.HouseholdSeq
                         : !other.IsHousehold() && Seq == other.Seq;
}

long double TMeasure::UnitGrams(int eachGrams, Currency specificGravity) const {
    switch (MeasureType) {
    case MeasureCounted:
        return eachGrams;
    case MeasureWeight:
        return Units;
    case MeasureVolume:
        return Units * specificGravity.Value();
    case MeasureHousehold:
        // With "10 rings = 60 g" one ring gives 6. The check prevents a division by zero.
        return Amount.Raw() > 0 ? Grams.Value() / Amount.Value() : 0;
    default:
        return 0;
    }
}

std::optional<qint64> TMeasure::WeightOf(Currency qty, int eachGrams, Currency specificGravity) const {
    // Exact arithmetic on the four-decimal amounts, so that a weight of exactly half a gram goes to the even
    // neighbour.
    switch (MeasureType) {
    case MeasureCounted:
        // Half a piece of 5 g is 5 * 5000 / 10000 = 2.5, which becomes 2. The cast comes first so
        // that the product is formed in 128 bits.
        return RoundDivide(static_cast<TInt128>(eachGrams) * qty.Raw(), Currency::Scale);
    case MeasureWeight:
        return RoundDivide(static_cast<TInt128>(Units) * qty.Raw(), Currency::Scale);
    case MeasureVolume:
        // Quantity and gravity each carry the scale, hence the division by its square: 1.5 units
        // of 15 ml at 0.92 give 20.7, so 21 g.
        return RoundDivide(static_cast<TInt128>(Units) * qty.Raw() * specificGravity.Raw(),
                           Currency::Scale * Currency::Scale);
    case MeasureHousehold:
        // Through the grams it is stored as, so that a reader of those grams finds the same weight.
        return RoundDivide(GramsOf(qty).Raw(), Currency::Scale);
    // No value, unlike 0, tells the caller that there is no usable measure.
    default:
        return std::nullopt;
    }
}

Currency TMeasure::GramsOf(Currency qty) const {
    if (!IsHousehold() || Amount.Raw() <= 0) {
        return Currency();
    }
    // The scales of quantity and amount cancel, leaving raw grams: 2.5 rings at "10 rings = 60 g"
    // give 25000 * 600000 / 100000 = 150000, which is 15 g.
    return Currency::FromRaw(RoundDivide(static_cast<TInt128>(qty.Raw()) * Grams.Raw(), Amount.Raw()));
}

TStoredQuantity StoreQuantity(const TMeasure& measure, Currency qty, int languageSeq) {
    if (!measure.IsHousehold()) {
        return {measure.Seq, qty, languageSeq, 0, Currency()};
    }
    const Currency grams = measure.GramsOf(qty);
    // The languageSeq passed in is not used here, as the unit word must agree with the grams. Two
    // of "1 medium = 110 g" are stored as 220 in the grams measure, with the household key and 2
    // beside them.
    return {MeasureGrams, grams, QuantityTextNumber(ItemKindProduct, MeasureGrams, 0, grams),
            measure.HouseholdSeq, qty};
}

bool TMeasureList::LoadFromDatabase(TfrmData& data) {
    // Emptied before the query, so a failed load leaves no measures rather than old ones.
    m_items.clear();
    // Read once, so that sorting, names and hints use the same language; a change of language
    // needs a new load.
    const int language = Global().LanguageNumber;
    QSqlQuery query(data.Database());
    // Has to be set before exec to apply to this query.
    query.setForwardOnly(data.Engine().ReadsRowByRow());
    if (!query.exec(QStringLiteral("SELECT * FROM tblMeasure ORDER BY Measure_Name_%1 COLLATE NAMEORDER, Seq")
                        .arg(language))) {
        return false;
    }
    const QString nameColumn = QStringLiteral("Measure_Name_%1").arg(language);
    const QString hintColumn = QStringLiteral("Measure_Hint_%1").arg(language);
    while (query.next()) {
        TMeasure measure;
        measure.SetValues(query.value(QStringLiteral("Seq")).toInt(), query.value(nameColumn).toString(),
                          query.value(QStringLiteral("Measure_Units")).toInt(),
                          query.value(QStringLiteral("Measure_Type")).toInt(),
                          query.value(hintColumn).toString());
        m_items.append(measure);
    }
    return true;
}

void TMeasureList::FillComboBoxOfType(int measureType, TComboBoxTarget& box) const {
    FillComboBoxWhere(box, [measureType](const TMeasure& measure) {
        return measureType == MeasureCounted || measure.MeasureType == measureType;
    });
}

void TMeasureList::FillComboBoxFullNames(TComboBoxTarget& box) const {
    // Creates one entry per measure in list order; the loop then replaces each text at the same
    // index.
    FillComboBox(box);
    for (int i = 0; i < Count(); ++i) {
        box.Items[i] = At(i).FullName();
    }
}

// The match is exact, including case and the parentheses that FullName adds even around an empty
// hint.
const TMeasure* TMeasureList::FindByFullName(const QString& fullName) const {
    return FindFirst([&fullName](const TMeasure& measure) { return measure.FullName() == fullName; });
}

TMeasureList& MeasureList() {
    return TAppContext::Current().Measures();
}
