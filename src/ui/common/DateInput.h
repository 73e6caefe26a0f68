#pragma once

#include <QDate>

class TPxDateEdit;

// The date of a date edit that a command is about to use. The text is completed first, as leaving the
// edit does. When it names no date (or is empty), the user is told so, with examples of what the edit
// reads, the focus goes back to the edit and false is returned: a command never runs on no date.
bool TakeDate(TPxDateEdit& edit, QDate& date);
