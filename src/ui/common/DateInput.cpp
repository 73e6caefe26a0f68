/*
 * Lets a command take a date from a date edit: the edit completes its text first, and a result
 * that is not a valid date ends in a message and a return to the edit.
 */
#include "DateInput.h"

#include "Messages.h"
#include "base/Clock.h"
#include "base/LanguageTexts.h"
#include "controls/PxDateEdit.h"

bool TakeDate(TPxDateEdit& edit, QDate& date) {
    edit.Complete();
    date = edit.Date();
    if (date.isValid()) {
        return true;
    }
    // Examples: today as the edit shows it, and in year-month-day order.
    const QDate today = Today();
    const QString shown = edit.FormatDate(today);
    const QString iso = today.toString(Qt::ISODate);
    const QString typed = edit.text().trimmed();
    // One arg call fills all places in a single pass, so typed text such as "%2" stays as typed
    // instead of being replaced by an example date.
    const QString message =
        typed.isEmpty() ? LanguageText(406).arg(shown, iso) : LanguageText(405).arg(typed, shown, iso);
    Tell(message);
    edit.setFocus();
    edit.selectAll();
    return false;
}
