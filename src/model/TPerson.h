#pragma once

#include "FillTargets.h"
#include "PersonTargets.h"
#include "TRowSnapshot.h"
#include "base/Currency.h"

#include <QDate>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QStandardItemModel;
class TfrmData;

// A person as the lists of the main window show it.
class TPerson {
public:
    int Seq = 0;
    QString Person_Name;
    int Person_People = 0; // 1 when the person is included in the shopping list

    void Assign(const TPerson& other) { *this = other; }
};

// The persons of the open file, in the order of their names. Once it follows a notifier, it loads itself
// again whenever the persons change, before any window that listens to the same notifier shows them.
class TPersonList {
public:
    TPersonList() = default;
    ~TPersonList();
    TPersonList(const TPersonList&) = delete;
    TPersonList& operator=(const TPersonList&) = delete;

    // Loads itself again from `data` whenever its notifier tells that the persons changed.
    void Follow(TfrmData& data);
    bool LoadFromDatabase(TfrmData& data);
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    const TPerson& At(int index) const { return m_items.at(index); }

    // Puts the names into the box and selects the entry that was selected before. When it is gone and the
    // list is not empty, selects the first entry and returns true: the window then acts as if the user had
    // chosen that person.
    bool FillComboBox(TComboBoxTarget& box) const;
    // One row per person: the name, and the shopping flag as a box, crossed when the person is included.
    // Every cell carries the person's Seq in PersonSeqRole and the flag in PersonIncludedRole.
    void FillGrid(QStandardItemModel& grid) const;

private:
    QList<TPerson> m_items;
    QMetaObject::Connection m_following;
};

// The roles in which the rows of the person grid carry their person.
constexpr int PersonSeqRole = Qt::UserRole;
constexpr int PersonIncludedRole = Qt::UserRole + 1; // Person_People

// The persons of the run, loaded by the main window and following the writes of persons.
TPersonList& Persons();

// One person's daily targets as the person list shows them, for a page that shows them beside a menu.
struct TPersonTargetTexts {
    bool Found = false; // false for a key that no stored person has
    // The heading of the targets, then the protein, fat and carbohydrate ranges and the energy target; empty
    // texts when the person was not found.
    QStringList Texts;
};
// Reads the person of that key; false when the data file could not be read.
[[nodiscard]] bool ReadPersonTargetTexts(TfrmData& data, int seq, TPersonTargetTexts* targets);

// A value of a person that a check refused: the three measurements, then the six daily targets in the order
// of TDietician::Target.
enum class TPersonField {
    None,
    Age,
    Height,
    Weight,
    ProteinMin,
    ProteinMax,
    FatMin,
    FatMax,
    CarbMin,
    CarbMax
};

// The diet variants: 1 to 4 take their ranges from factors per kilogram of the recommended weight (any code
// above 5 acts as 4); the balanced variant takes them from the energy target.
constexpr int DietVariantCount = 5;
constexpr int BalancedDietVariant = 5;
// The language text that names a diet variant; 0 for a code that names none.
int DietVariantText(int code);

// One person in full with the daily diet target calculated from height, weight, sex, body type and diet
// variant, and the daily energy target from sex, age, height, weight, activity and work.
class TDietician {
public:
    int Seq = 0; // 0 for a person not yet stored
    QString Name;
    int Age = 0;     // years
    int Height = 0;  // centimetres
    int Weight = 0;  // kilograms
    int Gender = 0;  // 1 or 2; 0 not chosen
    int Optimal = 0; // diet variant 1 to 5; 0 not chosen
    int Dieting = 0;
    int Body = 0; // body type 1 to 3; 0 not chosen
    int Activity = 0;
    int Work = 0;
    Currency BMI;
    Currency RecommendedWeight; // kilograms
    int WeightError = 0;        // kilograms above the recommended weight
    int ProteinMin = 0;         // grams a day
    int ProteinMax = 0;
    int FatMin = 0;
    int FatMax = 0;
    int CarbMin = 0;
    int CarbMax = 0;
    int EnergyTarget = 0; // kcal a day; 0 while sex, age, height or weight is missing
    QString Recommendation[5];
    QDate BirthDate; // null when not known; the age then is the one typed
    TNormSet Norms = TNormSet::Dri;
    QList<TOwnTarget> Own; // a dietician's targets in place of computed ones

    bool LoadPerson(TfrmData& data, int seq);
    // The diet calculation; when its conditions are not met nothing changes. The energy target follows its
    // own conditions (sex, age, height and weight), so it is there also before a variant is chosen.
    void Calculate();
    // Keeps the age in step with the birth date (when one is known) on `today`, then calculates: the diet
    // calculation above, and for a child or teenager whom it does not cover, the energy from the EER and
    // the ranges from the AMDR (ChildEnergy.h).
    void CalculateForAge(const QDate& today);
    // What the targets of this person follow from, on `date` (the age on that day when the birth date is
    // known).
    TTargetProfile Profile(const QDate& date) const;
    // The six daily targets by position: protein, fat and carbohydrate, each minimum and maximum.
    static constexpr int TargetCount = 6;
    int Target(int index) const;
    void SetTarget(int index, int grams);
    // The daily grams of a factor in grams per kilogram of the recommended weight, from the exact values.
    int TargetOfFactor(long double gramsPerKilogram) const;
    // Sets a target from a factor typed in grams per kilogram of the recommended weight.
    void SetTargetFactor(int index, long double gramsPerKilogram) {
        SetTarget(index, TargetOfFactor(gramsPerKilogram));
    }
    // What the advice shows of a target: its grams per kilogram of the recommended weight (unrounded; 0 while
    // there is no recommended weight) and its grams a day.
    struct TTargetFigures {
        long double PerKilogram = 0;
        int Grams = 0;
    };
    TTargetFigures TargetFigures(int index) const;
    // Age, height and weight within their limits, each target within 0 and MaxGramsPerKilogram grams per
    // kilogram of the recommended weight, and no minimum above its maximum; false with the value at fault and
    // a message.
    [[nodiscard]] bool CheckValues(TPersonField* field, QString* error) const;
    // Stores the person; false with a message when nothing was stored, also when the stored row is no
    // longer as `opened` read it (then it tells what became of it).
    [[nodiscard]] bool SavePerson(TfrmData& data, QString* error = nullptr, TRowSnapshot* opened = nullptr);
    // Fills the table that the printed dietician report reads.
    [[nodiscard]] bool PrepareReport(TfrmData& data);

private:
    // The bound values that the person row and the report row share.
    QVariantMap CommonValues() const;
    // Fills the table of the targets that the printed advice lists (within PrepareReport's transaction).
    bool PrepareReportTargets(TfrmData& data) const;
};

// The stored row of a person that the person editor changes.
TRowSnapshot PersonRows(TfrmData& data, int seq);
