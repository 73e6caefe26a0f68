#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/TSingleInstance.h"
#include "data/dmData.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QApplication>
#include <QStyle>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quenby"));
    QApplication::setApplicationName(QStringLiteral("Cibarium"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cibarium"));

    // A second copy ends at once, without a window.
    TSingleInstance instance;
    if (!instance.TryAcquire()) {
        return 0;
    }

    InstallUiServices();
    Cursors().Push(Qt::ArrowCursor);
    Global().LanguageNumber = 1;

    TfrmData data;
    if (!data.OpenDatabase()) {
        return 0;
    }

    TfrmMain mainWindow(data);
    Global().ScrollBarWidth = mainWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mainWindow.ShowFirstTime();
    return QApplication::exec();
}
