// Foods as cooks measure them: a quantity entered in a recipe and in a menu in any measure the product can be
// converted from, or in one of its own household measures, weighs what it should and stays so when stored.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/ItemKinds.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TFoodTableImport.h"
#include "model/ExchangedItems.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TMeasureChoices.h"
#include "model/TMenuItemEdit.h"
#include "model/TProductMeasure.h"
#include "model/TRecipe.h"
#include "reports/ReportDataSets.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportSubject.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uMenuItem.h"
#include "ui/recipes/uRecipeProduct.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// The rows of the product editor's household measures: amount, name and grams of each.
QStringList Rows(const QTableView* grid) {
    // Builds one text per row from the model's display data, so a whole grid can be compared in
    // one step; a row of 1, medium and 110 reads "1|medium|110".
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            cells << grid->model()->index(row, column).data().toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A row added with the page's button and filled in as typed.
void AddRow(TfrmProduct& window, const QString& amount, const QString& name, const QString& grams) {
    // The click has to come first: the page appends the new row at the end, and only then is
    // rowCount() - 1 its index. The texts go through setData as typed and unchecked here, so a
    // test can also enter values that saving refuses.
    Find<TPxFlatButton>(&window, "cmdAddMeasure")->click();
    QAbstractItemModel* rows = Find<QTableView>(&window, "grdMeasures")->model();
    const int row = rows->rowCount() - 1;
    rows->setData(rows->index(row, 0), amount);
    rows->setData(rows->index(row, 1), name);
    rows->setData(rows->index(row, 2), grams);
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// every case starts from the same four products and four household measures. The tests go through
// the real editors, or through the model classes beneath them, and then check both the objects in
// memory and what is read back from the data file.
class TestMeasures : public QObject {
    Q_OBJECT

    TAppContext m_context;
    // Held by pointer so that init can open a fresh data file and cleanup can close it between
    // tests. Being declared after the context, it is also destroyed before it.
    std::unique_ptr<THousehold> m_db;

    // Imports a food table of one food.
    bool ImportFood(const TFoodRecord& food, TFoodImportResult* result, QString* error, bool update = false) {
        // Wraps the single food as a complete table. Both imports of a test pass the same table
        // texts, so the update flag is what marks the second one as a newer release of foods
        // already given.
        return TFoodTableImport(m_db->Data())
            .Run({QStringLiteral("Test table 2"), QStringLiteral("Test table"), {food}}, update, result,
                 error);
    }

    int OnionSeq() {
        return m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Onion'")).toInt();
    }

    // Gives a product household measures of its own.
    void AddMeasures(int product, const QList<TProductMeasure>& measures) {
        // The measures come with key 0, which marks them as new; saving gives them their keys. The
        // function returns void because QVERIFY leaves it with a plain return on failure.
        TProductMeasureList list{measures};
        QVERIFY(list.Save(m_db->Data(), product));
    }

private Q_SLOTS:
    // Runs once, before the first init, so the services are in place before any test creates a
    // window.
    void initTestCase() { InstallUiServices(); }

    void init() {
        // A new household for each case keeps the unfiltered queries below valid: they expect the
        // one ingredient or calendar row that the test itself has stored.
        m_db = std::make_unique<THousehold>(QStringLiteral("measures.dat"));
        // All weighed in grams; sugar and oats with the weight of 100 ml, onions and bread with measures of
        // their own.
        m_db->AddProduct(QStringLiteral("Sugar"), 387, 0, 0, 99.98, MeasureGrams, 0, 0.85);
        // The last argument is the weight of one millilitre in grams, so a cup of 250 ml weighs
        // 250 x 0.34 = 85 g.
        m_db->AddProduct(QStringLiteral("Rolled oats"), 379, 13.15, 6.52, 67.7, MeasureGrams, 0, 0.34);
        const int onion = m_db->AddProduct(QStringLiteral("Onion"), 40, 1.1, 0.1, 9.34, MeasureGrams);
        // The order matters: tests take "medium" as the item at index 1 and compare the editor's
        // rows in this sequence.
        AddMeasures(onion,
                    {{0, QStringLiteral("cup, chopped"), Currency::FromWhole(1), Currency::FromWhole(160)},
                     {0, QStringLiteral("medium"), Currency::FromWhole(1), Currency::FromWhole(110)},
                     {0, QStringLiteral("slice, large"), Currency::FromWhole(1), Currency::FromWhole(38)}});
        const int bread =
            m_db->AddProduct(QStringLiteral("White bread"), 266, 8.85, 3.33, 49.42, MeasureGrams);
        // With the three of the onion this makes four measures in the file, the count that the
        // refusal test expects to find unchanged.
        AddMeasures(bread, {{0, QStringLiteral("slice"), Currency::FromWhole(1), Currency::FromWhole(29)}});
    }
    void cleanup() {
        // The menu state is shared by all tests, so a menu left in it would reach the next one. It
        // is dropped while the data file is still open.
        MenuState().CurrentMenu.reset();
        m_db.reset();
    }

    // The column names and types must match the QFETCH calls in quantities(), which runs once for
    // each row.
    void quantities_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("measure"); // as the chooser offers it
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("text"); // the quantity as the recipe and the menu show it
        // Weights are whole grams, so the 38.25 g of sugar are expected as 38.
        QTest::addColumn<int>("grams");
        // 3 x 15 ml x 0.85 g/ml = 38.25 g; 250 ml x 0.34 g/ml = 85 g.
        QTest::newRow("3 tbsp sugar") << "Sugar"
                                      << "Tablespoons"
                                      << "3"
                                      << "3 tablespoons" << 38;
        QTest::newRow("1 cup oats") << "Rolled oats"
                                    << "Cups"
                                    << "1"
                                    << "1 cup" << 85;
        // The chooser shows a household measure with its grams, and 2 x 110 = 220. Its name stays
        // as entered after the quantity, while a general measure takes a singular or plural form,
        // as in "1 cup" and "3 tablespoons".
        QTest::newRow("2 medium onions") << "Onion"
                                         << "1 medium = 110 g"
                                         << "2"
                                         << "2 medium" << 220;
        QTest::newRow("1 slice bread") << "White bread"
                                       << "1 slice = 29 g"
                                       << "1"
                                       << "1 slice" << 29;
        // A fraction of a measure whose name itself holds a comma: 0.5 x 160 = 80 g, and the text
        // keeps the full name.
        QTest::newRow("half a cup of chopped onion") << "Onion"
                                                     << "1 cup, chopped = 160 g"
                                                     << "0.5"
                                                     << "0.5 cup, chopped" << 80;
    }

    // Takes one row through two independent paths, the recipe and then the menu. Each path
    // compares the weight in memory first and then the weight and text read back, so a failure
    // shows whether calculating or storing went wrong.
    void quantities() {
        QFETCH(QString, product);
        QFETCH(QString, measure);
        QFETCH(QString, quantity);
        QFETCH(QString, text);
        QFETCH(int, grams);
        // The rows are written with a decimal point, while the editors read and show numbers in
        // the locale's form. The same conversion is applied to what is typed below.
        text = LocaleNumbers(text);

        // In a recipe, through the ingredient editor; the stored recipe reads the same quantity back.
        TRecipe recipe;
        recipe.Name = QStringLiteral("Test");
        recipe.People = 1;
        {
            // The window works on the recipe by reference, and the block ends its life before the
            // recipe is checked and saved.
            TfrmRecipeProduct window(m_db->Data(), recipe);
            window.Prepare(nullptr);
            // The product is chosen first because the measures on offer depend on it; "1 medium =
            // 110 g" is in the list only for the onion.
            Choose(&window, "cboProducts", product);
            Choose(&window, "cboMeasure", measure);
            Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), LocaleNumbers(quantity));
            Find<TPxFlatButton>(&window, "cmdSave")->click();
            // The window is not run modally, so the test hands the dialog's result to Apply
            // itself. After that the recipe holds the ingredient, but only in memory until Save.
            QVERIFY(window.Apply(window.result()));
        }
        QCOMPARE(recipe.Ingredients.Count(), 1);
        QCOMPARE(recipe.Ingredients.At(0).Weight, grams);
        recipe.CalculateTotals();
        QVERIFY(recipe.Save(m_db->Data()));
        // A separate object, so that the values compared can only come from the data file.
        TRecipe stored;
        QVERIFY(stored.Load(m_db->Data(), recipe.Seq));
        QCOMPARE(stored.Ingredients.Count(), 1);
        QCOMPARE(stored.Ingredients.At(0).Weight, grams);
        QCOMPARE(stored.Ingredients.At(0).QuantityText(), text);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT RecipeProduct_Weight FROM tblRecipeProduct")).toInt(),
                 grams);

        // In a menu, through the menu item editor; the stored menu reads the same quantity back.
        TMealMenuList menu;
        menu.Person.Seq = m_db->AddPerson({.Name = QStringLiteral("Ann")});
        {
            TfrmMenuItem window(m_db->Data(), menu);
            window.Prepare(2, nullptr);
            Choose(&window, "cboProducts", product);
            Choose(&window, "cboMeasure", measure);
            Type(Find<QLineEdit>(&window, "txtMealProduct_Qty"), LocaleNumbers(quantity));
            Find<TPxFlatButton>(&window, "cmdSave")->click();
            // Unlike the recipe, the menu needs no save of its own here: the item is already in
            // the data file when LoadMenu reads it below.
            QVERIFY(window.Apply(window.result()));
        }
        QCOMPARE(menu.Count(), 1);
        QCOMPARE(menu.At(0).Weight, grams);
        TMealMenuList read;
        // The person and the date are all that the second list shares with the first; everything
        // else must come from storage.
        read.Person.Seq = menu.Person.Seq;
        QVERIFY(read.LoadMenu(m_db->Data(), menu.MenuDate));
        QCOMPARE(read.Count(), 1);
        QCOMPARE(read.At(0).Weight, grams);
        QCOMPARE(read.At(0).QuantityText(), text);
    }

    // A newer release of a food table brings its household measures to the foods it has already given: a
    // measure of the same name keeps its key (and what uses it weighs by its new grams), the product's other
    // measures stay.
    void aNewerFoodTableKeepsTheProductsMeasures() {
        TFoodRecord food;
        food.SourceId = QStringLiteral("11282");
        food.Name = QStringLiteral("Onions, raw");
        food.KcalPer100g = 40;
        // An amount other than 1 is allowed: the 60 g are the weight of 10 rings together.
        food.Measures = {{0, QStringLiteral("medium"), Currency::FromWhole(1), Currency::FromWhole(110)},
                         {0, QStringLiteral("rings"), Currency::FromWhole(10), Currency::FromWhole(60)}};
        TFoodImportResult result;
        QString error;
        QVERIFY2(ImportFood(food, &result, &error), qPrintable(error));
        const int seq =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Source_Id = '11282'"))
                .toInt();
        TProductMeasureList measures;
        QVERIFY(measures.Load(m_db->Data(), seq));
        QCOMPARE(measures.Items.size(), 2);
        // The key is noted before the update, to show later that the renewed measure is still the
        // same row.
        const int medium = measures.Items.at(0).Seq;
        // Stands for a measure the user has added, one that no release of the table knows.
        measures.Items.append(
            {0, QStringLiteral("my bowl"), Currency::FromWhole(1), Currency::FromWhole(90)});
        QVERIFY(measures.Save(m_db->Data(), seq));
        TMealMenuList menu;
        menu.Person.Seq = m_db->AddPerson({.Name = QStringLiteral("Ann")});
        TMenuItemEdit edit(m_db->Data(), menu);
        edit.Start(1, nullptr);
        // Product, measure and quantity are set in this order because the measure belongs to the
        // product chosen. Two medium onions weigh 2 x 110 = 220 g at this point.
        QCOMPARE(edit.Choose(ItemKindProduct, QStringLiteral("Onions, raw")), TItemChoice::Taken);
        edit.SetMeasure(measures.Items.at(0).AsMeasure());
        edit.SetQuantity(ItemKindProduct, Currency::FromWhole(2));
        QVERIFY(edit.Save(nullptr));

        // "Medium" is to match the stored "medium" although the case differs. "rings" is left out
        // and "slice" is new, so one import covers a changed, a missing and an added measure.
        food.Measures = {{0, QStringLiteral("Medium"), Currency::FromWhole(1), Currency::FromWhole(120)},
                         {0, QStringLiteral("slice"), Currency::FromWhole(1), Currency::FromWhole(14)}};
        QVERIFY2(ImportFood(food, &result, &error, true), qPrintable(error));
        QVERIFY(measures.Load(m_db->Data(), seq));
        QStringList names;
        for (const TProductMeasure& measure : measures.Items) {
            names << QStringLiteral("%1 %2").arg(measure.Name).arg(measure.Grams.ToDouble());
        }
        // Measures already there keep their places, the matched one with its new spelling and
        // grams, and the new one follows at the end. The list shows four items, not more, because
        // Load replaces what it held before.
        QCOMPARE(names, (QStringList{"Medium 120", "rings 60", "my bowl 90", "slice 14"}));
        QCOMPARE(measures.Items.at(0).Seq, medium);
        // The menu item weighs by the new grams, stored and read.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Calendar_Qty FROM tblCalendar")).toDouble(), 240.0);
        // Nothing has touched the menu item since the import, yet it must now weigh 2 x 120 = 240
        // g.
        TMealMenuList read;
        read.Person.Seq = menu.Person.Seq;
        QVERIFY(read.LoadMenu(m_db->Data(), menu.MenuDate));
        QCOMPARE(read.At(0).Weight, 240);
    }

    // Exchange files stay as they were: an ingredient or menu item in a household measure travels as the
    // grams it weighs, which another file reads without the product's own measures.
    void exchangeFilesCarryGrams() {
        TProductMeasureList measures;
        QVERIFY(measures.Load(m_db->Data(), OnionSeq()));
        const TMeasure medium = measures.Items.at(1).AsMeasure();
        TRecipe recipe;
        recipe.Name = QStringLiteral("Onion soup");
        recipe.People = 2;
        // Built without the editor, so the test itself must bring the quantity text and the weight
        // up to date once measure and quantity are set: 2 x 110 = 220 g.
        auto ingredient = std::make_unique<TRecipeProduct>();
        QVERIFY(ingredient->LoadProduct(m_db->Data(), QStringLiteral("Onion")));
        ingredient->Measure = medium;
        ingredient->Qty = Currency::FromWhole(2);
        ingredient->UpdateQuantityText();
        ingredient->Calculate();
        // The recipe takes over ownership, so the local pointer is empty from here on.
        recipe.Ingredients.Add(std::move(ingredient));
        recipe.CalculateTotals();
        QVERIFY(recipe.Save(m_db->Data()));
        TMealMenuList menu;
        menu.Person.Seq = m_db->AddPerson({.Name = QStringLiteral("Ann")});
        menu.CycleDay = 1;
        TMenuItemEdit edit(m_db->Data(), menu);
        edit.Start(1, nullptr);
        QCOMPARE(edit.Choose(ItemKindProduct, QStringLiteral("Onion")), TItemChoice::Taken);
        edit.SetMeasure(medium);
        edit.SetQuantity(ItemKindProduct, Currency::FromWhole(3));
        // Apply puts the item into the menu, and SaveAsCycleDay then stores that menu as day 1 of
        // Ann's cycle.
        edit.Apply();
        QVERIFY(menu.SaveAsCycleDay(m_db->Data()));
        // Writes one export file for each kind, with the kind in the name so that none overwrites
        // another. A failure ends in qFatal because QVERIFY's plain return does not compile in a
        // lambda that returns a path.
        const auto exported = [this](int kind, int person) {
            const QString path = m_db->Folder().FilePath(QStringLiteral("kind%1.cbm").arg(kind));
            QString error;
            if (!TExchangeExport(m_db->Data()).Run(path, kind, person, &error)) {
                qFatal("%s", qPrintable(error));
            }
            return path;
        };
        // Products and recipes belong to nobody, so they pass person 0; the menu cycle is exported
        // for Ann.
        const QString products = exported(ExchangeProducts, 0);
        const QString recipes = exported(ExchangeRecipes, 0);
        const QString cycle = exported(ExchangeMenuCycle, menu.Person.Seq);

        // From here on m_db->Data() is another data file, made from the template, and the queries
        // below see only what the imports bring. The shared measure list is loaded again to match
        // it.
        QVERIFY(OpenDataFile(m_db->Data(), m_db->Folder().CopyTemplate(QStringLiteral("target.dat"))));
        QVERIFY(MeasureList().LoadFromDatabase(m_db->Data()));
        const int bob = m_db->AddPerson({.Name = QStringLiteral("Bob")});
        QString error;
        // The products go in before the recipe and the cycle that use them, and Ann's cycle is
        // given to Bob, the person added to this file.
        for (const auto& [file, person] :
             {std::pair{products, 0}, std::pair{recipes, 0}, std::pair{cycle, bob}}) {
            QVERIFY2(TExchangeImport(m_db->Data()).Run(file, {false, person}, &error), qPrintable(error));
        }
        // Two medium onions arrive as measure grams, with the quantity equal to the weight: 2 x
        // 110 = 220.
        QCOMPARE(m_db->Value(QStringLiteral(
                                 "SELECT RecipeProduct_Measure_Seq || ' ' || RecipeProduct_Qty || ' ' || "
                                 "RecipeProduct_Weight FROM tblRecipeProduct"))
                     .toString(),
                 QStringLiteral("%1 220.0 220.0").arg(MeasureGrams));
        // Three medium onions in the cycle arrive as 3 x 110 = 330 grams.
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT DayCycle_Measure_Seq || ' ' || DayCycle_Qty FROM tblDayCycle "
                                       "WHERE Person_Seq = %1")
                            .arg(bob))
                .toString(),
            QStringLiteral("%1 330.0").arg(MeasureGrams));
    }

    // The product editor shows the product's measures, and saving keeps the rows as edited: a measure kept
    // keeps its key, so that what uses it still does.
    void productEditorKeepsTheMeasuresAsEdited() {
        const int onion = OnionSeq();
        const int medium = m_db->Value(QStringLiteral("SELECT Seq FROM tblProductMeasure WHERE "
                                                      "ProductMeasure_Name = 'medium'"))
                               .toInt();
        TfrmProduct window;
        QVERIFY(window.Prepare(onion, -1));
        window.ShowPage(2);
        auto* grid = Find<QTableView>(&window, "grdMeasures");
        QCOMPARE(Find<QStackedWidget>(&window, "ntePages")->currentWidget()->objectName(),
                 QStringLiteral("pageMeasures"));
        QCOMPARE(Rows(grid), (QStringList{"1|cup, chopped|160", "1|medium|110", "1|slice, large|38"}));
        // The delete button works on the current row, here "slice, large", so the selection must
        // be made before the click.
        grid->setCurrentIndex(grid->model()->index(2, 1));
        Find<TPxFlatButton>(&window, "cmdDeleteMeasure")->click();
        // Two rows are left after the deletion, so the added one becomes the third, the item at
        // index 2 checked below.
        AddRow(window, LocaleNumbers(QStringLiteral("0.5")), QStringLiteral("cup, sliced"),
               LocaleNumbers(QStringLiteral("57.5")));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        TProductMeasureList stored;
        QVERIFY(stored.Load(m_db->Data(), onion));
        QCOMPARE(stored.Items.size(), 3);
        QCOMPARE(stored.Items.at(1).Seq, medium);
        QCOMPARE(stored.Items.at(2).Name, QStringLiteral("cup, sliced"));
        // The raw value of a Currency counts ten-thousandths: 0.5 is 5000 and 57.5 is 575000.
        QCOMPARE(stored.Items.at(2).Amount, Currency::FromRaw(5000));
        QCOMPARE(stored.Items.at(2).Grams, Currency::FromRaw(575000));
    }

    // A product weighed in grams gets a weight of a piece and of 100 ml on the measures page; the choosers
    // then offer it in pieces and in cups as well.
    void productEditorGivesWeightsWhateverTheOwnMeasure() {
        const int onion = OnionSeq();
        TMeasureChoices before;
        QVERIFY(before.Load(m_db->Data(), MeasureList(), onion, TMeasure()));
        // Measure 1 is the piece and 2 the cup. The onion has neither a weight for a piece nor one
        // for 100 ml yet, so neither can be converted to grams or offered.
        QVERIFY(!before.Texts().contains(MeasureList().FindBySeq(1)->Name));
        QVERIFY(!before.Texts().contains(MeasureList().FindBySeq(2)->Name));
        TfrmProduct window;
        QVERIFY(window.Prepare(onion, -1));
        window.ShowPage(2);
        Type(&window, "txtMeasures_Each_Grams", QStringLiteral("110"));
        // The page asks for the grams of 100 ml, while the file keeps grams per millilitre: 67.5
        // is stored as 0.675.
        Type(&window, "txtMeasures_Specific_Gravity", LocaleNumbers(QStringLiteral("67.5")));
        // The first page has a field of its own for the weight of a piece, which must follow what
        // was typed on the measures page.
        window.ShowPage(0);
        QCOMPARE(Find<QLineEdit>(&window, "txtProduct_Each_Grams")->text(), QStringLiteral("110"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Product_Each_Grams FROM tblProduct WHERE Seq = %1").arg(onion))
                .toInt(),
            110);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Specific_Gravity FROM tblProduct WHERE Seq = %1")
                                 .arg(onion))
                     .toDouble(),
                 0.675);
        TMeasureChoices after;
        QVERIFY(after.Load(m_db->Data(), MeasureList(), onion, TMeasure()));
        QVERIFY(after.Texts().contains(MeasureList().FindBySeq(1)->Name));
        QVERIFY(after.Texts().contains(MeasureList().FindBySeq(2)->Name));
    }

    // Each row breaks a single rule and is otherwise valid, so the refusal can be traced to that
    // rule. A name of blanks counts as none, and "Medium" repeats "medium" because case is
    // ignored.
    void productEditorRefusesAMeasure_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("grams");
        QTest::newRow("no name") << "1"
                                 << " "
                                 << "70";
        QTest::newRow("a name twice") << "1"
                                      << "Medium"
                                      << "70";
        QTest::newRow("grams not a number") << "1"
                                            << "small"
                                            << "seventy";
        QTest::newRow("no grams") << "1"
                                  << "small"
                                  << "0";
        QTest::newRow("amount 0") << "0"
                                  << "small"
                                  << "70";
    }
    void productEditorRefusesAMeasure() {
        QFETCH(QString, amount);
        QFETCH(QString, name);
        QFETCH(QString, grams);
        // Answers the message box with OK in the user's place and records its text. It must exist
        // before the click on save, which brings the message up.
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmProduct window;
        QVERIFY(window.Prepare(OnionSeq(), -1));
        AddRow(window, amount, name, grams);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        // The result is still 0, so the dialog was not accepted.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        // The message has to name the row at fault: the onion has three measures, so the added one
        // is row 4.
        QVERIFY2(answers.Messages().first().Text.contains(QStringLiteral("4")),
                 qPrintable(answers.Messages().first().Text));
        // The test never turns to this page itself, so it is the refusal that brings it to the
        // front.
        QCOMPARE(Find<QStackedWidget>(&window, "ntePages")->currentWidget()->objectName(),
                 QStringLiteral("pageMeasures"));
        // Three measures of the onion and one of the bread: nothing was written.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProductMeasure")).toInt(), 4);
    }

    // Rows written before household measures existed (without their columns) read as they always did.
    void rowsOfTheGeneralMeasuresReadAsBefore() {
        const int oats =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Rolled oats'"))
                .toInt();
        const int recipe =
            m_db->AddRecipe({.Name = QStringLiteral("Porridge"), .People = 1, .CookedWeight = 170});
        // Measure 2 is the cup, so the row is consistent in itself: 2 x 250 ml x 0.34 g/ml = 170
        // g.
        m_db->AddIngredient({.Recipe = recipe, .Product = oats, .Measure = 2, .Qty = 2, .Weight = 170});
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann")});
        m_db->AddCalendarItem({.Person = ann,
                               .Day = 0,
                               .Type = ItemKindProduct,
                               .Seq = oats,
                               .MealType = 1,
                               .Qty = 0.5,
                               .Measure = 2});
        TRecipe stored;
        QVERIFY(stored.Load(m_db->Data(), recipe));
        // The row must keep its general measure and its quantity of 2, and not be turned into 170
        // grams.
        QCOMPARE(stored.Ingredients.At(0).Measure.Seq, 2);
        QCOMPARE(stored.Ingredients.At(0).Qty, Currency::FromWhole(2));
        QCOMPARE(stored.Ingredients.At(0).Weight, 170);
        TMealMenuList menu;
        menu.Person.Seq = ann;
        QVERIFY(menu.LoadMenu(m_db->Data(), 0));
        QCOMPARE(menu.At(0).Measure.Seq, 2);
        QCOMPARE(menu.At(0).Weight, 42); // 125 ml x 0.34 g/ml = 42.5 g, half to the even gram
    }

    // What the rows of a household measure store besides reads as grams, so that a reader that knows only
    // the general measures weighs them the same; when the measure is taken from the product, they read so.
    void householdRowsReadAsGramsWithoutTheirMeasure() {
        const int onion =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Onion'")).toInt();
        TRecipe recipe;
        recipe.Name = QStringLiteral("Onion soup");
        recipe.People = 2;
        auto ingredient = std::make_unique<TRecipeProduct>();
        QVERIFY(ingredient->LoadProduct(m_db->Data(), QStringLiteral("Onion")));
        TProductMeasureList measures;
        QVERIFY(measures.Load(m_db->Data(), onion));
        ingredient->Measure = measures.Items.at(1).AsMeasure(); // medium
        // Three medium onions weigh 3 x 110 = 330 g, the figure stored as the quantity in grams
        // and found again at the end.
        ingredient->Qty = Currency::FromWhole(3);
        ingredient->Calculate();
        recipe.Ingredients.Add(std::move(ingredient));
        recipe.CalculateTotals();
        QVERIFY(recipe.Save(m_db->Data()));
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT RecipeProduct_Measure_Seq FROM tblRecipeProduct")).toInt(),
            MeasureGrams);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT RecipeProduct_Qty FROM tblRecipeProduct")).toDouble(),
                 330.0);

        // Without its measure "medium" the ingredient is 330 grams.
        measures.Items.removeAt(1);
        // Saving the shortened list removes "medium" from the file while the stored ingredient
        // still refers to it.
        QVERIFY(measures.Save(m_db->Data(), onion));
        // With the measure gone, loading falls back on the grams in the same row, so the
        // ingredient is neither lost nor changed in weight.
        TRecipe stored;
        QVERIFY(stored.Load(m_db->Data(), recipe.Seq));
        QCOMPARE(stored.Ingredients.Count(), 1);
        QCOMPARE(stored.Ingredients.At(0).Weight, 330);
        QCOMPARE(stored.Ingredients.At(0).Measure.Seq, MeasureGrams);
    }
};

// Provides a main function with the application object that the widgets need. The moc file is
// included after the class because a class with Q_OBJECT defined in a source file needs its
// generated code in the same file.
QTEST_MAIN(TestMeasures)
#include "tst_measures.moc"
