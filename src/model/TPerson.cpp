/*
 * Keeps the list of persons and works out, checks, stores and prepares for printing the daily
 * targets of one person. LoadPerson fills the fields, Calculate or CalculateForAge derives the
 * targets from them, CheckValues tests the result, and SavePerson writes it in a transaction.
 * After the commit it announces the change, on which a list that follows the data reads itself
 * again. The six gram targets are addressed by an index, a minimum and a maximum in turn for
 * protein, fat and carbohydrate, and several methods depend on that order.
 */
#include "TPerson.h"

#include "ChildEnergy.h"
#include "EnergyTarget.h"
#include "InputLimits.h"
#include "TAppContext.h"
#include "TargetTexts.h"
#include "base/Clock.h"
#include "base/Currency.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/CalculatedFields.h"
#include "data/CurrencyField.h"
#include "data/TChangeNotifier.h"
#include "data/TDataSet.h"
#include "data/TRunResult.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlQuery>
#include <QStandardItemModel>

#include <cmath>
#include <limits>

// ---- TPersonList ----

TPersonList::~TPersonList() {
    // The connected function holds a pointer to this list, so a notice arriving after its
    // destruction would reach freed memory.
    QObject::disconnect(m_following);
}

void TPersonList::Follow(TfrmData& data) {
    // Dropping an earlier connection first keeps the list from being read twice for one change
    // when Follow is called again.
    QObject::disconnect(m_following);
    // A list that cannot be read stays empty; the page that reads it next tells why.
    m_following = QObject::connect(&data.Changes(), &TChangeNotifier::PersonsChanged,
                                   [this, &data] { LoadFromDatabase(data); });
}

bool TPersonList::LoadFromDatabase(TfrmData& data) {
    // Emptied first, so that a failed query leaves no outdated persons behind.
    m_items.clear();
    QSqlQuery query(data.Database());
    // NAMEORDER is not a built-in collation: the connection must have it registered, or the query
    // fails.
    if (!data.OpenQuery(query, QStringLiteral("SELECT Seq, Person_Name, Person_People FROM tblPerson "
                                              "ORDER BY Person_Name COLLATE NAMEORDER"))) {
        return false;
    }
    while (query.next()) {
        m_items.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt()});
    }
    return true;
}

bool TPersonList::FillComboBox(TComboBoxTarget& box) const {
    // The selection is kept by name, since positions may shift when persons are added, renamed or
    // removed.
    const QString remembered = box.Text();
    box.Items.clear();
    for (const TPerson& person : m_items) {
        box.Items.append(person.Person_Name);
    }
    box.ItemIndex = static_cast<int>(box.Items.indexOf(remembered));
    // True tells the caller that the selection moved to the first person because the remembered
    // name is gone. An empty list keeps -1 and returns false.
    if (box.ItemIndex < 0 && !box.Items.isEmpty()) {
        box.ItemIndex = 0;
        return true;
    }
    return false;
}

void TPersonList::FillGrid(QStandardItemModel& grid) const {
    // Only the rows are removed; clearing the whole model would take its column headings too.
    grid.removeRows(0, grid.rowCount());
    grid.setColumnCount(2);
    for (const TPerson& person : m_items) {
        // Only a value of exactly 1 shows the crossed box; any other shows the empty one.
        const bool included = person.Person_People == 1;
        QList<QStandardItem*> cells = {
            new QStandardItem(person.Person_Name),
            new QStandardItem(included ? QStringLiteral("\u2612") : QStringLiteral("\u2610"))};
        cells.at(1)->setTextAlignment(Qt::AlignCenter);
        // Both cells carry the key and the mark, so the person can be told from whichever cell is
        // used.
        for (QStandardItem* cell : cells) {
            cell->setData(person.Seq, PersonSeqRole);
            cell->setData(person.Person_People, PersonIncludedRole);
        }
        // The model takes ownership of the cells here, so they are not deleted in this method.
        grid.appendRow(cells);
    }
}

TPersonList& Persons() {
    return TAppContext::Current().Persons();
}

