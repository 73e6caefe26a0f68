// The product editor's page of nutrients: a blank is not measured and a 0 a measured zero, salt can be
// typed for sodium, what no food holds is refused with nothing stored, and a product saved unchanged keeps
// every stored value.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "model/TAppContext.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductNutrients.h"
#include "ui/catalogue/TProductNutrientsPage.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/UiServices.h"

#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// The page number the cases pass to ShowPage and expect back from CurrentPage; it has to follow
// the order of the window's pages.
constexpr int PageNutrients = 3;

} // namespace

// Each case types into the window's own grid and then reads the result back from the database
// through Stored, so what is checked is what was saved and not what the grid happens to show.
class TestNutrientEditor : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    // Loaded again by init for each case, since the Seq numbers used as keys belong to that case's
    // database.
    TNutrientDefinitions m_nutrients;

    // The code must be among the loaded definitions, as the result of FindByCode is used without a
    // check for null.
    int Seq(const char* code) const { return m_nutrients.FindByCode(QLatin1String(code))->Seq; }
    // The row of a nutrient's code ("Salt" for salt) in the editor's grid.
    static int Line(const TfrmProduct& window, const QString& code) {
        // Rows are found by the code kept under CodeRole in column 0, so the cases depend neither
        // on the order of the rows nor on the language of the names.
        const QAbstractItemModel* rows = Find<QTableView>(&window, "grdNutrients")->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 0).data(TProductNutrientsPage::CodeRole).toString() == code) {
                return row;
            }
        }
        // Ends the whole run, which is why no return has to follow.
        qFatal("no row of %s", qPrintable(code));
    }
    static QString Shown(const TfrmProduct& window, const QString& code) {
        const QAbstractItemModel* rows = Find<QTableView>(&window, "grdNutrients")->model();
        return rows->index(Line(window, code), TProductNutrientsPage::AmountColumn).data().toString();
    }
    // Types an amount into the grid as an edit of its cell ends.
    static void TypeAmount(const TfrmProduct& window, const QString& code, const QString& text) {
        auto* grid = Find<QTableView>(&window, "grdNutrients");
        const QModelIndex cell =
            grid->model()->index(Line(window, code), TProductNutrientsPage::AmountColumn);
        // Makes the typed cell current, as it would be for a user. In the salt row of the refusal
        // case the cursor must then move away from here to sodium.
        grid->setCurrentIndex(cell);
        // The model has to take any text, even "a lot": refusal is expected at saving, not at
        // typing. A failure here leaves only this helper, and the calling case runs on.
        QVERIFY(grid->model()->setData(cell, text));
    }
    TNutrientValues Stored(int product) {
        TProductNutrients nutrients;
        if (!nutrients.Load(m_db->Data(), product)) {
            // QVERIFY returns without a value and so cannot stand in a function that returns one.
            qFatal("the nutrients cannot be read");
        }
        return nutrients.Values;
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    // Runs before each row of a data-driven case too, so no row sees the products of another.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("nutrients.dat"));
        QVERIFY(m_nutrients.Load(m_db->Data()));
    }
    void cleanup() { m_db.reset(); }

    void blankIsNotMeasuredAndSaltGivesSodium() {
        TPresetAnswers answers;
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        window.ShowPage(PageNutrients);
        Type(&window, "txtProduct_Name", QStringLiteral("Crispbread"));
        TypeAmount(window, QStringLiteral("FIBTG"), QStringLiteral("0"));
        // Typed in the format of the current locale, as a user would. One gram of salt stands for
        // 400 mg of sodium, so 1.25 g gives 1.25 * 400 = 500 mg.
        TypeAmount(window, QStringLiteral("Salt"), QLocale().toString(1.25));
        // Checked before saving: sodium follows as soon as the salt cell is edited.
        QCOMPARE(Shown(window, QStringLiteral("NA")), QStringLiteral("500"));
        Click(&window, "cmdSave");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const int seq = window.Product().Seq;
        // Exactly two entries: the typed zero is kept as a value, salt is stored only as its
        // sodium, and the rows left blank store nothing.
        const TNutrientValues expected = {{Seq("FIBTG"), Currency()}, {Seq("NA"), Currency::FromWhole(500)}};
        QCOMPARE(Stored(seq), expected);

        TfrmProduct again;
        again.Prepare(seq, -1);
        // Read back, the measured zero shows as a number and the unmeasured sugars as an empty
        // text. Salt is worked out again from the stored sodium, 500 / 400 = 1.25.
        QCOMPARE(Shown(again, QStringLiteral("FIBTG")), QLocale().toString(0.0, 'f', 1));
        QCOMPARE(Shown(again, QStringLiteral("SUGAR")), QString());
        QCOMPARE(Shown(again, QStringLiteral("Salt")), QLocale().toString(1.25, 'f', 2));
    }

    void valuesNoFoodHoldsAreRefused_data() {
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // the nutrient the message names and the cursor goes to
        QTest::newRow("negative fibre") << "FIBTG"
                                        << "-1"
                                        << "FIBTG";
        QTest::newRow("150 g of sugars in 100 g") << "SUGAR"
                                                  << "150"
                                                  << "SUGAR";
        // Vitamin C is typed in milligrams, so 5 g is 5000.
        QTest::newRow("5 g of vitamin C in 100 g") << "VITC"
                                                   << "5000"
                                                   << "VITC";
        // 101 g of salt would be 101 * 400 = 40400 mg of sodium. The limit broken is that of
        // sodium, so the message and the cursor go to NA although Salt was typed.
        QTest::newRow("salt beyond sodium's limit") << "Salt"
                                                    << "101"
                                                    << "NA";
        QTest::newRow("not a number") << "K"
                                      << "a lot"
                                      << "K";
    }
    void valuesNoFoodHoldsAreRefused() {
        QFETCH(QString, typedInto);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        const int seq = m_db->AddProduct(QStringLiteral("Kiwi"), 61, 1.14, 0.52, 14.66);
        {
            // A value stored beforehand shows whether a refused save changed or removed anything.
            // In the row that types -1 into fibre it is the very value that must survive.
            TProductNutrients stored;
            stored.Values = {{Seq("FIBTG"), Currency::FromWhole(3)}};
            QVERIFY(stored.Save(m_db->Data(), seq));
        }
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmProduct window;
        window.Prepare(seq, -1);
        Show(window);
        window.ShowPage(PageNutrients);
        TypeAmount(window, typedInto, typed);
        Click(&window, "cmdSave");
        // The window has not been accepted: it stays open for the value to be corrected.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        const TNutrientDefinition* nutrient = m_nutrients.FindByCode(code);
        // The name comes from the definition itself, so the check holds in whichever language the
        // names are shown.
        QVERIFY2(answers.Messages().first().Text.startsWith(nutrient->Name() + QLatin1Char(':')),
                 qPrintable(answers.Messages().first().Text));
        QCOMPARE(window.CurrentPage(), PageNutrients);
        const auto* grid = Find<QTableView>(&window, "grdNutrients");
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex().row(), Line(window, code));
        QCOMPARE(Stored(seq), (TNutrientValues{{Seq("FIBTG"), Currency::FromWhole(3)}}));
    }

    void savingUnchangedKeepsEveryStoredValue() {
        const int seq = m_db->AddProduct(QStringLiteral("Liver"), 135, 20.4, 3.6, 3.9);
        // A save that took the amounts from the shown texts would round the first two, and one
        // that took a zero for a blank would lose the third.
        TProductNutrients stored;
        // More decimals than the nutrients are shown with.
        stored.Values = {{Seq("THIA"), Currency::FromValue(0.1234L)},
                         {Seq("NA"), Currency::FromValue(69.05L)},
                         {Seq("VITA_RAE"), Currency::FromWhole(0)}};
        QVERIFY(stored.Save(m_db->Data(), seq));
        TPresetAnswers answers;
        TfrmProduct window;
        window.Prepare(seq, -1);
        Show(window);
        // The page is opened so that the grid has been shown with its rounded texts before saving.
        window.ShowPage(PageNutrients);
        Click(&window, "cmdSave");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(Stored(seq), stored.Values);
    }
};

// Makes a QApplication, which widgets need. The moc file is included below because the Q_OBJECT
// class stands in a source file.
QTEST_MAIN(TestNutrientEditor)
#include "tst_nutrienteditor.moc"
