// Every window fits what it shows at its smallest size, in every language: no caption is cut off, and a grid
// whose columns do not fit can be scrolled to them. Every page of the main window fits a small screen
// (800 by 600), and the captions of the day's menu stay over their columns as the window changes its width.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "TTestWindows.h"
#include "controls/PxDateEdit.h"
#include "controls/TElidedLabel.h"
#include "data/LoadLanguage.h"
#include "model/ShoppingList.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"
#include "ui/menus/uMainCalendar.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QtMath>

#include <algorithm>

namespace {

// Whether a widget belongs to a control made of parts (the calendar's navigation bar, a spin box's edit):
// the control lays out its own parts.
bool PartOfControl(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("qt_"))) {
            return true;
        }
    }
    return false;
}

// A caption as it is drawn: without the mnemonic marks.
QString Shown(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width the text of a label needs on one line (rich text laid out as the label lays it).
int TextWidth(const QLabel* label) {
    const Qt::TextFormat format = label->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        return qCeil(document.idealWidth());
    }
    // A label with a buddy draws its mark as the underline of the letter; one without draws the "&".
    const QString text = label->buddy() != nullptr ? Shown(label->text()) : label->text();
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// The width of the longest word of a label: a wrapping label cannot break it.
int WidestWord(const QLabel* label) {
    QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(word));
    }
    return widest;
}

// What a label cuts off, described; empty when it fits. A label that gives way shows as much as it can and
// the whole text as its tooltip.
QString LabelClipped(const QLabel* label) {
    if (label->text().isEmpty() || qobject_cast<const TElidedLabel*>(label) != nullptr) {
        return {};
    }
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
        // A wrapping label needs room for its longest word, and the height of its lines at its width.
        if (const int word = WidestWord(label); word > room.width()) {
            return QStringLiteral("%1 has %2 pixels, needs %3 for a word of \"%4\"")
                .arg(label->objectName())
                .arg(room.width())
                .arg(word)
                .arg(label->text());
        }
        const int needed = label->heightForWidth(label->width());
        return needed <= label->height() ? QString()
                                         : QStringLiteral("%1 is %2 high, needs %3 for \"%4\"")
                                               .arg(label->objectName())
                                               .arg(label->height())
                                               .arg(needed)
                                               .arg(label->text());
    }
    const int needed = TextWidth(label);
    return needed <= room.width() ? QString()
                                  : QStringLiteral("%1 has %2 pixels, needs %3 for \"%4\"")
                                        .arg(label->objectName())
                                        .arg(room.width())
                                        .arg(needed)
                                        .arg(label->text());
}

// The width a button needs for its caption and picture.
int ButtonWidth(const QAbstractButton* button) {
    if (qobject_cast<const QCheckBox*>(button) != nullptr ||
        qobject_cast<const QRadioButton*>(button) != nullptr) {
        return button->sizeHint().width(); // the mark, the gap and the caption; nothing more
    }
    const int text = button->fontMetrics().horizontalAdvance(Shown(button->text()));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (qobject_cast<const QPushButton*>(button) != nullptr) {
        const QStyle* style = button->style();
        return text + icon + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    return std::min(button->minimumSizeHint().width(), button->sizeHint().width());
}

QString ButtonClipped(const QAbstractButton* button) {
    if (button->text().isEmpty()) {
        return {};
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        return {};
    }
    const int needed = ButtonWidth(button);
    return needed <= button->width() ? QString()
                                     : QStringLiteral("%1 has %2 pixels, needs %3 for \"%4\"")
                                           .arg(button->objectName())
                                           .arg(button->width())
                                           .arg(needed)
                                           .arg(button->text());
}

// A grid whose columns reach past its view and that cannot be scrolled to them, described.
QString GridClipped(const QAbstractItemView* view) {
    const QHeaderView* header = nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        header = table->horizontalHeader();
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        header = tree->header();
    }
    if (header == nullptr || header->count() == 0) {
        return {};
    }
    const int right = header->sectionViewportPosition(header->logicalIndex(header->count() - 1)) +
                      header->sectionSize(header->logicalIndex(header->count() - 1));
    const bool scrolls = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return right <= view->viewport()->width() || scrolls
               ? QString()
               : QStringLiteral("%1 shows %2 pixels of %3 and does not scroll")
                     .arg(view->objectName())
                     .arg(view->viewport()->width())
                     .arg(right);
}

// What the shown widgets of a window cut off.
QStringList Clipped(const QWidget* window) {
    QStringList found;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->isVisible() || PartOfControl(widget)) {
            continue;
        }
        QString clipped;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            clipped = LabelClipped(label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            clipped = ButtonClipped(button);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            clipped = GridClipped(view);
        }
        if (!clipped.isEmpty()) {
            found << clipped;
        }
    }
    return found;
}

