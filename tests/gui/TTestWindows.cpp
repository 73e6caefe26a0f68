/*
 * Builds the program's windows by name on a small household, so that one test can go through all
 * of them in the same way. The constructor fills the data that the windows show, All and WithBand
 * list the names, and Make turns a name into a prepared window. A new window needs its name in All
 * and a branch in Make. The caller owns what Make returns and should let go of it before this
 * object, whose database and menu list some windows are built on.
 */
#include "TTestWindows.h"

#include "THousehold.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "reports/ReportDefinitions.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uList.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/uDialog.h"
#include "ui/common/uProcessing.h"
#include "ui/exchange/uExport.h"
#include "ui/exchange/uFoodImport.h"
#include "ui/exchange/uImport.h"
#include "ui/exchange/uWebRecipe.h"
#include "ui/main/uAbout.h"
#include "ui/main/uHelp.h"
#include "ui/main/uMain.h"
#include "ui/menus/uCycle.h"
#include "ui/menus/uFamilyWeek.h"
#include "ui/menus/uMenuItem.h"
#include "ui/menus/uPlanner.h"
#include "ui/menus/uShortfall.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/uCookingInstructions.h"
#include "ui/recipes/uRecipe.h"
#include "ui/recipes/uRecipeProduct.h"
#include "ui/recipes/uSaveRecipeAs.h"
#include "ui/reports/uReportBuilder.h"

// The order matters: the milk and Ann are created first because the menu items below refer to them
// by number, and the number of the soup is kept for the report preview.
TTestWindows::TTestWindows(const QString& fileName) : m_db(std::make_unique<THousehold>(fileName)) {
    m_db->AddProductTables({"Dairy", "Fruit"});
    m_db->AddGroups({"Soups"});
    const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 2, 0, 1.03, 1);
    m_soup = m_db->AddRecipe({.Name = "Soup", .People = 4, .CookedWeight = 2000, .Kcal = 50});
    const int ann = m_db->AddPerson({.Name = "Ann",
                                     .Age = 34,
                                     .ProteinMin = 50,
                                     .ProteinMax = 60,
                                     .FatMin = 50,
                                     .FatMax = 80,
                                     .CarbMin = 200,
                                     .CarbMax = 300,
                                     .EnergyKcal = 2000});
    // A menu on every day, so that the calendar shows every command and its figures against the targets.
    for (int day = 1; day <= 7; ++day) {
        m_db->AddCycleItem({.Person = ann,
                            .Day = day,
                            .Type = 3,
                            .Seq = milk,
                            .MealType = 1,
                            .Qty = 2,
                            .Measure = 2,
                            .Language = 0});
    }
    // Kept here rather than in Make because the menu item window is built on a reference to it and
    // leaves Make alive.
    m_menu = std::make_unique<TMealMenuList>();
}

TTestWindows::~TTestWindows() {
    // Released in this order so that the database is still there while the menu list goes.
    m_menu.reset();
    m_db.reset();
}

// Each name has a branch of its own in Make except "progress", which is what Make builds when no
// other name fits.
QStringList TTestWindows::All() {
    return {"main",        "product",   "recipe",        "ingredient",           "save recipe as",
            "person",      "menu item", "menu cycle",    "cooking instructions", "group",
            "group list",  "export",    "import",        "food import",          "about",
            "help",        "message",   "progress",      "web recipe",           "planner",
            "family week", "shortfall", "report preview"};
}

// A subset of All; a name that is added here has to be in All as well, with the same spelling.
QStringList TTestWindows::WithBand() {
    return {"product",    "recipe",     "save recipe as", "person", "menu item",
            "menu cycle", "group list", "export",         "import", "food import"};
}

