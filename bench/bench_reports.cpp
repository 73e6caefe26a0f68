// Printing the product and recipe lists of a large household: previewing (the template filled and every page
// painted for the preview) and writing the PDF, at 1,000 to 10,000 rows. The baseline paints the same texts,
// one table row to a line, onto the same number of PDF pages with QPainter directly.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"
#include "ui/reports/uReportBuilder.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Measures three operations for each pairing of list and row count, then compares them by name.
// main builds a household as large as the biggest count and sets the shared Data and Output before
// the benchmarks run, since their bodies use both without a check. Preview times the report
// window, Pdf times only the writing of a report rendered beforehand, and PlainPainting gives the
// baseline for the same list and rows. The reporter finds results by the strings that Name builds,
// so those must follow the way the benchmarks are registered.
constexpr std::array<int, 4> RowCounts = {1000, 2500, 5000, 10000};
constexpr std::array<int, 2> Lists = {ReportProductList, ReportRecipeList};
constexpr int Turns = 3; // each time is the mean of three runs

// Borrowed from the context in main, which outlives the benchmark runs.
TfrmData* Data = nullptr;
// Owns the directory for the PDFs; each run overwrites the file of the one before.
std::unique_ptr<QTemporaryDir> Output;

const char* ListName(int report) {
    return report == ReportProductList ? "product" : "recipe";
}

// The keys of the first `rows` rows of a list, in the order the main window shows them.
TReportSubject ShownRows(int report, int rows) {
    const TDataSet& list = report == ReportProductList ? Data->Lists().qryProduct : Data->Lists().qryRecipe;
    QList<int> keys;
    // A list shorter than asked for gives fewer keys and no error: 800 records for 1,000 rows give
    // 800 keys. Callers compare the size to notice this.
    for (int row = 0; row < std::min(rows, list.RecordCount()); ++row) {
        keys << list.Value(row, QStringLiteral("Seq")).toInt();
    }
    return TReportSubject(keys);
}

// Shared by the report's PDF, the page count and the baseline, so that all three lay out on the
// same paper.
QPageLayout Paper() {
    return ReportPageLayout(QPageSize(QPageSize::A4));
}

void Preview(benchmark::State& state) {
    const int report = int(state.range(0));
    const TReportSubject shown = ShownRows(report, int(state.range(1)));
    if (shown.ListKeys->size() != state.range(1)) {
        state.SkipWithError("the household has too few rows");
        return;
    }
    for (auto _ : state) {
        // Created inside the loop, so building and destroying the window is part of the measured
        // time, while collecting the keys above is not.
        TfrmReportBuilder window;
        QString error;
        if (!window.Prepare(report, shown, &error)) {
            state.SkipWithError(qPrintable(error));
            // The library needs the loop to be left explicitly after SkipWithError.
            return;
        }
    }
}

// The list of the benchmark's arguments rendered with its rows; false, with the benchmark skipped, when it
// cannot be.
bool RenderList(benchmark::State& state, TRenderedReport& rendered) {
    const int report = int(state.range(0));
    QString error;
    const TReportSubject shown = ShownRows(report, int(state.range(1)));
    // The size is tested first, so a list with too few rows is never rendered.
    if (shown.ListKeys->size() != state.range(1) || !RenderReport(*Data, report, shown, rendered, &error)) {
        state.SkipWithError("the report cannot be rendered");
        return false;
    }
    return true;
}

void Pdf(benchmark::State& state) {
    TRenderedReport rendered;
    if (!RenderList(state, rendered)) {
        return;
    }
    QString error;
    const QString path = Output->filePath(QStringLiteral("list.pdf"));
    for (auto _ : state) {
        if (WriteReportPdf(rendered, path, Paper(), &error) != TWriteOutcome::Written) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

// The texts of the report's table rows, one line of cells to a row.
QList<QStringList> RowTexts(const TRenderedReport& report) {
    QList<QStringList> rows;
    for (const TReportBlock& block : report.Source.Blocks) {
        // Blocks without a table add nothing, so the baseline paints table cells only.
        if (block.Table) {
            for (const TReportRow& row : block.Table->Rows) {
                QStringList cells;
                for (const TReportCell& cell : row.Cells) {
                    cells << cell.Text;
                }
                rows << cells;
            }
        }
    }
    return rows;
}

void PlainPainting(benchmark::State& state) {
    TRenderedReport rendered;
    if (!RenderList(state, rendered)) {
        return;
    }
    int pages = 0;
    {
        // An untimed painting into memory, done only to learn the page count. The inner scope ends
        // the writer before its buffer, and both before the timed loop.
        QBuffer counted;
        counted.open(QIODevice::WriteOnly);
        QPdfWriter writer(&counted);
        writer.setPageLayout(Paper());
        writer.setResolution(300);
        pages = PaintReport(rendered, writer).Pages;
    }
    const QList<QStringList> rows = RowTexts(rendered);
    // Rounds up, so the baseline never needs more pages than the report: 1,000 rows on 21 pages
    // give (1000 + 20) / 21 = 48 a page, which fills 21 pages. The inner max avoids dividing by
    // zero pages, the outer one keeps the modulo below valid when there are no rows.
    const int perPage = std::max<int>(1, int((rows.size() + pages - 1) / std::max(1, pages)));
    const QString path = Output->filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        // File, writer and painter are destroyed in reverse order at the end of each turn, so
        // finishing the PDF is timed too.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the baseline file cannot be written");
            return;
        }
        QPdfWriter writer(&file);
        writer.setPageLayout(Paper());
        writer.setResolution(300);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9.5);
        // Binding the font to the writer makes its point size and metrics follow the 300 dpi of
        // the page instead of the screen.
        painter.setFont(QFont(font, &writer));
        const qreal width = writer.pageLayout().paintRectPixels(300).width();
        const qreal line = painter.fontMetrics().height() * 1.4;
        for (int row = 0; row < rows.size(); ++row) {
            // The writer starts with a page open, hence no new page before row 0.
            if (row > 0 && row % perPage == 0) {
                writer.newPage();
            }
            const QStringList& cells = rows.at(row);
            for (int cell = 0; cell < cells.size(); ++cell) {
                // Columns share the width equally, and y is the text's baseline, so the first row
                // sits one line down. With 48 rows a page, row 50 is drawn on the second page at 3
                // lines.
                painter.drawText(QPointF(width * cell / cells.size(), line * (1 + row % perPage)),
                                 cells.at(cell));
            }
        }
    }
}

