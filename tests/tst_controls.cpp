// The input controls: the numeric edit, the date edit, the type-ahead selection box and the flat button.

#include "GuiTestSupport.h"
#include "RankedSearchCases.h"
#include "base/Clock.h"
#include "controls/Contrast.h"
#include "controls/PxComboBox.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "controls/TElidedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// The day 14 and month 12 can be told apart in the results: with a day-first format "5" becomes 5
// December 2026, while with "M/d/yy" it becomes 5/14/2026. The year also sets the expected century
// window, so moving this date means reworking the expected dates below.
const QDate FixedToday(2026, 12, 14);

// A shown, active window holding a control under test and a plain edit to move the focus to.
class THost {
public:
    // Adding the control to the layout makes it a child of m_window, which then deletes it, so a
    // control passed here must come from new and must not be deleted by the test as well, unless
    // it is deleted before the host. Tests also count on the control starting without the focus:
    // the numeric edit is expected to show its grouped display text until setFocus() is called.
    explicit THost(QWidget* control) : m_other(new QLineEdit(&m_window)) {
        auto* layout = new QHBoxLayout(&m_window);
        layout->addWidget(control);
        layout->addWidget(m_other);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }
    // Callers wrap this in QVERIFY because setFocus() in a window that is not active only records
    // the wish and sends no focus events. Everything that happens on entering or leaving a control
    // would then be missing. The wait ends with false after the default timeout of QTest.
    bool Active() { return QTest::qWaitForWindowActive(&m_window); }
    // Moves the focus away from the control under test.
    void Leave() { m_other->setFocus(); }
    QWidget& Window() { return m_window; }

private:
    // Declared before m_other because the constructor passes its address as the parent of that
    // edit. Being a member, it also stays a valid object after it is closed, which the Close
    // button test needs when it asks whether the window is visible.
    QWidget m_window;
    // Owned by m_window. When it takes the focus in the active window, the focus-out event reaches
    // the control before setFocus() returns, so the tests can compare the control's text straight
    // after Leave().
    QLineEdit* m_other;
};

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per table row.
// The rules for texts and keys are checked on free functions such as CompleteDateText; the widgets
// are checked through events. A focus test follows one path: create the control, put it in a
// THost, wait for Active(), set the focus, send keys, call Leave(), then compare text, value and
// signal counts. A QSignalSpy counts from its creation, so it has to be created before the action
// it watches.
class TestControls : public QObject {
    Q_OBJECT