// Several windows need a further call after they are built, to load or set what they show; without
// it they would be returned unprepared. The names are compared exactly, including case and spaces.
std::unique_ptr<QWidget> TTestWindows::Make(const QString& name) const {
    if (name == QLatin1String("main")) {
        return std::make_unique<TfrmMain>(m_db->Data());
    }
    if (name == QLatin1String("product")) {
        auto window = std::make_unique<TfrmProduct>();
        window->Prepare(0, -1);
        return window;
    }
    if (name == QLatin1String("recipe")) {
        auto window = std::make_unique<TfrmRecipe>();
        window->Prepare(0, -1);
        return window;
    }
    if (name == QLatin1String("ingredient")) {
        auto window = std::make_unique<TfrmRecipeProduct>(TAppContext::Current().Data(), m_recipe);
        window->Prepare(nullptr);
        return window;
    }
    if (name == QLatin1String("save recipe as")) {
        return std::make_unique<TfrmSaveRecipeAs>(QStringLiteral("Soup"), m_product);
    }
    if (name == QLatin1String("person")) {
        auto window = std::make_unique<TfrmPerson>();
        window->Prepare(0);
        return window;
    }
    if (name == QLatin1String("menu item")) {
        // Takes its data from the application context, as the ingredient window does, while others
        // are given the household's data directly.
        auto window = std::make_unique<TfrmMenuItem>(TAppContext::Current().Data(), *m_menu);
        window->Prepare(1, nullptr);
        return window;
    }
    if (name == QLatin1String("menu cycle")) {
        return std::make_unique<TfrmCycle>();
    }
    if (name == QLatin1String("cooking instructions")) {
        auto window = std::make_unique<TfrmCookingInstructions>();
        window->SetInstructions(QStringLiteral("Boil the water."));
        return window;
    }
    if (name == QLatin1String("group")) {
        // The kind tells this window which sort of group it edits; here it is the product tables.
        return std::make_unique<TfrmEdit>(0, QString(), GroupKindProductTable);
    }
    if (name == QLatin1String("group list")) {
        return std::make_unique<TfrmList>();
    }
    if (name == QLatin1String("export")) {
        return std::make_unique<TfrmExport>();
    }
    if (name == QLatin1String("import")) {
        return std::make_unique<TfrmImport>();
    }
    if (name == QLatin1String("food import")) {
        return std::make_unique<TfrmFoodImport>();
    }
    if (name == QLatin1String("web recipe")) {
        // The lists of measures and groups are the shared ones, so they have to be filled before
        // the window is made.
        return std::make_unique<TfrmWebRecipe>(m_db->Data(), MeasureList(), GroupList());
    }
    if (name == QLatin1String("planner")) {
        // A fixed date, a Monday, instead of today, so that the windows look the same on any day
        // the tests run. The family week and the shortfall use it too.
        return std::make_unique<TfrmPlanner>(m_db->Data(), Persons(), QDate(2027, 1, 4));
    }
    if (name == QLatin1String("family week")) {
        return std::make_unique<TfrmFamilyWeek>(m_db->Data(), QDate(2027, 1, 4));
    }
    if (name == QLatin1String("shortfall")) {
        // Takes the first person of the shared list, so the list must not be empty; the
        // constructor adds Ann for this household. The period is seven days from the fixed date.
        return std::make_unique<TfrmShortfall>(m_db->Data(), Persons().At(0).Seq, 0, QDate(2027, 1, 4), 7);
    }
    if (name == QLatin1String("report preview")) {
        // A recipe, whose report prints nutrients: the preview shows every one of its controls.
        auto window = std::make_unique<TfrmReportBuilder>();
        QString error;
        // Preparing the report can fail, unlike the other windows here, which report nothing back.
        // A preview without its report would be of no use to a test, so the run stops with the
        // reason.
        if (!window->Prepare(ReportRecipe, TReportSubject(m_soup), &error)) {
            qFatal("The report preview cannot be prepared: %s", qPrintable(error));
        }
        return window;
    }
    if (name == QLatin1String("about")) {
        return std::make_unique<TfrmAbout>();
    }
    if (name == QLatin1String("help")) {
        auto window = std::make_unique<TfrmHelp>();
        window->ShowPage(QStringLiteral("1000.html"));
        return window;
    }
    if (name == QLatin1String("message")) {
        auto window = std::make_unique<TfrmDialog>();
        // A question with two buttons, so the window shows more than a single OK.
        window->Setup({QStringLiteral("Do you want to delete this product?"), mtConfirmation, mbYes | mbNo});
        return window;
    }
    // Reached by "progress" and also by any name that is not known, so a misspelt name gives this
    // window and no error.
    auto window = std::make_unique<TfrmProcessing>();
    // Started with two steps and none of them taken, so the window is caught in the middle of its
    // work.
    window->Start(QStringLiteral("Recalculating"), 2);
    return window;
}
