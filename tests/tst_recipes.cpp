// Ingredient amounts, recipe values, and storing recipes with their ingredients.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/QuantityWords.h"
#include "base/TGlobalState.h"
#include "model/RecipeRecalculation.h"
#include "model/TMeasure.h"
#include "model/TRecipe.h"

#include <QTest>

namespace {

// Currency keeps four decimals as a whole number (raw 40000 is 4.0000), so expected values built
// here are compared as decimals, free of binary rounding.
Currency C(double value) {
    return Currency::FromValue(value);
}

// Builds the measure in memory, with no row in the database. The helper takes the type before the
// units, while SetValues wants the units before the type, so the two are swapped on the way
// through.
TMeasure Measure(int type, int units, int seq = 99) {
    TMeasure measure;
    measure.SetValues(seq, QStringLiteral("m"), units, type, QString());
    return measure;
}

// The values per 100 g are fixed at 50 of carbohydrate, 10 of fat and 20 of protein with a gravity
// of 1, so tests can work out totals from the weight alone. The measure is given by number here,
// not by pointer as in the weight tests.
std::unique_ptr<TRecipeProduct> Ingredient(int productSeq, const QString& name, double kcal, double qty,
                                           int measureSeq, int eachGrams = 0) {
    auto ingredient = std::make_unique<TRecipeProduct>();
    ingredient->SetValues(productSeq, name, C(1), C(50), C(10), C(20), kcal, eachGrams, 0, C(qty),
                          measureSeq);
    // QuantityText and LanguageSeq are read by several tests, so the wording is brought up to date
    // before the ingredient is handed over.
    ingredient->UpdateQuantityText();
    return ingredient;
}

} // namespace

