/*
 * Builds the list of daily targets and ceilings for a person and keeps the person's own ones in
 * the data file. ReadPersonTargets reads a profile for a date with ReadTargetProfile and passes it
 * to TargetsOf, which needs no database. There the list grows in layers: energy and main
 * nutrients, the chosen reference set, WHO limits where no ceiling stands yet, and last the
 * person's own targets, which replace what they match. Later layers look at what earlier ones
 * added, so their order decides the result.
 */
#include "PersonTargets.h"

#include "ChildEnergy.h"
#include "NormNutrients.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "data/dmData.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// Energy taken as an adult's by the WHO's scaling of the salt limit for children.
constexpr double AdultReferenceKcal = 2000;

QString MacronutrientReport() {
    return QStringLiteral("US Institute of Medicine, Dietary Reference Intakes for Energy, Carbohydrate, "
                          "Fiber, Fat, Fatty Acids, Cholesterol, Protein, and Amino Acids (2002/2005)");
}

// A kind other than EER and AMDR is taken as worked out by the program itself.
QString MainTable(const QString& kind) {
    if (kind == QLatin1String("EER")) {
        return QStringLiteral("chapter 5, estimated energy requirement equations");
    }
    if (kind == QLatin1String("AMDR")) {
        return QStringLiteral("acceptable macronutrient distribution ranges");
    }
    return Caption("The diet calculation of this program", "Obliczenie diety w tym programie");
}

// CALC names no publication, because those figures come from the program and not from the report.
QString MainSource(const QString& kind) {
    return kind == QLatin1String("CALC") ? MainTable(kind)
                                         : MacronutrientReport() + QStringLiteral(": ") + MainTable(kind);
}

// The other kinds a table may hold, RDA, AI and RI, are amounts to reach.
bool IsCeiling(const QString& kind) {
    return kind == QLatin1String("UL") || kind == QLatin1String("CDRR") || kind == QLatin1String("RIMAX") ||
           kind == QLatin1String("LIMIT");
}

// The kind records where the figures come from: EER and AMDR for a young person, CALC for the
// stored diet calculation. An energy of 0 adds no energy target, and without a maximum above 0 for
// protein, fat or carbohydrate no ranges are added at all.
void AddMain(const TTargetProfile& profile, QList<TNutrientTarget>* targets) {
    const bool young = IsYoungPerson(profile.Sex, profile.Age, profile.Height, profile.Weight);
    const TDailyTargets main = MainTargetsOf(profile);
    if (main.EnergyKcal > 0) {
        const QString kind = young ? QStringLiteral("EER") : QStringLiteral("CALC");
        targets->append({EnergyCode, double(main.EnergyKcal), QStringLiteral("kcal"), TTargetBound::Target,
                         kind, MainSource(kind), MainTable(kind)});
    }
    if (main.ProteinMax <= 0 && main.FatMax <= 0 && main.CarbMax <= 0) {
        return;
    }
    const QString kind = young ? QStringLiteral("AMDR") : QStringLiteral("CALC");
    const struct {
        const QString& Code;
        int Min, Max;
    } ranges[] = {{ProteinCode, main.ProteinMin, main.ProteinMax},
                  {FatCode, main.FatMin, main.FatMax},
                  {CarbCode, main.CarbMin, main.CarbMax}};
    // A range becomes two entries under one code: 60 to 90 g of protein gives a target of 60 and a
    // ceiling of 90.
    for (const auto& range : ranges) {
        targets->append({range.Code, double(range.Min), QStringLiteral("g"), TTargetBound::Target, kind,
                         MainSource(kind), MainTable(kind)});
        targets->append({range.Code, double(range.Max), QStringLiteral("g"), TTargetBound::Ceiling, kind,
                         MainSource(kind), MainTable(kind)});
    }
}

