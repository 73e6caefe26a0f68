// A figure reads the same wherever it is shown: in the list, in the editor and in the printout.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "data/TSharedLists.h"
#include "reports/ReportDataSets.h"
#include "reports/ReportDefinitions.h"
#include "ui/common/UiServices.h"
#include "ui/recipes/uRecipe.h"

#include <QLabel>
#include <QTest>

// Follows one recipe through three places that format its figures: the recipe list, the label in
// the editor and the data set behind the printout. The editor and the printout are compared with
// the list, and the list with a fixed text, so both a disagreement and a shared wrong rounding are
// caught. Every data row gets a new household from init.
class TestFigures : public QObject {
    Q_OBJECT

    TAppContext m_context;
    // Held by pointer so that init can build a new household for each data row and cleanup can
    // destroy it before the next.
    std::unique_ptr<THousehold> m_db;
    int m_recipe = 0;

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("figures.dat"));
        // 200 g of a product in a dish of 200 g for two: the dish has the product's figures per 100 g and
        // per portion, none of them round.
        const int product = m_db->AddProduct(QStringLiteral("Lentils"), 71.6, 3.89, 1.57, 10.73);
        // 200 g shared by two people makes a portion of 100 g, so the figures per portion equal
        // those per 100 g and one set of numbers serves both.
        m_recipe = m_db->AddRecipe({.Name = "Dal",
                                    .People = 2,
                                    .CookedWeight = 200,
                                    .Kcal = 71.6,
                                    .Protein = 3.89,
                                    .Fat = 1.57,
                                    .Carbo = 10.73});
        // The ingredient row stores totals for its 200 g, twice the product's figures per 100 g: 2
        // x 71.6 = 143.2 kcal, 2 x 3.89 = 7.78 g of protein, 2 x 1.57 = 3.14 g of fat and 2 x
        // 10.73 = 21.46 g of carbohydrate.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral(
                "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, "
                "RecipeProduct_KCal, RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, "
                "RecipeProduct_Language_Seq) VALUES (%1, %2, 5, 200, 200, 143.2, 7.78, 3.14, 21.46, "
                "241)")
                .arg(m_recipe)
                .arg(product)));
        // The ingredient was written straight with SQL, so the list is read again before a test
        // takes its figures from it.
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryRecipe);
    }
    void cleanup() { m_db.reset(); }

    void aRecipesFiguresReadAlikeEverywhere_data() {
        QTest::addColumn<QString>("field");  // in the recipe list and in the recipe's printout
        QTest::addColumn<QString>("editor"); // the label of the recipe editor
        QTest::addColumn<QString>("shown");  // with a point for the decimal separator
        // The figures round in both directions: 3.89 becomes 3.9 and 1.57 becomes 1.6, while 10.73
        // goes down to 10.7. Cutting off digits would therefore fail.
        QTest::newRow("protein per portion, grams to a tenth") << "Protein_PerServe"
                                                               << "lblRecipe_Protein_PerPortion"
                                                               << "3.9";
        QTest::newRow("carbohydrate per 100 g, grams to a tenth") << "Recipe_Carbo_Per100g"
                                                                  << "lblRecipe_Carbo_Per100g"
                                                                  << "10.7";
        // The energy is shown without decimals, so 71.6 reads 72. The field is called CJ_PerServe,
        // yet the figure expected from it is the one of the kcal label.
        QTest::newRow("energy per portion, whole") << "CJ_PerServe"
                                                   << "lblRecipe_Kcal_PerPortion"
                                                   << "72";
        QTest::newRow("fat per portion, grams to a tenth") << "Fat_PerServe"
                                                           << "lblRecipe_Fat_PerPortion"
                                                           << "1.6";
    }
    void aRecipesFiguresReadAlikeEverywhere() {
        QFETCH(QString, field);
        QFETCH(QString, editor);
        QFETCH(QString, shown);
        const TDataSet& list = m_db->Data().Lists().qryRecipe;
        // With exactly one recipe in the list, row 0 below is certain to be the one init made.
        QVERIFY(list.RecordCount() == 1);
        const QString inList = list.DisplayText(0, field);

        TfrmRecipe window;
        QVERIFY(window.Prepare(m_recipe, -1));
        const QString inEditor = FindChild<QLabel>(&window, qPrintable(editor))->text();

        TReportDataSets reports;
        QString error;
        const TDataSet* printed =
            reports.Open(m_db->Data(), *FindReportDefinition(ReportRecipe), m_recipe, &error);
        // Open reports failure with a null pointer and a message, so this check has to come before
        // the pointer is used.
        QVERIFY2(printed != nullptr, qPrintable(error));
        const QString inPrintout = printed->DisplayText(0, field);

        QCOMPARE(inEditor, inList);
        QCOMPARE(inPrintout, inList);
        // The expected texts are written with a point, but the program formats by the locale. The
        // point is swapped for the locale's own sign, so 3.9 becomes 3,9 where a comma is used.
        QCOMPARE(inList, QString(shown).replace(QLatin1Char('.'), QLocale().decimalPoint()));
    }
};

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
