/*
 * Prepares data files for the benchmarks and turns their measured times into ratios.
 * THouseholdFile copies the template into its temporary folder and fills it, and
 * GenerateHouseholdOrExit stops the program unless that worked. During a run Google Benchmark
 * hands results to TRatioReporter, which files them by benchmark name, so PrintRatios and
 * Milliseconds have something to look up only after the run; RunWithRatios keeps that order.
 * Import benchmarks use OpenFreshFile instead, which gives them an emptied template copy.
 */
#include "BenchSupport.h"

#include "base/Paths.h"

#include "data/CopyDataFile.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "model/TProductTable.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

THouseholdFile::THouseholdFile(const THouseholdSize& size) {
    QStandardPaths::setTestModeEnabled(true);
    Paths::SetDatabaseFolder(m_folder.filePath(QStringLiteral("Database")));
    const QString path = m_folder.filePath(QStringLiteral("household.dat"));
    if (!CopyDataFile(Paths::TemplateFile(), path, &m_error)) {
        return;
    }
    // The generator's own context: the household is written and closed before a benchmark opens it.
    TAppContext context;
    if (!context.Data().OpenFile(path, &m_error) || !GenerateHousehold(context.Data(), size, &m_error)) {
        return;
    }
    // Set last, because IsValid() tests this path: after a failed copy, opening or generation it
    // stays empty and m_error holds the reason.
    m_path = path;
}

QString THouseholdFile::Copy(const QString& name) const {
    const QString target = m_folder.filePath(name);
    QString error;
    if (!CopyDataFile(m_path, target, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    return target;
}

void OpenOrExit(TfrmData& data, const QString& path) {
    QString error;
    if (!data.OpenFile(path, &error)) {
        std::fprintf(stderr, "Cannot open %s: %s\n", qPrintable(path), qPrintable(error));
        std::exit(1);
    }
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Adjusted times are in the benchmark's unit; keep milliseconds.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // For a run in milliseconds the multiplier is 1000, so 250 becomes 0.25 s and is stored as
        // 250. A later run with the same name replaces the earlier time.
        m_times[run.benchmark_name()] = seconds * 1000;
    }
    ConsoleReporter::ReportRuns(runs);
}

bool TRatioReporter::PrintRatios() const {
    bool all = true;
    std::printf("\n%-48s %12s %12s %8s\n", "operation", "time (ms)", "baseline", "ratio");
    for (const TPair& pair : m_pairs) {
        const auto measured = m_times.find(pair.Measured);
        const auto baseline = m_times.find(pair.Baseline);
        // A baseline of zero counts as not measured, which also keeps the division below defined.
        // Times of 120 and 80 ms print a ratio of 1.50.
        if (measured == m_times.end() || baseline == m_times.end() || baseline->second <= 0) {
            std::printf("%-48s %12s\n", pair.Label.c_str(), "not measured");
            all = false;
            continue;
        }
        std::printf("%-48s %12.2f %12.2f %8.2f\n", pair.Label.c_str(), measured->second, baseline->second,
                    measured->second / baseline->second);
    }
    return all;
}

double TRatioReporter::Milliseconds(const std::string& name) const {
    const auto found = m_times.find(name);
    return found == m_times.end() ? -1 : found->second;
}

std::unique_ptr<THouseholdFile> GenerateHouseholdOrExit(const THouseholdSize& size) {
    auto household = std::make_unique<THouseholdFile>(size);
    if (!household->IsValid()) {
        std::fprintf(stderr, "Cannot generate the household file: %s\n", qPrintable(household->Error()));
        std::exit(1);
    }
    return household;
}

void RunWithRatios(std::vector<TRatioReporter::TPair> pairs) {
    TRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void OpenFreshFile(benchmark::State& state, TfrmData& data, const QString& folder) {
    // The clock stands still until ResumeTiming() below, so a caller must enter with it running
    // and gets it back running.
    state.PauseTiming();
    const QString path = QDir(folder).filePath(QStringLiteral("fresh.dat"));
    QString error;
    if (!CopyDataFile(Paths::TemplateFile(), path, &error)) {
        state.SkipWithError(qPrintable(error));
    }
    OpenOrExit(data, path);
    for (const char* table : {"tblProduct", "tblProductTable", "tblGroup", "tblRecipe", "tblRecipeProduct"}) {
        data.RunSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    // The lists in memory are read again after the deletions, so that they match the emptied
    // tables.
    ProductTableList().LoadFromDatabase(data);
    GroupList().LoadFromDatabase(data);
    MeasureList().LoadFromDatabase(data);
    state.ResumeTiming();
}