// A row's amount for a person of that energy: as written, or the share of the energy it names.
TNutrientTarget FromRow(const TNormTable& table, const TNormRow& row, int energyKcal) {
    TNutrientTarget target{row.Code,
                           row.Amount,
                           row.Unit,
                           IsCeiling(row.Kind) ? TTargetBound::Ceiling : TTargetBound::Target,
                           row.Kind,
                           table.Citation(row),
                           table.Tables.value(row.Table)};
    // Turns a share of the energy into grams, at 9 kcal per gram for codes that begin with "FA",
    // which covers FAT itself, and 4 for the others. At 2000 kcal, 10 %kcal is 200 kcal: 22.2 g of
    // a fat or 50 g of anything else.
    if (row.Unit == QLatin1String("%kcal")) {
        const bool fat = row.Code.startsWith(QLatin1String("FA"));
        target.Amount = double(RoundToDecimals(row.Amount * energyKcal / 100.0L / (fat ? 9 : 4), 1));
        target.Unit = QStringLiteral("g");
    } else if (row.Unit == QLatin1String("mg/2000kcal")) {
        // Scales the limit in proportion to the energy and rounds it to whole milligrams: 2000 mg
        // per 2000 kcal becomes 1500 mg for a person of 1500 kcal.
        target.Amount = double(RoundHalfEven(row.Amount * energyKcal / AdultReferenceKcal));
        target.Unit = QStringLiteral("mg");
    }
    return target;
}

// Covers both %kcal and mg/2000kcal, the units that FromRow converts and that mean nothing without
// a known energy.
bool FollowsEnergy(const TNormRow& row) {
    return row.Unit.contains(QLatin1String("kcal"));
}

bool HasRowFor(const TNormTable& table, int sex, int age) {
    return std::any_of(table.Rows.cbegin(), table.Rows.cend(),
                       [sex, age](const TNormRow& row) { return TNormTable::Applies(row, sex, age); });
}

bool Has(const QList<TNutrientTarget>& targets, const QString& code, TTargetBound bound) {
    return std::any_of(targets.cbegin(), targets.cend(), [&](const TNutrientTarget& target) {
        return target.Code == code && target.Bound == bound;
    });
}

// The person's own energy target goes before the calculated one, so that limits given as a share
// of the energy follow the prescription. An own ceiling on energy is not used for this.
int EnergyOf(const TTargetProfile& profile) {
    for (const TOwnTarget& own : profile.Own) {
        if (own.Code == EnergyCode && own.Bound == TTargetBound::Target) {
            return static_cast<int>(RoundHalfEven(own.Amount));
        }
    }
    return MainTargetsOf(profile).EnergyKcal;
}

// Own targets are stored without a unit, so it is borrowed from an entry of the same code already
// in the list.
QString UnitOf(const QString& code, const QList<TNutrientTarget>& targets) {
    for (const TNutrientTarget& target : targets) {
        if (target.Code == code) {
            return target.Unit;
        }
    }
    return code == EnergyCode ? QStringLiteral("kcal") : QStringLiteral("g");
}

void ApplyOwn(const QList<TOwnTarget>& own, QList<TNutrientTarget>* targets) {
    for (const TOwnTarget& mine : own) {
        const QString own =
            Caption("Own target (a dietician's prescription)", "Własny cel (zalecenie dietetyka)");
        TNutrientTarget target{
            mine.Code, mine.Amount, UnitOf(mine.Code, *targets), mine.Bound, QStringLiteral("OWN"), own, own};
        // Code and bound must both match. An own calcium target thus takes the place of the
        // recommended amount, while the upper limit for calcium from the tables stays.
        const auto same = std::find_if(targets->begin(), targets->end(), [&](const TNutrientTarget& t) {
            return t.Code == mine.Code && t.Bound == mine.Bound;
        });
        if (same != targets->end()) {
            *same = target;
        } else {
            targets->append(target);
        }
    }
}

// Sorts by the place in the advice's list and then by bound, so the entries of a listed nutrient
// stand together. Codes not in that list get the place after its last one instead of the -1 of
// indexOf, which would put them first.
void SortByNutrient(QList<TNutrientTarget>* targets) {
    const QStringList& order = TargetNutrientCodes();
    const auto position = [&order](const TNutrientTarget& target) {
        const qsizetype at = order.indexOf(target.Code);
        return std::make_pair(at < 0 ? order.size() : at, static_cast<int>(target.Bound));
    };
    std::stable_sort(
        targets->begin(), targets->end(),
        [&](const TNutrientTarget& a, const TNutrientTarget& b) { return position(a) < position(b); });
}

} // namespace

