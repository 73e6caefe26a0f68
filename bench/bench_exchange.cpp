// Exchange files of a large household: exporting all products and all recipes, and importing them into a
// fresh data file. Against plain SQL: reading the same rows for an export, inserting the same rows for an
// import (each in one transaction).

#include "BenchSupport.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "data/CopyDataFile.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TExchangeRecord.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "model/TProductTable.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {

std::unique_ptr<THouseholdFile> Household;
// Borrowed from the context in main, so it is valid only while main runs. The benchmarks share it,
// and each one opens the file it needs.
TfrmData* Data = nullptr; // the data module of the run's context

// One file for each kind: Export writes it and Import reads it again, so an import needs the
// export of its kind to have run before.
QString ExchangeFile(int kind) {
    return QDir(Household->Folder()).filePath(QStringLiteral("all%1.cbm").arg(kind));
}

// Fetches each value, since stepping through the rows alone would leave out the cost of converting
// them. DoNotOptimize keeps the compiler from dropping the unused results.
bool ReadAll(const QString& sql) {
    QSqlQuery query(Data->Database());
    if (!Data->OpenQuery(query, sql)) {
        return false;
    }
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column) {
            benchmark::DoNotOptimize(query.value(column));
        }
    }
    return true;
}

void Export(benchmark::State& state, int kind) {
    // Opened before the loop and so not timed. It is needed because another benchmark may have
    // left a different file open in the shared data module.
    OpenOrExit(*Data, Household->Path());
    for (auto _ : state) {
        QString error;
        if (!TExchangeExport(*Data).Run(ExchangeFile(kind), kind, 0, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

void PlainExportReads(benchmark::State& state, const QStringList& statements) {
    OpenOrExit(*Data, Household->Path());
    for (auto _ : state) {
        // One iteration runs all the statements, so the recipe baseline is the time of the recipe
        // read plus that of the ingredient read.
        for (const QString& sql : statements) {
            if (!ReadAll(sql)) {
                state.SkipWithError("a plain read failed");
                return;
            }
        }
    }
}

void Import(benchmark::State& state, int kind) {
    for (auto _ : state) {
        // A new file for every iteration, as the second import would otherwise meet the rows of
        // the first. The timer is running again on return, so only the import itself is measured.
        OpenFreshFile(state, *Data, Household->Folder());
        QString error;
        if (!TExchangeImport(*Data).Run(ExchangeFile(kind), TImportOptions{}, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

// Copies the rows of the household's tables into the fresh file with one prepared INSERT per table (the rows
// are read outside the timing).
void PlainImportInserts(benchmark::State& state, const QStringList& tables) {
    for (auto _ : state) {
        OpenFreshFile(state, *Data, Household->Folder());
        // OpenFreshFile has started the timer again, so it is paused once more while the rows are
        // read into memory.
        state.PauseTiming();
        struct TTableRows {
            QString Insert;
            QList<QVariantList> Rows;
        };
        QList<TTableRows> copies;
        // Attaching makes both files reachable through one connection. Their tables have the same
        // names, so the statements below tell them apart by the prefixes household and main.
        bool ok = Data->RunSQL(QStringLiteral("ATTACH DATABASE :file AS household"),
                               {{QStringLiteral(":file"), Household->Path()}});
        for (const QString& table : tables) {
            // Declared inside the loop so that the query is gone before the DETACH: SQLite refuses
            // to detach a database that a statement is still reading.
            QSqlQuery source(Data->Database());
            ok = ok && Data->OpenQuery(source, QStringLiteral("SELECT * FROM household.%1").arg(table));
            const QSqlRecord record = source.record();
            QStringList names;
            for (int column = 0; column < record.count(); ++column) {
                names << record.fieldName(column);
            }
            // The column names come from the record, in the order in which the values are read. A
            // table with columns A and B gives "(A,B) VALUES (?,?)". All columns are copied, the
            // keys among them, so references between the copied tables still match.
            TTableRows copy{QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                                .arg(table, names.join(QLatin1Char(',')),
                                     QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                            {}};
            while (ok && source.next()) {
                QVariantList row;
                for (int column = 0; column < record.count(); ++column) {
                    row.append(source.value(column));
                }
                copy.Rows.append(row);
            }
            copies.append(copy);
        }
        ok = ok && Data->RunSQL(QStringLiteral("DETACH DATABASE household"));
        state.ResumeTiming();
        TTransaction transaction(*Data);
        // Follows the order of the table list. Each statement is prepared once per table and then
        // run for each of its rows.
        for (const TTableRows& copy : copies) {
            QSqlQuery insert(Data->Database());
            ok = ok && insert.prepare(copy.Insert);
            for (const QVariantList& row : copy.Rows) {
                for (int i = 0; i < row.size(); ++i) {
                    insert.bindValue(i, row.at(i));
                }
                // Once something has failed, here or in the preparation above, no more rows are
                // inserted and the commit is not tried.
                ok = ok && insert.exec();
            }
        }
        if (!ok || !transaction.Commit()) {
            state.SkipWithError("a plain insert failed");
            return;
        }
    }
}

// The LEFT JOIN keeps products that belong to no product table; their table name is then null.
const QString ProductRead = QStringLiteral("SELECT t.ProductTable_Name, p.* FROM tblProduct p LEFT JOIN "
                                           "tblProductTable t ON t.Seq = p.Product_Table_Seq");
const QString RecipeRead = QStringLiteral(
    "SELECT g.Group_Name, r.Recipe_Name, r.Recipe_Kcal_Per100g, r.Recipe_Protein_Per100g, "
    "r.Recipe_Fat_Per100g, "
    "r.Recipe_Carbo_Per100g, r.Recipe_Cooking_Instructions, r.Recipe_People, r.Recipe_Cooked_Weight "
    "FROM tblRecipe r LEFT JOIN tblGroup g ON g.Seq = r.Recipe_Group_Seq ORDER BY r.Recipe_Name");
// Sorted by recipe, so that the ingredient rows of one recipe come together.
const QString IngredientRead = QStringLiteral(
    "SELECT rp.*, t.ProductTable_Name, p.* FROM tblRecipeProduct rp INNER JOIN tblProduct p ON p.Seq = "
    "rp.RecipeProduct_Product_Seq LEFT JOIN tblProductTable t ON t.Seq = p.Product_Table_Seq "
    "ORDER BY rp.RecipeProduct_Recipe_Seq");

// The printed name is made of the function, the case and the count, here
// "Export/Products/iterations:5". The pairs in main look the times up by exactly this text.
BENCHMARK_CAPTURE(Export, Products, ExchangeProducts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PlainExportReads, Products, QStringList{ProductRead})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(Export, Recipes, ExchangeRecipes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PlainExportReads, Recipes, QStringList{RecipeRead, IngredientRead})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Registered after the exports, whose files the imports read; benchmarks run in the order of
// registration unless told otherwise.
BENCHMARK_CAPTURE(Import, Products, ExchangeProducts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(PlainImportInserts, Products,
                  QStringList{QStringLiteral("tblProductTable"), QStringLiteral("tblProduct")})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Import, Recipes, ExchangeRecipes)->Unit(benchmark::kMillisecond)->Iterations(3);
// Tables that others refer to come first: product tables before products, groups before recipes,
// and the ingredient rows last, as they name both a recipe and a product.
BENCHMARK_CAPTURE(PlainImportInserts, Recipes,
                  QStringList{QStringLiteral("tblProductTable"), QStringLiteral("tblProduct"),
                              QStringLiteral("tblGroup"), QStringLiteral("tblRecipe"),
                              QStringLiteral("tblRecipeProduct")})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    Household = GenerateHouseholdOrExit();
    // Set before the run, as the benchmarks use the pointer without a check. No file is opened
    // here, because each benchmark opens its own.
    Data = &context.Data();
    RunWithRatios({
        {"export all products", "Export/Products/iterations:5", "PlainExportReads/Products/iterations:5"},
        {"export all recipes", "Export/Recipes/iterations:5", "PlainExportReads/Recipes/iterations:5"},
        {"import all products into a new file", "Import/Products/iterations:3",
         "PlainImportInserts/Products/iterations:3"},
        {"import all recipes into a new file", "Import/Recipes/iterations:3",
         "PlainImportInserts/Recipes/iterations:3"},
    });
    benchmark::Shutdown();
    Household.reset();
    return 0;
}
