#pragma once

#include "NormTables.h"
#include "TargetCheck.h"

#include <QDate>
#include <QList>
#include <QString>

class TfrmData;

// What an amount of a nutrient is to a person: an intake to reach (RDA, AI, a reference intake, the lower
// end of a range) or a ceiling not to go beyond (UL, a limit, the upper end of a range).
enum class TTargetBound { Target = 1, Ceiling = 2 };

// One target of a person.
struct TNutrientTarget {
    QString Code; // INFOODS tag (NormNutrients.h)
    double Amount = 0;
    QString Unit; // kcal, g, mg or µg
    TTargetBound Bound = TTargetBound::Target;
    QString Kind;   // RDA, AI, UL, CDRR, RI, RIMAX, LIMIT; EER, AMDR, CALC (the diet calculation); OWN
    QString Source; // where the amount comes from, in words: the publication and its table
    QString Table;  // the table alone (or the equation), for a list that names the publications apart

    bool operator==(const TNutrientTarget&) const = default;
};

// A target that a dietician set for the person, replacing the computed one of its nutrient and bound.
struct TOwnTarget {
    QString Code;
    TTargetBound Bound = TTargetBound::Target;
    double Amount = 0;

    bool operator==(const TOwnTarget&) const = default;
};

// What the targets of a person follow from.
struct TTargetProfile {
    int Sex = 0; // 1 a woman, 2 a man
    int Age = 0; // whole years
    int Height = 0;
    int Weight = 0;
    int Activity = 0;
    TNormSet Norms = TNormSet::Dri;
    // The stored results of the diet calculation (used when the person is no child or teenager).
    TDailyTargets Stored;
    QList<TOwnTarget> Own;
};

// The energy and main nutrients of a profile: the EER and the AMDR ranges for a child or a teenager, else
// the stored results of the diet calculation.
TDailyTargets MainTargetsOf(const TTargetProfile& profile);

// Every target of a profile, in the order of TargetNutrientCodes, for each nutrient the target before the
// ceiling: energy and the main nutrients; the chosen set's values for the person's sex and age (the DRI's
// where the set has none for that age); the WHO limits where the set gives no ceiling; then the person's
// own targets in place of the computed ones.
QList<TNutrientTarget> TargetsOf(const TTargetProfile& profile);

// Whole years of a person born on `birth` on the day `date` (a birthday on 29 February counts on 1 March
// in other years); -1 for a date before the birth or an invalid birth date.
int AgeOn(const QDate& birth, const QDate& date);

// The name of a set of norms, for the person editor's box and the printed advice.
QString NormSetName(TNormSet set);

// The targets of a stored person on a day: the age on that day from the birth date when one is stored,
// else the stored age. False with the reason when the person cannot be read.
[[nodiscard]] bool ReadPersonTargets(TfrmData& data, int personSeq, const QDate& date,
                                     QList<TNutrientTarget>* targets, QString* error);
// The profile of a stored person on a day (as above).
[[nodiscard]] bool ReadTargetProfile(TfrmData& data, int personSeq, const QDate& date,
                                     TTargetProfile* profile, QString* error);

// The own targets of a stored person, and replacing them (within the caller's transaction).
[[nodiscard]] bool ReadOwnTargets(TfrmData& data, int personSeq, QList<TOwnTarget>* own, QString* error);
[[nodiscard]] bool WriteOwnTargets(TfrmData& data, int personSeq, const QList<TOwnTarget>& own,
                                   QString* error);
