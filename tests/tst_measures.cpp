// Foods as cooks measure them: a quantity entered in a recipe and in a menu in any measure the product can be
// converted from, or in one of its own household measures, weighs what it should and stays so when stored.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "controls/PxFlatButton.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TProductMeasure.h"
#include "model/TRecipe.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uMenuItem.h"
#include "ui/recipes/uRecipeProduct.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class TestMeasures : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;

    // Gives a product household measures of its own.
    void AddMeasures(int product, const QList<TProductMeasure>& measures) {
        TProductMeasureList list{measures};
        QVERIFY(list.Save(m_db->Data(), product));
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }

    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("measures.dat"));
        // All weighed in grams; sugar and oats with the weight of 100 ml, onions and bread with measures of
        // their own.
        m_db->AddProduct(QStringLiteral("Sugar"), 387, 0, 0, 99.98, MeasureGrams, 0, 0.85);
        m_db->AddProduct(QStringLiteral("Rolled oats"), 379, 13.15, 6.52, 67.7, MeasureGrams, 0, 0.34);
        const int onion = m_db->AddProduct(QStringLiteral("Onion"), 40, 1.1, 0.1, 9.34, MeasureGrams);
        AddMeasures(onion,
                    {{0, QStringLiteral("cup, chopped"), Currency::FromWhole(1), Currency::FromWhole(160)},
                     {0, QStringLiteral("medium"), Currency::FromWhole(1), Currency::FromWhole(110)},
                     {0, QStringLiteral("slice, large"), Currency::FromWhole(1), Currency::FromWhole(38)}});
        const int bread =
            m_db->AddProduct(QStringLiteral("White bread"), 266, 8.85, 3.33, 49.42, MeasureGrams);
        AddMeasures(bread, {{0, QStringLiteral("slice"), Currency::FromWhole(1), Currency::FromWhole(29)}});
    }
    void cleanup() {
        MenuState().CurrentMenu.reset();
        m_db.reset();
    }

    void quantities_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("measure"); // as the chooser offers it
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("text"); // the quantity as the recipe and the menu show it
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
        QTest::newRow("2 medium onions") << "Onion"
                                         << "medium (110 g)"
                                         << "2"
                                         << "2 medium" << 220;
        QTest::newRow("1 slice bread") << "White bread"
                                       << "slice (29 g)"
                                       << "1"
                                       << "1 slice" << 29;
        QTest::newRow("half a cup of chopped onion") << "Onion"
                                                     << "cup, chopped (160 g)"
                                                     << "0.5"
                                                     << "0.5 cup, chopped" << 80;
    }

    void quantities() {
        QFETCH(QString, product);
        QFETCH(QString, measure);
        QFETCH(QString, quantity);
        QFETCH(QString, text);
        QFETCH(int, grams);
        text = LocaleNumbers(text);

        // In a recipe, through the ingredient editor; the stored recipe reads the same quantity back.
        TRecipe recipe;
        recipe.Name = QStringLiteral("Test");
        recipe.People = 1;
        {
            TfrmRecipeProduct window(m_db->Data(), recipe);
            window.Prepare(nullptr);
            Choose(&window, "cboProducts", product);
            Choose(&window, "cboMeasure", measure);
            Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), LocaleNumbers(quantity));
            Find<TPxFlatButton>(&window, "cmdSave")->click();
            QVERIFY(window.Apply(window.result()));
        }
        QCOMPARE(recipe.Ingredients.Count(), 1);
        QCOMPARE(recipe.Ingredients.At(0).Weight, grams);
        recipe.CalculateTotals();
        QVERIFY(recipe.Save());
        TRecipe stored;
        QVERIFY(stored.Load(recipe.Seq));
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
            QVERIFY(window.Apply(window.result()));
        }
        QCOMPARE(menu.Count(), 1);
        QCOMPARE(menu.At(0).Weight, grams);
        TMealMenuList read;
        read.Person.Seq = menu.Person.Seq;
        QVERIFY(read.LoadMenu(menu.MenuDate));
        QCOMPARE(read.Count(), 1);
        QCOMPARE(read.At(0).Weight, grams);
        QCOMPARE(read.At(0).QuantityText(), text);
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
        QVERIFY(ingredient->LoadProduct(QStringLiteral("Onion")));
        TProductMeasureList measures;
        QVERIFY(measures.Load(m_db->Data(), onion));
        ingredient->Measure = measures.Items.at(1).AsMeasure(); // medium
        ingredient->Qty = Currency::FromWhole(3);
        ingredient->Calculate();
        recipe.Ingredients.Add(std::move(ingredient));
        recipe.CalculateTotals();
        QVERIFY(recipe.Save());
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT RecipeProduct_Measure_Seq FROM tblRecipeProduct")).toInt(),
            MeasureGrams);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT RecipeProduct_Qty FROM tblRecipeProduct")).toDouble(),
                 330.0);

        // Without its measure "medium" the ingredient is 330 grams.
        measures.Items.removeAt(1);
        QVERIFY(measures.Save(m_db->Data(), onion));
        TRecipe stored;
        QVERIFY(stored.Load(recipe.Seq));
        QCOMPARE(stored.Ingredients.Count(), 1);
        QCOMPARE(stored.Ingredients.At(0).Weight, 330);
        QCOMPARE(stored.Ingredients.At(0).Measure.Seq, MeasureGrams);
    }
};

QTEST_MAIN(TestMeasures)
#include "tst_measures.moc"