    // Partial dates are completed from this day.
    const TFixedToday m_today{FixedToday};

private Q_SLOTS:
    // Runs before each test function and again before each data row. It takes back what a test may
    // have left in global state: the default locale, and the help handler shared by the buttons.
    // Tests that set no locale of their own therefore see British formats, such as "1,234.50" and
    // "05/03/2026".
    void init() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        TPxFlatButton::SetHelpHandler(nullptr);
    }

    // --- Numeric edit: rules ---

    void formatsValues_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // In the format a 0 demands a digit, a # shows one only if needed, and a comma before the
        // point asks for grouping. These characters are the same for each locale; only the output
        // takes the locale's separators.
        QTest::newRow("grouped") << "en_GB" << 1234567.891 << "#,0.00"
                                 << "1,234,567.89";
        QTest::newRow("negative grouped") << "en_GB" << -1234.5 << "#,0.00"
                                          << "-1,234.50";
        // Rounding comes before grouping: 999.999 becomes 1000.00, which has a fourth integer
        // digit that the unrounded value lacked, and so needs a separator.
        QTest::newRow("carry into a new group") << "en_GB" << 999.999 << "#,0.00"
                                                << "1,000.00";
        // 1.04 rounds to 1.0 at one decimal. The optional zero is dropped and the decimal
        // separator goes with it, leaving "1" and not "1.".
        QTest::newRow("optional decimal dropped") << "en_GB" << 1.04 << "#0.#"
                                                  << "1";
        QTest::newRow("optional decimals kept") << "en_GB" << 12.5 << "#0.###"
                                                << "12.5";
        QTest::newRow("fixed then optional") << "en_GB" << 3.0 << "0.0#"
                                             << "3.0";
        // The values 2.5 and 3.5 are exact in binary, so both are true ties: one goes down to 2,
        // the other up to 4. A rule that rounds halves up would give 3 here and still pass the
        // next row.
        QTest::newRow("half to even down") << "en_GB" << 2.5 << "0."
                                           << "2";
        QTest::newRow("half to even up") << "en_GB" << 3.5 << "#0."
                                         << "4";
        // 0.125 is exact in binary as well, so this is a tie at the second decimal, and the even
        // digit 2 wins over 3.
        QTest::newRow("half to even in decimals") << "en_GB" << 0.125 << "0.##"
                                                  << "0.12";
        // The sign is decided after rounding. -0.004 rounds to zero at two decimals, and zero is
        // shown without a minus.
        QTest::newRow("tiny negative is zero") << "en_GB" << -0.004 << "#,0.00"
                                               << "0.00";
        QTest::newRow("no integer digit required") << "en_GB" << 0.5 << "#.##"
                                                   << ".5";
        QTest::newRow("leading zeros") << "en_GB" << 7.0 << "00"
                                       << "07";
        QTest::newRow("grouping without decimals") << "en_GB" << 1000.0 << "#,0.#"
                                                   << "1,000";
        QTest::newRow("German separators") << "de_DE" << 1234.5 << "#,0.00"
                                           << "1.234,50";
    }
    void formatsValues() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, format);
        // FormatNumEditValue takes no locale, only a value and a format, so the row's locale has
        // to be made the default before the call.
        QLocale::setDefault(QLocale(locale));
        QTEST(FormatNumEditValue(value, format), "expected");
    }

    // Each row is the state of an edit just before a key: the text, where the selection starts and
    // its length, with length 0 meaning a plain caret. The key is judged by the text that would
    // result once it has replaced the selection.
    void filtersKeys_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QChar>("ch");
        QTest::addColumn<bool>("allowNegative");
        QTest::addColumn<bool>("accepted");
        const QChar minus = QLatin1Char('-');
        // The 9 at the end would make 999999999, which is too large. The next row types the same
        // digit over the whole selection, where the result is just "9" and is accepted.
        QTest::newRow("digit beyond the range") << "en_GB"
                                                << "99999999" << 8 << 0 << QChar(u'9') << true << false;
        QTest::newRow("digit over the whole text") << "en_GB"
                                                   << "99999999" << 0 << 8 << QChar(u'9') << true << true;
        QTest::newRow("largest whole number") << "en_GB"
                                              << "9999999" << 7 << 0 << QChar(u'9') << true << true;
        // The result is 99999999.99, which is still accepted. One more 9, in the next row, would
        // give 99999999.999 and is refused.
        QTest::newRow("largest decimals") << "en_GB"
                                          << "99999999.9" << 10 << 0 << QChar(u'9') << true << true;
        QTest::newRow("third decimal beyond") << "en_GB"
                                              << "99999999.99" << 11 << 0 << QChar(u'9') << true << false;
        QTest::newRow("below the range") << "en_GB"
                                         << "-99999999" << 9 << 0 << QChar(u'9') << true << false;
        QTest::newRow("letter into empty text") << "en_GB"
                                                << "" << 0 << 0 << QChar(u'a') << true << false;
        QTest::newRow("minus in front") << "en_GB"
                                        << "12" << 0 << 0 << minus << true << true;
        QTest::newRow("minus not allowed") << "en_GB"
                                           << "12" << 0 << 0 << minus << false << false;
        // A minus is refused here even though it would replace the whole text, whereas with
        // negatives allowed it is accepted both in front and over the whole selection.
        QTest::newRow("minus not allowed over all") << "en_GB"
                                                    << "12" << 0 << 2 << minus << false << false;
        QTest::newRow("minus over the whole text") << "en_GB"
                                                   << "12" << 0 << 2 << minus << true << true;
        QTest::newRow("separator over the whole text") << "en_GB"
                                                       << "12" << 0 << 2 << QChar(u'.') << true << true;
        QTest::newRow("minus into empty text") << "en_GB"
                                               << "" << 0 << 0 << minus << true << true;
        // Typing accepts a minus only in front. A text that gets in without typing may have it
        // elsewhere: "12.5-" is read as -12.5 by ParseNumEditText below.
        QTest::newRow("minus behind") << "en_GB"
                                      << "12" << 2 << 0 << minus << true << false;
        QTest::newRow("second separator") << "en_GB"
                                          << "1.5" << 3 << 0 << QChar(u'.') << true << false;
        QTest::newRow("separator") << "en_GB"
                                   << "15" << 1 << 0 << QChar(u'.') << true << true;
        // The selection covers "23", so the resulting text is "154".
        QTest::newRow("digit over part") << "en_GB"
                                         << "1234" << 1 << 2 << QChar(u'5') << true << true;
        QTest::newRow("comma is no separator here") << "en_GB"
                                                    << "12" << 2 << 0 << QChar(u',') << true << false;
        // The same comma is refused under en_GB in the row before and accepted here, and the point
        // is refused in the row after: only the decimal separator of the default locale counts as
        // one.
        QTest::newRow("German separator") << "de_DE"
                                          << "12" << 2 << 0 << QChar(u',') << true << true;
        QTest::newRow("German point refused") << "de_DE"
                                              << "12" << 2 << 0 << QChar(u'.') << true << false;
    }
    void filtersKeys() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QChar, ch);
        QFETCH(bool, allowNegative);
        QLocale::setDefault(QLocale(locale));
        QTEST(NumEditAcceptsKey(text, selStart, selLength, ch, allowNegative), "accepted");
    }

    // The parser is lenient. Parentheses or a minus anywhere make the value negative, and
    // characters such as currency signs, grouping commas and letters are dropped, so "1e3" is read
    // as 13 and not as 1000. Empty text, or text with nothing left, is 0. The failing rows have
    // two decimal separators, or one without digits.
    void parsesTextOnLeaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        QTest::newRow("parentheses") << "(12.5)" << true << -12.5;
        QTest::newRow("thousands separator") << "1,234.50" << true << 1234.5;
        QTest::newRow("currency") << QStringLiteral("£1,234.50") << true << 1234.5;
        QTest::newRow("minus anywhere") << "12.5-" << true << -12.5;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("letters dropped") << "1e3" << true << 13.0;
        QTest::newRow("nothing left") << "abc" << true << 0.0;
        // The value column is only a filler in rows that do not convert; the test does not read it
        // for them.
        QTest::newRow("two separators") << "1.2.3" << false << 0.0;
        QTest::newRow("separator alone") << "." << false << 0.0;
    }
    void parsesTextOnLeaving() {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        const std::optional<long double> value = ParseNumEditText(text);
        QCOMPARE(value.has_value(), converts);
        // Reading an empty optional is undefined, so the value is compared only when the row says
        // that the text converts. The QCOMPARE before has then already confirmed that there is
        // one.
        if (converts) {
            QTEST(static_cast<double>(*value), "value");
        }
    }

    // This reader is stricter than the parser used on leaving, and it has no way to report
    // failure: a text it cannot convert reads as 0. "(12.5)" is -12.5 to ParseNumEditText but 0
    // here, and "12abc" is 0 and not 12.
    void readsTextShown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "-1,234.50" << -1234.5;
        QTest::newRow("currency") << QStringLiteral("£12.25") << 12.25;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("own name") << "txtQty" << 0.0;
        QTest::newRow("parentheses do not convert") << "(12.5)" << 0.0;
        QTest::newRow("trailing letters") << "12abc" << 0.0;
    }
    void readsTextShown() {
        QFETCH(QString, text);
        // The second argument is the control's own name. A text equal to it counts as no number
        // and gives 0, as the "own name" row shows.
        QTEST(static_cast<double>(ReadNumEditText(text, QStringLiteral("txtQty"))), "value");
    }

    // --- Numeric edit: the widget ---

    void numEditShowsEditFormatWhileFocused() {
        auto* edit = new TPxNumEdit;
        THost host(edit);
        QVERIFY(host.Active());
        QCOMPARE(edit->text(), QStringLiteral("0.00"));
        edit->SetAsFloat(1234.5);
        QCOMPARE(edit->text(), QStringLiteral("1,234.50"));
        edit->setFocus();
        // Entering the edit swaps the grouped text for the edit format, which has no thousands
        // separators, and selects it all, so that the first key typed replaces the old value.
        QCOMPARE(edit->text(), QStringLiteral("1234.50"));
        QCOMPARE(edit->selectedText(), edit->text());
        host.Leave();
        QCOMPARE(edit->text(), QStringLiteral("1,234.50"));

        // Setting the display format also derives the edit format from it by leaving out the
        // grouping: "#,0.#" gives "#0.#". The text is shown anew at once, so the optional zero
        // disappears without a visit to the edit.
        edit->SetDisplayFormat(QStringLiteral("#,0.#"));
        QCOMPARE(edit->EditFormat(), QStringLiteral("#0.#"));
        QCOMPARE(edit->text(), QStringLiteral("1,234.5"));
    }

    void numEditRefusesDigitBeyondTheRange() {
        auto* edit = new TPxNumEdit;
        edit->SetDisplayFormat(QStringLiteral("#0"));
        edit->SetAsFloat(99999999);
        THost host(edit);
        QVERIFY(host.Active());
        edit->setFocus();
        // Entering the edit selected the whole text. End drops that selection; without it the 9
        // would replace the eight digits and be accepted.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, '9');
        QCOMPARE(edit->text(), QStringLiteral("99999999"));
        edit->selectAll();
        QTest::keyClick(edit, '7');
        QCOMPARE(edit->text(), QStringLiteral("7"));
        // The x is refused and leaves the text alone, while the point and the 5 behind it go in,
        // giving "7.5".
        QTest::keyClicks(edit, "x.5");
        QCOMPARE(edit->text(), QStringLiteral("7.5"));
        // Deleting is not subject to the filter for typed characters, so a text ending in a bare
        // separator can stand while the user is editing.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("7."));
    }

    // The column "shown" is the text after leaving, in the display format, and "edited" the text
    // after entering again, in the edit format. They differ only where grouping applies, as in
    // "1,234.50" and "1234.50".
    void numEditStoresValueOnLeaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edited");
        QTest::newRow("parentheses") << "(12.5)" << -12.5 << "-12.50"
                                     << "-12.50";
        QTest::newRow("thousands separator") << "1,234.50" << 1234.5 << "1,234.50"
                                             << "1234.50";
        QTest::newRow("empty") << "" << 0.0 << "0.00"
                               << "0.00";
    }
    void numEditStoresValueOnLeaving() {
        QFETCH(QString, text);
        auto* edit = new TPxNumEdit;
        // Starting from 3 makes sure that each row has to replace a stored value. In the "empty"
        // row a 0 can then only come from the text left behind.
        edit->SetAsFloat(3);
        THost host(edit);
        QVERIFY(host.Active());
        QSignalSpy exits(edit, &TPxNumEdit::Exit);
        edit->setFocus();
        // setText() sends no key events, so the key filter is not asked, and the text meets its
        // first check when the edit is left.
        edit->setText(text);
        host.Leave();
        QTEST(static_cast<double>(edit->AsFloat()), "value");
        QTEST(edit->text(), "shown");
        QCOMPARE(exits.count(), 1);
        // The value stored is the one shown when the edit gets the focus again.
        edit->setFocus();
        QTEST(edit->text(), "edited");
    }

    // SetAllowNegative(false) limits the keys only. Typing a minus is refused, but a pasted "-5"
    // passes, and leaving the edit stores it as -5.
    void numEditWithoutNegativesTakesPastedMinus() {
        auto* edit = new TPxNumEdit;
        edit->SetAllowNegative(false);
        THost host(edit);
        QVERIFY(host.Active());
        edit->setFocus();
        // The whole "0.00" is selected at this point, so an accepted minus would have replaced it.
        // The unchanged text proves that the key was refused.
        QTest::keyClick(edit, '-');
        QCOMPARE(edit->text(), QStringLiteral("0.00"));
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("-5"));
        host.Leave();
        QCOMPARE(static_cast<double>(edit->AsFloat()), -5.0);
        QCOMPARE(edit->text(), QStringLiteral("-5.00"));
    }

    void numEditKeepsValueWhenTextDoesNotConvert() {
        auto* edit = new TPxNumEdit;
        edit->SetAsFloat(42);
        THost host(edit);
        QVERIFY(host.Active());
        QSignalSpy exits(edit, &TPxNumEdit::Exit);
        edit->setFocus();
        edit->setText(QStringLiteral("1.2.3"));
        host.Leave();
        // With two separators the text does not convert. The edit puts the stored 42 back at once,
        // so this holds directly after Leave(), even before the focus has returned.
        QCOMPARE(edit->text(), QStringLiteral("42.00"));
        // The focus may come back only once pending events are handled, so this polls with the
        // event loop running instead of checking once.
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("42.00"));
        QCOMPARE(static_cast<double>(edit->AsFloat()), 42.0);
        // Exit tells that the edit was left with a usable value. Here the focus came back instead,
        // so it must not have been sent; the spy was created before the edit was entered and would
        // have seen it.
        QCOMPARE(exits.count(), 0);
    }

    void numEditReadsValueAsDisplayed() {
        TPxNumEdit edit;
        edit.SetDisplayFormat(QStringLiteral("#0.#"));
        // The value is read from what is displayed. One optional decimal turns 1.04 into "1", and
        // AsFloat() then returns 1.0, not the number that was set.
        edit.SetAsFloat(1.04L);
        QCOMPARE(edit.text(), QStringLiteral("1"));
        QCOMPARE(static_cast<double>(edit.AsFloat()), 1.0);
        edit.SetAsFloat(2.5L);
        // The text shown is "2.5", and the whole number read from it is 2, so the half is not
        // rounded up.
        QCOMPARE(edit.AsInteger(), 2);
        edit.SetAsInteger(7);
        QCOMPARE(edit.text(), QStringLiteral("7"));
    }

    void numEditChangesOnlyForAnotherValue() {
        TPxNumEdit edit;
        // Set before the spy exists, so that this first change of text is not counted.
        edit.SetAsFloat(5);
        QSignalSpy changes(&edit, &QLineEdit::textChanged);
        edit.setText(QStringLiteral("9"));
        edit.SetAsFloat(5); // the stored value: nothing happens, even though another text shows
        QCOMPARE(edit.text(), QStringLiteral("9"));
        QCOMPARE(changes.count(), 1);
        // 6 differs from the stored 5, so the text is replaced, whatever was showing. That is the
        // second change; the first was the "9" put in by setText().
        edit.SetAsFloat(6);
        QCOMPARE(edit.text(), QStringLiteral("6.00"));
        QCOMPARE(changes.count(), 2);
    }

    // --- Date edit ---

    void completesDates_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // An empty expected text means that the input is no date. The today, the format and the
        // locale are passed to CompleteDateText, so these rows do not depend on the default
        // locale.
        QTest::addColumn<QString>("expected");
        const QString gb = QStringLiteral("en_GB");
        const QString dmy = QStringLiteral("dd/MM/yyyy");
        // A lone number fills the first part of the format, here the day, and the rest comes from
        // today: 5 becomes 5 December 2026.
        QTest::newRow("day") << gb << dmy << "5"
                             << "05/12/2026";
        QTest::newRow("day and separator") << gb << dmy << "5/"
                                           << "05/12/2026";
        QTest::newRow("day and month with point") << gb << dmy << "5.3"
                                                  << "05/03/2026";
        QTest::newRow("day and month with blank") << gb << dmy << "5 3"
                                                  << "05/03/2026";
        // A separator at the end adds no third part, so the year still comes from today.
        QTest::newRow("two numbers and separator") << gb << dmy << "5/3/"
                                                   << "05/03/2026";
        // Digits without separators are split by count: six are two each for day, month and year,
        // giving 05, 03 and 80, while eight have a four-digit year. Five digits fit neither
        // pattern and are refused further down.
        QTest::newRow("six digits") << gb << dmy << "050380"
                                    << "05/03/1980";
        QTest::newRow("eight digits") << gb << dmy << "05032027"
                                      << "05/03/2027";
        QTest::newRow("full date with dashes") << gb << dmy << "5-3-2027"
                                               << "05/03/2027";
        // Two-digit years fall in the hundred years from 1976 to 2075, that is from 50 years
        // before today's year to 49 after it. 75 is thus 2075, and 76 in the next row is 1976.
        QTest::newRow("last year of the window") << gb << dmy << "5/3/75"
                                                 << "05/03/2075";
        QTest::newRow("first year of the window") << gb << dmy << "5/3/76"
                                                  << "05/03/1976";
        QTest::newRow("leap day") << gb << dmy << "29/2/2028"
                                  << "29/02/2028";
        QTest::newRow("no such day") << gb << dmy << "31/2"
                                     << "";
        QTest::newRow("day beyond any month") << gb << dmy << "32"
                                              << "";
        QTest::newRow("four numbers") << gb << dmy << "1/2/3/4"
                                      << "";
        QTest::newRow("five digits") << gb << dmy << "12345"
                                     << "";
        QTest::newRow("empty") << gb << dmy << ""
                               << "";
        // A text in year-month-day order is read as such even under a format that puts the day
        // first. Rows further down repeat this for a month-first format and for one with month
        // names.
        QTest::newRow("year-month-day whatever the format") << gb << dmy << "2026-12-15"
                                                            << "15/12/2026";
        // The format has a two-digit year, yet the date is written with four digits, so the
        // century stays visible and the text can be read back without guessing.
        QTest::newRow("two-digit year format") << gb << "dd.MM.yy"
                                               << "5"
                                               << "05.12.2026";
        QTest::newRow("two-digit year format, slash") << gb << "dd.MM.yy"
                                                      << "5/3"
                                                      << "05.03.2026";
        QTest::newRow("two-digit year format, six digits") << gb << "dd.MM.yy"
                                                           << "050380"
                                                           << "05.03.1980";
        // The month comes first in this format, so the 5 is taken as the month, and the day is
        // today's 14.
        QTest::newRow("month first") << gb << "M/d/yy"
                                     << "5"
                                     << "5/14/2026";
        QTest::newRow("month first, two numbers") << gb << "M/d/yy"
                                                  << "12/25"
                                                  << "12/25/2026";
        QTest::newRow("month first, year-month-day") << gb << "M/d/yy"
                                                     << "2026-12-15"
                                                     << "12/15/2026";
        QTest::newRow("year first") << gb << "yyyy-MM-dd"
                                    << "2027.3.5"
                                    << "2027-03-05";
        // The POSIX locale shows the month by its name.
        const QString c = QStringLiteral("C");
        const QString named = QStringLiteral("d MMM yyyy");
        QTest::newRow("month name as shown") << c << named << "15 Dec 2026"
                                             << "15 Dec 2026";
        QTest::newRow("month name, any case") << c << named << "3 MARCH 2027"
                                              << "3 Mar 2027";
        QTest::newRow("month name without year") << c << named << "15 dec"
                                                 << "15 Dec 2026";
        QTest::newRow("month name, day") << c << named << "5"
                                         << "5 Dec 2026";
        // A format that shows the month by name still takes it as a number, in the order of the
        // format, and the result is written with the name.
        QTest::newRow("month name, numbers") << c << named << "15.3.2027"
                                             << "15 Mar 2027";
        QTest::newRow("month name, year-month-day") << c << named << "2027-03-15"
                                                    << "15 Mar 2027";
        // Weekday and comma are passed over, and the full month name is read just like the short
        // one that the format shows.
        QTest::newRow("month name, long date") << c << named << "Monday, 15 March 2027"
                                               << "15 Mar 2027";
        QTest::newRow("month name, no such day") << c << named << "31 Feb 2027"
                                                 << "";
        QTest::newRow("month name, no such month") << c << named << "15 Dek 2026"
                                                   << "";
        const QString pl = QStringLiteral("pl_PL");
        // The Polish name stands in the form used inside a date ("grudnia"), not the basic one
        // ("grudzień"). The name is understood although this format shows the month as a number.
        QTest::newRow("Polish month name") << pl << "d.MM.yyyy"
                                           << "15 grudnia 2026"
                                           << "15.12.2026";
        QTest::newRow("Polish numbers") << pl << "d.MM.yyyy"
                                        << "5.3"
                                        << "5.03.2026";
    }
    void completesDates() {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QTEST(CompleteDateText(text, format, FixedToday, QLocale(locale)), "expected");
    }

    // Every locale's dates, as a date edit shows them, read back as the same dates and stay as they are
    // when the edit is left.
    void everyLocaleReadsBackWhatItShows() {
        // The dates are picked to expose mix-ups. 15 and 31 cannot be months, 5 January turned
        // round would be a valid 1 May, and 1999 and 2031 lie in different centuries, both inside
        // the window for two-digit years.
        const QList<QDate> dates = {QDate(2026, 12, 15), QDate(1999, 1, 5), QDate(2031, 7, 31)};
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // Guards the loop below: with an empty or very short list it would pass after checking
        // next to nothing.
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            const QString format = locale.dateFormat(QLocale::ShortFormat);
            for (const QDate& date : dates) {
                const QString shown = FormatDateText(date, format, locale);
                // Parsing gets the locale's own short format, not the one used for display. The
                // text shown must therefore be readable from the short format alone, even where
                // the two differ in the digits of the year.
                QVERIFY2(ParseDateText(shown, format, FixedToday, locale) == date,
                         qPrintable(locale.name() + QLatin1Char(' ') + shown));
                // Completing a finished text must give the same text back. Otherwise a date would
                // change just because the user passed through the edit.
                QVERIFY2(CompleteDateText(shown, format, FixedToday, locale) == shown,
                         qPrintable(locale.name() + QLatin1Char(' ') + shown));
            }
        }
    }

    void dateEditSplitsTheShortFormat() {
        TPxDateEdit edit;
        // The separator and the parts come from the short format of the British locale set by
        // init(). The parts are given in capitals and in the order of the format.
        QCOMPARE(edit.DateSeparator(), QLatin1Char('/'));
        QCOMPARE(edit.DateParts(),
                 QStringList({QStringLiteral("DD"), QStringLiteral("MM"), QStringLiteral("YYYY")}));
    }

    void dateEditCompletesOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day") << "5"
                             << "05/12/2026" << QDate(2026, 12, 5);
        QTest::newRow("day and month") << "5.3"
                                       << "05/03/2026" << QDate(2026, 3, 5);
        QTest::newRow("two numbers and separator") << "5/3/"
                                                   << "05/03/2026" << QDate(2026, 3, 5);
        QTest::newRow("six digits") << "050380"
                                    << "05/03/1980" << QDate(1980, 3, 5);
        QTest::newRow("dashes") << "5-3-2027"
                                << "05/03/2027" << QDate(2027, 3, 5);
        QTest::newRow("year-month-day") << "2027-03-05"
                                        << "05/03/2027" << QDate(2027, 3, 5);
        // The keys a and b are refused one by one while typing, which leaves "5-3", and that is
        // completed as day and month.
        QTest::newRow("letters refused") << "5a-b3"
                                         << "05/03/2026" << QDate(2026, 3, 5);
        // A text that is no date stays for the user to correct, and reads as none.
        QTest::newRow("no such day") << "31/2"
                                     << "31/2" << QDate();
    }
    void dateEditCompletesOnLeaving() {
        QFETCH(QString, typed);
        auto* edit = new TPxDateEdit;
        THost host(edit);
        QVERIFY(host.Active());
        // The edit is given no day to complete from, unlike CompleteDateText. It arrives at
        // December 2026 only because m_today fixes the day for the whole test object.
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        host.Leave();
        QTEST(edit->text(), "shown");
        QTEST(edit->Date(), "date");
    }

    // In the environment's locale and in the four the program is tried under, a date edit reads back the
    // date it shows, before and after the user passes through it, and takes a date typed in year-month-day
    // order.
    void dateEditReadsBackWhatItShows_data() {
        QTest::addColumn<QString>("locale"); // empty: the environment's
        QTest::newRow("environment") << QString();
        for (const char* name : {"C", "en_US", "en_GB", "pl_PL"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void dateEditReadsBackWhatItShows() {
        QFETCH(QString, locale);
        // Set before the edit is created, so that the edit does not start out with the British
        // format from init().
        QLocale::setDefault(locale.isEmpty() ? QLocale::system() : QLocale(locale));
        auto* edit = new TPxDateEdit;
        THost host(edit);
        QVERIFY(host.Active());
        const QDate date(2026, 12, 15);
        edit->SetDate(date);
        const QString shown = edit->text();
        QCOMPARE(shown,
                 QLocale().toString(date, DateDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat))));
        QCOMPARE(edit->Date(), date);
        // Enters and leaves without typing. Completion runs on leaving all the same, and has to
        // leave the text and the date as they were.
        edit->setFocus();
        host.Leave();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->Date(), date);

        edit->setFocus();
        // The old date is selected on entering, so these keys replace it. The digits and dashes
        // have to pass the key filter in each of the locales, whatever their own separator is.
        QTest::keyClicks(edit, QStringLiteral("2027-03-05"));
        host.Leave();
        QCOMPARE(edit->Date(), QDate(2027, 3, 5));
        QCOMPARE(edit->text(), edit->FormatDate(QDate(2027, 3, 5)));
    }

    // Where the short format names the month, the month's name may be typed; elsewhere letters are refused.
    void dateEditTakesMonthNamesWhereItShowsThem() {
        QLocale::setDefault(QLocale::c());
        auto* edit = new TPxDateEdit;
        THost host(edit);
        QVERIFY(host.Active());
        edit->setFocus();
        // Under the C locale the short format has a month name, so the edit lets letters through.
        // The year is missing and is taken from today on leaving, which also shortens the name to
        // "Mar".
        QTest::keyClicks(edit, QStringLiteral("3 march"));
        QCOMPARE(edit->text(), QStringLiteral("3 march"));
        host.Leave();
        QCOMPARE(edit->text(), QStringLiteral("3 Mar 2026"));
        QCOMPARE(edit->Date(), QDate(2026, 3, 3));
    }

    void dateEditShowsDateSet() {
        auto* edit = new TPxDateEdit;
        edit->SetDate(QDate(1960, 3, 5));
        QCOMPARE(edit->text(), QStringLiteral("05/03/1960"));
        QCOMPARE(edit->Date(), QDate(1960, 3, 5));
        THost host(edit);
        QVERIFY(host.Active());
        edit->setFocus();
        QCOMPARE(edit->selectedText(), edit->text());
        // An invalid date empties the edit, even while it has the focus, and Date() then returns
        // an invalid date too.
        edit->SetDate(QDate());
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->Date(), QDate());
    }

    // Complete() does what leaving does: a partial date is completed, a text that is no date stays.
    void dateEditCompletesOnRequest() {
        TPxDateEdit edit;
        edit.setText(QStringLiteral("7"));
        // Date() does not complete a partial text itself: "7" is no date until Complete() has been
        // called.
        QCOMPARE(edit.Date(), QDate());
        edit.Complete();
        QCOMPARE(edit.text(), QStringLiteral("07/12/2026"));
        QCOMPARE(edit.Date(), QDate(2026, 12, 7));
        // There is no month 13, so Complete() leaves the text for correction, and Date() stays
        // invalid.
        edit.setText(QStringLiteral("7/13"));
        edit.Complete();
        QCOMPARE(edit.text(), QStringLiteral("7/13"));
        QCOMPARE(edit.Date(), QDate());
    }

    // --- Selection box ---

    void comboSearchesAsTheUserTypes() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter")});
        box->SetAutoSearch(true);
        // Filling an empty combo box makes its first entry current. Resetting the index to -1
        // after addItems() clears the text, so that the typed letters start a search from nothing.
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        QSignalSpy locates(box, &TPxComboBox::Locate);
        QSignalSpy looses(box, &TPxComboBox::Loose);
        box->setFocus();

        QTest::keyClick(box, 'b');
        QCOMPARE(box->currentText(), QStringLiteral("Bread"));
        QCOMPARE(box->currentIndex(), 0);
        // The typed b takes the capital of the entry, and the part added by the search is
        // selected. The next key therefore replaces "read" and continues the search with two
        // letters.
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("read"));
        QCOMPARE(locates.count(), 1);

        // Backspace takes the caret one further back, so it undoes more than the completion.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->currentText(), QStringLiteral("Bread"));
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("Bread"));
        QCOMPARE(locates.count(), 2);
        // Types the b again over the fully selected text and finds "Bread" once more. This is the
        // third Locate; the u that follows brings the fourth.
        QTest::keyClick(box, 'b');

        QTest::keyClick(box, 'u');
        QCOMPARE(box->currentText(), QStringLiteral("Butter"));
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("tter"));
        QCOMPARE(locates.count(), 4);

        QTest::keyClick(box, 'x');
        // Without a match the typed text remains, without completion. "Bu" keeps the capital it
        // got from "Butter", the x is added as typed, and no entry is current.
        QCOMPARE(box->currentText(), QStringLiteral("Bux"));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(looses.count(), 1);
        QTest::keyClick(box, 'y'); // still no entry: no second loss
        QCOMPARE(looses.count(), 1);

        // Backspace back to a match finds it again, with the caret one further back.
        QTest::keyClick(box, Qt::Key_Backspace);
        // The first Backspace turns "Buxy" into "Bux", which still matches nothing. This one
        // reaches "Bu", which finds "Butter" again, and only now is a fifth Locate sent.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->currentText(), QStringLiteral("Butter"));
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("utter"));
        QCOMPARE(locates.count(), 5);
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->currentText(), QString());
        // Clearing the text loses the entry found just before, which is the second Loose. The
        // signal marks the step from a match to none, not each key without a match.
        QCOMPARE(looses.count(), 2);
    }

    // --- Label that gives way ---

    // Narrower than its text, the label shows the beginning with "…" and the whole text as its tooltip.
    void elidedLabelShowsWhatFitsAndTellsTheRest() {
        const QString text = QStringLiteral("Carbohydrates per portion");
        TElidedLabel label;
        label.setText(text);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Half the width of the text is too narrow for it under any font, so the test does not
        // depend on the font of the machine.
        label.resize(label.fontMetrics().horizontalAdvance(text) / 2, label.sizeHint().height());
        QVERIFY2(label.ShownText().endsWith(QChar(0x2026)), qPrintable(label.ShownText()));
        // chopped(1) removes the "…", and what is left must be the beginning of the text.
        QVERIFY(text.startsWith(label.ShownText().chopped(1)));
        QCOMPARE(label.text(), text);
        // The minimum width is below even this halved width, so a layout may shrink the label that
        // far instead of being held open by the full text.
        QVERIFY(label.minimumSizeHint().width() < label.width());
        // The tooltip event is sent directly, which avoids moving the pointer and waiting for the
        // hover delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
        QToolTip::hideText();
        label.resize(label.sizeHint());
        // sizeHint() is measured on the whole text and not on the shortened one shown, so the
        // label regains its full text at that size.
        QCOMPARE(label.ShownText(), text);
    }

    // Select All chooses the whole text, which the next keys replace with a new search.
    void comboSelectAllKeepsTheText() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter")});
        box->SetAutoSearch(true);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        box->setFocus();
        QTest::keyClick(box, 'b');
        // Before this only "read" is selected, behind the typed b. If the b were left out of the
        // selection, the letters typed next would search for "bbu" and not "bu".
        QTest::keySequence(box, QKeySequence::SelectAll);
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("Bread"));
        QTest::keyClicks(box, QStringLiteral("bu"));
        QCOMPARE(box->currentText(), QStringLiteral("Butter"));
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("tter"));
    }

    // While the text is typed, the list offers the entries with a word that starts with it; leaving offers
    // all again.
    void comboNarrowsItsList() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter"), QStringLiteral("Rye bread"),
                       QStringLiteral("Milk")});
        box->SetAutoSearch(true);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        box->setFocus();
        // Narrowing hides rows in the popup's list view and does not remove entries, so count()
        // and the indexes stay the same. The cast relies on view() being a QListView.
        const auto offered = [box] {
            QStringList entries;
            auto* list = qobject_cast<QListView*>(box->view());
            for (int row = 0; row < box->count(); ++row) {
                if (!list->isRowHidden(row)) {
                    entries << box->itemText(row);
                }
            }
            return entries;
        };
        QTest::keyClick(box, 'b');
        // "Rye bread" is offered because its second word starts with b, although only "Bread" and
        // "Butter" start with it as a whole.
        QCOMPARE(offered(), (QStringList{"Bread", "Butter", "Rye bread"}));
        QTest::keyClick(box, 'r');
        QCOMPARE(box->currentText(), QStringLiteral("Bread"));
        QCOMPARE(offered(), (QStringList{"Bread", "Rye bread"}));
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(offered(), (QStringList{"Bread", "Butter", "Rye bread", "Milk"}));
        // "ilk" stands inside "Milk" but not at the start of a word, so nothing is offered.
        QTest::keyClicks(box, QStringLiteral("ilk"));
        QCOMPARE(offered(), QStringList{});
        host.Leave();
        QCOMPARE(offered(), (QStringList{"Bread", "Butter", "Rye bread", "Milk"}));
    }

    // The list under the box offers the answers best first; choosing one there chooses the entry.
    void comboOffersTheBestAnswersFirst_data() { AddRankedSearchCases(); }
    void comboOffersTheBestAnswersFirst() {
        QFETCH(QStringList, names);
        QFETCH(QString, typed);
        // The answers have to hold at least one name, since the last of them is taken below.
        QFETCH(QStringList, answers);
        auto* box = new TPxComboBox;
        box->addItems(names);
        box->SetAutoSearch(true);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        box->setFocus();
        QSignalSpy locates(box, &TPxComboBox::Locate);
        TypeLetters(box, typed);
        QCOMPARE(box->Offered(), answers);
        auto* completer = box->findChild<QCompleter*>();
        QVERIFY(completer != nullptr);
        // Stands in for a choice in the popup under the box. The last answer is taken because
        // typing alone tends to settle on a better one, so the text and index have to follow from
        // this choice.
        Q_EMIT completer->activated(answers.constLast());
        QCOMPARE(box->currentText(), answers.constLast());
        QCOMPARE(box->currentIndex(), names.indexOf(answers.constLast()));
        QVERIFY(!locates.isEmpty());
    }

    // A text the entries carry besides their names (a food's full description) is searched after the names.
    void comboSearchesTheDescriptions() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Apples, raw"), QStringLiteral("Skin cream")});
        // The descriptions go by position, one for each entry; the empty one stands for an entry
        // that has only its name.
        box->SetDescriptions({QStringLiteral("Apples, raw, with skin (Includes foods for USDA's Food "
                                             "Distribution Program)"),
                              QString()});
        box->SetAutoSearch(true);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("skin"));
        // "Apples, raw" comes first in the box and has "skin" in its description, yet "Skin cream"
        // is offered before it because there the name matches.
        QCOMPARE(box->Offered(), (QStringList{"Skin cream", "Apples, raw"}));
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QStringLiteral("distribution"));
        // The word occurs only in the description, but the entry is offered under its name.
        QCOMPARE(box->Offered(), QStringList{"Apples, raw"});
    }

    void comboLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("clearOnExit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("looses");
        // The b finds "Bread" and the x loses it, which is the first Loose. Clearing the text on
        // leaving sends the second; in the next row the text is kept and there is only one.
        QTest::newRow("no entry, cleared") << "bx" << true << "" << 2;
        QTest::newRow("no entry, kept") << "bx" << false << "Bx" << 1;
        // Each letter up to the whole word has a match, so nothing is lost, and clearing on exit
        // leaves a found entry alone.
        QTest::newRow("entry typed out") << "butter" << true << "Butter" << 0;
    }
    void comboLeaving() {
        QFETCH(QString, typed);
        QFETCH(bool, clearOnExit);
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter")});
        box->SetAutoSearch(true);
        box->SetClearOnExit(clearOnExit);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        QSignalSpy looses(box, &TPxComboBox::Loose);
        box->setFocus();
        QTest::keyClicks(box, typed);
        host.Leave();
        QTEST(box->currentText(), "shown");
        // The cast is needed because QTEST compares with the column as the same type, and count()
        // does not return an int.
        QTEST(static_cast<int>(looses.count()), "looses");
    }

    void comboChoiceLocates() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter")});
        box->SetAutoSearch(true);
        // The index is not reset to -1 in this test, so the box starts on "Bread" and Down moves
        // to "Butter", a choice without typing that still sends Locate.
        THost host(box);
        QVERIFY(host.Active());
        QSignalSpy locates(box, &TPxComboBox::Locate);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QStringLiteral("Butter"));
        QCOMPARE(locates.count(), 1);
    }

    void comboWithoutSearchIsOrdinary() {
        auto* box = new TPxComboBox;
        box->addItems({QStringLiteral("Bread"), QStringLiteral("Butter")});
        box->SetClearOnExit(true);
        box->setCurrentIndex(-1);
        THost host(box);
        QVERIFY(host.Active());
        QSignalSpy locates(box, &TPxComboBox::Locate);
        box->setFocus();
        QTest::keyClicks(box, "bx");
        // SetClearOnExit(true) has no effect without the search: the text stays just as typed,
        // without a capital borrowed from an entry, and is not added to the list.
        host.Leave();
        QCOMPARE(box->currentText(), QStringLiteral("bx"));
        QCOMPARE(box->count(), 2);
        QCOMPARE(locates.count(), 0);
    }

    // --- Flat button ---

    void kindSetsDefaultCancelAndResult_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(bkOK) << true << false << 1;
        QTest::newRow("Cancel") << int(bkCancel) << false << true << 2;
        // Help and Close carry the result 0. They work by other means: one opens the help, the
        // other closes its window.
        QTest::newRow("Help") << int(bkHelp) << false << false << 0;
        QTest::newRow("Yes") << int(bkYes) << true << false << 6;
        QTest::newRow("No") << int(bkNo) << false << true << 7;
        QTest::newRow("Close") << int(bkClose) << false << false << 0;
        QTest::newRow("Abort") << int(bkAbort) << false << false << 3;
        QTest::newRow("Retry") << int(bkRetry) << false << false << 4;
        QTest::newRow("Ignore") << int(bkIgnore) << false << false << 5;
        QTest::newRow("All") << int(bkAll) << false << false << 8;
    }
    void kindSetsDefaultCancelAndResult() {
        QFETCH(int, kind);
        QFETCH(bool, isDefault);
        QFETCH(bool, cancel);
        QFETCH(int, result);
        TPxFlatButton button(QStringLiteral("&Go"));
        // The three properties are first set to values that differ from the row's, so they can
        // only be right afterwards if SetKind() has written each of them. It also empties the
        // caption given to the constructor.
        button.SetDefault(!isDefault);
        button.SetCancel(!cancel);
        button.SetModalResult(99);
        button.SetKind(static_cast<TBitBtnKind>(kind));
        QCOMPARE(button.Default(), isDefault);
        QCOMPARE(button.Cancel(), cancel);
        QCOMPARE(button.ModalResult(), result);
        QCOMPARE(button.Caption(), QString());
        QCOMPARE(int(button.Kind()), kind);

        // Any of the three changed on its own: the button is a custom one.
        button.SetDefault(!isDefault);
        QCOMPARE(button.Kind(), bkCustom);
        // Each property is put back before the next is changed, so that each check for bkCustom
        // rests on a single difference.
        button.SetDefault(isDefault);
        button.SetCancel(!cancel);
        QCOMPARE(button.Kind(), bkCustom);
        button.SetCancel(cancel);
        // For Abort this gives 4, the result of Retry, whose other two properties are the same.
        // The button still counts as custom, so Kind() compares with the kind that was set and
        // does not look for another that fits.
        button.SetModalResult(result + 1);
        QCOMPARE(button.Kind(), bkCustom);
        button.SetModalResult(result);
        // Kind() returns to the old value without a new call of SetKind(), once all three
        // properties match again.
        QCOMPARE(int(button.Kind()), kind);
    }

    void spaceAndDoubleClickPress() {
        auto* button = new TPxFlatButton(QStringLiteral("Go"));
        THost host(button);
        QVERIFY(host.Active());
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Space);
        QVERIFY(button->isDown());
        // Pressing Space only pushes the button down; the click comes with the release.
        QCOMPARE(clicks.count(), 0);
        QTest::keyRelease(button, Qt::Key_Space);
        QVERIFY(!button->isDown());
        QCOMPARE(clicks.count(), 1);

        // A double click as the window system delivers it: press, release, double click, release.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        // One click came from Space and two from the mouse. The double-click event counts as a
        // fresh press, so two quick clicks are not merged into one.
        QCOMPARE(clicks.count(), 3);
    }

    void resultEndsTheDialog() {
        QDialog dialog;
        auto* layout = new QHBoxLayout(&dialog);
        auto* edit = new QLineEdit;
        auto* ok = new TPxFlatButton;
        auto* cancel = new TPxFlatButton;
        ok->SetKind(bkOK);
        cancel->SetKind(bkCancel);
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        Show(dialog);
        edit->setFocus();

        QSignalSpy okClicks(ok, &QAbstractButton::clicked);
        // The key goes to the edit, not to the button, so the dialog has to pass Return on to its
        // default button. That role comes from bkOK.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(okClicks.count(), 1);
        QCOMPARE(dialog.result(), mrOk);
        QVERIFY(!dialog.isVisible());

        Show(dialog);
        edit->setFocus();
        QSignalSpy cancelClicks(cancel, &QAbstractButton::clicked);
        QTest::keyClick(edit, Qt::Key_Escape);
        // QDialog can close on Escape by itself. The counted click and the result mrCancel show
        // that the key went through the Cancel button instead.
        QCOMPARE(cancelClicks.count(), 1);
        QCOMPARE(dialog.result(), mrCancel);
        QVERIFY(!dialog.isVisible());
    }

    void closeButtonClosesItsWindow() {
        auto* button = new TPxFlatButton;
        button->SetKind(bkClose);
        THost host(button);
        QVERIFY(host.Active());
        // Close has no modal result, and the window is no dialog, so the button has to close the
        // window it stands in.
        button->click();
        QVERIFY(!host.Window().isVisible());
    }

    // A window may close while one of its buttons holds the focus.
    void focusedButtonIsDestroyed() {
        auto* button = new TPxFlatButton(QStringLiteral("Go"));
        button->SetDefault(true);
        THost host(button);
        QVERIFY(host.Active());
        button->setFocus();
        QVERIFY(button->hasFocus());
        // Deleting a child takes it out of its layout and its parent, so the host does not delete
        // it again. The focus must not stay on the deleted button.
        delete button;
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    void helpButtonOpensNearestContext_data() {
        QTest::addColumn<int>("outerContext");
        QTest::addColumn<int>("innerContext");
        QTest::addColumn<QList<int>>("opened");
        QTest::newRow("window's context") << 2030 << 0 << QList<int>{2030};
        QTest::newRow("nearest context") << 2030 << 2040 << QList<int>{2040};
        QTest::newRow("no context") << 0 << 0 << QList<int>{};
    }
    void helpButtonOpensNearestContext() {
        QFETCH(int, outerContext);
        QFETCH(int, innerContext);
        QWidget outer;
        auto* inner = new QWidget(&outer);
        auto* button = new TPxFlatButton(inner);
        button->SetKind(bkHelp);
        // A context of 0 in the table stands for none, and the property is then not set at all.
        // The search starts near the button and goes outwards, so the inner widget's 2040 wins
        // over the outer 2030.
        if (outerContext != 0) {
            outer.setProperty("HelpContext", outerContext);
        }
        if (innerContext != 0) {
            inner->setProperty("HelpContext", innerContext);
        }
        button->click(); // no handler yet: nothing happens
        QList<int> opened;
        // The handler is set for the whole class and holds a reference to a local list, so it must
        // not be called after this test or row has ended. init() clears it before the next one,
        // which also makes the click above find no handler.
        TPxFlatButton::SetHelpHandler([&opened](int context) { opened << context; });
        button->click();
        QTEST(opened, "opened");
    }

    void frameShowsFocusAndHotButton() {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* edit = new QLineEdit;
        auto* first = new TPxFlatButton(QStringLiteral("First"));
        auto* second = new TPxFlatButton(QStringLiteral("Second"));
        for (TPxFlatButton* button : {first, second}) {
            button->SetFrameColor(Qt::blue);
            button->SetFontColorHot(Qt::red);
            layout->addWidget(button);
        }
        layout->addWidget(edit);
        first->SetDefault(true);
        Show(window);
        // The middle of the top edge of the frame.
        const auto frameColor = [](TPxFlatButton* button) {
            // grab() paints the button into an image, so the check sees what is really drawn. The
            // point lies one pixel below the top edge, halfway across, away from the corners and
            // the caption.
            return button->grab().toImage().pixelColor(button->width() / 2, 1);
        };

        // Built anew from the 8-bit RGB value because the colours read from the image have only
        // that precision, and QColor compares its components exactly.
        const QColor plain(window.palette().color(QPalette::Mid).rgb());
        edit->setFocus();
        QCOMPARE(frameColor(first), QColor(Qt::blue)); // the default button while no button has the focus
        QCOMPARE(frameColor(second), plain);

        second->setFocus();
        // The default button is framed only as long as no other button has the focus; the frame
        // moves to the focused one.
        QCOMPARE(frameColor(first), plain);
        QCOMPARE(frameColor(second), QColor(Qt::blue));

        edit->setFocus();
        // The enter event is sent directly, so the test does not depend on where the pointer
        // really is.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(second, &enter);
        QVERIFY(second->IsHot());
        QCOMPARE(frameColor(second), QColor(Qt::red));
        // The second button gets no leave event here. It has to cool down because another button
        // became hot.
        QApplication::sendEvent(first, &enter);
        QVERIFY(first->IsHot());
        QVERIFY(!second->IsHot()); // one hot button at a time
        QCOMPARE(frameColor(second), plain);
    }

    void captionReadsOnTheFace_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("face");    // set on the button; invalid: the window's
        QTest::addColumn<QColor>("caption"); // set on the button; invalid: the palette's
        QTest::newRow("dark window, palette's colours")
            << QColor(53, 53, 53) << QColor(Qt::white) << QColor() << QColor();
        QTest::newRow("light window, palette's colours")
            << QColor(239, 239, 239) << QColor(Qt::black) << QColor() << QColor();
        // By the WCAG formula black on this grey has a contrast of about 1.7, far below 4.5, so
        // the caption cannot be drawn in the colour that was set. The dark red in the next row has
        // only about 1.3.
        QTest::newRow("black caption set, on a dark window")
            << QColor(53, 53, 53) << QColor(Qt::white) << QColor() << QColor(Qt::black);
        QTest::newRow("dark red caption set, on a dark face")
            << QColor(239, 239, 239) << QColor(Qt::black) << QColor(40, 40, 40) << QColor(128, 0, 0);
    }
    void captionReadsOnTheFace() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        QFETCH(QColor, face);
        QFETCH(QColor, caption);
        QWidget holder;
        QPalette colours = holder.palette();
        colours.setColor(QPalette::Window, window);
        colours.setColor(QPalette::WindowText, text);
        // The button is given no palette of its own: as a child it takes these colours from the
        // holder, unless SetColor() or SetFontColorCold() sets others.
        holder.setPalette(colours);
        auto* button = new TPxFlatButton(QStringLiteral("Save"), &holder);
        if (face.isValid()) {
            button->SetColor(face);
        }
        if (caption.isValid()) {
            button->SetFontColorCold(caption);
        }
        QCOMPARE(button->Color(), face.isValid() ? face : window);
        // 4.5 is the contrast that WCAG asks for in normal text. The colour asked for may be
        // changed to reach it, so only the ratio is checked and not a particular colour.
        QVERIFY2(ContrastRatio(button->CaptionColor(), button->Color()) >= 4.5,
                 qPrintable(button->CaptionColor().name()));
        if (!caption.isValid()) {
            QCOMPARE(button->CaptionColor(), text); // legible already: kept
        }
    }

    void sizeFollowsCaptionAndFont() {
        TPxFlatButton button(QStringLiteral("&Save As a New Recipe"));
        const QFontMetrics metrics(button.font());
        // The ampersand marks the access key and is not drawn, so the width is measured without
        // it. The hint has to exceed the bare text to leave room around it.
        QVERIFY(button.sizeHint().width() >
                metrics.horizontalAdvance(QStringLiteral("Save As a New Recipe")));
        QVERIFY(button.sizeHint().height() > metrics.height());
        QFont large = button.font();
        // Assumes a font sized in points, since pointSizeF() is -1 for one sized in pixels.
        large.setPointSizeF(large.pointSizeF() * 2);
        // Taken before the font is changed, as the hint is worked out from the current font.
        const QSize before = button.sizeHint();
        button.setFont(large);
        QVERIFY(button.sizeHint().width() > before.width());
        QVERIFY(button.sizeHint().height() > before.height());
    }
};

// Creates the QApplication before the test object, as widgets need one. The moc output is included
// after it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
