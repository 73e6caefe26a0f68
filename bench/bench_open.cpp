// The program on a household of 100,000 products (or the count given with --products): opening the file and
// preparing the main window (every list, the people, today's menu of the first person), sorting, filtering
// and searching the product list, against plain SQL reads of the same rows. Prints the ratios, the memory of
// a program that opens the file and uses the product list (measured in a process of its own, so that the
// generating of the file does not count), and the goals, met or missed; exits with 1 when one is missed.

#include "BenchSupport.h"
#include "ListClauses.h"
#include "base/ItemKinds.h"
#include "base/TGlobalState.h"
#include "controls/PxComboBox.h"
#include "controls/PxHotLabel.h"
#include "data/ListSQL.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/ItemNames.h"
#include "model/ProductListColumns.h"
#include "model/TAppContext.h"
#include "model/TMealMenu.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

namespace {

std::unique_ptr<THouseholdFile> Household;
// A copy of the household whose products have descriptions and two nutrients (fibre, sodium) on most rows,
// opened with those three columns shown in the product list.
QString ColumnsHousehold;
const QStringList ShownColumns = {QStringLiteral("Description"), QStringLiteral("FIBTG"),
                                  QStringLiteral("NA")};

// Texts typed into the product search, in turn: common and rare, one with a Polish letter, one without its
// marks, two words in another order than the names have them.
const QStringList SearchTexts = {
    QStringLiteral("milk"), QStringLiteral("ŁOW"),   QStringLiteral("turkey, sm"),    QStringLiteral("bread"),
    QStringLiteral("zzz"),  QStringLiteral("losos"), QStringLiteral("breast chicken")};

// Reads every value of every row of the statements, as a list would.
bool ReadRows(const QSqlDatabase& db, const QStringList& statements, const QVariantMap& params = {}) {
    for (const QString& sql : statements) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            return false;
        }
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            if (sql.contains(it.key())) {
                query.bindValue(it.key(), it.value());
            }
        }
        if (!query.exec()) {
            return false;
        }
        const int columns = query.record().count();
        while (query.next()) {
            for (int column = 0; column < columns; ++column) {
                benchmark::DoNotOptimize(query.value(column));
            }
        }
    }
    return true;
}

