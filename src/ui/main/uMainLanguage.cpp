// The Language menu of the main window and the change of language.

#include "base/LanguageChoice.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/LoadLanguage.h"
#include "uHelp.h"
#include "uMain.h"
#include "ui/common/ReportFailure.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

void TfrmMain::BuildLanguageMenu() {
    Language1 = new QMenu(this);
    Language1->setObjectName(QStringLiteral("Language1"));
    // Help1 must exist by now, since the new menu is placed in front of it.
    menuBar()->insertMenu(Help1->menuAction(), Language1);
    // An action group is exclusive by default: ticking one language clears the others.
    auto* group = new QActionGroup(this);
    const struct {
        QAction** Action;
        const char* Name;
        int Language;
    } entries[] = {{&Enghlish1, "Enghlish1", LanguageEnglish},
                   {&Polski1, "Polski1", LanguagePolish},
                   {&ESP1, "ESP1", LanguageThird}};
    for (const auto& entry : entries) {
        // The text stays empty until ShowLanguages fills it in.
        QAction* action = Language1->addAction(QString());
        action->setObjectName(QLatin1String(entry.Name));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, language = entry.Language] { ChangeLanguage(language); });
        *entry.Action = action;
    }
}

void TfrmMain::ShowLanguages() {
    Language1->setTitle(LanguageText(510));
    const struct {
        QAction* Action;
        int Language;
    } entries[] = {{Enghlish1, LanguageEnglish}, {Polski1, LanguagePolish}, {ESP1, LanguageThird}};
    for (const auto& entry : entries) {
        const QString name = LanguageName(&m_data, entry.Language);
        entry.Action->setText(name.isEmpty() ? LanguageText(512).arg(entry.Language) : name);
        // setChecked does not emit triggered, so setting the tick here cannot start ChangeLanguage
        // again.
        entry.Action->setChecked(entry.Language == Global().LanguageNumber);
    }
    ESP1->setVisible(HasLanguageTexts(&m_data, LanguageThird));
}

void TfrmMain::ChangeLanguage(int languageNumber) {
    const int previous = Global().LanguageNumber;
    if (!ReportedRead(m_data, LoadLanguage(&m_data, languageNumber))) {
        // The click has already ticked the new entry. The old number goes back first, because
        // ShowLanguages sets the ticks by it.
        Global().LanguageNumber = previous;
        ShowLanguages();
        return;
    }
    RememberLanguage(languageNumber);
    // The page is noted before ReloadAll and shown again after it, so the user stays on the same
    // page in the new language.
    const int page = CurrentPage();
    ReloadAll();
    cmdClick(page);
    if (TfrmHelp* help = HelpWindow()) {
        help->ApplyLanguage();
    }
}
