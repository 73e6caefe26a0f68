// Converting a legacy diet calculator file of 10,000 products and 3,000 recipes (written by the shared
// generator of legacy files), against reading the same tables with libmdb alone (every column bound as
// text, as mdb-export does). Prints the goal, met or missed: the conversion in under 3 s; exits with 1 when
// it is missed.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/LegacyConvert.h"
#include "model/TAppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <mdbtools.h>

namespace {

const QString SharedDir = QStringLiteral(CIBARIUM_SHARED_DIR);
// Both paths are set by MakeLegacyFileOrExit() before the benchmarks run; the conversions read
// Legacy and write Target.
QString Legacy;
QString Target;

const char* const Tables[] = {"tblSystem",     "tblLanguage",       "tblMeasure",  "tblProductTable",
                              "tblProduct",    "tblGroup",          "tblRecipe",   "tblRecipeProduct",
                              "tblPerson",     "tblCalendar",       "tblDayCycle", "tblMenuReportHeader",
                              "tblMenuReport", "tblShoppingHeader", "tblShopping", "tblDieticianReport"};

// Each pass converts the same source to the same target path. Any outcome other than Converted
// ends the benchmark with an error, so no time is reported for it.
void Convert(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        if (ConvertLegacyFile(Legacy, Target, true, nullptr, &error) != TConvertOutcome::Converted) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

// The baseline for Convert: opens the file anew in each pass and fetches every row of the listed
// tables as text, storing nothing.
void PlainLibmdbReads(benchmark::State& state) {
    for (auto _ : state) {
        MdbHandle* mdb = mdb_open(QFile::encodeName(Legacy).constData(), MDB_NOFLAGS);
        // The catalogue has to be read before tables can be looked up by name; the || keeps it
        // from being read through a null handle.
        if (mdb == nullptr || mdb_read_catalog(mdb, MDB_TABLE) == nullptr) {
            state.SkipWithError("libmdb cannot open the file");
            return;
        }
        for (const char* name : Tables) {
            // The cast is needed because libmdb takes a plain char pointer for the name.
            MdbTableDef* table = mdb_read_table_by_name(mdb, const_cast<char*>(name), MDB_TABLE);
            if (table == nullptr || mdb_read_columns(table) == nullptr) {
                state.SkipWithError("libmdb cannot read a table");
                return;
            }
            // One buffer for each column. libmdb keeps the bound pointers and writes into them at
            // each fetch, so the vectors must not be resized and have to live until the last row
            // has been read.
            std::vector<std::vector<char>> values(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
            for (unsigned int i = 0; i < table->num_cols; ++i) {
                // libmdb counts columns from 1 while the buffers count from 0, so column 1 writes
                // into values[0]. The null pointer means that no lengths are wanted.
                mdb_bind_column(table, static_cast<int>(i) + 1, values[i].data(), nullptr);
            }
            mdb_rewind_table(table);
            // Each fetch puts the next row into the bound buffers and returns 0 after the last
            // one.
            while (mdb_fetch_row(table) != 0) {
                benchmark::DoNotOptimize(values.front().data());
            }
            mdb_free_tabledef(table);
        }
        mdb_close(mdb);
    }
}

BENCHMARK(Convert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainLibmdbReads)->Unit(benchmark::kMillisecond)->Iterations(3);

// Writes the legacy household; stops the program when the generator fails.
void MakeLegacyFileOrExit(const QString& folder) {
    Legacy = QDir(folder).filePath(QStringLiteral("legacy.dat"));
    Target = QDir(folder).filePath(QStringLiteral("converted.dat"));
    QProcess python;
    // The seed and the sizes are fixed, so each run asks the generator for the same household. The
    // 10,000 products and 3,000 recipes also stand in the label printed by main and have to change
    // with it.
    python.start(QStringLiteral("python3"),
                 {SharedDir + QStringLiteral("/tools/jet/mkjet.py"), QStringLiteral("--template"),
                  QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Template.000")),
                  QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--products"),
                  QStringLiteral("10000"), QStringLiteral("--recipes"), QStringLiteral("3000"),
                  QStringLiteral("--persons"), QStringLiteral("6"), QStringLiteral("--days"),
                  QStringLiteral("240"), QStringLiteral("--out"), Legacy});
    // The -1 waits without a limit, where the default would give up after 30 seconds. A script
    // that cannot be started also ends up here. Exit code 2 tells a failed generator from a missed
    // goal, which gives 1.
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "mkjet.py failed: %s\n", python.readAllStandardError().constData());
        std::exit(2);
    }
    std::printf("%s", python.readAllStandardOutput().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    QTemporaryDir folder;
    MakeLegacyFileOrExit(folder.path());
    // The reporter is kept here instead of calling RunWithRatios(), because the goal below needs
    // the measured time after the ratios are printed.
    TRatioReporter reporter({{"convert a legacy file of 10,000 products and 3,000 recipes",
                              "Convert/iterations:3", "PlainLibmdbReads/iterations:3"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    const double converted = reporter.Milliseconds("Convert/iterations:3");
    // Milliseconds() gives -1 when Convert was not measured, for example when a filter left it
    // out, and that counts as missed. A time of 2,999 ms meets the goal and exactly 3,000 ms does
    // not.
    const bool met = converted >= 0 && converted < 3000;
    std::printf("\n%-52s %10.2f %8.2f ms %s\n", "legacy file converted", converted, 3000.0,
                met ? "met" : "MISSED");
    benchmark::Shutdown();
    return met ? 0 : 1;
}
