// The main window's place, size and page, kept in the user's settings from one run to the next.

#include "uMainWindowState.h"

#include "uMain.h"

#include "base/UserSettings.h"
#include "ui/common/TNavigationBand.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

namespace {

const QString GeometryKey = QStringLiteral("MainWindow/Geometry");
const QString MaximisedKey = QStringLiteral("MainWindow/Maximised");
const QString PageKey = QStringLiteral("MainWindow/Page");

} // namespace

// Nine tenths of the free area is the upper limit, in whole pixels. For example, 1366 by 728 gives
// room for 1229 by 655, so the result is 1100 by 655 if the minimum size fits.
QSize FirstWindowSize(const QSize& available, const QSize& minimum) {
    const QSize room(available.width() * 9 / 10, available.height() * 9 / 10);
    if (room.width() < minimum.width() || room.height() < minimum.height()) {
        // A default QSize is -1 by -1, which isEmpty() in ShowFirstTime recognises.
        return {};
    }
    return QSize(1100, 720).boundedTo(room);
}

void TfrmMain::ShowFirstTime() {
    QSettings settings = UserSettings();
    const int page = settings.value(PageKey, PageWelcome).toInt();
    // A stored number for which the band has no selector is ignored, and the page stays as it is.
    if (m_band->Selector(page) != nullptr) {
        cmdClick(page);
    }
    // With nothing stored the byte array is empty and restoreGeometry returns false, which leads
    // to the centred first showing below.
    if (restoreGeometry(settings.value(GeometryKey).toByteArray())) {
        if (settings.value(MaximisedKey).toBool()) {
            showMaximized();
        } else {
            show();
        }
        return;
    }
    const QRect available = screen()->availableGeometry();
    const QSize size = FirstWindowSize(available.size(), minimumSize());
    if (size.isEmpty()) {
        showMaximized();
        return;
    }
    setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, available));
    show();
}

void TfrmMain::SaveWindowState() const {
    QSettings settings = UserSettings();
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(MaximisedKey, isMaximized());
    settings.setValue(PageKey, CurrentPage());
    settings.sync();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    SaveWindowState();
    QMainWindow::closeEvent(event);
}
