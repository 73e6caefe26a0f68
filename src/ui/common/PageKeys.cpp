/*
 * The key is kept as a dynamic property on the control itself, so finding it is a walk through the
 * page's child widgets and no separate table has to be kept in step.
 */
#include "PageKeys.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVariant>

namespace {

const char* const PageKeyProperty = "PageKey";

} // namespace

void SetPageKey(QWidget* control, QKeySequence::StandardKey key) {
    control->setProperty(PageKeyProperty, static_cast<int>(key));
}

bool TriggerPageKey(const QWidget* page, QKeySequence::StandardKey key) {
    const QList<QWidget*> controls = page->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QVariant marked = control->property(PageKeyProperty);
        // An unmarked control would convert to 0, a valid enum value, so isValid comes first. A
        // hidden or disabled match is passed over and the search goes on: of two buttons marked
        // with one key, the usable one acts.
        if (!marked.isValid() || marked.toInt() != static_cast<int>(key) || !control->isVisibleTo(page) ||
            !control->isEnabled()) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        } else {
            control->setFocus(Qt::ShortcutFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->selectAll();
            }
        }
        return true;
    }
    return false;
}
