// Rounding, fixed-point amounts, display formats, energy conversion, unit words, the progress position and
// the cursor stack.

#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/QuantityWords.h"
#include "base/Rounding.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/TProgressCounter.h"
#include "base/mStrings.h"
#include "model/TAppContext.h"

#include <QTest>

#include <limits>

// Checks the number helpers with Qt Test: each function ending in _data fills a table of named
// rows, and the function of the same name without the ending runs once per row. The separator and
// the energy unit are global state that some tests change and leave changed, so init sets both
// again before each run. One m_context serves the whole run, because Qt Test uses a single object
// of the class. Most expected values turn on ties going to the even neighbour, in rounding, in
// texts and in progress percentages alike.
class TestNumbers : public QObject {
    Q_OBJECT

    // The program state, data module and lists of the run.
    TAppContext m_context;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. It keeps the tests
    // independent of their order: formatsUseTheUsersSeparator leaves a comma behind and energy
    // leaves kilojoules.
    void init() {
        Global().DecimalSeparator = QLatin1Char('.');
        Global().UseKcal = true;
    }

    // The halves used here are exact in binary, so these rows test the tie rule itself and not the
    // noise of a decimal fraction.
    void roundHalfEven_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("32.5 down to even") << 32.5 << qint64(32);
        QTest::newRow("33.5 up to even") << 33.5 << qint64(34);
        QTest::newRow("below half") << 2.49 << qint64(2);
        QTest::newRow("above half") << 2.51 << qint64(3);
        QTest::newRow("negative half to even") << -2.5 << qint64(-2);
        QTest::newRow("negative odd half") << -3.5 << qint64(-4);
        QTest::newRow("negative above half") << -2.6 << qint64(-3);
        QTest::newRow("zero half") << 0.5 << qint64(0);
        // 1e30 does not fit in 64 bits, and a plain cast of it would be undefined in C++. The
        // result has to stop at the nearest limit of qint64; not a number has no nearest limit and
        // gives 0.
        QTest::newRow("far above the range") << 1e30 << std::numeric_limits<qint64>::max();
        QTest::newRow("far below the range") << -1e30 << std::numeric_limits<qint64>::min();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    }
    void roundHalfEven() {
        QFETCH(double, x);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(x), expected);
    }

    // The size of the value picks the number of decimals: two below 1, one from 1 to below 10,
    // none from 10. Ties then go to even: 0.125 is 12.5 hundredths -> 12 -> 0.12, and 2.25 is 22.5
    // tenths -> 22 -> 2.2.
    void roundForDisplay_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("two decimals below 1") << 0.125 << 0.12;
        QTest::newRow("one decimal below 10") << 2.25 << 2.2;
        QTest::newRow("whole from 10") << 12.5 << 12.0;
        QTest::newRow("odd whole half") << 10.5 << 10.0;
        QTest::newRow("exactly 1") << 1.0 << 1.0;
        QTest::newRow("7 teaspoons times 1.5") << 10.5 << 10.0;
        QTest::newRow("0.3 times 1.5") << 0.45 << 0.45;
    }
    void roundForDisplay() {
        QFETCH(double, x);
        QFETCH(double, expected);
        // QCOMPARE needs both sides of one type, hence the cast. For doubles it compares with a
        // small relative tolerance, so noise in the last binary digits does not fail a row.
        QCOMPARE(static_cast<double>(RoundForDisplay(x)), expected);
    }

    void roundToDecimals() {
        // 0.375 is 37.5 hundredths and goes up to the even 38, while 0.125 is 12.5 hundredths and
        // goes down to 12. The sign does not change the choice.
        QCOMPARE(static_cast<double>(RoundToDecimals(0.375L, 2)), 0.38);
        QCOMPARE(static_cast<double>(RoundToDecimals(0.125L, 2)), 0.12);
        QCOMPARE(static_cast<double>(RoundToDecimals(-0.125L, 2)), -0.12);
        QCOMPARE(static_cast<double>(RoundToDecimals(123.456L, 0)), 123.0);
    }

    void currency() {
        // Raw counts ten-thousandths: 1.23455 is 12345.5 of them -> 12346, and 1.23445 is 12344.5
        // -> 12344.
        QCOMPARE(Currency::FromValue(1.23455L).Raw(), qint64(12346)); // half to even
        QCOMPARE(Currency::FromValue(1.23445L).Raw(), qint64(12344));
        QCOMPARE(Currency::FromValue(0.1).Raw(), qint64(1000)); // binary noise is rounded away
        QCOMPARE(Currency::FromValue(-2.5).Raw(), qint64(-25000));
        // The sum is taken on whole ten-thousandths, 1000 + 2000, so it is exact; the same sum in
        // doubles is slightly more than 0.3.
        QCOMPARE((Currency::FromValue(0.1) + Currency::FromValue(0.2)).Raw(), qint64(3000));
        QVERIFY(Currency::FromValue(2.0001) > Currency::FromWhole(2));
        QVERIFY(Currency::FromWhole(3).IsWhole());
        QVERIFY(!Currency::FromValue(3.5).IsWhole());
        // The fraction is cut off, not rounded: half to even would turn 3.5 into 4.
        QCOMPARE(Currency::FromValue(3.5).WholePart(), qint64(3));
        QCOMPARE(Currency::FromRaw(12345).ToDouble(), 1.2345);
    }

    void formats_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("integer");
        QTest::addColumn<QString>("oneDecimal");
        QTest::addColumn<QString>("twoDecimals");
        QTest::newRow("whole") << 3.0 << "3"
                               << "3"
                               << "3";
        QTest::newRow("no trailing zeros") << 2.5 << "2"
                                           << "2.5"
                                           << "2.5";
        // Each text is rounded from the full value, not from another text: 21.25 tenths -> 21, and
        // 212.5 hundredths is a tie -> 212.
        QTest::newRow("rounded half to even") << 2.125 << "2"
                                              << "2.1"
                                              << "2.12";
        QTest::newRow("small") << 0.04 << "0"
                               << "0"
                               << "0.04";
        QTest::newRow("leading zero") << 0.5 << "0"
                                      << "0.5"
                                      << "0.5";
        // A negative value that rounds to zero must lose its sign, or the user would see "-0".
        QTest::newRow("negative zero shows 0") << -0.4 << "0"
                                               << "-0.4"
                                               << "-0.4";
        QTest::newRow("no thousands separator") << 12345.678 << "12346"
                                                << "12345.7"
                                                << "12345.68";
        QTest::newRow("690.8 kJ") << 690.822 << "691"
                                  << "690.8"
                                  << "690.82";
    }
    void formats() {
        QFETCH(double, x);
        QFETCH(QString, integer);
        QFETCH(QString, oneDecimal);
        QFETCH(QString, twoDecimals);
        QCOMPARE(FormatInteger(x), integer);
        QCOMPARE(FormatOneDecimal(x), oneDecimal);
        QCOMPARE(FormatTwoDecimals(x), twoDecimals);
    }

    void formatsUseTheUsersSeparator() {
        Global().DecimalSeparator = QLatin1Char(',');
        QCOMPARE(FormatTwoDecimals(1.25), QStringLiteral("1,25"));
        QCOMPARE(FormatOneDecimal(1234.56), QStringLiteral("1234,6"));
        QCOMPARE(FormatInteger(1234.56), QStringLiteral("1235"));
    }

    // The conversions take no unit argument but follow UseKcal at the time of the call, so a value
    // must be converted back under the same setting. The factor is 4.1868 kJ per kcal: 165 kcal ->
    // 690.822 kJ, shown as 691.
    void energy() {
        Global().UseKcal = true;
        QCOMPARE(EnergyUnitText(), QStringLiteral("kcal"));
        QCOMPARE(static_cast<double>(KcalToDisplay(100)), 100.0);
        QCOMPARE(static_cast<double>(DisplayToKcal(100)), 100.0);
        Global().UseKcal = false;
        QCOMPARE(EnergyUnitText(), QStringLiteral("kJ"));
        QCOMPARE(static_cast<double>(KcalToDisplay(100)), 418.68);
        QCOMPARE(static_cast<double>(DisplayToKcal(418.68L)), 100.0);
        QCOMPARE(FormatInteger(KcalToDisplay(165)), QStringLiteral("691"));
        // The round trip keeps a stored value to the ten-thousandth.
        QCOMPARE(Currency::FromValue(DisplayToKcal(KcalToDisplay(123.4567L))).Raw(), qint64(1234567));
    }

    // The expected value is the number of a text, 0 for none. Kind 3 chooses by measureSeq and
    // kind 2 by portionsOrGrams. Within a measure the quantity picks the form: one only for
    // exactly 1, few for a last digit of 2 to 4, many for the rest, with fractions treated per
    // measure.
    void quantityTextNumber_data() {
        QTest::addColumn<int>("itemKind");
        QTest::addColumn<int>("measureSeq");
        QTest::addColumn<int>("portionsOrGrams");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("expected");
        QTest::newRow("piece one") << 3 << 1 << 0 << 1.0 << 225;
        QTest::newRow("piece 22 few") << 3 << 1 << 0 << 22.0 << 226;
        QTest::newRow("piece 12 teens") << 3 << 1 << 0 << 12.0 << 227;
        QTest::newRow("piece 14 teens") << 3 << 1 << 0 << 14.0 << 227;
        // The exception for 12 to 14 looks at the whole quantity and not at its last two digits,
        // so 112 goes by its final 2.
        QTest::newRow("piece 112 is few, not teens") << 3 << 1 << 0 << 112.0 << 226;
        QTest::newRow("piece fraction takes few") << 3 << 1 << 0 << 1.5 << 226;
        QTest::newRow("piece 5 many") << 3 << 1 << 0 << 5.0 << 227;
        QTest::newRow("piece 0 many") << 3 << 1 << 0 << 0.0 << 227;
        QTest::newRow("piece 11 many") << 3 << 1 << 0 << 11.0 << 227;
        QTest::newRow("measure 2 fraction of its own") << 3 << 2 << 0 << 1.5 << 231;
        QTest::newRow("measure 2 few") << 3 << 2 << 0 << 3.0 << 229;
        QTest::newRow("measure 3 teens") << 3 << 3 << 0 << 13.0 << 234;
        QTest::newRow("measure 4 one") << 3 << 4 << 0 << 1.0 << 236;
        QTest::newRow("measure 5 fraction") << 3 << 5 << 0 << 0.25 << 243;
        QTest::newRow("measure 6 fraction takes few") << 3 << 6 << 0 << 2.5 << 245;
        QTest::newRow("measure 7 many") << 3 << 7 << 0 << 7.0 << 249;
        QTest::newRow("measure 8 few") << 3 << 8 << 0 << 24.0 << 251;
        QTest::newRow("measure 9 always 268") << 3 << 9 << 0 << 5.0 << 268;
        QTest::newRow("measure 9 one") << 3 << 9 << 0 << 1.0 << 268;
        QTest::newRow("measure 10 teens") << 3 << 10 << 0 << 12.0 << 343;
        QTest::newRow("measure 10 fraction") << 3 << 10 << 0 << 0.5 << 342;
        QTest::newRow("measure 11 none") << 3 << 11 << 0 << 1.0 << 0;
        QTest::newRow("measure 0 none") << 3 << 0 << 0 << 1.0 << 0;
        QTest::newRow("recipe portions one") << 2 << 0 << 1 << 1.0 << 253;
        // Kind 2 has no exception for the teens: 12 portions take the few form 254, and 13 grams
        // below take 241.
        QTest::newRow("recipe portions 12 follows last digit") << 2 << 0 << 1 << 12.0 << 254;
        QTest::newRow("recipe portions fraction") << 2 << 0 << 1 << 2.5 << 255;
        QTest::newRow("recipe portions many") << 2 << 0 << 1 << 5.0 << 255;
        QTest::newRow("recipe grams one") << 2 << 0 << 2 << 1.0 << 240;
        QTest::newRow("recipe grams few") << 2 << 0 << 2 << 13.0 << 241;
        QTest::newRow("recipe grams many") << 2 << 0 << 2 << 250.0 << 242;
        QTest::newRow("recipe grams fraction") << 2 << 0 << 2 << 0.5 << 243;
        QTest::newRow("recipe measure ignored") << 2 << 7 << 1 << 1.0 << 253;
        // Only codes 1 and 2 have texts for this kind; others give 0 instead of falling back to
        // one of them.
        QTest::newRow("recipe bad code") << 2 << 0 << 0 << 1.0 << 0;
        QTest::newRow("recipe code 3") << 2 << 0 << 3 << 1.0 << 0;
        QTest::newRow("other kind") << 1 << 1 << 0 << 1.0 << 0;
    }
    void quantityTextNumber() {
        QFETCH(int, itemKind);
        QFETCH(int, measureSeq);
        QFETCH(int, portionsOrGrams);
        QFETCH(double, quantity);
        QFETCH(int, expected);
        QCOMPARE(QuantityTextNumber(itemKind, measureSeq, portionsOrGrams, Currency::FromValue(quantity)),
                 expected);
    }

    void replaceText_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accelerators removed") << "&Open &File"
                                              << "&"
                                              << ""
                                              << "Open File";
        // Inserted text must not be searched again, otherwise the "-" within "--" would be
        // replaced without end.
        QTest::newRow("replacement contains searched") << "a-b"
                                                       << "-"
                                                       << "--"
                                                       << "a--b";
        QTest::newRow("nothing found") << "abc"
                                       << "x"
                                       << "y"
                                       << "abc";
        QTest::newRow("character 7 replaced too") << QStringLiteral("a\u0007b") << "x"
                                                  << "y"
                                                  << "ayb";
    }
    void replaceText() {
        QFETCH(QString, source);
        QFETCH(QString, searched);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceText(source, searched, replacement), expected);
    }

    void progressPositions() {
        TProgressCounter counter;
        counter.StageCount = 2;
        QList<int> positions;
        for (int stage = 0; stage < 2; ++stage) {
            // The step count is given at the start of each stage. No call closes a stage: the step
            // that reaches the count does, which is why StagesDone ends at 2 and StepsDone at 0.
            counter.StepCount = 4;
            for (int step = 0; step < 4; ++step) {
                positions << counter.StepProgress();
            }
        }
        // Two stages of four steps make 12.5 % a step, and the ties go to even: 12.5 -> 12, 37.5
        // -> 38, 62.5 -> 62, 87.5 -> 88.
        QCOMPARE(positions, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));
        QCOMPARE(counter.StagesDone, 2);
        QCOMPARE(counter.StepsDone, 0);
    }

    void progressWithoutCounts() {
        TProgressCounter counter;
        QCOMPARE(counter.StepProgress(), 0); // no stages: no division by zero
        counter.StageCount = 4;
        counter.StepCount = 0;
        // 50 is two stages of four: the earlier call had ended a stage too, even though it
        // reported 0.
        QCOMPARE(counter.StepProgress(), 50); // a stage without steps ends at once
    }

    void cursorStack() {
        TCursorList cursors;
        QList<int> shown;
        // The list reports cursors through this callback, so the test can record them without a
        // screen.
        cursors.SetShowCursor([&shown](int cursor) { shown << cursor; });
        cursors.Push(Qt::ArrowCursor);
        cursors.Push(Qt::WaitCursor);
        cursors.Push(Qt::WaitCursor);
        cursors.Pop();
        cursors.Pop();
        QCOMPARE(cursors.Current(), int(Qt::ArrowCursor));
        // Equal cursors are stacked separately, each needing its own Pop. Three pushes show Arrow,
        // Wait, Wait; the first Pop shows the Wait beneath again, and the second shows Arrow.
        QCOMPARE(shown, (QList<int>{Qt::ArrowCursor, Qt::WaitCursor, Qt::WaitCursor, Qt::WaitCursor,
                                    Qt::ArrowCursor}));
        cursors.Pop(); // the bottom entry stays
        QCOMPARE(cursors.Count(), 1);
        QCOMPARE(cursors.Current(), int(Qt::ArrowCursor));
    }
};

// Starts a core application without a GUI, which is enough since cursors are handled here as plain
// numbers. The moc include has to follow because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
