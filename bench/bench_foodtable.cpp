// Importing the USDA food database (8,790 foods in 25 groups, with every nutrient they have) into a new data
// file: reading the files, and reading and storing them. Against plain SQL: inserting the same rows of
// products and of their nutrients with one prepared statement each, in one transaction. The whole import has
// to finish well under 30 s.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "exchange/FoodNames.h"
#include "exchange/TFoodTableImport.h"
#include "exchange/UsdaTable.h"
#include "model/TAppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSqlQuery>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The folder set at build time; main replaces it when an argument is given.
QString UsdaFolder = QStringLiteral(CIBARIUM_USDA_DIR);
TfrmData* Data = nullptr;
std::unique_ptr<QTemporaryDir> Folder;

// Times the reading of the files alone. It belongs to no ratio, so it appears only in the ordinary
// benchmark output.
void ReadUsda(benchmark::State& state) {
    for (auto _ : state) {
        TFoodTable table;
        QString error;
        if (!ReadUsdaTable(UsdaFolder, &table, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // Uses the result, so that the compiler cannot drop the work as having no effect.
        benchmark::DoNotOptimize(table.Foods.size());
    }
}

// Times reading the files and importing them together, each pass into a file whose products and
// product tables OpenFreshFile() has just deleted.
void ImportUsda(benchmark::State& state) {
    for (auto _ : state) {
        OpenFreshFile(state, *Data, Folder->path());
        TFoodTable table;
        TFoodImportResult result;
        QString error;
        // The import runs only when the reading succeeded; either failure leaves its reason in the
        // same error text.
        if (!ReadUsdaTable(UsdaFolder, &table, &error) ||
            !TFoodTableImport(*Data).Run(table, false, &result, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // Guards the timing against an incomplete import: since the file starts without products,
        // 8,789 added foods would already make the benchmark fail.
        if (result.Added != 8790 || result.TablesAdded != 25) {
            state.SkipWithError("the import did not add 8,790 foods in 25 product tables");
            return;
        }
    }
}

// The same rows stored with one prepared INSERT (the foods are read outside the timing).
void PlainInserts(benchmark::State& state) {
    for (auto _ : state) {
        OpenFreshFile(state, *Data, Folder->path());
        // OpenFreshFile() returns with the clock running, so it is stopped again for the reading
        // and the fitting of the names. ImportUsda does have the reading in its time, which the
        // ratio between the two therefore includes.
        state.PauseTiming();
        TFoodTable table;
        QString error;
        if (!ReadUsdaTable(UsdaFolder, &table, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        MakeFoodNamesFit(table.Foods, 50);
        state.ResumeTiming();
        TTransaction transaction(*Data);
        // Maps each code to its row key, so that the loop below needs no query per nutrient. A
        // code that is not in the table gives 0, the default of QHash::value().
        QHash<QString, int> nutrients; // key by code
        QSqlQuery codes(Data->Database());
        bool ok = codes.exec(QStringLiteral("SELECT Seq, Nutrient_Code FROM tblNutrient"));
        while (codes.next()) {
            nutrients.insert(codes.value(1).toString(), codes.value(0).toInt());
        }
        QSqlQuery nutrient(Data->Database());
        // Each step runs only while ok still holds, so one failed statement stops all later
        // database work and is reported once at the end.
        ok = ok &&
             nutrient.prepare(QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                             "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES "
                                             "(?, ?, ?)"));
        QSqlQuery insert(Data->Database());
        ok = ok &&
             insert.prepare(QStringLiteral(
                 "INSERT INTO tblProduct (Product_Name, Product_Kcal_Per100g, Product_Protein_Per100g, "
                 "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Each_Grams, Product_Specific_Gravity, "
                 "Product_Source, Product_Source_Id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const TFoodRecord& food : std::as_const(table.Foods)) {
            // The position in this list is the position of the placeholder, so the order has to
            // follow the nine columns named in the INSERT above.
            const QVariantList values = {food.Name,
                                         food.KcalPer100g,
                                         food.ProteinPer100g.ToDouble(),
                                         food.FatPer100g.ToDouble(),
                                         food.CarboPer100g.ToDouble(),
                                         food.EachGrams,
                                         food.SpecificGravity.ToDouble(),
                                         table.Source,
                                         food.SourceId};
            for (int i = 0; i < values.size(); ++i) {
                insert.bindValue(i, values.at(i));
            }
            ok = ok && insert.exec();
            // Read directly after the product's INSERT and before the nutrient rows are inserted
            // on the same connection; each of those rows needs this key.
            const QVariant product = insert.lastInsertId();
            for (const TFoodNutrient& value : food.Nutrients) {
                nutrient.bindValue(0, product);
                nutrient.bindValue(1, nutrients.value(value.Code));
                nutrient.bindValue(2, static_cast<double>(value.Amount));
                ok = ok && nutrient.exec();
            }
        }
        // The commit comes before the end of the pass, so writing the transaction out is part of
        // the measured time.
        if (!ok || !transaction.Commit()) {
            state.SkipWithError("a plain insert failed");
            return;
        }
    }
}

BENCHMARK(ReadUsda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportUsda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // No THouseholdFile is made in this program, so test mode, which keeps the user's own settings
    // apart, has to be switched on here.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    // Initialize() has already taken its own flags out of argv, so a remaining first argument is
    // the folder.
    if (argc > 1) {
        UsdaFolder = QString::fromLocal8Bit(argv[1]);
    }
    if (!IsUsdaFolder(UsdaFolder)) {
        std::fprintf(stderr, "The USDA files are not in %s (give their folder as the argument).\n",
                     qPrintable(UsdaFolder));
        return 1;
    }
    // Has to exist before the benchmarks run, since they pass its path to OpenFreshFile().
    Folder = std::make_unique<QTemporaryDir>();
    TAppContext context;
    Global().LanguageNumber = 1;
    Data = &context.Data();
    RunWithRatios({{"import the USDA database into a new file", "ImportUsda/iterations:3",
                    "PlainInserts/iterations:3"}});
    return 0;
}