// YoungEnergyKcal decides: a result above 0 gives ranges built from that energy and the age, and
// otherwise the targets stored with the person are used unchanged.
TDailyTargets MainTargetsOf(const TTargetProfile& profile) {
    const int young =
        YoungEnergyKcal(profile.Sex, profile.Age, profile.Height, profile.Weight, profile.Activity);
    return young > 0 ? YoungRanges(profile.Age, young) : profile.Stored;
}

QList<TNutrientTarget> TargetsOf(const TTargetProfile& profile) {
    QList<TNutrientTarget> targets;
    AddMain(profile, &targets);
    // Fixed before any table row is converted, since the rows that follow the energy are worked
    // out from it.
    const int energy = EnergyOf(profile);
    const TNormTable& chosen = profile.Norms == TNormSet::EuLabelling ? EuLabellingTable() : DriTable();
    // A set without a single row for this sex and age would leave the person without reference
    // values, so the DRI table steps in as a whole. The two sets are never mixed.
    const TNormTable& set = HasRowFor(chosen, profile.Sex, profile.Age) ? chosen : DriTable();
    for (const TNormRow& row : set.Rows) {
        // With an energy of 0 the rows that follow it are skipped; converted, they would become
        // limits of 0.
        if (TNormTable::Applies(row, profile.Sex, profile.Age) && (energy > 0 || !FollowsEnergy(row))) {
            targets.append(FromRow(set, row, energy));
        }
    }
    const TNormTable& who = WhoLimitsTable();
    for (const TNormRow& row : who.Rows) {
        // A ceiling from the layers above keeps its place, whether it is stricter or not. The
        // check also sees WHO rows added in this loop, so for one code the first fitting row
        // counts.
        if (TNormTable::Applies(row, profile.Sex, profile.Age) && (energy > 0 || !FollowsEnergy(row)) &&
            !Has(targets, row.Code, TTargetBound::Ceiling)) {
            targets.append(FromRow(who, row, energy));
        }
    }
    // Own targets come last so that they replace what the tables gave, WHO ceilings included, and
    // can take over the units found there. Sorting has to follow, because new entries are appended
    // at the end.
    ApplyOwn(profile.Own, &targets);
    SortByNutrient(&targets);
    return targets;
}

// Gives completed years, or -1 when a date is invalid or lies before the birth, which
// ReadTargetProfile takes as the sign to use the stored age.
int AgeOn(const QDate& birth, const QDate& date) {
    if (!birth.isValid() || !date.isValid() || date < birth) {
        return -1;
    }
    int years = date.year() - birth.year();
    // The birthday of this year; 29 February falls on 1 March in other years.
    QDate birthday(date.year(), birth.month(), birth.day());
    if (!birthday.isValid()) {
        birthday = QDate(date.year(), 3, 1);
    }
    // Before this year's birthday the difference of the years is one too high: for a child born in
    // June, a day in May 14 calendar years later gives 14 - 1 = 13.
    if (date < birthday) {
        --years;
    }
    return years;
}

// Like the other choices of a set here, treats whatever is not EuLabelling as DRI.
QString NormSetName(TNormSet set) {
    return set == TNormSet::EuLabelling
               ? Caption("EU label reference intakes (adults)", "Referencyjne wartości spożycia UE (dorośli)")
               : Caption("US Dietary Reference Intakes (DRI)", "Normy amerykańskie (DRI)");
}