// The result tells whether the reading worked, and Found whether there is such a person: true with
// Found false means that the key has no row.
bool ReadPersonTargetTexts(TfrmData& data, int seq, TPersonTargetTexts* targets) {
    *targets = {};
    TDataSet person;
    person.SetSQL(QStringLiteral("SELECT * FROM tblPerson WHERE Seq = :seq"),
                  {{QStringLiteral(":seq"), seq}});
    // The texts read below come from the calculated fields, so these are set up before the data
    // set is opened.
    person.SetCalculatedFields(PersonCalculatedFields, CalculatePersonFields);
    const bool read = data.IsConnected() && person.Open(data.Database());
    targets->Found = read && person.RecordCount() > 0;
    for (const char* field : {"Recoommended", "Protein", "Fat", "Carbo", "Energy"}) {
        // Five texts are added in any case, empty ones when there is no person, so that a caller
        // can rely on their positions.
        targets->Texts << (targets->Found ? person.FieldByName(QLatin1String(field)).toString() : QString());
    }
    return read;
}

// ---- TDietician ----

namespace {

// Grams of a nutrient per kilogram of the recommended weight.
struct TFactors {
    Currency ProteinMin, ProteinMax, FatMin, FatMax, CarbMin, CarbMax;
};

// Writes a fixed-point constant without passing through floating point: 10000 is 1.0 and 25000 is
// 2.5.
Currency Fixed(qint64 tenThousandths) {
    return Currency::FromRaw(tenThousandths);
}

// The overweight level of the first diet variant, from weight / recommended weight.
Currency OverweightLevel(int weight, Currency recommendedWeight) {
    // The recommended weight must not be 0, as it is the divisor. 90 kg against 72 kg give 1.25,
    // which is above 1.2 and so returns 0.5. The limits themselves belong to the lower level:
    // exactly 1.2 returns 0.25.
    const Currency ratio = Currency::FromWhole(weight).MulDiv(Currency::Scale, recommendedWeight.Raw());
    if (ratio > Fixed(14000)) {
        return Fixed(10000);
    }
    if (ratio > Fixed(13000)) {
        return Fixed(7500);
    }
    if (ratio > Fixed(12000)) {
        return Fixed(5000);
    }
    if (ratio > Fixed(11000)) {
        return Fixed(2500);
    }
    return Currency();
}

// Only variant 1 looks at the weight: its fat range sinks as the overweight level rises. At level
// 0.5 the minimum is 2.5 - 1.0 x 0.5 = 2.0 and the maximum 3.5 - 1.5 x 0.5 = 2.75 g per kilogram.
// Any variant other than 1 to 3 gets the last set; Calculate handles the balanced one before
// coming here.
TFactors FactorsOf(int variant, int weight, Currency recommendedWeight) {
    switch (variant) {
    case 1: {
        const Currency level = OverweightLevel(weight, recommendedWeight);
        return {Fixed(10000),
                Fixed(10000),
                Fixed(25000) - (Fixed(25000) - Fixed(15000)) * level,
                Fixed(35000) - (Fixed(35000) - Fixed(20000)) * level,
                Fixed(5000),
                Fixed(8000)};
    }
    case 2:
        return {Fixed(8000), Fixed(10000), Fixed(24000), Fixed(34000), Fixed(6000), Fixed(8000)};
    case 3:
        return {Fixed(7000), Fixed(9000), Fixed(23000), Fixed(33000), Fixed(7000), Fixed(9000)};
    default:
        return {Fixed(6000), Fixed(8000), Fixed(22000), Fixed(32000), Fixed(8000), Fixed(10000)};
    }
}

int Grams(Currency factor, Currency recommendedWeight) {
    // A factor of 2.75 at 72 kg gives 198 g.
    return static_cast<int>((factor * recommendedWeight).RoundToWhole());
}

} // namespace

int DietVariantText(int code) {
    // Codes 1 to 4 give the texts 311 to 314. An unknown code gives 0, which stands for no text.
    if (code >= 1 && code <= 4) {
        return 310 + code;
    }
    return code == BalancedDietVariant ? 515 : 0;
}

