#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/TSingleInstance.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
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

    // The program state, the data module and the lists; they go after the main window.
    TAppContext context;
    InstallUiServices();
    Cursors().Push(Qt::ArrowCursor);
    Global().LanguageNumber = 1;

    if (!context.Data().OpenDatabase()) {
        return 0;
    }

    TfrmMain mainWindow(context.Data());
    Global().ScrollBarWidth = mainWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mainWindow.ShowFirstTime();
    return QApplication::exec();
}
