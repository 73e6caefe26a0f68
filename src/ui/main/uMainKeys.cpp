// The standard keys of the main window and the menu entries that show them.

#include "uMain.h"
#include "ui/common/PageKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

// Needs the File, Settings and Help menus and their entries built before, as new entries are
// placed in front of existing ones.
void TfrmMain::BuildKeys() {
    OpenDietCalculator1->setShortcut(QKeySequence::Open);
    CreateNewDietCalculator1->setShortcut(QKeySequence::New);
    Exit1->setShortcut(QKeySequence::Quit);

    // Print goes before the exchange commands, with a line of its own.
    Print1 = new QAction(this);
    Print1->setObjectName(QStringLiteral("Print1"));
    // Both insertions go directly before Export1, so the order becomes Print1, line, Export1.
    File1->insertAction(Export1, Print1);
    File1->insertSeparator(Export1);

    Edit1 = new QMenu(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    menuBar()->insertMenu(Settings1->menuAction(), Edit1);
    Find1 = Edit1->addAction(QString());
    Find1->setObjectName(QStringLiteral("Find1"));
    Delete1 = Edit1->addAction(QString());
    Delete1->setObjectName(QStringLiteral("Delete1"));

    HelpPage1 = new QAction(this);
    HelpPage1->setObjectName(QStringLiteral("HelpPage1"));
    Help1->insertAction(HelpIndex1, HelpPage1);
    HelpPage1->setShortcut(QKeySequence::HelpContents);
    connect(HelpPage1, &QAction::triggered, this, &TfrmMain::ShowHelpOfPage);

    // The table copies the pointers, so it must come after Print1, Find1 and Delete1 have been
    // created.
    const struct {
        QAction* Action;
        QKeySequence::StandardKey Key;
    } pageKeys[] = {
        {Print1, QKeySequence::Print}, {Find1, QKeySequence::Find}, {Delete1, QKeySequence::Delete}};
    for (const auto& pageKey : pageKeys) {
        pageKey.Action->setShortcut(pageKey.Key);
        // The page is looked up when the key is pressed, not now, so the key reaches whichever
        // page is shown then. The key is captured by value because the table is gone by that time.
        connect(pageKey.Action, &QAction::triggered, this,
                [this, key = pageKey.Key] { TriggerPageKey(ntePages->currentWidget(), key); });
    }
}