bool TDietician::LoadPerson(TfrmData& data, int seq) {
    Seq = seq;
    QSqlQuery query(data.Database());
    // A failed query and a key without a row both return false; the caller cannot tell them apart
    // here.
    if (!data.OpenQuery(query, QStringLiteral("SELECT * FROM tblPerson WHERE Seq = :seq"),
                        {{QStringLiteral(":seq"), seq}}) ||
        !query.next()) {
        return false;
    }
    // Columns may hold fractions while the fields are whole numbers, so the values are rounded,
    // halves to even. A null column reads as 0.
    const auto whole = [&query](const char* column) {
        return static_cast<int>(RoundHalfEven(query.value(QLatin1String(column)).toDouble()));
    };
    Name = query.value(QStringLiteral("Person_Name")).toString();
    Age = whole("Person_Age");
    Height = whole("Person_Height");
    Weight = whole("Person_Weight");
    Gender = whole("Person_Gender");
    Optimal = whole("Person_Optimal");
    Dieting = whole("Person_Dieting");
    Body = whole("Person_Body");
    Activity = whole("Person_Activity");
    Work = whole("Person_Work");
    BMI = CurrencyField(query.value(QStringLiteral("Person_BMI")));
    RecommendedWeight = CurrencyField(query.value(QStringLiteral("Person_Recommended_Weight")));
    WeightError = whole("Person_Weight_Error");
    ProteinMin = whole("Person_Protein_Min");
    ProteinMax = whole("Person_Protein_Max");
    FatMin = whole("Person_Fat_Min");
    FatMax = whole("Person_Fat_Max");
    CarbMin = whole("Person_Carb_Min");
    CarbMax = whole("Person_Carb_Max");
    EnergyTarget = whole("Person_Energy_Target");
    // The columns are numbered from 1, the array from 0.
    for (int i = 0; i < 5; ++i) {
        Recommendation[i] = query.value(QStringLiteral("Person_Recommendation_%1").arg(i + 1)).toString();
    }
    // A missing or unreadable date becomes an invalid QDate, which SavePerson stores as null.
    BirthDate = QDate::fromString(query.value(QStringLiteral("Person_Birth_Date")).toString(), Qt::ISODate);
    // Only the number of the EU labelling norms selects them; anything else, null included, falls
    // back to Dri.
    Norms = whole("Person_Norms") == int(TNormSet::EuLabelling) ? TNormSet::EuLabelling : TNormSet::Dri;
    // The person counts as loaded only if the targets of their own could be read as well.
    return ReadOwnTargets(data, seq, &Own, nullptr);
}

void TDietician::CalculateForAge(const QDate& today) {
    // The age by the birth date replaces the stored one; a negative result means it gives none,
    // and the stored age stays.
    if (const int age = AgeOn(BirthDate, today); age >= 0) {
        Age = age;
    }
    // The order matters: Calculate sets the adults' targets, and those for the young then replace
    // energy and grams where they apply. The other way round, the adults' figures could overwrite
    // them.
    Calculate();
    if (const int energy = YoungEnergyKcal(Gender, Age, Height, Weight, Activity); energy > 0) {
        const TDailyTargets ranges = YoungRanges(Age, energy);
        EnergyTarget = energy;
        for (int i = 0; i < TargetCount; ++i) {
            // Listed in the index order of SetTarget; a different order would put grams into the
            // wrong target.
            const int grams[TargetCount] = {ranges.ProteinMin, ranges.ProteinMax, ranges.FatMin,
                                            ranges.FatMax,     ranges.CarbMin,    ranges.CarbMax};
            SetTarget(i, grams[i]);
        }
    }
}

TTargetProfile TDietician::Profile(const QDate& date) const {
    // The age is worked out for the date asked about and the person is not changed, so profiles
    // for several dates can be taken from one object.
    const int age = AgeOn(BirthDate, date);
    return {Gender,
            age >= 0 ? age : Age,
            Height,
            Weight,
            Activity,
            Norms,
            {ProteinMin, ProteinMax, FatMin, FatMax, CarbMin, CarbMax, EnergyTarget},
            Own};
}

