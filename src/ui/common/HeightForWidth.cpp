/*
 * An event filter works out the window's minimum height again whenever the window is resized or
 * its layout asks to be redone.
 */
#include "HeightForWidth.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {

class THeightForWidthGuard : public QObject {
public:
    explicit THeightForWidthGuard(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            Follow();
        }
        return false;
    }

private:
    void Follow() {
        QLayout* layout = m_window->layout();
        if (layout == nullptr || !layout->hasHeightForWidth()) {
            return;
        }
        // If the layout's minimum is 200 and the wrapped texts need 260 at this width, the result
        // is 260; once the window is wide enough for them to need 180, it is 200.
        const int needed =
            std::max(layout->totalMinimumSize().height(), layout->totalHeightForWidth(m_window->width()));
        // Setting the height can cause another resize or layout request; that one finds the same
        // value and stops here.
        if (m_window->minimumHeight() != needed) {
            m_window->setMinimumHeight(needed);
        }
    }

    QWidget* m_window;
};

} // namespace

void KeepWrappedTextsWhole(QWidget* window) {
    // The window is the guard's parent and deletes it.
    new THeightForWidthGuard(window);
}
