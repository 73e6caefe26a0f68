// The language of the program: the Language menu, the choice kept for the next starts, the first start in the
// language of the locale, and the help pages in the language chosen.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/HelpPages.h"
#include "base/LanguageChoice.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "data/LoadLanguage.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uWebRecipe.h"
#include "ui/main/uHelp.h"
#include "ui/main/uMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// The folder (language) and file name of the page a help window shows.
QString ShownPage(const TfrmHelp& help) {
    // The browser's source is the local address of the page, so a file ending in help/pl/2010.html
    // comes out as "pl/2010.html". One comparison thus checks both the language folder and the
    // page.
    const QFileInfo file(Find<QTextBrowser>(&help, "txtHelp")->source().toLocalFile());
    return file.dir().dirName() + QLatin1Char('/') + file.fileName();
}

// Clicks the link to a page as a user does.
void ClickLink(QTextBrowser* browser, const QString& target) {
    // Walks the document block by block and, in each block, fragment by fragment. A fragment is a
    // run of text with a single character format, so the link's address can be read from its
    // format, and it is compared as it is written in the page.
    const QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            if (part.fragment().charFormat().anchorHref() == target) {
                QTextCursor cursor(browser->document());
                // One character into the link, so the cursor's rectangle touches its text and not
                // the edge before it. The rectangle is in viewport coordinates, which is why the
                // click goes to the viewport. Nothing scrolls here: the link has to be in view.
                cursor.setPosition(part.fragment().position() + 1);
                const QPoint point = browser->cursorRect(cursor).center();
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, point);
                // The click may have loaded another page into the browser, so the block and the
                // fragment must not be used any more.
                return;
            }
        }
    }
    QFAIL(qPrintable(QStringLiteral("No link to %1").arg(target)));
}

// The links of a help page.
QStringList Links(const QString& path) {
    // A file that cannot be read gives an empty list, which the caller notices because it expects
    // the link to the style sheet in every page.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList links;
    // Looks at the attribute and not at the tag, so the style sheet's link element is found as
    // well as the anchors. Addresses in single quotes are not matched.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : href.globalMatch(QString::fromUtf8(file.readAll()))) {
        links << match.captured(1);
    }
    return links;
}

} // namespace

// Each test and each data row gets a household and a main window of its own from init(). The
// language number is global and outlives them, so cleanup() has to put it back.
class TestLanguages : public QObject {
    Q_OBJECT

    TAppContext m_context;

    // Searches the main window. This member hides the free function of the same name inside the
    // class, so lookups in the help window, which is no part of the main window, must be written
    // ::Find.
    template <typename T> T* Find(const char* name) const { return ::Find<T>(m_window.get(), name); }
    // The caption serves the tests as a probe: it comes from the language texts and differs
    // between English and Polish.
    QString ProductsCaption() const { return Find<TPxHotLabel>("cmdProducts")->Caption(); }

    // Opens the data file again in the language a new run starts in (under the locale given) and makes a new
    // main window, as the next start of the program does.
    void Restart(const QLocale& locale) {
        // The window was built on the data that is opened again below, so it has to go first. The
        // language number is set before the file is opened because opening takes it as the
        // language wanted and may replace it when the file lacks its texts.
        m_window.reset();
        Global().LanguageNumber = StartLanguage(locale);
        QVERIFY(OpenDataFile(m_db->Data(), m_db->Path()));
        m_window = std::make_unique<TfrmMain>(m_db->Data());
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    // Runs before every test and every data row. Waiting for the window to be exposed lets the
    // tests work on a window that is really on the screen.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("languages.dat"));
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() {
        // Tests that open no help come through here too; deleting a null pointer does nothing. The
        // main window goes before the household whose data it was built on.
        delete HelpWindow();
        m_window.reset();
        m_db.reset();
        Global().LanguageNumber = LanguageEnglish;
    }

    // In "chosen", 0 stands for no stored choice, and the locale decides: Polish for pl_PL,
    // English for the others. A stored choice beats the locale in both directions. The rows with 0
    // need a state in which nothing has been remembered yet.
    void startLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("language");
        QTest::newRow("first start, Polish locale") << "pl_PL" << 0 << LanguagePolish;
        QTest::newRow("first start, American locale") << "en_US" << 0 << LanguageEnglish;
        QTest::newRow("first start, German locale") << "de_DE" << 0 << LanguageEnglish;
        QTest::newRow("first start, C locale") << "C" << 0 << LanguageEnglish;
        QTest::newRow("English chosen, Polish locale") << "pl_PL" << LanguageEnglish << LanguageEnglish;
        QTest::newRow("Polish chosen, British locale") << "en_GB" << LanguagePolish << LanguagePolish;
        QTest::newRow("third chosen, Polish locale") << "pl_PL" << LanguageThird << LanguageThird;
    }
    void startLanguage() {
        QFETCH(QString, locale);
        QFETCH(int, chosen);
        QFETCH(int, language);
        // Storing 0 would not be the same as having no choice, so RememberLanguage is left out for
        // the first starts.
        if (chosen != 0) {
            RememberLanguage(chosen);
        }
        QCOMPARE(StartLanguage(QLocale(locale)), language);
    }