void TDietician::Calculate() {
    // Energy comes first, because the balanced variant below derives its ranges from it. If none
    // can be computed, the previous target stays.
    if (const int energy = DailyEnergyKcal(Gender, Age, Height, Weight, Activity, Work); energy > 0) {
        EnergyTarget = energy;
    }
    // The calculation starts at age 16 and 141 cm and needs body, gender and variant. Otherwise it
    // leaves the recommended weight, the BMI and the gram targets as they were, so stored values
    // survive. The height limit also keeps the recommended weight above zero for the divisions
    // that follow.
    if (Age <= 15 || Height <= 140 || Weight <= 0 || Body == 0 || Gender == 0 || Optimal == 0) {
        return;
    }
    // At 180 cm the start is 80 kg. Body 1 makes it 88 and body 3 makes it 72, while another body
    // leaves 80. Gender 1 then takes 92 percent, so 88 becomes 80.96.
    Currency rw = Currency::FromWhole(Height - 100);
    if (Body == 1) {
        rw = rw * Fixed(11000);
    } else if (Body == 3) {
        rw = rw * Fixed(9000);
    }
    if (Gender == 1) {
        rw = rw * Fixed(9200);
    }
    RecommendedWeight = rw;
    // The balanced variant takes its grams from the energy target, the others from grams per
    // kilogram of the recommended weight.
    if (Optimal == BalancedDietVariant) {
        const TDailyTargets ranges = BalancedRanges(EnergyTarget);
        ProteinMin = ranges.ProteinMin;
        ProteinMax = ranges.ProteinMax;
        FatMin = ranges.FatMin;
        FatMax = ranges.FatMax;
        CarbMin = ranges.CarbMin;
        CarbMax = ranges.CarbMax;
    } else {
        const TFactors factors = FactorsOf(Optimal, Weight, rw);
        ProteinMin = Grams(factors.ProteinMin, rw);
        ProteinMax = Grams(factors.ProteinMax, rw);
        FatMin = Grams(factors.FatMin, rw);
        FatMax = Grams(factors.FatMax, rw);
        CarbMin = Grams(factors.CarbMin, rw);
        CarbMax = Grams(factors.CarbMax, rw);
    }
    // Height is in centimetres, hence the factor 10000: 81 kg at 180 cm give 810000 / 32400 = 25.
    // The wide integer type leaves room for the scaled product before the division.
    BMI = Currency::FromRaw(RoundDivide(static_cast<TInt128>(Weight) * 10000 * Currency::Scale,
                                        static_cast<qint64>(Height) * Height));
    // Positive above the recommended weight: 90 kg against 72 kg give 18.
    WeightError = static_cast<int>((Currency::FromWhole(Weight) - rw).RoundToWhole());
}

// The index must be from 0 to TargetCount - 1. Even ones are minimums, and the odd one after each
// is its maximum.
int TDietician::Target(int index) const {
    const int targets[TargetCount] = {ProteinMin, ProteinMax, FatMin, FatMax, CarbMin, CarbMax};
    return targets[index];
}

// The order must stay the same as in Target, or values would be read from one field and written to
// another.
void TDietician::SetTarget(int index, int grams) {
    int* targets[TargetCount] = {&ProteinMin, &ProteinMax, &FatMin, &FatMax, &CarbMin, &CarbMax};
    *targets[index] = grams;
}

int TDietician::TargetOfFactor(long double gramsPerKilogram) const {
    // A product far beyond what a target column holds stays beyond it, to be refused on saving.
    constexpr int Beyond = std::numeric_limits<qint16>::max() + 1;
    // A rough floating-point product is looked at first, so that a huge factor never reaches the
    // conversion to fixed point or to int.
    const long double rough = gramsPerKilogram * RecommendedWeight.Value();
    // Written as a negated comparison so that a NaN, for which every comparison is false, also
    // ends up beyond the limit.
    if (!(std::fabs(rough) < Beyond)) {
        return rough < 0 ? -Beyond : Beyond;
    }
    return Grams(Currency::FromValue(gramsPerKilogram), RecommendedWeight);
}