// Checks recipes from the inside out: the weight and nutrients of one ingredient, the totals of a
// recipe, saving and loading, scaling a recipe to one changed ingredient, and recalculating stored
// recipes. Ingredients are built in memory by the helpers above or read from a database that is
// made anew for each test. Totals are calculated before ratios throughout. The decimal separator,
// the last saved number and the measure list belong to the whole program and outlive a single
// test.
class TestRecipes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and also before each data row. The fresh
    // database is why later queries can read tblRecipe without a WHERE clause and expect exact row
    // counts.
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    // Closes the old database before init makes the next one; an assignment in init alone would
    // build the new database while the old one still existed.
    void cleanup() { m_db.reset(); }

    // Type 1 weighs quantity times grams per piece, type 2 quantity times units, and type 3
    // quantity times units times gravity. The result is rounded to whole grams with halves going
    // to the even number: 250 * 1.03 = 257.5 gives 258, 10 * 0.95 = 9.5 gives 10, but 12.5 gives
    // 12. A gravity of 0 is taken as it stands and gives no weight. The literals must match the
    // column types, hence 1.0 and not 1.
    void ingredientWeight_data() {
        QTest::addColumn<int>("measureType");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("eachGrams");
        QTest::addColumn<double>("gravity");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("weight");
        QTest::newRow("two pieces of 60 g") << 1 << 1 << 60 << 1.0 << 2.0 << 120;
        QTest::newRow("pieces ignore the measure's units") << 1 << 5 << 60 << 1.0 << 2.0 << 120;
        QTest::newRow("grams") << 2 << 1 << 0 << 1.0 << 125.0 << 125;
        QTest::newRow("kilograms") << 2 << 1000 << 0 << 1.0 << 0.25 << 250;
        QTest::newRow("250 ml at 1.03") << 3 << 1 << 0 << 1.03 << 250.0 << 258;
        QTest::newRow("exact half to even") << 3 << 1 << 0 << 0.95 << 10.0 << 10;
        QTest::newRow("exact half down to even") << 2 << 1 << 0 << 1.0 << 12.5 << 12;
        QTest::newRow("volume with gravity 0") << 3 << 250 << 0 << 0.0 << 2.0 << 0;
        QTest::newRow("half a cup") << 3 << 250 << 0 << 1.0 << 0.5 << 125;
    }
    void ingredientWeight() {
        QFETCH(int, measureType);
        QFETCH(int, units);
        QFETCH(int, eachGrams);
        QFETCH(double, gravity);
        QFETCH(double, qty);
        QFETCH(int, weight);
        const TMeasure measure = Measure(measureType, units);
        TRecipeProduct ingredient;
        // Energy and nutrients are zero because only the weight is looked at. The grams per piece
        // are passed for all types, and matter just for counted ones.
        ingredient.SetValues(1, QStringLiteral("x"), C(gravity), C(0), C(0), C(0), 0, eachGrams, 0, C(qty),
                             &measure);
        QCOMPARE(ingredient.Weight, weight);
    }

    void ingredientEnergyAndNutrients() {
        const TMeasure piece = Measure(MeasureCounted, 1);
        TRecipeProduct ingredient;
        // After the gravity come carbohydrate, fat and protein, then energy, all per 100 g. Two
        // pieces of 60 g weigh 120 g, so each value is multiplied by 1.2: 150 kcal gives 180 and
        // 50.5 gives 60.6.
        ingredient.SetValues(1, QStringLiteral("Roll"), C(1), C(50.5), C(3.3333), C(8), 150, 60, 0, C(2),
                             &piece);
        QCOMPARE(ingredient.Weight, 120);
        QCOMPARE(ingredient.Kcal, C(180));
        QCOMPARE(ingredient.Carbo, C(60.6));
        QCOMPARE(ingredient.Fat.Raw(), qint64(40000)); // 3.3333 * 1.2 = 3.99996 -> 4.0000
        QCOMPARE(ingredient.Protein, C(9.6));

        TRecipeProduct noMeasure;
        // The weight has to be set before SetValues, which calculates from it when there is no
        // measure: 100 kcal per 100 g over 77 g is 77. The quantity of 3 plays no part.
        noMeasure.Weight = 77;
        noMeasure.SetValues(1, QStringLiteral("x"), C(1), C(10), C(0), C(0), 100, 0, 0, C(3), nullptr);
        QCOMPARE(noMeasure.Weight, 77); // an empty measure keeps the weight
        QCOMPARE(noMeasure.Kcal, C(77));
    }

    void quantityText() {
        // The separator is program-wide, so it is set here for the comma in "1,5" and set to a
        // point at the end for the tests that follow.
        Global().DecimalSeparator = QLatin1Char(',');
        auto ingredient = Ingredient(1, QStringLiteral("Egg"), 150, 1.5, 1, 60);
        // The number of the unit's word depends on the quantity: 226 is the plural used for 1.5,
        // while a single piece has 225, as ingredientFromAProductName shows.
        QCOMPARE(ingredient->LanguageSeq, 226);
        QCOMPARE(ingredient->QuantityText(), QStringLiteral("1,5 pieces"));
        ingredient->Qty = C(1);
        // The wording is made again from the new quantity by this call, which turns "pieces" into
        // "piece".
        ingredient->UpdateQuantityText();
        QCOMPARE(ingredient->QuantityText(), QStringLiteral("1 piece"));
        Global().DecimalSeparator = QLatin1Char('.');
    }

    void recipeValuesPer100gAndPerPortion() {
        TRecipe recipe;
        recipe.CookedWeight = 800;
        recipe.People = 4;
        recipe.Ingredients.Add(Ingredient(1, QStringLiteral("A"), 250, 600, 5)); // 600 g, 1500 kcal
        recipe.Ingredients.Add(Ingredient(2, QStringLiteral("B"), 125, 400, 5)); // 400 g, 500 kcal
        // The divisor per 100 g is the cooked weight, not the sum of the ingredients: 2000 kcal *
        // 100 / 800 = 250, where the raw 1000 g would give 200. A portion is the whole divided by
        // the people, 2000 / 4 = 500.
        recipe.CalculateTotals();
        QCOMPARE(recipe.TotalWeight, 1000);
        QCOMPARE(recipe.KcalPer100g, 250.0);
        QCOMPARE(recipe.KcalPerServe, 500.0);
        QCOMPARE(recipe.ProteinPer100g, C(25)); // 200 g of protein over 800 g
        QCOMPARE(recipe.ProteinPerServe, C(50));
        QCOMPARE(recipe.CarboPer100g, C(62.5));
        // Ratios are relative to protein and need the totals first: 100 g of fat to 200 g of
        // protein is 0.5, and 500 g of carbohydrate to 200 g is 2.5.
        recipe.CalculateRatios();
        QCOMPARE(recipe.FatRatio, 0.5);
        QCOMPARE(recipe.CarboRatio, 2.5);

        // With no cooked weight and no people there is nothing to divide by, and the values come
        // out as zero.
        recipe.CookedWeight = 0;
        recipe.People = 0;
        recipe.CalculateTotals();
        QCOMPARE(recipe.KcalPer100g, 0.0);
        QCOMPARE(recipe.KcalPerServe, 0.0);
        QCOMPARE(recipe.ProteinPerServe, Currency());

        // Divisions that do not come out even are rounded at the fourth decimal: 20000 / 3 is
        // 6666.6667 and 200 / 3 is 66.6667, compared as raw numbers so that the last digit counts.
        recipe.CookedWeight = 3;
        recipe.People = 3;
        recipe.CalculateTotals();
        QCOMPARE(recipe.ProteinPer100g.Raw(), qint64(66666667)); // 200 * 100 / 3 to four decimals
        QCOMPARE(recipe.ProteinPerServe.Raw(), qint64(666667));
    }

    void savedAndLoadedWithIngredientsByName() {
        // AddProduct takes energy, protein, fat and carbohydrate, then the measure and the grams
        // per piece. This order differs from that of TRecipeProduct::SetValues.
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 5);
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        TRecipe recipe;
        recipe.Name = QStringLiteral("Pancakes");
        recipe.GroupSeq = 2;
        recipe.People = 4;
        recipe.CookedWeight = 0;
        // The RTF instructions go in as bytes through InstructionsStream and come back after
        // loading as text in Instructions.
        recipe.InstructionsStream = QByteArrayLiteral("{\\rtf1 Mix.}");
        recipe.Ingredients.Add(Ingredient(milk, QStringLiteral("Milk"), 64, 500, 5));
        recipe.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 2, 1, 60));
        // The cooked weight is still 0 here, so the values per 100 g are 0 at this point. The
        // loaded recipe must nevertheless have them for the 620 g (500 + 2 * 60) that the save
        // fills in.
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        QVERIFY(recipe.Save(m_db->Data()));
        QCOMPARE(recipe.CookedWeight, 620); // the sum of the ingredients when none was given
        // Save also leaves the recipe's number in the global state, where it must agree with the
        // one set in the recipe.
        QCOMPARE(Global().LastSavedSeq, recipe.Seq);

        TRecipe loaded;
        QVERIFY(loaded.Load(m_db->Data(), recipe.Seq));
        QCOMPARE(loaded.Name, QStringLiteral("Pancakes"));
        QCOMPARE(loaded.GroupSeq, 2);
        QCOMPARE(loaded.People, 4);
        QCOMPARE(loaded.CookedWeight, 620);
        QCOMPARE(loaded.Instructions, QStringLiteral("{\\rtf1 Mix.}"));
        QCOMPARE(loaded.Ingredients.Count(), 2);
        QCOMPARE(loaded.Ingredients.At(0).Name, QStringLiteral("Egg")); // by product name
        QCOMPARE(loaded.Ingredients.At(0).Weight, 120);
        QCOMPARE(loaded.Ingredients.At(0).LanguageSeq, 226);
        QCOMPARE(loaded.Ingredients.At(1).Measure.Seq, 5);
        // 500 g of milk give 320 kcal and 120 g of egg give 186, so 506 * 100 / 620 = 81.6129. The
        // expected value passes through Currency to be cut to the same four decimals.
        QCOMPARE(loaded.KcalPer100g, Currency::FromValue((320 + 186) * 100.0 / 620).ToDouble());
        QStandardItemModel grid;
        loaded.Ingredients.FillGrid(grid);
        QCOMPARE(grid.rowCount(), 2);
        // Column 1 of the grid holds the quantity with its unit, and row 0 is the egg because the
        // rows follow the loaded order.
        QCOMPARE(grid.index(0, 1).data().toString(), QStringLiteral("2 pieces"));
    }

    void plainInstructionsAreSavedAsText() {
        TRecipe recipe;
        recipe.Name = QStringLiteral("Imported");
        // With this flag off, Save takes the text from Instructions and stores it unchanged,
        // without RTF around it.
        recipe.RtfInstructions = false;
        recipe.Instructions = QStringLiteral("Stir well.");
        QVERIFY(recipe.Save(m_db->Data()));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Cooking_Instructions FROM tblRecipe")).toString(),
                 QStringLiteral("Stir well."));
    }

    // Two rows of one product stay two ingredients; they are neither merged nor overwritten. A
    // search by name gives the first of them, here the one with quantity 2, and is case-sensitive,
    // with a null pointer when nothing matches.
    void sameProductTwice() {
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        TRecipe recipe;
        recipe.Name = QStringLiteral("Eggs");
        recipe.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 2, 1, 60));
        recipe.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 3, 1, 60));
        QVERIFY(recipe.Save(m_db->Data()));
        TRecipe loaded;
        QVERIFY(loaded.Load(m_db->Data(), recipe.Seq));
        QCOMPARE(loaded.Ingredients.Count(), 2);
        // Compares addresses: the search returns the list's own ingredient, not a copy.
        QCOMPARE(loaded.Ingredients.FindByName(QStringLiteral("Egg")), &loaded.Ingredients.At(0));
        QCOMPARE(loaded.Ingredients.FindByName(QStringLiteral("Egg"))->Qty, C(2));
        QCOMPARE(loaded.Ingredients.FindByName(QStringLiteral("egg")), nullptr);
    }

    void deletedProductIsDroppedAtTheNextSave() {
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 5);
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        TRecipe recipe;
        recipe.Name = QStringLiteral("Custard");
        recipe.Ingredients.Add(Ingredient(milk, QStringLiteral("Milk"), 64, 500, 5));
        recipe.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 2, 1, 60));
        QVERIFY(recipe.Save(m_db->Data()));
        // The product is deleted behind the recipe's back. Loading then leaves its ingredient out,
        // and the next save writes just the ingredients held, so one row remains.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProduct WHERE Seq = %1").arg(egg)));

        TRecipe loaded;
        QVERIFY(loaded.Load(m_db->Data(), recipe.Seq));
        QCOMPARE(loaded.Ingredients.Count(), 1);
        QVERIFY(loaded.Save(m_db->Data()));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), 1);
    }

    void failedSaveLeavesTheStoredRecipe() {
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 5);
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        TRecipe recipe;
        recipe.Name = QStringLiteral("Custard");
        recipe.Ingredients.Add(Ingredient(milk, QStringLiteral("Milk"), 64, 500, 5));
        QVERIFY(recipe.Save(m_db->Data()));
        // The trigger makes the database refuse the egg's row alone, so the save fails partway,
        // after the changed name and the milk are in play. In SQLite, ABORT undoes the failing
        // statement but not earlier ones of the transaction, so the whole save has to be rolled
        // back for the old name and the single milk row to survive.
        QVERIFY(
            m_db->Data().RunSQL(QStringLiteral("CREATE TRIGGER refuseEgg BEFORE INSERT ON tblRecipeProduct "
                                               "WHEN NEW.RecipeProduct_Product_Seq = %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                    .arg(egg)));
        recipe.Name = QStringLiteral("Rich custard");
        recipe.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 2, 1, 60));
        QString error;
        QVERIFY(!recipe.Save(m_db->Data(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Name FROM tblRecipe")).toString(),
                 QStringLiteral("Custard"));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), 1);
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT RecipeProduct_Product_Seq FROM tblRecipeProduct")).toInt(),
            milk);

        // A new recipe that could not be stored must keep number 0, so it does not refer to a row
        // that was rolled back. The one recipe counted is the custard.
        TRecipe fresh;
        fresh.Name = QStringLiteral("Egg only");
        fresh.Ingredients.Add(Ingredient(egg, QStringLiteral("Egg"), 155, 2, 1, 60));
        QVERIFY(!fresh.Save(m_db->Data()));
        QCOMPARE(fresh.Seq, 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 1);
    }

    // Changing one ingredient scales the whole recipe by the ratio of its weights, here 300 g /
    // 200 g = 1.5. People go from 4 to 6 and the cooked weight from 900 to 1350.
    void adjustingTheRecipeToOneIngredient() {
        TRecipe recipe;
        recipe.People = 4;
        recipe.CookedWeight = 900;
        const struct {
            const char* Name;
            double Qty;
            int Measure;
        } lines[] = {{"Apples", 200, 5},   {"Bbq sauce", 2.4, 2}, {"Carrots", 5, 1},    {"Dill", 12, 3},
                     {"Eggplant", 0.3, 7}, {"Flour", 7, 4},       {"Garlic salt", 1, 9}};
        for (const auto& line : lines) {
            recipe.Ingredients.Add(Ingredient(1, QLatin1String(line.Name), 100, line.Qty, line.Measure, 50));
        }
        // The edit is made on a copy, so the list still holds the 200 g until AdjustRecipe runs.
        // The opened weight must be taken before the quantity changes, as it is the base of the
        // ratio.
        TRecipeProduct edited;
        edited.Assign(recipe.Ingredients.At(0));
        const int openedWeight = edited.Weight;
        edited.Qty = C(300);
        edited.Calculate();
        QVERIFY(AdjustRecipe(recipe, openedWeight, edited));
        QList<double> quantities;
        for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
            quantities << recipe.Ingredients.At(i).Qty.ToDouble();
        }
        // Rounding depends on the measure: the flour in measure 4 goes from 7 to 10.5 and is kept
        // whole as 10 (half to even), while the garlic salt in measure 9 is not scaled and stays
        // 1.
        QCOMPARE(quantities, (QList<double>{300, 3.6, 7.5, 18, 0.45, 10, 1}));
        QCOMPARE(recipe.People, 6);
        QCOMPARE(recipe.CookedWeight, 1350);
        QCOMPARE(recipe.Ingredients.At(0).Weight, 300);
        // The unit's word is chosen again for the new quantity of 3.6.
        QCOMPARE(recipe.Ingredients.At(1).LanguageSeq, QuantityTextNumber(ItemKindProduct, 2, 0, C(3.6)));

        // An opened weight of 0 gives no ratio, so the call returns false and must leave people
        // and quantities as they were.
        TRecipeProduct weightless;
        weightless.Assign(recipe.Ingredients.At(6));
        QVERIFY(!AdjustRecipe(recipe, 0, weightless));
        QCOMPARE(recipe.People, 6);
        QCOMPARE(recipe.Ingredients.At(1).Qty, C(3.6));
    }

    void ingredientFromAProductName() {
        m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        TRecipeProduct ingredient;
        // A product picked by name starts with quantity 1 in the product's own measure, so one egg
        // weighs its 60 g and gets the singular word.
        QVERIFY(ingredient.LoadProduct(m_db->Data(), QStringLiteral("Egg")));
        QCOMPARE(ingredient.Qty, C(1));
        QCOMPARE(ingredient.Measure.Seq, 1);
        QCOMPARE(ingredient.Weight, 60);
        QCOMPARE(ingredient.LanguageSeq, 225);
        // A name that is not found also clears the product number, so the egg loaded before does
        // not linger in the ingredient.
        QVERIFY(!ingredient.LoadProduct(m_db->Data(), QStringLiteral("Unicorn")));
        QCOMPARE(ingredient.ProductSeq, 0);
    }

    void recalculationSkipsIngredientRowsOfMissingRecipes() {
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 5);
        // This row points at recipe 777, which has no row in tblRecipe. Recalculating for the milk
        // must pass over it and still succeed.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, "
                                                   "RecipeProduct_Product_Seq, RecipeProduct_Measure_Seq, "
                                                   "RecipeProduct_Qty) VALUES (777, %1, 7, 100)")
                                        .arg(milk)));
        QVERIFY(RecalculateRecipes(m_db->Data(), milk, false));
    }

    // Recipes read together are read as each is read alone: the same values, the same ingredients in the
    // same order (by product name, in the order of the language; the same product twice in stored order),
    // rows whose measure is gone left out.
    void recipesReadTogetherAsEachAlone() {
        TfrmData& data = m_db->Data();
        QVERIFY(MeasureList().LoadFromDatabase(data));
        // Mixed case and Polish letters tell the language's order from plain character order,
        // which would put "Zupa" before "lody" and "Łosoś" after it.
        const QStringList names = {QStringLiteral("Łosoś"), QStringLiteral("lody"), QStringLiteral("Śliwki"),
                                   QStringLiteral("sól"),   QStringLiteral("Zupa"), QStringLiteral("masło")};
        QList<int> products;
        for (int i = 0; i < names.size(); ++i) {
            products << m_db->AddProduct(names.at(i), 100 + i, 1 + i, 2, 3, 5);
        }
        QList<int> recipes;
        for (int r = 0; r < 3; ++r) {
            recipes << m_db->Insert(
                QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight) "
                               "VALUES ('Dish %1', 2, 500)")
                    .arg(r));
            for (int i = 0; i < products.size(); ++i) {
                // The step r + 2 shares a factor with 6, so products repeat within each recipe:
                // step 2 gives 0, 2, 4, 0, 2, 4 and step 3 gives 0, 3, 0, 3, 0, 3. The quantities
                // 10 to 60 tell the repeated rows apart. The fifth row has measure 999, which does
                // not exist, and should be missing from both ways of reading.
                const int product = products.at((i * (r + 2)) % products.size());
                QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, "
                                                   "RecipeProduct_Product_Seq, RecipeProduct_Measure_Seq, "
                                                   "RecipeProduct_Qty) VALUES (%1, %2, %3, %4)")
                                        .arg(recipes.last())
                                        .arg(product)
                                        .arg(i == 4 ? 999 : 5)
                                        .arg(10 * (i + 1))));
            }
        }
        std::vector<TRecipe> together;
        QVERIFY(LoadRecipes(data, recipes, &together));
        QCOMPARE(together.size(), static_cast<size_t>(recipes.size()));
        // The results must stand in the order of the numbers asked for, since they are matched by
        // position.
        for (int r = 0; r < recipes.size(); ++r) {
            TRecipe alone;
            QVERIFY(alone.Load(data, recipes.at(r)));
            const TRecipe& read = together.at(static_cast<size_t>(r));
            QCOMPARE(read.Seq, alone.Seq);
            QCOMPARE(read.Name, alone.Name);
            QCOMPARE(read.CookedWeight, alone.CookedWeight);
            QCOMPARE(read.People, alone.People);
            // A differing count ends the test here, before the loop could index past the shorter
            // list.
            QCOMPARE(read.Ingredients.Count(), alone.Ingredients.Count());
            for (int i = 0; i < alone.Ingredients.Count(); ++i) {
                QCOMPARE(read.Ingredients.At(i).Name, alone.Ingredients.At(i).Name);
                QCOMPARE(read.Ingredients.At(i).Qty, alone.Ingredients.At(i).Qty);
                QCOMPARE(read.Ingredients.At(i).Weight, alone.Ingredients.At(i).Weight);
            }
        }
        // One unknown number makes the whole call fail, even though the first recipe exists.
        std::vector<TRecipe> none;
        QVERIFY(!LoadRecipes(data, {recipes.first(), 9999}, &none));
    }

    // Every recipe is read from and stored in the file of the data module given, also when the program's
    // own data module has another file open.
    void everyRecipeIsRecalculatedInTheFileItIsGiven() {
        // A second data module on its own copy of the template, while the test database stays open
        // beside it.
        TfrmData other;
        QString error;
        QVERIFY2(other.OpenFile(m_db->Folder().CopyTemplate(QStringLiteral("other.dat")), &error),
                 qPrintable(error));
        // The ingredient row refers to product 1 and recipe 1, so it must come last and relies on
        // the first rows inserted getting the number 1.
        const QStringList rows = {
            QStringLiteral(
                "INSERT INTO tblProduct (Product_Name, Product_Kcal_Per100g, Product_Protein_Per100g, "
                "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Measure_Seq, "
                "Product_Specific_Gravity) VALUES ('Milk', 64, 3.3, 3.6, 4.8, 5, 1)"),
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight) "
                           "VALUES ('Warm milk', 1, 200)"),
            QStringLiteral(
                "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                "RecipeProduct_Measure_Seq, RecipeProduct_Qty) VALUES (1, 1, 5, 200)")};
        for (const QString& row : rows) {
            QVERIFY(other.RunSQL(row));
        }
        TRecalculation result;
        QVERIFY2(RecalculateEveryRecipe(other, &result, &error), qPrintable(error));
        // The test database has no recipes, so a count of 1 shows that the given file was read.
        // The recipe was inserted without energy; 200 g of milk give 128 kcal, which over 200 g
        // cooked is 64 per 100 g.
        QCOMPARE(result.Changed.size(), 1);
        QCOMPARE(other.GetSQLValue(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe")), 64);
    }

private:
    // Holds a database from init to cleanup and is null between tests.
    std::unique_ptr<TTestDatabase> m_db;
};

// Runs with a QCoreApplication and no display; the grid test needs just the item model, not a
// view.
QTEST_GUILESS_MAIN(TestRecipes)
#include "tst_recipes.moc"
