// The protein : fat : carbohydrate proportion: rounded from the exact quotient, and the same figures in the
// product list, the product editor, the recipe list and printout, and the menu.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/Proportion.h"
#include "base/TGlobalState.h"
#include "data/CalculatedFields.h"
#include "data/TSharedLists.h"
#include "model/TMealMenu.h"
#include "model/TNutrients.h"
#include "model/TProduct.h"
#include "model/TRecipe.h"

#include <QTest>

namespace {

// Data rows carry plain doubles; this turns one into the four-decimal Currency that the nutrient
// fields hold.
Currency Amount(double value) {
    return Currency::FromValue(value);
}

} // namespace

// Qt Test calls init before and cleanup after each test, and for a test with a _data function
// around each of its rows, so no row finds products or recipes left by another.
class TestProportion : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestDatabase> m_db;

private Q_SLOTS:
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // Quotients that end in an exact half round to the even hundredth.
    void proportions_data() {
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("fat");
        QTest::addColumn<double>("carbo");
        QTest::addColumn<QString>("expected");
        // The quotient lies halfway between 0.37 and 0.38, and 0.38 has the even last digit.
        // Neither 0.3 nor 0.8 is exact in binary, so dividing doubles lands slightly below 0.375
        // and would end at 0.37; the expected text needs the exact quotient.
        QTest::newRow("0.3 / 0.8 = 0.375") << 0.8 << 0.3 << 2.4 << "1 : 0.38 : 3";
        QTest::newRow("0.9 / 2.4 = 0.375") << 2.4 << 0.9 << 3.3 << "1 : 0.38 : 1.38";
        QTest::newRow("3.3 / 2.4 = 1.375") << 2.4 << 3.3 << 0.0 << "1 : 1.38 : 0";
        // Both directions in one row: 0.125 goes down to 0.12, while 3 / 8 = 0.375 goes up to
        // 0.38.
        QTest::newRow("1 / 8 = 0.125") << 8.0 << 1.0 << 3.0 << "1 : 0.12 : 0.38";
        // Without protein the fat becomes the 1 that the rest is measured against: 0.3 / 0.8 =
        // 0.375, shown as 0.38.
        QTest::newRow("no protein") << 0.0 << 0.8 << 0.3 << "0 : 1 : 0.38";
        QTest::newRow("carbohydrate only") << 0.0 << 0.0 << 52.5 << "0 : 0 : 1";
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << "0 : 0 : 0";
    }
    void proportions() {
        QFETCH(double, protein);
        QFETCH(double, fat);
        QFETCH(double, carbo);
        QFETCH(QString, expected);
        // Puts three ratios into the form of the expected text. The decimal separator is a global
        // setting, so it is turned into a point before the comparison.
        const auto text = [](double protein, double fat, double carbo) {
            return QStringLiteral("%1 : %2 : %3")
                .arg(FormatTwoDecimals(protein), FormatTwoDecimals(fat), FormatTwoDecimals(carbo))
                .replace(Global().DecimalSeparator, QLatin1Char('.'));
        };

        const TProportion proportion = CalculateProportion(Amount(protein), Amount(fat), Amount(carbo));
        QCOMPARE(text(proportion.Protein, proportion.Fat, proportion.Carbo), expected);

        // The product editor and the product list.
        const int seq = m_db->AddProduct(QStringLiteral("Food"), 100, protein, fat, carbo);
        TProduct product;
        QVERIFY(product.Load(m_db->Data(), seq));
        product.CalculateRatios();
        QCOMPARE(text(product.ProteinRatio, product.FatRatio, product.CarboRatio), expected);
        TDataSet& products = m_db->Data().Lists().qryProduct;
        m_db->Data().RefreshDataSet(products);
        QVERIFY(products.Locate(QStringLiteral("Seq"), seq));
        // Reads the ratio columns of the row the list stands on, so a successful Locate has to
        // come first. Products and recipes use the same three column names, which lets one lambda
        // serve both lists.
        const auto shown = [](const TDataSet& list) {
            const int row = list.RecNo();
            return QStringLiteral("%1 : %2 : %3")
                .arg(list.DisplayText(row, QStringLiteral("Protein_Ratio")),
                     list.DisplayText(row, QStringLiteral("Fat_Ratio")),
                     list.DisplayText(row, QStringLiteral("Carbo_Ratio")))
                .replace(Global().DecimalSeparator, QLatin1Char('.'));
        };
        QCOMPARE(shown(products), expected);

        // A recipe with these values per 100 g: its editor and its list (which the printouts share).
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight, "
                           "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g) "
                           "VALUES ('Dish', 1, 100, :protein, :fat, :carbo)"),
            {{QStringLiteral(":protein"), protein},
             {QStringLiteral(":fat"), fat},
             {QStringLiteral(":carbo"), carbo}}));
        TDataSet& recipes = m_db->Data().Lists().qryRecipe;
        m_db->Data().RefreshDataSet(recipes);
        // The INSERT does not report the new Seq, so the recipe is found by its name and its Seq
        // is then read from the located row.
        QVERIFY(recipes.Locate(QStringLiteral("Recipe_Name"), QStringLiteral("Dish")));
        QCOMPARE(shown(recipes), expected);
        TRecipe recipe;
        QVERIFY(recipe.Load(m_db->Data(), recipes.FieldByName(QStringLiteral("Seq")).toInt()));
        recipe.CalculateRatios();
        QCOMPARE(text(recipe.ProteinRatio, recipe.FatRatio, recipe.CarboRatio), expected);

        // The product as a menu item.
        TMealMenu item;
        // The nutrients go in as carbohydrate, fat, protein, the reverse of AddProduct. The ratios
        // are compared with no further call, so SetValues must leave them calculated.
        item.SetValues(QStringLiteral("Food"), 1, 0, 0, 0, Currency::FromWhole(1), Amount(carbo), Amount(fat),
                       Amount(protein), 100, 0, 0, 0, Currency::FromWhole(100), 5, 0, seq, ItemKindProduct);
        QCOMPARE(text(item.ProteinRatio, item.FatRatio, item.CarboRatio), expected);
    }

    // The values of an amount of a food are each rounded to four decimals, halves to even.
    void amountsOfAFood_data() {
        QTest::addColumn<double>("kcal"); // per 100 g
        QTest::addColumn<double>("protein");
        QTest::addColumn<int>("grams");
        QTest::addColumn<double>("amountKcal");
        QTest::addColumn<double>("amountProtein");
        QTest::newRow("a third of a gram of protein") << 333.33 << 1.0 << 7 << 23.3331 << 0.07;
        // 0.0005 * 10 / 100 = 0.00005 lies halfway between 0 and 0.0001; the even last digit is 0.
        QTest::newRow("half of the last decimal to even below") << 0.0 << 0.0005 << 10 << 0.0 << 0.0;
        // 0.0015 * 10 / 100 = 0.00015 lies halfway between 0.0001 and 0.0002 and goes up to the
        // even 2.
        QTest::newRow("half of the last decimal to even above") << 0.0 << 0.0015 << 10 << 0.0 << 0.0002;
        QTest::newRow("no grams") << 900.0 << 50.0 << 0 << 0.0 << 0.0;
    }
    void amountsOfAFood() {
        QFETCH(double, kcal);
        QFETCH(double, protein);
        QFETCH(int, grams);
        QFETCH(double, amountKcal);
        QFETCH(double, amountProtein);
        TNutrients food;
        food.KcalPer100g = kcal;
        food.ProteinPer100g = food.FatPer100g = food.CarboPer100g = Amount(protein);
        const TNutrientAmount amount = food.AmountIn(grams);
        QCOMPARE(amount.Kcal, Amount(amountKcal));
        QCOMPARE(amount.Protein, Amount(amountProtein));
        QCOMPARE(amount.Fat, Amount(amountProtein));
        QCOMPARE(amount.Carbo, Amount(amountProtein));
    }

    // Per 100 g of what a weight holds: the energy unrounded, the nutrients to four decimals; nothing for
    // no weight.
    void valuesPer100g_data() {
        QTest::addColumn<double>("kcal"); // of the whole amount
        QTest::addColumn<double>("protein");
        QTest::addColumn<int>("grams");
        QTest::addColumn<double>("kcalPer100g");
        QTest::addColumn<double>("proteinPer100g");
        // The energy, 10 * 100 / 3, keeps the digits of a double, while the protein, 1 * 100 / 3,
        // is rounded to 33.3333.
        QTest::newRow("three grams") << 10.0 << 1.0 << 3 << 1000.0 / 3 << 33.3333;
        // 1234.5678 * 100 / 1000 = 123.45678 has a fifth decimal, which rounding to four would
        // lose.
        QTest::newRow("a kilogram") << 1234.5678 << 20.0 << 1000 << 123.45678 << 2.0;
        // A weight of 0 must give zeros rather than a division by zero.
        QTest::newRow("no weight") << 10.0 << 1.0 << 0 << 0.0 << 0.0;
    }
    void valuesPer100g() {
        QFETCH(double, kcal);
        QFETCH(double, protein);
        QFETCH(int, grams);
        QFETCH(double, kcalPer100g);
        QFETCH(double, proteinPer100g);
        TNutrientAmount amount;
        amount.Kcal = Amount(kcal);
        amount.Protein = Amount(protein);
        TNutrients food;
        food.ProteinPer100g = food.FatPer100g = Amount(7); // replaced, also by nothing
        food.SetPer100g(amount, grams);
        QCOMPARE(food.KcalPer100g, kcalPer100g);
        QCOMPARE(food.ProteinPer100g, Amount(proteinPer100g));
        QCOMPARE(food.FatPer100g, Currency());
    }

    // Ingredients and menu items hold what their weight holds; a recipe and a day's menu add them up.
    void sumsOfAmounts() {
        TNutrients flour;
        flour.KcalPer100g = 364;
        flour.ProteinPer100g = Amount(10.3);
        // 150 g hold 546 kcal and 15.45 g of protein, 50 g hold 182 kcal and 5.15 g; together 728
        // and 20.6.
        TNutrientAmount sum = flour.AmountIn(150);
        sum += flour.AmountIn(50);
        QCOMPARE(sum.Kcal, Amount(728));
        QCOMPARE(sum.Protein, Amount(20.6));
        TRecipe recipe;
        // Twice the 200 g of the ingredients, which shows the weight that is divided by: 728 * 100
        // / 400 = 182 kcal, where the raw weight would give 364.
        recipe.CookedWeight = 400;
        for (int grams : {150, 50}) {
            auto ingredient = std::make_unique<TRecipeProduct>();
            // After the specific gravity come carbohydrate, fat and protein, in that order; the
            // first two stay zero here.
            ingredient->SetValues(1, QStringLiteral("Flour"), Currency::FromWhole(1), Currency(), Currency(),
                                  flour.ProteinPer100g, flour.KcalPer100g, 0, 0, Currency::FromWhole(grams),
                                  MeasureGrams);
            recipe.Ingredients.Add(std::move(ingredient));
        }
        recipe.CalculateTotals();
        QCOMPARE(recipe.KcalPer100g, 182.0);
        QCOMPARE(recipe.ProteinPer100g, Amount(5.15));
    }

    // The proportion and the energy from the nutrients, also for a food of no energy.
    void energyAndProportion_data() {
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("fat");
        QTest::addColumn<double>("carbo");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<QList<double>>("ratios");
        // 10 * 4 + 5 * 9 + 20 * 4 = 165 kcal, and each nutrient divided by the 10 g of protein
        // gives 1, 0.5 and 2.
        QTest::newRow("all three") << 10.0 << 5.0 << 20.0 << 165.0 << QList<double>{1, 0.5, 2};
        QTest::newRow("fat only") << 0.0 << 4.0 << 0.0 << 36.0 << QList<double>{0, 1, 0};
        QTest::newRow("no energy") << 0.0 << 0.0 << 0.0 << 0.0 << QList<double>{0, 0, 0};
    }
    void energyAndProportion() {
        QFETCH(double, protein);
        QFETCH(double, fat);
        QFETCH(double, carbo);
        QFETCH(double, kcal);
        QFETCH(QList<double>, ratios);
        TNutrients food;
        food.KcalPer100g = 999;
        food.ProteinRatio = food.FatRatio = food.CarboRatio = 9; // replaced
        food.ProteinPer100g = Amount(protein);
        food.FatPer100g = Amount(fat);
        food.CarboPer100g = Amount(carbo);
        food.CalculateKcal();
        food.CalculateRatios();
        QCOMPARE(food.KcalPer100g, kcal);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QList<double>{food.ProteinRatio, food.FatRatio, food.CarboRatio}), ratios);
    }
};

// Runs the tests under a QCoreApplication, so nothing in this class may create a widget.
QTEST_GUILESS_MAIN(TestProportion)
#include "tst_proportion.moc"