TDietician::TTargetFigures TDietician::TargetFigures(int index) const {
    const long double recommended = RecommendedWeight.Value();
    // The reverse of TargetOfFactor: 144 g at 72 kg are 2 g per kilogram. Without a recommended
    // weight the factor is 0 instead of a division by zero.
    return {recommended > 0 ? Target(index) / recommended : 0, Target(index)};
}

bool TDietician::CheckValues(TPersonField* field, QString* error) const {
    // Notes where the refused value is and returns false, so that each check can leave with one
    // statement. The field may be null when the caller does not need it.
    const auto refuse = [field](TPersonField at) {
        if (field != nullptr) {
            *field = at;
        }
        return false;
    };
    const struct {
        TPersonField Field;
        int Value;
        int Max;
        int Text;
    } measurements[] = {{TPersonField::Age, Age, MaxAge, 304},
                        {TPersonField::Height, Height, MaxHeight, 305},
                        {TPersonField::Weight, Weight, MaxBodyWeight, 306}};
    // Zero passes here. Checking stops at the first value out of range, so the message and the
    // field belong together.
    for (const auto& measurement : measurements) {
        if (!CheckRange(measurement.Value, 0, measurement.Max, FieldName(measurement.Text), error)) {
            return refuse(measurement.Field);
        }
    }
    // Without a recommended weight the stored targets stand; they only have to fit their columns.
    const int highest = RecommendedWeight > Currency()
                            ? Grams(Currency::FromWhole(MaxGramsPerKilogram), RecommendedWeight)
                            : std::numeric_limits<qint16>::max();
    for (int i = 0; i < TargetCount; ++i) {
        // Depends on the six target fields standing in TPersonField one after another, in the
        // order Target uses.
        const auto at = static_cast<TPersonField>(static_cast<int>(TPersonField::ProteinMin) + i);
        // Each pair of targets shares a name: indexes 0 and 1 use text 17, 2 and 3 use 18, 4 and 5
        // use 19.
        const QString nutrient = LanguageText(17 + i / 2);
        if (Target(i) < 0 || Target(i) > highest) {
            // Told as the factor the user types.
            Fail(error,
                 LanguageText(422).arg(nutrient + QStringLiteral(" (") + FieldName(415) + QLatin1Char(')'),
                                       QStringLiteral("0"), QString::number(MaxGramsPerKilogram)));
            return refuse(at);
        }
        // The pair is compared at its maximum, when both values have passed their own limits. The
        // minimum is the field reported. Equal values are allowed.
        if (i % 2 == 1 && Target(i - 1) > Target(i)) {
            Fail(error, LanguageText(421).arg(nutrient));
            return refuse(static_cast<TPersonField>(static_cast<int>(at) - 1));
        }
    }
    // Sets the field to None and returns true, since refuse itself returns false.
    return !refuse(TPersonField::None);
}

// Holds the values that tblPerson and the report store alike. The recommended weight and the BMI
// are left to the callers, because the report rounds them.
QVariantMap TDietician::CommonValues() const {
    return {
        {QStringLiteral(":age"), Age},
        {QStringLiteral(":height"), Height},
        {QStringLiteral(":weight"), Weight},
        {QStringLiteral(":gender"), Gender},
        {QStringLiteral(":optimal"), Optimal},
        {QStringLiteral(":dieting"), Dieting},
        {QStringLiteral(":body"), Body},
        {QStringLiteral(":activity"), Activity},
        {QStringLiteral(":work"), Work},
        {QStringLiteral(":proteinMin"), ProteinMin},
        {QStringLiteral(":proteinMax"), ProteinMax},
        {QStringLiteral(":fatMin"), FatMin},
        {QStringLiteral(":fatMax"), FatMax},
        {QStringLiteral(":carbMin"), CarbMin},
        {QStringLiteral(":carbMax"), CarbMax},
        {QStringLiteral(":weightError"), WeightError},
        {QStringLiteral(":energy"), EnergyTarget},
    };
}

