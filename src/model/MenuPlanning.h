#pragma once

#include <QDate>

class TfrmData;

// Planning many days at once: copying a week, and filling dates from the menu cycle. Each writes in one
// transaction and leaves the stored menus as they were when it fails.

// The Monday of the week (Monday to Sunday) that holds a date.
QDate WeekStart(const QDate& date);

// How many dates of a range (first to last day number) have a menu of their own for the person; false when
// the menus could not be read.
[[nodiscard]] bool CountOwnMenus(TfrmData& data, int personSeq, int firstDay, int lastDay, int* count);

// Gives each of the seven days from `toMonday` of the person `toPerson` the menu that the same day of the
// week from `fromMonday` shows for `fromPerson` (its own menu, or its cycle day's where it has none), as the
// day's own menu. A day whose menu is empty leaves the day it is copied to without a menu of its own.
[[nodiscard]] bool CopyWeek(TfrmData& data, int fromPerson, const QDate& fromMonday, int toPerson,
                            const QDate& toMonday);

// Gives each date from `first` to `last` the menu of its cycle day as its own menu (replacing what it had);
// a date whose cycle day is empty is left without a menu of its own. Refused for a range that runs backwards
// or is longer than MaxFillDays.
constexpr int MaxFillDays = 366;
[[nodiscard]] bool FillFromCycle(TfrmData& data, int personSeq, const QDate& first, const QDate& last);
