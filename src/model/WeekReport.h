#pragma once

#include <QDate>

class TfrmData;

// Prepares the printed week plan of a person: the seven days of the week that holds `date`, each with its
// items, its totals and how they compare with the person's targets (table tblWeekReport). False when the
// menus or the person could not be read, or the rows not written.
[[nodiscard]] bool PrepareWeekReport(TfrmData& data, int personSeq, const QDate& date);