bool TDietician::SavePerson(TfrmData& data, QString* error, TRowSnapshot* opened) {
    if (!data.IsConnected()) {
        return Fail(error, QStringLiteral("No data file is open."));
    }
    QVariantMap values = CommonValues();
    values.insert(QStringLiteral(":name"), Name);
    values.insert(QStringLiteral(":recommended"), RecommendedWeight.ToDouble());
    values.insert(QStringLiteral(":bmi"), BMI.ToDouble());
    values.insert(QStringLiteral(":norms"), int(Norms));
    // A typed null is stored when there is no birth date, not an empty text.
    values.insert(QStringLiteral(":birth"), BirthDate.isValid() ? QVariant(BirthDate.toString(Qt::ISODate))
                                                                : QVariant(QMetaType(QMetaType::QString)));
    const QString columns = QStringLiteral(
        "Person_Name = :name, Person_Age = :age, Person_Height = :height, Person_Weight = :weight, "
        "Person_Gender = :gender, Person_Optimal = :optimal, Person_Dieting = :dieting, Person_Body = :body, "
        "Person_Activity = :activity, Person_Work = :work, Person_Protein_Min = :proteinMin, "
        "Person_Protein_Max = :proteinMax, Person_Fat_Min = :fatMin, Person_Fat_Max = :fatMax, "
        "Person_Carb_Min = :carbMin, Person_Carb_Max = :carbMax, Person_Weight_Error = :weightError, "
        "Person_Recommended_Weight = :recommended, Person_BMI = :bmi, Person_Energy_Target = :energy, "
        "Person_Norms = :norms, Person_Birth_Date = :birth");
    TTransaction transaction(data);
    // The new key stays in a local variable until the commit, so that after a failure the object
    // still counts as unsaved and a second try inserts again.
    int seq = Seq;
    // A person already stored is compared with what was read on opening before anything is
    // written, so that changes made elsewhere in the meantime are not overwritten. Without a
    // snapshot the comparison is skipped.
    if (seq != 0 && opened != nullptr && !opened->StillAsRead(error)) {
        return false;
    }
    if (seq == 0) {
        TRunResult inserted;
        // A new person starts as a row of defaults that the UPDATE below fills, so the list of
        // columns exists only once.
        if (!data.RunSQL(QStringLiteral("INSERT INTO tblPerson DEFAULT VALUES"), {}, &inserted)) {
            return Fail(error, QStringLiteral("The person could not be saved: %1").arg(inserted.Error));
        }
        seq = static_cast<int>(inserted.LastInsertId);
    }
    values.insert(QStringLiteral(":seq"), seq);
    TRunResult result;
    data.RunSQL(QStringLiteral("UPDATE tblPerson SET %1 WHERE Seq = :seq").arg(columns), values, &result);
    if (!result.Error.isEmpty()) {
        return Fail(error, QStringLiteral("The person could not be saved: %1").arg(result.Error));
    }
    // The statement succeeded but matched no row: the person was deleted after being opened.
    if (result.RowsAffected != 1) {
        return Fail(error, QStringLiteral("The person no longer exists in the data file."));
    }
    // Their own targets are written under the same key before the commit, so that both are stored
    // together.
    if (!WriteOwnTargets(data, seq, Own, error)) {
        return false;
    }
    if (!transaction.Commit()) {
        return Fail(error, QStringLiteral("The person could not be saved."));
    }
    // Told only after the commit, because lists that follow read the data file at once and should
    // find the stored person there.
    data.Changes().NotePersons();
    Seq = seq;
    Global().LastSavedSeq = Seq;
    return true;
}

