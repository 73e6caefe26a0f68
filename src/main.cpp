#include "base/DialogHooks.h"
#include "base/LanguageChoice.h"
#include "base/LogCategories.h"
#include "base/TCursorList.h"
#include "base/TFileHandOff.h"
#include "base/TGlobalState.h"
#include "base/TSingleInstance.h"
#include "data/DataFileFinder.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "ui/common/UiServices.h"
#include "ui/main/StartOptions.h"
#include "ui/main/uMain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <QTextStream>
#include <QTimer>

namespace {

// The application icon in every size rendered into the program.
QIcon ApplicationIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

void NameTheProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Quenby"));
    QCoreApplication::setApplicationName(QStringLiteral("Cibarium"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CIBARIUM_VERSION));
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before there is any window, so that --help and --version need no display.
    TStartOptions options;
    {
        QCoreApplication reader(argc, argv);
        NameTheProgram();
        options = ReadStartOptions(QCoreApplication::arguments());
    }
    QApplication app(argc, argv);
    NameTheProgram();
    QApplication::setApplicationDisplayName(QStringLiteral("Cibarium"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.cibarium.Cibarium"));
    QApplication::setWindowIcon(ApplicationIcon());
    if (options.CheckResources) {
        QTextStream out(stdout);
        if (!ReportResources(out)) {
            return 1;
        }
    }

    // The program state, the data module and the lists; they go after the main window.
    TAppContext context;
    InstallUiServices();
    Cursors().Push(Qt::ArrowCursor);
    // The language chosen last, or on the first start the one of the user's locale.
    Global().LanguageNumber = StartLanguage(QLocale());

    // A second copy ends at once, without a window, handing the file it was given to the copy that runs, or
    // without a file bringing that copy's window to the front.
    TSingleInstance instance;
    if (!instance.TryAcquire()) {
        if (!instance.FailureText().isEmpty()) {
            // No copy runs, and none can: the user learns why rather than seeing nothing happen.
            QTextStream(stderr) << instance.FailureText() << Qt::endl;
            ShowMessageDialog(instance.FailureText(), mtError, mbOK, Global().LanguageNumber, 0);
            return 1;
        }
        if (options.File.isEmpty()) {
            if (!TFileHandOff::Send(QString())) {
                QTextStream(stderr) << "Cibarium runs already but could not be brought to the front"
                                    << Qt::endl;
            }
            return 0;
        }
        if (!TFileHandOff::Send(options.File)) {
            QTextStream(stderr) << "Cibarium runs already but did not take the file " << options.File
                                << Qt::endl;
            return 1;
        }
        return 0;
    }

    if (!OpenDatabase(context.Data())) {
        return 0;
    }

    TfrmMain mainWindow(context.Data());
    Global().ScrollBarWidth = mainWindow.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    mainWindow.ShowFirstTime();
    TFileHandOff handOff;
    const auto bringForward = [&mainWindow] {
        if (mainWindow.isMinimized()) {
            mainWindow.showNormal();
        }
        mainWindow.raise();
        mainWindow.activateWindow();
    };
    QObject::connect(&handOff, &TFileHandOff::FrontAsked, &mainWindow, bringForward);
    QObject::connect(&handOff, &TFileHandOff::FileReceived, &mainWindow,
                     [&mainWindow, bringForward](const QString& file) {
                         bringForward();
                         mainWindow.OpenFromOutside(file);
                     });
    if (!handOff.Listen()) {
        qCWarning(lcStart) << "Files given to later copies cannot be taken:" << handOff.ErrorText();
    }
    if (options.CheckResources) {
        // Started: that is all that was asked.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    } else if (!options.File.isEmpty()) {
        QTimer::singleShot(0, &mainWindow,
                           [&mainWindow, file = options.File] { mainWindow.OpenFromOutside(file); });
    }
    return QApplication::exec();
}
