// The program on a large household file: opening the file and preparing the main window (every list, the
// people, today's menu of the first person), sorting and filtering the product list, against plain SQL reads
// of the same rows. Prints the ratios and the peak memory.

#include "BenchSupport.h"
#include "base/TGlobalState.h"
#include "controls/PxHotLabel.h"
#include "data/ListSQL.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "model/TListOrder.h"
#include "model/TMealMenu.h"
#include "ui/catalogue/uMainProducts.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {

std::unique_ptr<THouseholdFile> Household;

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

void OpenAndShowMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        TAppContext context;
        TfrmData& data = context.Data();
        OpenOrExit(data, Household->Path());
        TfrmMain window(data);
        window.ShowFirstTime();
        QApplication::processEvents();
        benchmark::DoNotOptimize(data.qryProduct.RecordCount());
    }
}

// What the window reads at the least: the language texts, the settings, the lists of products, recipes,
// measures, product tables, groups and people, and today's menu of the first person with its items' values.
void PlainOpenReads(benchmark::State& state) {
    const QVariantMap params = {{QStringLiteral(":today"), DayNumber(QDate::currentDate())}};
    const QStringList statements = {
        QStringLiteral("SELECT * FROM tblLanguage"),
        QStringLiteral("SELECT * FROM tblSystem"),
        ProductListSQL(QString(), QStringLiteral("ORDER BY Product_Name")),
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
        OpenOrExit(data, Household->Path());
        if (!ReadRows(data.Database(), statements, params)) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

// The product list page of an open main window.
struct TProductsWindow {
    TAppContext Context;
    TfrmData& Data = Context.Data();
    std::unique_ptr<TfrmMain> Window;
    TProductsPage* Page = nullptr;

    TProductsWindow() {
        OpenOrExit(Data, Household->Path());
        Window = std::make_unique<TfrmMain>(Data);
        Window->ShowFirstTime();
        Window->cmdClick(PageProducts);
        Page = Window->ProductsPage();
        QApplication::processEvents();
    }
};

void SortProductList(benchmark::State& state) {
    TProductsWindow products;
    QObject* byEnergy = products.Page->findChild<TPxHotLabel*>(QStringLiteral("lblProduct_Kcal"));
    for (auto _ : state) {
        products.Page->ApplyFilter(byEnergy); // each click turns the order round
        QApplication::processEvents();
    }
}

void FilterProductList(benchmark::State& state) {
    TProductsWindow products;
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
        rows += products.Data.qryProduct.RecordCount();
    }
    state.counters["rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
}

// The same rows read in the same orders straight from the database.
void PlainSortReads(benchmark::State& state) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, Household->Path());
    TSortCaptions captions;
    for (auto _ : state) {
        captions.Click(1); // by energy, each click turns the order round
        if (!ReadRows(data.Database(), {ProductListSQL(QString(), ProductOrderClause(captions))})) {
            state.SkipWithError("a plain read failed");
            return;
        }
    }
}

void PlainFilterReads(benchmark::State& state) {
    TAppContext context;
    TfrmData& data = context.Data();
    OpenOrExit(data, Household->Path());
    const int tables =
        static_cast<int>(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")));
    int table = 0;
    for (auto _ : state) {
        table = table % (tables + 1) + 1;
        const QString filter = ProductFilter(table > tables ? 0 : table);
        if (!ReadRows(data.Database(), {ProductListSQL(filter, QStringLiteral("ORDER BY Product_Name"))})) {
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TAppContext context;
    InstallUiServices();
    Global().LanguageNumber = 1;
    Household = GenerateHouseholdOrExit();
    RunWithRatios({
        {"open the file and prepare the main window", "OpenAndShowMainWindow/iterations:5",
         "PlainOpenReads/iterations:5"},
        {"sort the product list", "SortProductList/iterations:20", "PlainSortReads/iterations:20"},
        {"filter the product list", "FilterProductList/iterations:21", "PlainFilterReads/iterations:21"},
    });
    std::printf("peak memory of the program: %.1f MB\n", PeakMemoryMegabytes());
    benchmark::Shutdown();
    Household.reset();
    return 0;
}