// Stores the person's present figures for the report, including changes not saved yet, since the
// values come from the fields and not from tblPerson.
bool TDietician::PrepareReport(TfrmData& data) {
    QVariantMap values = CommonValues();
    values.insert(QStringLiteral(":seq"), Seq);
    // The report keeps one decimal of the recommended weight and two of the BMI. A child or teenager whom
    // the adults' calculation gave no recommended weight is printed without one.
    if (IsYoungPerson(Gender, Age, Height, Weight) && RecommendedWeight.IsZero()) {
        // Nulls of the type double leave these figures out of the report, where a 0 would be
        // printed as a value.
        const QVariant none(QMetaType::fromType<double>());
        values.insert(QStringLiteral(":recommended"), none);
        values.insert(QStringLiteral(":bmi"), none);
        values.insert(QStringLiteral(":weightError"), none);
    } else {
        values.insert(QStringLiteral(":recommended"),
                      static_cast<double>(RoundToDecimals(RecommendedWeight.Value(), 1)));
        values.insert(QStringLiteral(":bmi"), static_cast<double>(RoundToDecimals(BMI.Value(), 2)));
    }
    for (int i = 0; i < 5; ++i) {
        values.insert(QStringLiteral(":r%1").arg(i + 1), Recommendation[i]);
    }
    TTransaction transaction(data);
    // The chain stops at the first failure, and the commit follows only when all three steps
    // worked. The old rows are deleted first, so the report does not mix two persons.
    const bool ok =
        data.RunSQL(QStringLiteral("DELETE FROM tblDieticianReport")) && PrepareReportTargets(data) &&
        data.RunSQL(
            QStringLiteral(
                "INSERT INTO tblDieticianReport (Seq, DieticianReport_Age, DieticianReport_Height, "
                "DieticianReport_Weight, DieticianReport_Gender, DieticianReport_Optimal, "
                "DieticianReport_Activity, "
                "DieticianReport_Work, DieticianReport_Body, DieticianReport_Dieting, "
                "DieticianReport_Recommended_Weight, DieticianReport_BMI, DieticianReport_Protein_Min, "
                "DieticianReport_Protein_Max, DieticianReport_Fat_Min, DieticianReport_Fat_Max, "
                "DieticianReport_Carb_Min, DieticianReport_Carb_Max, DieticianReport_Weight_Error, "
                "DieticianReport_Recommendation_1, DieticianReport_Recommendation_2, "
                "DieticianReport_Recommendation_3, DieticianReport_Recommendation_4, "
                "DieticianReport_Recommendation_5, DieticianReport_Energy_Target) VALUES (:seq, :age, "
                ":height, :weight, :gender, :optimal, "
                ":activity, :work, :body, :dieting, :recommended, :bmi, :proteinMin, :proteinMax, :fatMin, "
                ":fatMax, :carbMin, :carbMax, :weightError, :r1, :r2, :r3, :r4, :r5, :energy)"),
            values);
    return ok && transaction.Commit();
}

// Runs inside the transaction PrepareReport has started and does not commit on its own.
bool TDietician::PrepareReportTargets(TfrmData& data) const {
    if (!data.RunSQL(QStringLiteral("DELETE FROM tblDieticianReportTarget"))) {
        return false;
    }
    // Uses the age the person has today, which may differ from the stored one when there is a
    // birth date.
    const QList<TTargetText> texts = TargetTexts(TargetsOf(Profile(Today())));
    // The order is stored from 1 up, so that the report can list the targets as TargetTexts gave
    // them.
    for (int i = 0; i < texts.size(); ++i) {
        if (!data.RunSQL(QStringLiteral("INSERT INTO tblDieticianReportTarget (DieticianTarget_Order, "
                                        "DieticianTarget_Nutrient, DieticianTarget_Kind, "
                                        "DieticianTarget_Amount, DieticianTarget_Source) "
                                        "VALUES (:order, :nutrient, :kind, :amount, :source)"),
                         {{QStringLiteral(":order"), i + 1},
                          {QStringLiteral(":nutrient"), texts.at(i).Nutrient},
                          // A kind is short: kept on one line.
                          {QStringLiteral(":kind"),
                           QString(texts.at(i).Kind).replace(QLatin1Char(' '), QChar(0x00A0))},
                          {QStringLiteral(":amount"), texts.at(i).Amount},
                          {QStringLiteral(":source"), texts.at(i).Table}})) {
            return false;
        }
    }
    return true;
}

// Takes the person's row as it is stored now, which is the kind of snapshot SavePerson compares
// with before overwriting.
TRowSnapshot PersonRows(TfrmData& data, int seq) {
    return TRowSnapshot::OfRow(data, QStringLiteral("tblPerson"), seq);
}
