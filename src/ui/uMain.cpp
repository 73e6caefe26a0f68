#include "uMain.h"

#include "app/uDialogHooks.h"
#include "app/uGlobal.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/TCursorList.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 554;

} // namespace

TfrmMain::TfrmMain(TfrmData& data, QWidget* parent) : QMainWindow(parent), m_data(data) {
    BuildControls();
    UpgradeDatabase();
    THourglass hourglass;
    ApplyLanguage();
    ShowDatabaseName();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildControls() {
    setObjectName(QStringLiteral("frmMain"));
    File1 = menuBar()->addMenu(QString());
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = File1->addAction(QString());
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    setCentralWidget(new QWidget(this));
    centralWidget()->setObjectName(QStringLiteral("ntePages"));

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(lblStatus, 1);

    setMinimumSize(800, 439);
}

void TfrmMain::UpgradeDatabase() {
    if (!::UpgradeDatabase(m_data)) {
        ShowMessageDialog(QStringLiteral("The data file could not be brought to the current version."),
                          mtError, mbOK, Global().LanguageNumber, 0);
    }
}

void TfrmMain::ShowDatabaseName() {
    lblStatus->setText(QLatin1Char(' ') + Global().DatabaseName);
}

void TfrmMain::ApplyLanguage() {
    setWindowTitle(LanguageText(57));
    File1->setTitle(LanguageText(97));
    Exit1->setText(LanguageText(98));
}

void TfrmMain::ReloadAll() {
    UpgradeDatabase();
    THourglass hourglass;
    LoadLanguage(Global().LanguageNumber);
    ApplyLanguage();
    ShowDatabaseName();
}

void TfrmMain::ShowFirstTime() {
    const QScreen* screen = this->screen();
    const int menuAndStatus = menuBar()->sizeHint().height();
    resize(ClientWidth, ClientHeight + menuAndStatus);
    if (screen != nullptr && screen->geometry().width() == 800) {
        showMaximized();
        return;
    }
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
}