void Arguments(benchmark::internal::Benchmark* benchmark) {
    for (const int list : Lists) {
        for (const int rows : RowCounts) {
            // The order matters: the list becomes range(0) and the row count range(1), and Name
            // joins them in the same order.
            benchmark->Args({list, rows});
        }
    }
}

BENCHMARK(Preview)->Apply(Arguments)->Unit(benchmark::kMillisecond)->Iterations(Turns);
BENCHMARK(Pdf)->Apply(Arguments)->Unit(benchmark::kMillisecond)->Iterations(Turns);
BENCHMARK(PlainPainting)->Apply(Arguments)->Unit(benchmark::kMillisecond)->Iterations(Turns);

// Rebuilds the name the library gives a run, such as "Pdf/<list>/10000/iterations:3". Changing the
// arguments or the fixed iterations of a registration without changing this breaks the lookups.
std::string Name(const char* benchmark, int list, int rows) {
    return std::string(benchmark) + "/" + std::to_string(list) + "/" + std::to_string(rows) +
           "/iterations:" + std::to_string(Turns);
}

// The goals: the largest product list to PDF within 3 times the baseline and under 3 s, and the time per row
// at 10,000 rows within 1.5 times the time per row at 1,000 rows, for every list and operation.
bool PrintGoals(const TRatioReporter& reporter) {
    bool met = true;
    const auto line = [&](const std::string& goal, double value, double limit, const char* unit) {
        // A negative value stands for a ratio that could not be formed and counts as missed. One
        // missed goal keeps met false for the rest.
        const bool ok = value >= 0 && value <= limit;
        met = met && ok;
        std::printf("%-58s %10.2f %8.2f %-3s %s\n", goal.c_str(), value, limit, unit, ok ? "met" : "MISSED");
    };
    std::printf("\n%-58s %10s %8s %-3s %s\n", "goal", "value", "limit", "", "");
    const double pdf = reporter.Milliseconds(Name("Pdf", ReportProductList, 10000));
    const double plain = reporter.Milliseconds(Name("PlainPainting", ReportProductList, 10000));
    line("product list, 10,000 rows, to PDF", pdf / 1000, 3, "s");
    line("product list, 10,000 rows, to PDF / baseline", plain > 0 ? pdf / plain : -1, 3, "x");
    for (const char* operation : {"Preview", "Pdf"}) {
        for (const int list : Lists) {
            // Milliseconds per row: 200 ms for 1,000 rows is 0.2 and 2,600 ms for 10,000 is 0.26,
            // a ratio of 1.3 that meets the limit of 1.5.
            const double small = reporter.Milliseconds(Name(operation, list, 1000)) / 1000;
            const double large = reporter.Milliseconds(Name(operation, list, 10000)) / 10000;
            line(std::string(operation) + ", " + ListName(list) + " list: per row at 10,000 / at 1,000",
                 small > 0 ? large / small : -1, 1.5, "x");
        }
    }
    return met;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    Global().LanguageNumber = 1;
    THouseholdSize size;
    // Takes the last entry as the largest, so RowCounts has to stay in ascending order.
    size.Products = RowCounts.back();
    size.Recipes = RowCounts.back();
    size.Persons = 1;
    size.CycleDays = 7;
    size.CalendarYears = 0;
    const std::unique_ptr<THouseholdFile> household = GenerateHouseholdOrExit(size);
    Data = &context.Data();
    OpenOrExit(*Data, household->Path());
    Output = std::make_unique<QTemporaryDir>();

    std::vector<TRatioReporter::TPair> pairs;
    for (const int list : Lists) {
        for (const int rows : RowCounts) {
            const std::string label =
                std::string(ListName(list)) + " list, " + std::to_string(rows) + " rows";
            // Preview and PDF are both set against the plain painting of the same list and row
            // count.
            pairs.push_back(
                {label + ", preview", Name("Preview", list, rows), Name("PlainPainting", list, rows)});
            pairs.push_back({label + ", PDF", Name("Pdf", list, rows), Name("PlainPainting", list, rows)});
        }
    }
    TRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    const bool met = PrintGoals(reporter);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