bool ReadTargetProfile(TfrmData& data, int personSeq, const QDate& date, TTargetProfile* profile,
                       QString* error) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT Person_Gender, Person_Age, Person_Height, Person_Weight, "
                           "Person_Activity, Person_Norms, Person_Birth_Date, Person_Protein_Min, "
                           "Person_Protein_Max, Person_Fat_Min, Person_Fat_Max, Person_Carb_Min, "
                           "Person_Carb_Max, Person_Energy_Target FROM tblPerson WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), personSeq}})) {
        return Fail(error, Caption("The person could not be read: %1", "Nie można odczytać osoby: %1")
                               .arg(data.LastError()));
    }
    // The query itself succeeded, so a missing row means the person was deleted and gets a message
    // of its own.
    if (!query.next()) {
        return Fail(error, Caption("The person no longer exists in the data file.",
                                   "Tej osoby nie ma już w pliku danych."));
    }
    // Rounds a column to a whole number; an empty one gives 0, which the code above takes as
    // unknown for the energy.
    const auto whole = [&query](int column) {
        return static_cast<int>(RoundHalfEven(query.value(column).toDouble()));
    };
    *profile = {};
    profile->Sex = whole(0);
    // An age from the birth date is right for the day asked about, also in the past or future. The
    // stored age serves only when no such age can be worked out.
    const int ageThen = AgeOn(QDate::fromString(query.value(6).toString(), Qt::ISODate), date);
    profile->Age = ageThen >= 0 ? ageThen : whole(1);
    profile->Height = whole(2);
    profile->Weight = whole(3);
    profile->Activity = whole(4);
    // A value that is not the number of the EU set, an empty one included, means DRI.
    profile->Norms = whole(5) == int(TNormSet::EuLabelling) ? TNormSet::EuLabelling : TNormSet::Dri;
    // Filled by position: columns 7 to 13 must keep the order of the SELECT, the three ranges from
    // minimum to maximum and then the energy, and that order must match the fields of
    // TDailyTargets.
    profile->Stored = {whole(7), whole(8), whole(9), whole(10), whole(11), whole(12), whole(13)};
    return ReadOwnTargets(data, personSeq, &profile->Own, error);
}

// The caller's list is only replaced when the whole profile could be read.
bool ReadPersonTargets(TfrmData& data, int personSeq, const QDate& date, QList<TNutrientTarget>* targets,
                       QString* error) {
    TTargetProfile profile;
    if (!ReadTargetProfile(data, personSeq, date, &profile, error)) {
        return false;
    }
    *targets = TargetsOf(profile);
    return true;
}

// The list is emptied first, so it holds nothing from before when the query fails. Ordering by Seq
// keeps the order of writing, on which EnergyOf depends when it takes the first energy target.
bool ReadOwnTargets(TfrmData& data, int personSeq, QList<TOwnTarget>* own, QString* error) {
    own->clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT PersonTarget_Code, PersonTarget_Bound, PersonTarget_Amount "
                                       "FROM tblPersonTarget WHERE Person_Seq = :seq ORDER BY Seq"),
                        {{QStringLiteral(":seq"), personSeq}})) {
        return Fail(error, Caption("The person's own targets could not be read: %1",
                                   "Nie można odczytać własnych celów osoby: %1")
                               .arg(data.LastError()));
    }
    while (query.next()) {
        // A bound other than the ceiling's number is read as a target.
        own->append({query.value(0).toString(),
                     query.value(1).toInt() == int(TTargetBound::Ceiling) ? TTargetBound::Ceiling
                                                                          : TTargetBound::Target,
                     query.value(2).toDouble()});
    }
    return true;
}

// Replaces the whole stored list: the old rows are deleted and the given ones inserted in their
// order, which ReadOwnTargets gives back. An empty list therefore removes all own targets of the
// person.
bool WriteOwnTargets(TfrmData& data, int personSeq, const QList<TOwnTarget>& own, QString* error) {
    const QVariantMap seq = {{QStringLiteral(":seq"), personSeq}};
    bool written = data.RunSQL(QStringLiteral("DELETE FROM tblPersonTarget WHERE Person_Seq = :seq"), seq);
    for (const TOwnTarget& target : own) {
        // Stops at the first statement that fails, so that the error reported below is the one
        // that statement left.
        if (!written) {
            break;
        }
        written = data.RunSQL(QStringLiteral("INSERT INTO tblPersonTarget (Person_Seq, PersonTarget_Code, "
                                             "PersonTarget_Bound, PersonTarget_Amount) "
                                             "VALUES (:seq, :code, :bound, :amount)"),
                              {{QStringLiteral(":seq"), personSeq},
                               {QStringLiteral(":code"), target.Code},
                               {QStringLiteral(":bound"), int(target.Bound)},
                               {QStringLiteral(":amount"), target.Amount}});
    }
    return written || Fail(error, Caption("The person's own targets could not be saved: %1",
                                          "Nie można zapisać własnych celów osoby: %1")
                                      .arg(data.LastError()));
}
