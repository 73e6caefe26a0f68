#pragma once

#include "TLookupList.h"

class TfrmData;

// Measure types.
constexpr int MeasureCounted = 1;
constexpr int MeasureWeight = 2;
constexpr int MeasureVolume = 3;

// The measure of grams, and the measure "to taste" whose word is the same for every quantity.
constexpr int MeasureGrams = 5;
constexpr int MeasureToTaste = 9;

// One unit of measure, with its name and hint in the loaded language.
class TMeasure {
public:
    int Seq = 0;
    QString Name;
    QString Hint;
    int MeasureType = 0; // 1 counted, 2 weight, 3 volume
    int Units = 0;       // pieces, grams or millilitres in one of this measure

    void SetValues(int seq, const QString& name, int units, int measureType, const QString& hint);
    // Copies another measure; with none, clears this one.
    void Assign(const TMeasure* other);
    void Clear();
    // The name followed by the hint in parentheses.
    QString FullName() const;
};

// The measures of the open file in the order of their names in the loaded language.
class TMeasureList : public TLookupList<TMeasure> {
public:
    bool LoadFromDatabase(TfrmData& data);

    // The names of the measures of a type; type 1 lists every measure, type 0 none.
    void FillComboBoxOfType(int measureType, TComboBoxTarget& box) const;
    // Each measure's full name.
    void FillComboBoxFullNames(TComboBoxTarget& box) const;
    const TMeasure* FindByFullName(const QString& fullName) const;
};

// The measures of the run, loaded by the main window.
TMeasureList& MeasureList();
