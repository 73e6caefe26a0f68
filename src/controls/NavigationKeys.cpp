/*
 * Sorts key codes with a list of single keys and a range test, so that a key handler such as
 * TPxComboBox's can skip keys that type nothing.
 */
#include "NavigationKeys.h"

#include <Qt>

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        // Qt numbers F1 to F35 consecutively.
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}
