#pragma once

class QCalendarWidget;

// Dresses a calendar in the program's look: theme icons on its month buttons, a tooltip in the loaded
// language on each of its tool buttons, the chosen day in the program's red for the chosen row of a list, and
// the weekend days in a red that reads well on the palette's base colour.
void SetCalendarLook(QCalendarWidget* calendar);
