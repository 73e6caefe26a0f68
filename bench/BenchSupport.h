#pragma once

#include "HouseholdGenerator.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class TfrmData;

// A generated household file in a private folder, with the user's settings kept apart (test mode).
class THouseholdFile {
public:
    explicit THouseholdFile(const THouseholdSize& size = {});
    bool IsValid() const { return !m_path.isEmpty(); }
    QString Path() const { return m_path; }
    QString Folder() const { return m_folder.path(); }
    // A fresh copy of the file (for benchmarks that change it).
    QString Copy(const QString& name) const;
    const QString& Error() const { return m_error; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    QString m_error;
};

// Opens a file for a benchmark; stops the program with the reason when it cannot.
void OpenOrExit(TfrmData& data, const QString& path);
// Opens a fresh copy of the template without its catalogue, made in the folder outside the timing (for the
// benchmarks of imports).
void OpenFreshFile(benchmark::State& state, TfrmData& data, const QString& folder);

// Prints, after the benchmarks ran, each measured operation with its ratio to its baseline.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    struct TPair {
        std::string Label;
        std::string Measured; // benchmark names as Google Benchmark prints them
        std::string Baseline;
    };
    explicit TRatioReporter(std::vector<TPair> pairs) : m_pairs(std::move(pairs)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the ratios; false when one of them could not be measured.
    bool PrintRatios() const;
    // The time of a benchmark in milliseconds; a negative value when it was not measured.
    double Milliseconds(const std::string& name) const;

private:
    std::vector<TPair> m_pairs;
    std::map<std::string, double> m_times; // milliseconds
};

// Generates the household file; stops the program with the reason when it cannot.
std::unique_ptr<THouseholdFile> GenerateHouseholdOrExit(const THouseholdSize& size = {});
// Runs the benchmarks chosen on the command line and prints each operation's ratio to its baseline.
void RunWithRatios(std::vector<TRatioReporter::TPair> pairs);

// The peak resident memory of this process so far, in megabytes.
double PeakMemoryMegabytes();
