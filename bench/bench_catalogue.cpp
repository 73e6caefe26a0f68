// Saving a product that 300 recipes use: the product, its ingredient rows and every one of those recipes are
// stored again with their new values. Against the least SQL work that does the same: reading the ingredient
// rows of those recipes and updating the product, the 300 ingredient rows and the 300 recipes in one
// transaction.
// Recalculating every recipe (3,000) after the energy of every product changed: each recipe and each of its
// ingredient rows takes its new values. Against reading the ingredient rows of every recipe with their
// products' values in one statement and updating every ingredient row and every recipe in one transaction.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/RecipeRecalculation.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "model/TProduct.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <array>
#include <cstdio>

namespace {

constexpr int UsingRecipes = 300;

std::unique_ptr<THouseholdFile> Household;
// Borrowed from the context in main, which sets it before any benchmark runs and outlives them
// all.
TfrmData* Data = nullptr; // the data module of the run's context
// Chosen by ShareProduct(), which therefore has to run before SaveSharedProduct and
// PlainSqlUpdates.
int SharedProduct = 0;

// Puts one product (in grams) into the first 300 recipes that do not have it yet.
bool ShareProduct() {
    // The product with the lowest key is taken. Recipes that already contain it are passed over by
    // the NOT IN below, so the 300 new rows come on top of those it had.
    SharedProduct = static_cast<int>(Data->GetSQLValue(QStringLiteral("SELECT MIN(Seq) FROM tblProduct")));
    TTransaction transaction(*Data);
    return Data->RunSQL(
               QStringLiteral(
                   "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                   "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight) "
                   "SELECT Seq, :product, 5, 100, 100 FROM tblRecipe WHERE Seq NOT IN (SELECT "
                   "RecipeProduct_Recipe_Seq FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = "
                   ":product) ORDER BY Seq LIMIT :count"),
               {{QStringLiteral(":product"), SharedProduct}, {QStringLiteral(":count"), UsingRecipes}}) &&
           transaction.Commit();
}

