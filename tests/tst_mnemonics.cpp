// The Alt keys of every window: on every page, in both languages, each underlined letter belongs to one
// control of those shown (the page band and the menu bar included), and the band's letters select its pages.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "TTestWindows.h"
#include "base/DialogHooks.h"
#include "base/TPresetAnswers.h"
#include "controls/PxHotLabel.h"
#include "data/LoadLanguage.h"
#include "data/dmData.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/menus/uPlanDays.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// The letter of an "&" mark of a caption, upper case; empty when it has none.
QString MarkedLetter(const QString& caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString().section(QLatin1Char('+'), -1).toUpper();
}

// Presses Alt and a letter where the focus is, as the user does.
void PressAlt(QWidget* window, Qt::Key letter) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, letter, Qt::AltModifier);
}

// The controls shown in a window that an Alt key reaches, by letter: "cmdAddProduct (Add &new product)".
QMap<QString, QStringList> ShownLetters(const QWidget* window) {
    QMap<QString, QStringList> letters;
    const auto add = [&letters](const QString& caption, const QString& owner) {
        const QString letter = MarkedLetter(caption);
        if (!letter.isEmpty()) {
            letters[letter] << QStringLiteral("%1 (%2)").arg(owner, caption);
        }
    };
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != window) {
            continue;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(button->text(), button->objectName());
        } else if (const auto* hot = qobject_cast<const TPxHotLabel*>(widget)) {
            add(hot->Caption(), hot->objectName());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy()) {
            add(label->text(), label->objectName());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            add(group->title(), group->objectName());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs->tabText(i), QStringLiteral("%1 tab %2").arg(tabs->objectName()).arg(i));
            }
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
            for (const QAction* menu : bar->actions()) {
                if (menu->isVisible()) {
                    add(menu->text(), QStringLiteral("menu"));
                }
            }
        }
    }
    return letters;
}

// The letters that more than one control shown takes, on each page of each page book of a window.
QStringList SharedLetters(QWidget* window) {
    QStringList found;
    const auto check = [&found, window](const QString& where) {
        const QMap<QString, QStringList> letters = ShownLetters(window);
        for (auto letter = letters.cbegin(); letter != letters.cend(); ++letter) {
            if (letter.value().size() > 1) {
                found << QStringLiteral("%1: Alt+%2 for %3")
                             .arg(where, letter.key(), letter.value().join(QStringLiteral(", ")));
            }
        }
    };
    check(QStringLiteral("first page"));
    const QList<QStackedWidget*> books = window->findChildren<QStackedWidget*>();
    for (QStackedWidget* book : books) {
        for (int page = 0; page < book->count(); ++page) {
            RevealPage(book->widget(page));
            check(book->widget(page)->objectName());
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class TestMnemonics : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<TTestWindows> m_windows;

    // Every window of the program, and the two that ask for the days of a planning command.
    static QStringList AllWindows() {
        return TTestWindows::All() << QStringLiteral("copy week") << QStringLiteral("fill from the cycle");
    }
    std::unique_ptr<QWidget> MakeWindow(const QString& name) const {
        if (name == QLatin1String("copy week") || name == QLatin1String("fill from the cycle")) {
            const auto kind = name == QLatin1String("copy week") ? TfrmPlanDays::TKind::CopyWeek
                                                                 : TfrmPlanDays::TKind::FillFromCycle;
            return std::make_unique<TfrmPlanDays>(kind, 0, QDate(2027, 1, 4));
        }
        return m_windows->Make(name);
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_windows = std::make_unique<TTestWindows>(QStringLiteral("mnemonics.dat")); }
    void cleanup() {
        QVERIFY(LoadLanguage(1));
        m_windows.reset();
    }

    void everyLetterBelongsToOneControl_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        for (const QString& window : AllWindows()) {
            QTest::newRow(qPrintable(window + QStringLiteral(", English"))) << window << 1;
            QTest::newRow(qPrintable(window + QStringLiteral(", Polish"))) << window << 2;
        }
    }
    void everyLetterBelongsToOneControl() {
        QFETCH(QString, window);
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        std::unique_ptr<QWidget> shown = MakeWindow(window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QStringList shared = SharedLetters(shown.get());
        for (const QString& letter : shared) {
            qWarning().noquote() << letter;
        }
        QVERIFY2(shared.isEmpty(), "letters taken twice (listed above)");
    }

    void bandLettersSelectTheirPages_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        for (const QString& window : QStringList{QStringLiteral("main")} + TTestWindows::WithBand()) {
            QTest::newRow(qPrintable(window + QStringLiteral(", English"))) << window << 1;
            QTest::newRow(qPrintable(window + QStringLiteral(", Polish"))) << window << 2;
        }
    }
    void bandLettersSelectTheirPages() {
        QFETCH(QString, window);
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        std::unique_ptr<QWidget> shown = m_windows->Make(window);
        Show(*shown);
        const auto* band = shown->findChild<TNavigationBand*>();
        QVERIFY(band != nullptr);
        // Backwards, so that each letter moves away from the page shown.
        const QList<TPxHotLabel*> selectors = band->findChildren<TPxHotLabel*>();
        for (auto selector = selectors.crbegin(); selector != selectors.crend(); ++selector) {
            const QString letter = MarkedLetter((*selector)->Caption());
            if (letter.isEmpty()) {
                continue;
            }
            PressAlt(shown.get(), Qt::Key(letter.at(0).unicode()));
            QVERIFY2(band->Active() == (*selector)->Tag(), qPrintable(letter));
        }
    }

    // The letters a new user tries first: the command's own letter wins over the page band's. (A button
    // reached by its letter is pressed a moment later, as the eye can follow.)
    void pageLettersReachTheirCommands() {
        TfrmMain window(m_windows->Household().Data());
        Show(window);
        window.cmdClick(PageProducts);
        QString opened;
        QTimer closer;
        connect(&closer, &QTimer::timeout, &window, [&opened] {
            if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = editor->objectName();
                editor->reject();
            }
        });
        closer.start(10);
        PressAlt(&window, Qt::Key_N);
        QTRY_COMPARE(opened, QStringLiteral("frmProduct"));
        QCOMPARE(window.CurrentPage(), PageProducts);

        Show(window); // the editor gone, the window is the active one again
        window.cmdClick(PageCalendar);
        PressAlt(&window, Qt::Key_W);
        QTRY_VERIFY(window.CalendarPage()->WeekMode());
        QCOMPARE(window.CurrentPage(), PageCalendar);
        PressAlt(&window, Qt::Key_Y);
        QTRY_VERIFY(!window.CalendarPage()->WeekMode());
        // Delete has its letter to itself: it is pressed (and asks about the item), the day stays shown.
        QSignalSpy deleted(Find<QAbstractButton>(&window, "cmdDeleteMenu"), &QAbstractButton::clicked);
        TPresetAnswers answers;
        answers.AddAnswer(mrNo);
        PressAlt(&window, Qt::Key_D);
        QTRY_COMPARE(deleted.count(), 1);
        QVERIFY(!window.CalendarPage()->WeekMode());
    }
};

QTEST_MAIN(TestMnemonics)
#include "tst_mnemonics.moc"
