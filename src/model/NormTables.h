#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The reference tables of recommended intakes and limits that the program ships (resources/norms), one file
// per publication. Each row is one value of one table of that publication, for one sex and age range.

// The sets of norms a person may follow. The WHO limits are no set of their own: they add the ceilings that
// the chosen set leaves open.
enum class TNormSet { Dri = 1, EuLabelling = 2 };
constexpr int NormSetCount = 2;

struct TNormRow {
    QString Code;    // INFOODS tag of the nutrient
    QChar Sex;       // 'F', 'M' or '*' for both
    int FromAge = 0; // years, both ends included
    int ToAge = 0;
    QString Kind; // RDA, AI, UL, CDRR, RI, RIMAX or LIMIT
    double Amount = 0;
    QString Unit;  // g, mg, µg; %kcal or mg/2000kcal for limits that follow the energy
    QString Table; // key of the table it comes from
};

struct TNormTable {
    QString Source;                // the publication
    QMap<QString, QString> Tables; // key -> the table's title within the publication
    QList<TNormRow> Rows;

    // Whether a row applies to a person of that sex (1 a woman, 2 a man) and age.
    static bool Applies(const TNormRow& row, int sex, int age);
    // "<publication>: <table>" of a row.
    QString Citation(const TNormRow& row) const;
};

// Reads the text of a table file; false with the line at fault when a line is not as the files are written
// (unknown table key, kind or unit, a range or amount that is no number, one nutrient in two units).
[[nodiscard]] bool ReadNormTable(const QString& text, TNormTable* table, QString* error);

// The tables shipped with the program, read once on first use; an empty table (with the reason in
// NormTableFailure) when the built-in file cannot be read.
const TNormTable& DriTable();
const TNormTable& EuLabellingTable();
const TNormTable& WhoLimitsTable();
QString NormTableFailure();