// Makes a window as small as it lets itself be made, once what it shows has been laid out (as a user's
// window is), and paints it.
void MakeSmallest(QWidget* window) {
    window->resize(1, 1);
    QCoreApplication::processEvents();
    window->resize(1, 1);
    window->grab();
}

// The same on every page of every page book of the window, the window at its smallest size.
QStringList ClippedOnEveryPage(QWidget* window) {
    QStringList found = Clipped(window);
    const QList<QStackedWidget*> books = window->findChildren<QStackedWidget*>();
    for (QStackedWidget* book : books) {
        for (int page = 0; page < book->count(); ++page) {
            book->setCurrentIndex(page);
            MakeSmallest(window);
            found << Clipped(window);
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<TTestWindows> m_windows;

private Q_SLOTS:
    void initTestCase() {
        InstallUiServices();
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    void init() { m_windows = std::make_unique<TTestWindows>(QStringLiteral("fit.dat")); }
    void cleanup() {
        QVERIFY(LoadLanguage(1));
        m_windows.reset();
    }

    void everyWindowFitsAtItsSmallestSize_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("language");
        for (const QString& window : TTestWindows::All()) {
            QTest::newRow(qPrintable(window + QStringLiteral(", English"))) << window << 1;
            QTest::newRow(qPrintable(window + QStringLiteral(", Polish"))) << window << 2;
        }
    }
    void everyWindowFitsAtItsSmallestSize() {
        QFETCH(QString, window);
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        std::unique_ptr<QWidget> shown = m_windows->Make(window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        MakeSmallest(shown.get());
        QVERIFY(shown->width() < 1200); // made as small as it goes, not left at its first size
        const QStringList clipped = ClippedOnEveryPage(shown.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void everyPageFitsASmallScreen_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("week");
        QTest::addColumn<int>("language");
        const struct {
            const char* Name;
            int Page;
            bool Week;
        } pages[] = {{"welcome", PageWelcome, false},  {"products", PageProducts, false},
                     {"recipes", PageRecipes, false},  {"people", PagePeople, false},
                     {"day", PageCalendar, false},     {"week", PageCalendar, true},
                     {"shopping", PageShopping, false}};
        for (const auto& page : pages) {
            QTest::addRow("%s, English", page.Name) << page.Page << page.Week << 1;
            QTest::addRow("%s, Polish", page.Name) << page.Page << page.Week << 2;
        }
    }
    void everyPageFitsASmallScreen() {
        QFETCH(int, page);
        QFETCH(bool, week);
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        if (page == PageShopping) {
            // A prepared list with the longest amounts: "2 packs of 500 g (840 g)".
            THousehold& household = m_windows->Household();
            const int pasta = household.AddProduct(QStringLiteral("Pasta"), 371, 13, 1.5, 75, 5);
            QVERIFY(household.Data().RunSQL(
                QStringLiteral("UPDATE tblProduct SET Product_Pack_Size = 500 WHERE Seq = :seq"),
                {{QStringLiteral(":seq"), pasta}}));
            const int ann = household.Value(QStringLiteral("SELECT Seq FROM tblPerson")).toInt();
            household.AddEveryCycleDay({.Person = ann,
                                        .Type = 3,
                                        .Seq = pasta,
                                        .MealType = 2,
                                        .Qty = 120,
                                        .Measure = 5,
                                        .Language = 0});
            QVERIFY(SetPersonIncluded(household.Data(), ann, true));
            QVERIFY(PrepareShoppingList(household.Data(), ShoppingRequestOf(1, ShoppingWeeks)));
        }
        TfrmMain window(m_windows->Household().Data());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.cmdClick(page);
        window.CalendarPage()->ShowWeekMode(week);
        window.resize(800, 600);
        QCoreApplication::processEvents();
        window.grab();
        QCOMPARE(window.size(), QSize(800, 600));
        const QStringList clipped = Clipped(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        // The day's menu shows every column, its names as far as they go.
        if (page == PageCalendar && !week) {
            const auto* grid = Find<QTableView>(&window, "grdMealMenu");
            const QHeaderView* header = grid->horizontalHeader();
            QVERIFY2(
                header->length() <= grid->viewport()->width(),
                qPrintable(QStringLiteral("%1 of %2").arg(header->length()).arg(grid->viewport()->width())));
            QVERIFY(header->sectionSize(0) >= grid->fontMetrics().horizontalAdvance(QStringLiteral("Milk")));
        }
    }

    // A name longer than its column shows its beginning, and whole as the cell's tooltip.
    void longNamesShowWholeAsTooltips() {
        const QString name = QStringLiteral("Porridge with honey, walnuts and a spoon of cream");
        THousehold& household = m_windows->Household();
        const int porridge = household.AddProduct(name, 120, 4, 3, 20, 1, 0, 1, 1);
        const int ann = household.Value(QStringLiteral("SELECT Seq FROM tblPerson")).toInt();
        for (int day = 1; day <= 7; ++day) {
            household.AddCycleItem({.Person = ann,
                                    .Day = day,
                                    .Type = 3,
                                    .Seq = porridge,
                                    .MealType = 1,
                                    .Qty = 150,
                                    .Measure = 1,
                                    .Language = 0});
        }
        TfrmMain window(household.Data());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.cmdClick(PageCalendar);
        window.resize(800, 600);
        QCoreApplication::processEvents();
        auto* grid = Find<QTableView>(&window, "grdMealMenu");
        const QModelIndex cell =
            grid->model()
                ->match(grid->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchContains)
                .value(0);
        QVERIFY(cell.isValid());
        const QRect shown = grid->visualRect(cell);
        QVERIFY(shown.width() < grid->fontMetrics().horizontalAdvance(name));
        QVERIFY(shown.width() >= grid->fontMetrics().averageCharWidth() * 16); // still to be read
        QHelpEvent help(QEvent::ToolTip, shown.center(), grid->viewport()->mapToGlobal(shown.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);
        QToolTip::hideText();
    }

    void dayCaptionsStayOverTheirColumns() {
        TfrmMain window(m_windows->Household().Data());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.cmdClick(PageCalendar);
        const auto* grid = Find<QTableView>(&window, "grdMealMenu");
        const QHeaderView* header = grid->horizontalHeader();
        const struct {
            const char* Caption;
            int Column;
        } captions[] = {{"lblMenuName", 0},
                        {"lblMenuHowMuch", 1},
                        {"lblMenu_ProteinCaption", 2},
                        {"lblMenu_KcalCaption", 5},
                        {"lblMenu_CarboRatioCaption", 8},
                        {"lblMenu_Kcal", 5},
                        {"lblMenu_Carbo_Ratio", 8}};
        for (const int width : {800, 1300, 950, 800}) {
            window.resize(width, 600);
            QCoreApplication::processEvents();
            window.grab();
            for (const auto& caption : captions) {
                const auto* label = Find<QWidget>(&window, caption.Caption);
                const int left = label->mapTo(&window, QPoint(0, 0)).x();
                const int column =
                    grid->viewport()
                        ->mapTo(&window, QPoint(header->sectionViewportPosition(caption.Column), 0))
                        .x();
                QVERIFY2(
                    left == column && label->width() == header->sectionSize(caption.Column),
                    qPrintable(QStringLiteral("%1 at %2 (%3 wide), its column at %4 (%5 wide), window %6")
                                   .arg(QLatin1String(caption.Caption))
                                   .arg(left)
                                   .arg(label->width())
                                   .arg(column)
                                   .arg(header->sectionSize(caption.Column))
                                   .arg(width)));
            }
        }
    }

    void searchBoxesHoldTwentyCharacters_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void searchBoxesHoldTwentyCharacters() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        std::unique_ptr<QWidget> shown = m_windows->Make(QStringLiteral("main"));
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        shown->resize(1, 1);
        auto* book = Find<QStackedWidget>(shown.get(), "ntePages");
        for (const char* name : {"txtSearchProduct", "txtSearchRecipe"}) {
            auto* search = Find<QLineEdit>(shown.get(), name);
            book->setCurrentWidget(search->parentWidget());
            shown->grab();
            QVERIFY2(
                search->width() >= 20 * search->fontMetrics().averageCharWidth(),
                qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(name)).arg(search->width())));
        }
    }

    void datesShowTheWordsOfTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QLocale::Language>("words");
        QTest::newRow("English") << 1 << QLocale::English;
        QTest::newRow("Polish") << 2 << QLocale::Polish;
    }
    void datesShowTheWordsOfTheLanguage() {
        QFETCH(int, language);
        QFETCH(QLocale::Language, words);
        QVERIFY(LoadLanguage(language));
        const QDate date(2026, 12, 15);
        std::unique_ptr<QWidget> cycle = m_windows->Make(QStringLiteral("menu cycle"));
        auto* edit = Find<TPxDateEdit>(cycle.get(), "txtCycleStartDate");
        edit->SetDate(date);
        // The month as the language names it when the regional format names months; the date reads back.
        const QString format = QLocale().dateFormat(QLocale::ShortFormat);
        if (format.contains(QLatin1String("MMM"))) {
            const QLocale::FormatType type =
                format.contains(QLatin1String("MMMM")) ? QLocale::LongFormat : QLocale::ShortFormat;
            QVERIFY2(edit->text().contains(QLocale(words).monthName(12, type)), qPrintable(edit->text()));
        }
        QCOMPARE(edit->Date(), date);
        // The calendar names months and days in the language.
        std::unique_ptr<QWidget> main = m_windows->Make(QStringLiteral("main"));
        QCOMPARE(Find<QCalendarWidget>(main.get(), "Calendar")->locale().language(),
                 QLocale().language() == words ? QLocale().language() : words);
    }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