    // "entry" is the object name of the menu action, not its caption. The locale of the restart
    // always speaks for the other language: if the choice of Polish were lost, en_US would bring
    // the program up in English and the last checks would fail.
    void menuSwitchesAndTheChoiceSurvivesARestart_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("products");
        QTest::newRow("Polish, restarted under an English locale")
            << LanguageEnglish << "Polski1" << LanguagePolish << "en_US"
            << "&Język"
            << "P&rodukty";
        QTest::newRow("English, restarted under a Polish locale")
            << LanguagePolish << "Enghlish1" << LanguageEnglish << "pl_PL"
            << "Lang&uage"
            << "&Products";
    }
    void menuSwitchesAndTheChoiceSurvivesARestart() {
        QFETCH(int, start);
        QFETCH(QString, entry);
        QFETCH(int, language);
        QFETCH(QString, locale);
        QFETCH(QString, menu);
        QFETCH(QString, products);
        // Sets the starting language directly, without storing it as a choice, so the choice found
        // after the click is the one the menu entry stored. LoadLanguage fetches the texts and
        // ReloadAll brings them into the window.
        Global().LanguageNumber = start;
        QVERIFY(LoadLanguage(start));
        m_window->ReloadAll();
        // Leaves the first page so that the later check of CurrentPage can tell whether the change
        // of language keeps the user where he was.
        m_window->cmdClick(PageRecipes);
        const QString before = ProductsCaption();
        QVERIFY(Find<QMenu>("Language1")->menuAction()->isVisible());

        Find<QAction>(qPrintable(entry))->trigger();
        QCOMPARE(Global().LanguageNumber, language);
        QVERIFY(Find<QAction>(qPrintable(entry))->isChecked());
        QCOMPARE(Find<QMenu>("Language1")->title(), menu);
        QCOMPARE(ProductsCaption(), products);
        // Guards against a start that already showed the expected caption, in which case the
        // comparison above would prove nothing.
        QVERIFY(ProductsCaption() != before);
        QCOMPARE(m_window->CurrentPage(), PageRecipes);
        QCOMPARE(ChosenLanguage(), language);

        // From here on m_window is a new object, so actions and captions have to be looked up
        // again and not kept from before.
        Restart(QLocale(locale));
        QCOMPARE(Global().LanguageNumber, language);
        QCOMPARE(ProductsCaption(), products);
        QVERIFY(Find<QAction>(qPrintable(entry))->isChecked());
    }

    // The entries whose captions the program words itself follow a change of language as the others do.
    void ownMenuEntriesFollowTheLanguage() {
        QVERIFY(LoadLanguage(LanguageEnglish));
        m_window->ReloadAll();
        // Switches to Polish and back again, so that a caption set just once, or in one direction,
        // is noticed.
        m_window->ChangeLanguage(LanguagePolish);
        QCOMPARE(Find<QAction>("PlanMenus1")->text(), QStringLiteral("Zaplanuj menu..."));
        // ImportWebRecipeText() is asked after the switch; the entry has to agree with what it
        // returns now, not with what it returned when the window was made.
        QCOMPARE(Find<QAction>("ImportWebRecipe1")->text(), ImportWebRecipeText());
        m_window->ChangeLanguage(LanguageEnglish);
        QCOMPARE(Find<QAction>("PlanMenus1")->text(), QStringLiteral("Plan the menus..."));
    }

    // The two names stay the same whichever language is loaded, so a user who ended up in a
    // language he cannot read still finds his own.
    void menuNamesEachLanguageInItself() {
        for (const int language : {LanguageEnglish, LanguagePolish}) {
            QVERIFY(LoadLanguage(language));
            m_window->ApplyLanguage();
            QCOMPARE(Find<QAction>("Enghlish1")->text(), QStringLiteral("English"));
            QCOMPARE(Find<QAction>("Polski1")->text(), QStringLiteral("Polski"));
        }
    }

    void thirdLanguageIsOfferedOnlyWithItsTexts_data() {
        QTest::addColumn<QString>("texts");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("caption");
        // Fills the third language from the first, except text 511, which is the language's own
        // name in the menu. The placeholder takes an SQL literal: 'Español' brings its quotes
        // along, NULL has none and leads to the caption "Language 3".
        const QString third =
            QStringLiteral("UPDATE tblLanguage SET Language_Text_3 = CASE Language_Seq WHEN 511 "
                           "THEN %1 ELSE Language_Text_1 END");
        QTest::newRow("no texts") << QString() << false << QString();
        QTest::newRow("texts and a name") << third.arg(QStringLiteral("'Español'")) << true << "Español";
        QTest::newRow("texts without a name") << third.arg(QStringLiteral("NULL")) << true << "Language 3";
        // A single long text in one row is enough for the language to be offered, even with no
        // short text at all.
        QTest::newRow("one long text")
            << "UPDATE tblLanguage SET Language_Long_Text_3 = 'x' WHERE Language_Seq = 12" << true
            << "Language 3";
    }
    void thirdLanguageIsOfferedOnlyWithItsTexts() {
        QFETCH(QString, texts);
        QFETCH(bool, offered);
        QFETCH(QString, caption);
        if (!texts.isEmpty()) {
            QVERIFY(m_db->Data().RunSQL(texts));
        }
        // The window was made before the texts were changed, so it has to read them again before
        // the entry is looked at.
        m_window->ReloadAll();
        QAction* third = Find<QAction>("ESP1");
        QCOMPARE(third->isVisible(), offered);
        if (offered) {
            QCOMPARE(third->text(), caption);
        }
    }

    void thirdLanguageTextsAreShown() {
        // Gives every text its own number as its wording, so a caption shows which row it was
        // taken from. The products caption is text 0 and must therefore read "0".
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblLanguage SET Language_Text_3 = Language_Seq")));
        m_window->ReloadAll();
        Find<QAction>("ESP1")->trigger();
        QCOMPARE(Global().LanguageNumber, LanguageThird);
        QCOMPARE(ProductsCaption(), QStringLiteral("0"));
    }

    // A third language chosen with another file gives way to the locale's when a file lacks its texts.
    void aFileWithoutTheChosenLanguageOpensInTheLocales() {
        // The household's file has no texts in the third language, as the row "no texts" above
        // shows. Opening it must replace the number set here, and not leave the program without
        // captions.
        m_window.reset();
        Global().LanguageNumber = LanguageThird;
        QVERIFY(OpenDataFile(m_db->Data(), m_db->Path()));
        // Compares with the language of the default locale rather than a fixed one, so the test
        // holds on machines of any locale.
        QCOMPARE(Global().LanguageNumber, LocaleLanguage(QLocale()));
        // The number alone would not show that the texts of the replacing language were loaded as
        // well.
        QVERIFY(!LanguageText(0).isEmpty());
    }

    // The third language has no help folder of its own; its row expects the English pages and
    // title.
    void helpShowsTheLanguageFollowsLinksAndGoesBack_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << LanguageEnglish << "en"
                                 << "Products";
        QTest::newRow("Polish") << LanguagePolish << "pl"
                                << "Produkty";
        QTest::newRow("third language, English pages") << LanguageThird << "en"
                                                       << "Products";
    }
    void helpShowsTheLanguageFollowsLinksAndGoesBack() {
        QFETCH(int, language);
        QFETCH(QString, folder);
        QFETCH(QString, title);
        Global().LanguageNumber = language;
        QVERIFY(ShowHelp(2010));
        TfrmHelp* help = HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        auto* browser = ::Find<QTextBrowser>(help, "txtHelp");
        QCOMPARE(ShownPage(*help), folder + QStringLiteral("/2010.html"));
        QCOMPARE(browser->documentTitle(), title);
        // The first page has nothing before it. Following a link enables the button, and going
        // back to the first page must disable it again.
        QVERIFY(!::Find<TPxFlatButton>(help, "cmdBack")->isEnabled());

        ClickLink(browser, QStringLiteral("2020.html"));
        QCOMPARE(ShownPage(*help), folder + QStringLiteral("/2020.html"));
        QVERIFY(::Find<TPxFlatButton>(help, "cmdBack")->isEnabled());
        Click(help, "cmdBack");
        QCOMPARE(ShownPage(*help), folder + QStringLiteral("/2010.html"));
        QVERIFY(!::Find<TPxFlatButton>(help, "cmdBack")->isEnabled());
        Click(help, "cmdContents");
        QCOMPARE(ShownPage(*help), folder + QStringLiteral("/index.html"));
    }

    // The style sheet shapes the pages: headings larger than the text and in a colour of their own.
    void helpPagesTakeTheirStyleSheet() {
        QVERIFY(ShowHelp(1000));
        const QTextDocument* document = ::Find<QTextBrowser>(HelpWindow(), "txtHelp")->document();
        QTextBlock heading = document->begin();
        // Ordinary paragraphs have heading level 0, so the loop passes over them to the first main
        // heading, or to an invalid block if the page has none.
        while (heading.isValid() && heading.blockFormat().headingLevel() != 1) {
            heading = heading.next();
        }
        QVERIFY(heading.isValid());
        const QTextCharFormat format = heading.begin().fragment().charFormat();
        // Without a colour from the style sheet the format carries no brush. The next check rules
        // out a brush that merely repeats the palette's text colour.
        QVERIFY(format.foreground().style() != Qt::NoBrush);
        QVERIFY(format.foreground().color() != QApplication::palette().color(QPalette::Text));
    }

    // The open window stays on page 2020 and changes to its Polish version. The steps back are
    // dropped with the change: Back is disabled although a link was followed just before.
    void aLanguageChangeReachesTheOpenHelp() {
        QVERIFY(ShowHelp(2010));
        TfrmHelp* help = HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        ClickLink(::Find<QTextBrowser>(help, "txtHelp"), QStringLiteral("2020.html"));
        Find<QAction>("Polski1")->trigger();
        QCOMPARE(ShownPage(*help), QStringLiteral("pl/2020.html"));
        QCOMPARE(::Find<TPxFlatButton>(help, "cmdBack")->text(), QStringLiteral("&Wstecz"));
        QVERIFY(!::Find<TPxFlatButton>(help, "cmdBack")->isEnabled());
    }

    void aPageMissingInTheLanguageComesInEnglish() {
        const QString folder = m_db->Folder().FilePath(QStringLiteral("program"));
        // Builds a small set of pages: the contents in both languages, 2010 in English alone, and
        // 2020 in neither. Each page links to 2010.html in its own folder.
        for (const char* page : {"help/en/index.html", "help/en/2010.html", "help/pl/index.html"}) {
            const QString path = QDir(folder).filePath(QLatin1String(page));
            // Opening a file for writing does not create its folders, so they are made first.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArrayLiteral("<html><body><a href=\"2010.html\">2010</a></body></html>"));
        }
        Paths::SetProgramFolder(folder);
        // The program folder is global. The guard puts it back when the function is left, also
        // when a failed check returns early.
        const auto restore = qScopeGuard([] { Paths::SetProgramFolder(QString()); });
        Global().LanguageNumber = LanguagePolish;
        QVERIFY(ShowHelpContents());
        QCOMPARE(ShownPage(*HelpWindow()), QStringLiteral("pl/index.html"));
        // Seen from pl/index.html the link means pl/2010.html, which does not exist; the browser
        // must show the English page instead, just as ShowHelp(2010) does below.
        ClickLink(::Find<QTextBrowser>(HelpWindow(), "txtHelp"), QStringLiteral("2010.html"));
        QCOMPARE(ShownPage(*HelpWindow()), QStringLiteral("en/2010.html"));
        QVERIFY(ShowHelp(2010));
        QCOMPARE(ShownPage(*HelpWindow()), QStringLiteral("en/2010.html"));
        QVERIFY(!ShowHelp(2020));
    }

    // The pages as they ship: each in both languages, and every link leads to a page or style sheet that is
    // there.
    void everyPageIsInBothLanguagesAndItsLinksLead() {
        const QDir help(QStringLiteral(CIBARIUM_HELP_SOURCE));
        const QStringList pages = {QStringLiteral("*.html")};
        const QStringList english = QDir(help.filePath(QStringLiteral("en"))).entryList(pages, QDir::Files);
        const QStringList polish = QDir(help.filePath(QStringLiteral("pl"))).entryList(pages, QDir::Files);
        // Two empty lists would be equal too, so one known page has to be there before the lists
        // are compared.
        QVERIFY(english.contains(QStringLiteral("index.html")));
        // entryList sorts by name, so equal lists mean the same pages, whatever order the disk
        // gives them in.
        QCOMPARE(polish, english);
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("pl")}) {
            const QDir folder(help.filePath(language));
            for (const QString& page : english) {
                const QStringList links = Links(folder.filePath(page));
                QVERIFY(links.contains(QStringLiteral("../style.css")));
                for (const QString& link : links) {
                    // A link is taken as a path from the page's own folder: "../style.css" in en
                    // means style.css beside en and pl. An address on the web or one with an
                    // anchor behind "#" would count as missing.
                    QVERIFY2(QFileInfo::exists(folder.filePath(link)),
                             qPrintable(language + QLatin1Char('/') + page + QStringLiteral(": ") + link));
                }
            }
        }
    }

private:
    // Declared before the window: members are destroyed in reverse order, so the window goes while
    // its data is still there.
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
};

// Provides the main function with the application object that widgets need. The .moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