// Times loading the product and saving it with a changed energy. The reload is inside the timing,
// so each pass starts from what the previous one stored.
void SaveSharedProduct(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) {
        TProduct product;
        if (!product.Load(*Data, SharedProduct)) {
            state.SkipWithError("the product cannot be read");
            return;
        }
        product.ShowProgress = false;
        // The energy alternates 101, 100, 101 and so on, so from the second pass on each save
        // brings a value that differs from the stored one.
        product.KcalPer100g = 100 + (++turn % 2);
        QString error;
        if (!product.Save(*Data, &error)) {
            // SkipWithError() does not leave a range-based benchmark loop by itself, so a return
            // has to follow it.
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

// The baseline for SaveSharedProduct: one read of the ingredient rows, then one update of the
// product and two updates for each recipe, all in one transaction. The amount of SQL work is what
// counts here; the recipe values written are not a real recalculation.
void PlainSqlUpdates(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) {
        const double kcal = 100 + (++turn % 2);
        // Opened inside the loop, so that the commit of each pass is part of its time.
        TTransaction transaction(*Data);
        QSqlQuery read(Data->Database());
        QList<int> recipes;
        double sum = 0;
        const bool readOk = Data->OpenQuery(
            read,
            QStringLiteral(
                "SELECT rp.RecipeProduct_Recipe_Seq, rp.RecipeProduct_Weight, p.Product_Kcal_Per100g, "
                "p.Product_Protein_Per100g, p.Product_Fat_Per100g, p.Product_Carbo_Per100g "
                "FROM tblRecipeProduct rp INNER JOIN tblProduct p ON p.Seq = rp.RecipeProduct_Product_Seq "
                "WHERE rp.RecipeProduct_Recipe_Seq IN (SELECT RecipeProduct_Recipe_Seq FROM "
                "tblRecipeProduct WHERE RecipeProduct_Product_Seq = :product)"),
            {{QStringLiteral(":product"), SharedProduct}});
        if (!readOk) {
            state.SkipWithError("the plain read failed");
            return;
        }
        while (read.next()) {
            // Collects each recipe once for a run of neighbouring rows: recipe keys 4, 4, 7 give
            // the list 4, 7. Should the rows of a recipe come apart, it would be listed again and
            // its updates repeated.
            if (recipes.isEmpty() || recipes.last() != read.value(0).toInt()) {
                recipes.append(read.value(0).toInt());
            }
            // The sum runs over the rows of all the recipes together. It makes the loop use the
            // values it reads and supplies a number for the updates below.
            sum += read.value(1).toDouble() * read.value(2).toDouble();
        }
        QSqlQuery product(Data->Database());
        product.prepare(QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = ? WHERE Seq = ?"));
        product.addBindValue(kcal);
        product.addBindValue(SharedProduct);
        QSqlQuery ingredients(Data->Database());
        ingredients.prepare(QStringLiteral("UPDATE tblRecipeProduct SET RecipeProduct_KCal = ? WHERE "
                                           "RecipeProduct_Recipe_Seq = ? AND RecipeProduct_Product_Seq = ?"));
        QSqlQuery recipe(Data->Database());
        recipe.prepare(
            QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = ?, Recipe_Protein_Per100g = ?, "
                           "Recipe_Fat_Per100g = ?, Recipe_Carbo_Per100g = ? WHERE Seq = ?"));
        bool ok = product.exec();
        for (int seq : recipes) {
            // The rows added by ShareProduct() weigh 100, so their energy equals the value per
            // 100: 101 * 100 / 100 = 101.
            ingredients.bindValue(0, kcal);
            ingredients.bindValue(1, seq);
            ingredients.bindValue(2, SharedProduct);
            recipe.bindValue(0, sum / 1000);
            recipe.bindValue(1, 1.0);
            recipe.bindValue(2, 2.0);
            recipe.bindValue(3, 3.0);
            recipe.bindValue(4, seq);
            // After the first failure the && runs no further statement; the remaining turns only
            // bind values, and the check below reports the error.
            ok = ok && ingredients.exec() && recipe.exec();
        }
        if (!ok || !transaction.Commit()) {
            state.SkipWithError("a plain update failed");
            return;
        }
    }
}

// Turns the energy of every product up by one kcal and back down on the next call, outside the timing.
bool ChangeEveryProduct(benchmark::State& state, int turn) {
    state.PauseTiming();
    // Even turns add 1 and odd turns take it away, so an energy of 250 goes 251, 250, 251, 250. An
    // even number of passes leaves the products as they were, and the next benchmark starts from
    // the same values.
    const bool changed = Data->RunSQL(
        QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = Product_Kcal_Per100g + :step"),
        {{QStringLiteral(":step"), turn % 2 == 0 ? 1 : -1}});
    state.ResumeTiming();
    if (!changed) {
        state.SkipWithError("the products could not be changed");
    }
    return changed;
}

// Times RecalculateEveryRecipe() alone, since ChangeEveryProduct() stops the clock for its own
// update. Without that change before each pass, the recipes would already match their products.
void RecalculateAllRecipes(benchmark::State& state) {
    int turn = 0;
    double changed = 0;
    for (auto _ : state) {
        if (!ChangeEveryProduct(state, turn++)) {
            return;
        }
        TRecalculation result;
        QString error;
        if (!RecalculateEveryRecipe(*Data, &result, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        changed += static_cast<double>(result.Changed.size());
    }
    // kAvgIterations divides the total by the number of passes: 12,000 changed recipes over 4
    // passes are shown as 3,000.
    state.counters["changed"] = benchmark::Counter(changed, benchmark::Counter::kAvgIterations);
}

// The baseline for RecalculateAllRecipes. It goes through the joined rows once, updates each
// ingredient row as it is read, and updates a recipe when the rows of the next one begin. This
// works only because the query orders the rows by recipe.
void PlainSqlRecalculation(benchmark::State& state) {
    int turn = 0;
    for (auto _ : state) {
        if (!ChangeEveryProduct(state, turn++)) {
            return;
        }
        TTransaction transaction(*Data);
        QSqlQuery read(Data->Database());
        if (!Data->OpenQuery(
                read,
                QStringLiteral("SELECT rp.RecipeProduct_Recipe_Seq, rp.RecipeProduct_Product_Seq, "
                               "rp.RecipeProduct_Weight, p.Product_Kcal_Per100g, p.Product_Protein_Per100g, "
                               "p.Product_Fat_Per100g, p.Product_Carbo_Per100g, r.Recipe_Cooked_Weight "
                               "FROM tblRecipeProduct rp INNER JOIN tblProduct p ON p.Seq = "
                               "rp.RecipeProduct_Product_Seq INNER JOIN tblRecipe r ON r.Seq = "
                               "rp.RecipeProduct_Recipe_Seq ORDER BY rp.RecipeProduct_Recipe_Seq"))) {
            state.SkipWithError("the plain read failed");
            return;
        }
        QSqlQuery ingredient(Data->Database());
        ingredient.prepare(
            QStringLiteral("UPDATE tblRecipeProduct SET RecipeProduct_KCal = ?, RecipeProduct_Protein "
                           "= ?, RecipeProduct_Fat = ?, RecipeProduct_Carbo = ? WHERE "
                           "RecipeProduct_Recipe_Seq = ? AND RecipeProduct_Product_Seq = ?"));
        QSqlQuery recipe(Data->Database());
        recipe.prepare(
            QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = ?, Recipe_Protein_Per100g = ?, "
                           "Recipe_Fat_Per100g = ?, Recipe_Carbo_Per100g = ? WHERE Seq = ?"));
        bool ok = true;
        // Zero means that no recipe has been started yet; the totals and the cooked weight below
        // belong to this recipe.
        int current = 0;
        double cooked = 0;
        std::array<double, 4> sums{};
        // Stores the totals of the current recipe, turned into values per 100 of its cooked
        // weight: 300 kcal in a weight of 600 gives 300 * 100 / 600 = 50. A weight of zero stores
        // 0 instead of dividing by it. Before the first recipe there is nothing to store, and that
        // counts as success.
        const auto storeRecipe = [&] {
            if (current == 0) {
                return true;
            }
            for (int i = 0; i < 4; ++i) {
                recipe.bindValue(i, cooked > 0 ? sums.at(static_cast<size_t>(i)) * 100 / cooked : 0);
            }
            recipe.bindValue(4, current);
            return recipe.exec();
        };
        while (ok && read.next()) {
            // A new key closes the previous recipe, so its totals have to be stored before
            // current, cooked and sums are replaced.
            if (read.value(0).toInt() != current) {
                ok = storeRecipe();
                current = read.value(0).toInt();
                cooked = read.value(7).toDouble();
                sums = {};
            }
            const double weight = read.value(2).toDouble();
            for (int i = 0; i < 4; ++i) {
                // Columns 3 to 6 hold energy, protein, fat and carbohydrate per 100, in the order
                // of the first four placeholders of both updates. A weight of 50 at 240 kcal per
                // 100 gives 120.
                const double amount = read.value(3 + i).toDouble() * weight / 100;
                sums.at(static_cast<size_t>(i)) += amount;
                ingredient.bindValue(i, amount);
            }
            ingredient.bindValue(4, current);
            ingredient.bindValue(5, read.value(1).toInt());
            // The read is still open while these updates run. They write none of the columns it
            // selects, joins or orders by, so the rows still to come keep their values and order.
            ok = ok && ingredient.exec();
        }
        // The loop stores a recipe only when another one follows, so the last one is stored here.
        // With no rows at all this does nothing and the empty transaction is committed.
        if (!ok || !storeRecipe() || !transaction.Commit()) {
            state.SkipWithError("a plain update failed");
            return;
        }
    }
}

// A fixed count makes Google Benchmark add "/iterations:10" to the name. The names given to
// RunWithRatios() in main contain that suffix, so a count has to be changed in both places.
BENCHMARK(SaveSharedProduct)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(PlainSqlUpdates)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RecalculateAllRecipes)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(PlainSqlRecalculation)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    Household = GenerateHouseholdOrExit();
    Data = &context.Data();
    OpenOrExit(*Data, Household->Path());
    if (!MeasureList().LoadFromDatabase(*Data) || !ShareProduct()) {
        std::fprintf(stderr, "Cannot prepare the household file\n");
        return 1;
    }
    RunWithRatios({{"save a product used by 300 recipes", "SaveSharedProduct/iterations:10",
                    "PlainSqlUpdates/iterations:10"},
                   {"recalculate every recipe (3,000)", "RecalculateAllRecipes/iterations:4",
                    "PlainSqlRecalculation/iterations:4"}});
    benchmark::Shutdown();
    // Household outlives main unless it is released here; this removes its temporary folder while
    // the application object still exists.
    Household.reset();
    return 0;
}