// The path of the household to open, with the product list's columns chosen as they are to be shown.
QString ChooseColumns(bool columns) {
    QString error;
    if (!RememberProductListColumns(columns ? ShownColumns : QStringList(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    return columns ? ColumnsHousehold : Household->Path();
}

void OpenAndShowMainWindowOf(benchmark::State& state, bool columns) {
    const QString path = ChooseColumns(columns);
    for (auto _ : state) {
        TAppContext context;
        TfrmData& data = context.Data();
        OpenOrExit(data, path);
        TfrmMain window(data);
        window.ShowFirstTime();
        QApplication::processEvents();
        benchmark::DoNotOptimize(data.Lists().qryProduct.RecordCount());
    }
}

void OpenAndShowMainWindow(benchmark::State& state) {
    OpenAndShowMainWindowOf(state, false);
}

// The key of a nutrient of the household (the same in every copy).
int NutrientSeq(const QSqlDatabase& db, const char* code) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Seq FROM tblNutrient WHERE Nutrient_Code = :code"));
    query.bindValue(QStringLiteral(":code"), QLatin1String(code));
    return query.exec() && query.next() ? query.value(0).toInt() : 0;
}

// The product list's rows with the values of the columns shown (none, or fibre and sodium), in an order.
QString PlainProductReads(const QSqlDatabase& db, bool columns, const QString& filter, const QString& order) {
    if (!columns) {
        return ProductListSQL(filter, order);
    }
    return QStringLiteral("SELECT l.*, f.ProductNutrient_Per100g, s.ProductNutrient_Per100g FROM (%1) l "
                          "LEFT JOIN tblProductNutrient f ON f.ProductNutrient_Product_Seq = l.Seq AND "
                          "f.ProductNutrient_Nutrient_Seq = %3 LEFT JOIN tblProductNutrient s ON "
                          "s.ProductNutrient_Product_Seq = l.Seq AND s.ProductNutrient_Nutrient_Seq = %4 %2")
        .arg(ProductListSQL(filter, QString()), order)
        .arg(NutrientSeq(db, "FIBTG"))
        .arg(NutrientSeq(db, "NA"));
}

// What the window reads at the least: the language texts, the settings, the lists of products, recipes,
// measures, product tables, groups and people, and today's menu of the first person with its items' values.
void PlainOpenReadsOf(benchmark::State& state, bool columns) {
    const QString path = ChooseColumns(columns);
    const QVariantMap params = {{QStringLiteral(":today"), DayNumber(QDate::currentDate())}};
    const QStringList statements = {
        QStringLiteral("SELECT * FROM tblLanguage"),
        QStringLiteral("SELECT * FROM tblSystem"),
        RecipeListSQL(QString(), QStringLiteral("ORDER BY Recipe_Name")),
        QStringLiteral("SELECT * FROM tblMeasure"),
        QStringLiteral("SELECT * FROM tblProductTable"),
        QStringLiteral("SELECT * FROM tblGroup"),
        QStringLiteral("SELECT * FROM tblPerson"),
        QStringLiteral(
            "SELECT c.*, r.Recipe_Name, r.Recipe_Kcal_Per100g, p.Product_Name, p.Product_Kcal_Per100g "
            "FROM tblCalendar c LEFT JOIN tblRecipe r ON c.Calendar_Type = 2 AND r.Seq = c.Calendar_Seq "
            "LEFT JOIN tblProduct p ON c.Calendar_Type = 3 AND p.Seq = c.Calendar_Seq "
            "WHERE c.Person_Seq = (SELECT MIN(Seq) FROM tblPerson) AND c.Calendar_Date = :today")};
    for (auto _ : state) {
        TAppContext context;
        TfrmData& data = context.Data();
        OpenOrExit(data, path);
        const QString products =
            PlainProductReads(data.Database(), columns, QString(), QStringLiteral("ORDER BY Product_Name"));
        if (!ReadRows(data.Database(), QStringList{products} + statements, params)) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

void PlainOpenReads(benchmark::State& state) {
    PlainOpenReadsOf(state, false);
}

// The product list page of an open main window.
struct TProductsWindow {
    TAppContext Context;
    TfrmData& Data = Context.Data();
    std::unique_ptr<TfrmMain> Window;
    TProductsPage* Page = nullptr;

    explicit TProductsWindow(bool columns = false) {
        OpenOrExit(Data, ChooseColumns(columns));
        Window = std::make_unique<TfrmMain>(Data);
        Window->ShowFirstTime();
        Window->cmdClick(PageProducts);
        Page = Window->ProductsPage();
        QApplication::processEvents();
    }
};

// Types the text into the product search box as the user does: the key released after the text changed.
void TypeSearch(TProductsPage& page, const QString& text) {
    auto* search = page.findChild<QLineEdit*>(QStringLiteral("txtSearchProduct"));
    search->setText(text);
    QKeyEvent release(QEvent::KeyRelease, text.isEmpty() ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                      text.right(1));
    QApplication::sendEvent(search, &release);
}

// Clicks a caption (energy, or fibre with the columns shown): each click turns the order round.
void SortProductListOf(benchmark::State& state, bool columns) {
    TProductsWindow products(columns);
    QObject* caption = products.Page->findChild<TPxHotLabel*>(columns ? QStringLiteral("lblColumn_FIBTG")
                                                                      : QStringLiteral("lblProduct_Kcal"));
    if (caption == nullptr) {
        state.SkipWithError("the caption is not shown");
        return;
    }
    for (auto _ : state) {
        products.Page->ApplyFilter(caption);
        QApplication::processEvents();
    }
}

void SortProductList(benchmark::State& state) {
    SortProductListOf(state, false);
}

void FilterProductListOf(benchmark::State& state, bool columns) {
    TProductsWindow products(columns);
    auto* select = products.Page->findChild<QRadioButton*>(QStringLiteral("optFilterSelectProductTable"));
    auto* tables = products.Page->findChild<QComboBox*>(QStringLiteral("cboProductTable"));
    int table = 0;
    double rows = 0;
    for (auto _ : state) {
        // Round the product tables, then the whole list.
        table = (table + 1) % (tables->count() + 1);
        if (table == tables->count()) {
            products.Page->findChild<QRadioButton*>(QStringLiteral("optFilterAllProductTables"))
                ->setChecked(true);
        } else {
            tables->setCurrentIndex(table);
            select->setChecked(true);
        }
        QApplication::processEvents();
        rows += products.Data.Lists().qryProduct.RecordCount();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void FilterProductList(benchmark::State& state) {
    FilterProductListOf(state, false);
}

void SearchProductListOf(benchmark::State& state, bool columns) {
    TProductsWindow products(columns);
    int turn = 0;
    double rows = 0;
    for (auto _ : state) {
        TypeSearch(*products.Page, SearchTexts.at(turn++ % SearchTexts.size()));
        QApplication::processEvents();
        rows += products.Data.Lists().qryProduct.RecordCount();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

void SearchProductList(benchmark::State& state) {
    SearchProductListOf(state, false);
}

// A key typed into a chooser of all products (as the ingredient and menu item windows have): the entries
// that answer the text, best first.
void SearchProductChooser(benchmark::State& state) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, Household->Path());
    QStringList names;
    QStringList descriptions;
    if (!ReadItemNames(data, ItemKindProduct, QString(), names, &descriptions)) {
        state.SkipWithError("the names could not be read");
        return;
    }
    TPxComboBox box;
    box.addItems(names);
    box.SetDescriptions(descriptions);
    box.SetAutoSearch(true);
    int turn = 0;
    double offered = 0;
    for (auto _ : state) {
        const QString text = SearchTexts.at(turn++ % SearchTexts.size());
        box.setCurrentIndex(-1);
        box.setEditText(text.chopped(1));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text.right(1));
        QApplication::sendEvent(&box, &press);
        offered += box.Offered().size();
    }
    state.counters["offered"] = benchmark::Counter(offered, benchmark::Counter::kAvgIterations);
}

// The same rows read in the same orders straight from the database.
void PlainSortReadsOf(benchmark::State& state, bool columns) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, ChooseColumns(columns));
    TSortCaptions captions;
    for (auto _ : state) {
        captions.Click(1); // by energy (or fibre), each click turns the order round
        const QString order =
            columns
                ? QStringLiteral("ORDER BY CASE WHEN f.ProductNutrient_Per100g IS NULL THEN 1 ELSE 0 END, "
                                 "f.ProductNutrient_Per100g%1, l.Product_Name COLLATE NAMEORDER")
                      .arg(captions.Direction(1) == -1 ? QStringLiteral(" DESC") : QString())
                : ProductOrderClause(captions);
        if (!ReadRows(data.Database(), {PlainProductReads(data.Database(), columns, QString(), order)})) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

void PlainSortReads(benchmark::State& state) {
    PlainSortReadsOf(state, false);
}

void PlainFilterReadsOf(benchmark::State& state, bool columns) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, ChooseColumns(columns));
    const int tables =
        static_cast<int>(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")));
    int table = 0;
    for (auto _ : state) {
        table = table % (tables + 1) + 1;
        const QString filter = ProductFilter(table > tables ? 0 : table);
        if (!ReadRows(data.Database(), {PlainProductReads(data.Database(), columns, filter,
                                                          QStringLiteral("ORDER BY Product_Name"))})) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

void PlainFilterReads(benchmark::State& state) {
    PlainFilterReadsOf(state, false);
}

// The names that contain the text, in name order, with their keys.
void PlainSearchReads(benchmark::State& state) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, Household->Path());
    int turn = 0;
    for (auto _ : state) {
        const QString text = SearchTexts.at(turn++ % SearchTexts.size());
        if (!ReadRows(
                data.Database(),
                {QStringLiteral("SELECT Seq, Product_Name FROM tblProduct WHERE Product_Name LIKE :text "
                                "ORDER BY Product_Name COLLATE NAMEORDER")},
                {{QStringLiteral(":text"), QLatin1Char('%') + text + QLatin1Char('%')}})) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

BENCHMARK(OpenAndShowMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PlainOpenReads)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SortProductList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainSortReads)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(FilterProductList)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(PlainFilterReads)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(SearchProductList)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlainSearchReads)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SearchProductChooser)->Unit(benchmark::kMillisecond)->Iterations(20);
// The same with the description, fibre and sodium shown in the product list.
BENCHMARK_CAPTURE(OpenAndShowMainWindowOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(PlainOpenReadsOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(SortProductListOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(PlainSortReadsOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FilterProductListOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(PlainFilterReadsOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(SearchProductListOf, columns, true)->Unit(benchmark::kMillisecond)->Iterations(20);

// A copy of the household with a description on two products of three and fibre and sodium on three of four.
QString DescribedHousehold(const THouseholdFile& household) {
    const QString path = household.Copy(QStringLiteral("columns.dat"));
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, path);
    const QString statements[] = {
        QStringLiteral(
            "UPDATE tblProduct SET Product_Description = Product_Name || ', as a food table describes "
            "it' WHERE Seq % 3 <> 0"),
        QStringLiteral(
            "INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, ProductNutrient_Nutrient_Seq, "
            "ProductNutrient_Per100g) SELECT p.Seq, n.Seq, (p.Seq % 97) * 0.1 FROM tblProduct p, "
            "tblNutrient n WHERE n.Nutrient_Code IN ('FIBTG', 'NA') AND p.Seq % 4 <> 0")};
    for (const QString& sql : statements) {
        if (!data.RunSQL(sql)) {
            std::fprintf(stderr, "The described household could not be made: %s\n",
                         qPrintable(data.LastError()));
            std::exit(1);
        }
    }
    return path;
}

// The memory a line of /proc/self/status gives (VmRSS, VmHWM), in megabytes.
double StatusMegabytes(const char* line) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray key = QByteArray(line) + ':';
    for (const QByteArray& text : status.readAll().split('\n')) {
        if (text.startsWith(key)) {
            return text.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

// The program's part of the memory figure: opens the file, prepares the main window, sorts, filters and
// searches the product list, and prints the peak and the present resident memory.
int MeasureMemory(const QString& path) {
    QStandardPaths::setTestModeEnabled(true);
    TAppContext context;
    InstallUiServices();
    Global().LanguageNumber = 1;
    TfrmData& data = context.Data();
    OpenOrExit(data, path);
    TfrmMain window(data);
    window.ShowFirstTime();
    window.cmdClick(PageProducts);
    TProductsPage& page = *window.ProductsPage();
    page.ApplyFilter(page.findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Kcal")));
    page.findChild<QComboBox*>(QStringLiteral("cboProductTable"))->setCurrentIndex(0);
    page.findChild<QRadioButton*>(QStringLiteral("optFilterSelectProductTable"))->setChecked(true);
    for (const QString& text : SearchTexts) {
        TypeSearch(page, text);
        QApplication::processEvents();
    }
    // Every row of the list shown once, as a user scrolling through all of it.
    for (int row = 0; row < data.Lists().qryProduct.RecordCount(); ++row) {
        benchmark::DoNotOptimize(data.Lists().qryProduct.DisplayText(row, QStringLiteral("CJ_Per100g")));
    }
    std::printf("%.1f %.1f\n", StatusMegabytes("VmHWM"), StatusMegabytes("VmRSS"));
    return 0;
}

// The peak memory of a program that opens the file; negative when it could not be measured.
double ProgramPeakMemory(const QString& path) {
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    if (!program.waitForFinished(-1) || program.exitCode() != 0) {
        return -1;
    }
    return QString::fromLatin1(program.readAllStandardOutput()).split(QLatin1Char(' ')).value(0).toDouble();
}

std::string Name(const char* benchmark, int iterations) {
    return std::string(benchmark) + "/iterations:" + std::to_string(iterations);
}

// The goals: the window ready in under 1 s, sorting and filtering in under 100 ms, a search of the list or of
// a chooser in under 50 ms,
// each within twice its plain SQL baseline; the program's memory under 300 MB.
bool PrintGoals(const TRatioReporter& reporter, double memory) {
    bool met = true;
    const auto line = [&](const std::string& goal, double value, double limit, const char* unit) {
        const bool ok = value >= 0 && value < limit;
        met = met && ok;
        std::printf("%-52s %10.2f %8.2f %-3s %s\n", goal.c_str(), value, limit, unit, ok ? "met" : "MISSED");
    };
    struct TGoal {
        const char* Operation;
        const char* Measured;
        const char* Baseline;
        int Iterations;
        double Limit; // ms
    };
    const TGoal goals[] = {{"main window ready", "OpenAndShowMainWindow", "PlainOpenReads", 5, 1000},
                           {"product list sorted", "SortProductList", "PlainSortReads", 20, 100},
                           {"product list filtered", "FilterProductList", "PlainFilterReads", 21, 100},
                           {"product list searched", "SearchProductList", "PlainSearchReads", 20, 50},
                           {"product chooser searched", "SearchProductChooser", "PlainSearchReads", 20, 50}};
    std::printf("\n%-52s %10s %8s %-3s %s\n", "goal", "value", "limit", "", "");
    for (const TGoal& goal : goals) {
        const double measured = reporter.Milliseconds(Name(goal.Measured, goal.Iterations));
        const double baseline = reporter.Milliseconds(Name(goal.Baseline, goal.Iterations));
        line(std::string(goal.Operation), measured, goal.Limit, "ms");
        line(std::string(goal.Operation) + " / plain SQL", baseline > 0 ? measured / baseline : -1, 2, "x");
    }
    line("memory of the program (peak resident)", memory, 300, "MB");
    return met;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) {
        return MeasureMemory(QString::fromLocal8Bit(argv[2]));
    }
    THouseholdSize size;
    size.Products = 100000;
    if (argc >= 3 && std::strcmp(argv[1], "--products") == 0) {
        size.Products = std::atoi(argv[2]);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    InstallUiServices();
    Global().LanguageNumber = 1;
    Household = GenerateHouseholdOrExit(size);
    ColumnsHousehold = DescribedHousehold(*Household);
    std::printf("household of %d products\n", size.Products);
    TRatioReporter reporter({
        {"open the file and prepare the main window", Name("OpenAndShowMainWindow", 5),
         Name("PlainOpenReads", 5)},
        {"sort the product list", Name("SortProductList", 20), Name("PlainSortReads", 20)},
        {"filter the product list", Name("FilterProductList", 21), Name("PlainFilterReads", 21)},
        {"search the product list", Name("SearchProductList", 20), Name("PlainSearchReads", 20)},
        {"search a product chooser", Name("SearchProductChooser", 20), Name("PlainSearchReads", 20)},
        {"open, with three optional columns", Name("OpenAndShowMainWindowOf/columns", 5),
         Name("PlainOpenReadsOf/columns", 5)},
        {"sort by a nutrient column", Name("SortProductListOf/columns", 20),
         Name("PlainSortReadsOf/columns", 20)},
        {"filter, with three optional columns", Name("FilterProductListOf/columns", 21),
         Name("PlainFilterReadsOf/columns", 21)},
        {"search, with three optional columns", Name("SearchProductListOf/columns", 20),
         Name("PlainSearchReads", 20)},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    // The memory of the list as it starts, with no optional columns.
    ChooseColumns(false);
    const double memory = ProgramPeakMemory(Household->Path());
    std::printf("peak memory of this benchmark: %.1f MB\n", PeakMemoryMegabytes());
    const bool met = PrintGoals(reporter, memory);
    benchmark::Shutdown();
    Household.reset();
    return met ? 0 : 1;
}
