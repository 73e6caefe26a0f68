#pragma once

#include <QString>

class TfrmData;

// The kinds of rows whose names must differ from each other.
enum class TNameKind { Product, Recipe, ProductTable, RecipeGroup };

// Whether a row of that kind other than `exceptSeq` (0: any row) has the name, as the data file compares
// names (letter case aside). False when the data file could not be read; `taken` is then left as it was.
[[nodiscard]] bool IsNameTaken(TfrmData& data, TNameKind kind, const QString& name, int exceptSeq,
                               bool* taken);

// What the check of a name about to be stored found.
enum class TNameVerdict {
    Free,       // the name may be stored
    Refused,    // the name breaks the name rule or another row has it; the message says which
    ReadFailed, // the other names could not be read; the message says so
};

// Checks the name of a row about to be stored: the name rule of CheckName (InputLimits.h; `storedName` is the
// name the row was loaded with, empty for a new one) and then no other row of the kind may have the name.
// `seq` is the row being edited, 0 for a new one, which may share its name with no row. The name is left as
// it is to be stored (without blanks at its ends unless unchanged); anything but Free comes with a message.
[[nodiscard]] TNameVerdict CheckNameFree(TfrmData& data, TNameKind kind, QString* name,
                                         const QString& storedName, int seq, QString* error);
