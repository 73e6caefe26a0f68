/*
 * Builds the main window, fills its pages from the open data file and switches between them.
 * Construction creates the menus and pages without captions, then ReloadAll upgrades the file,
 * loads the shared lists, and sets units, captions and contents; the FileOpened signal runs the
 * same reload for another file. A navigation label sends its tag to cmdClick, which shows the page
 * with that index and notes its help context for ShowHelpOfPage. The product, measure, group and
 * person lists, the menu state and the Global() settings lie outside the window and are shared
 * with the pages, so the order of loading and clearing matters.
 */
#include "uMain.h"

#include "TWelcomePage.h"
#include "base/Clock.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/TRecentFiles.h"
#include "controls/PxHotLabel.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "uAbout.h"
#include "uHelp.h"
#include "ui/catalogue/TProductsPage.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TNavigationBand.h"
#include "ui/exchange/uExport.h"
#include "ui/exchange/uWebRecipe.h"
#include "ui/menus/uMainCalendar.h"
#include "ui/menus/uPlanner.h"
#include "ui/people/TPeoplePage.h"
#include "ui/recipes/TRecipesPage.h"
#include "ui/reports/uReportBuilder.h"
#include "ui/shopping/TShoppingPage.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The navigation labels from top to bottom: object name, page tag, caption text and help context.
struct TNavigation {
    const char* Name;
    // Serves both as the index of the page in ntePages and as the number stored under System_Tab.
    int Tag;
    int Text;
    int HelpContext;
};

// The order here is the order on screen and is independent of the tags: welcome stands first but
// has tag 6. A caption text of 0 is an ordinary text number, not a sign for no caption.
constexpr TNavigation Navigation[] = {
    {"cmdWelcome", PageWelcome, 369, 1000}, {"cmdProducts", PageProducts, 0, 2010},
    {"cmdRecipes", PageRecipes, 1, 2020},   {"cmdPeople", PagePeople, 372, 2030},
    {"cmdCalendar", PageCalendar, 3, 2040}, {"cmdShopingList", PageShopping, 4, 2050},
};

// Made without a parent; the page stack takes ownership when the page is added.
QWidget* EmptyPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

} // namespace

TfrmMain::TfrmMain(TfrmData& data, QWidget* parent) : QMainWindow(parent), m_data(data) {
    // Must come first, since ReloadAll uses the actions, pages and labels made here without
    // checking them for null.
    BuildControls();
    ReloadAll();
    ConnectCommands();
    // Another data file: menus of the file that was open must not be pasted into it, and every page shows
    // the new file.
    connect(&m_data.Changes(), &TChangeNotifier::FileOpened, this, [this] {
        MenuState().Reset();
        ReloadAll();
    });
}

// This body runs before the base class deletes the child widgets, so the pages still exist while
// the shared lists are emptied, and their own destructors find the lists empty.
TfrmMain::~TfrmMain() {
    MenuState().Reset();
    ProductTableList().Clear();
    MeasureList().Clear();
    GroupList().Clear();
    Persons().Clear();
}

void TfrmMain::BuildControls() {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenu();
    BuildLanguageMenu();
    BuildRecentFiles();
    setAcceptDrops(true);
    BuildKeys();
    BuildUndo();

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    m_products = new TProductsPage(m_data, ntePages);
    m_recipes = new TRecipesPage(m_data, ntePages);
    m_welcome = new TWelcomePage(ntePages);
    m_people = new TPeoplePage(m_data, ntePages);
    m_calendar = new TCalendarPage(m_data, Persons(), ntePages);
    m_shopping = new TShoppingPage(m_data, Persons(), ntePages);
    // The order of these calls gives each page its index, which must match the Page constants in
    // the header. The empty pages hold places 2 and 5, so that calendar stays 3, shopping 4,
    // welcome 6 and people 7. A page inserted in between would shift the later ones and send the
    // navigation labels to the wrong pages.
    ntePages->addWidget(m_products);
    ntePages->addWidget(m_recipes);
    ntePages->addWidget(EmptyPage("page_Meals"));
    ntePages->addWidget(m_calendar);
    ntePages->addWidget(m_shopping);
    ntePages->addWidget(EmptyPage("page_Dietician"));
    ntePages->addWidget(m_welcome);
    ntePages->addWidget(m_people);
    connect(m_products, &TProductsPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_recipes, &TRecipesPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_welcome, &TWelcomePage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_people, &TPeoplePage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_calendar, &TCalendarPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_shopping, &TShoppingPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    // The casts give both pages their common base type, which the braced list needs to have a
    // single element type.
    for (TCataloguePage* page :
         {static_cast<TCataloguePage*>(m_products), static_cast<TCataloguePage*>(m_recipes)}) {
        connect(page, &TCataloguePage::PrintClicked, this, [](int report, const QList<int>& shownKeys) {
            ShowReport(report, TReportSubject(shownKeys));
        });
    }

    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildNavigation());
    layout->addWidget(ntePages, 1);
    setCentralWidget(client);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(lblStatus, 1);
    FitMinimumSize();
}

bool TfrmMain::event(QEvent* event) {
    // The base class handles the event first, so that the size hint read below reflects the layout
    // just requested.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        FitMinimumSize();
    }
    // Coming back from another program (the command-line tool, perhaps): show what it changed.
    if (event->type() == QEvent::WindowActivate) {
        m_data.CheckOutsideChanges();
    }
    return handled;
}

void TfrmMain::FitMinimumSize() {
    // The smallest usable size, or more where the pages need it for their captions in this language.
    setMinimumSize(QSize(800, 439).expandedTo(QMainWindow::minimumSizeHint()));
}

QWidget* TfrmMain::BuildNavigation() {
    m_band = new TNavigationBand(this);
    m_band->setObjectName(QStringLiteral("panNavigation"));
    // The selectors start without captions; ApplyLanguage finds each one again by its tag.
    for (const TNavigation& navigation : Navigation) {
        m_band->AddSelector(navigation.Name, navigation.Tag);
    }
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmMain::cmdClick);
    return m_band;
}

// Actions are created with empty texts in the order in which they appear. A new action also needs
// a caption in ApplyLanguage, either in its table or, as for ImportWebRecipe1 and PlanMenus1, by a
// call of its own.
void TfrmMain::BuildMenu() {
    File1 = menuBar()->addMenu(QString());
    File1->setObjectName(QStringLiteral("File1"));
    OpenDietCalculator1 = File1->addAction(QString());
    OpenDietCalculator1->setObjectName(QStringLiteral("OpenDietCalculator1"));
    CreateNewDietCalculator1 = File1->addAction(QString());
    CreateNewDietCalculator1->setObjectName(QStringLiteral("CreateNewDietCalculator1"));
    File1->addSeparator();
    Export1 = File1->addAction(QString());
    Export1->setObjectName(QStringLiteral("Export1"));
    Import1 = File1->addAction(QString());
    Import1->setObjectName(QStringLiteral("Import1"));
    ImportFoods1 = File1->addAction(QString());
    ImportFoods1->setObjectName(QStringLiteral("ImportFoods1"));
    ImportWebRecipe1 = File1->addAction(QString());
    ImportWebRecipe1->setObjectName(QStringLiteral("ImportWebRecipe1"));
    File1->addSeparator();
    Exit1 = File1->addAction(QString());
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    connect(OpenDietCalculator1, &QAction::triggered, this, &TfrmMain::OpenDietCalculator1Click);
    connect(CreateNewDietCalculator1, &QAction::triggered, this, &TfrmMain::CreateNewDietCalculator1Click);
    connect(Export1, &QAction::triggered, this, [this] { ExportData(this); });
    connect(Import1, &QAction::triggered, this, &TfrmMain::Import1Click);
    connect(ImportFoods1, &QAction::triggered, this, &TfrmMain::ImportFoods);
    connect(ImportWebRecipe1, &QAction::triggered, this, &TfrmMain::ImportRecipeFromWeb);

    Settings1 = menuBar()->addMenu(QString());
    Settings1->setObjectName(QStringLiteral("Settings1"));
    // An action group is exclusive by default, so ticking one unit clears the other.
    auto* energy = new QActionGroup(this);
    UseKcal1 = Settings1->addAction(QString());
    UseKcal1->setObjectName(QStringLiteral("UseKcal1"));
    UseKJules1 = Settings1->addAction(QString());
    UseKJules1->setObjectName(QStringLiteral("UseKJules1"));
    for (QAction* unit : {UseKcal1, UseKJules1}) {
        unit->setCheckable(true);
        energy->addAction(unit);
    }
    connect(UseKcal1, &QAction::triggered, this, [this] {
        // The flag is set before the call because ApplyEnergyUnit reads it, both for what it shows
        // and for what it stores.
        Global().UseKcal = true;
        ApplyEnergyUnit();
    });
    connect(UseKJules1, &QAction::triggered, this, [this] {
        Global().UseKcal = false;
        ApplyEnergyUnit();
    });
    Settings1->addSeparator();
    ChangeMenuCycle1 = Settings1->addAction(QString());
    ChangeMenuCycle1->setObjectName(QStringLiteral("ChangeMenuCycle1"));
    // The calendar page does not exist yet when the menu is built. The lambda therefore reads
    // m_calendar at the click, where a direct connection to the page would get a null pointer now.
    connect(ChangeMenuCycle1, &QAction::triggered, this, [this] { m_calendar->ChangeMenuCycle(); });
    PlanMenus1 = Settings1->addAction(QString());
    PlanMenus1->setObjectName(QStringLiteral("PlanMenus1"));
    connect(PlanMenus1, &QAction::triggered, this, [this] {
        // Planning is offered from tomorrow on. Only when it returns true is the shopping page
        // filled again and brought to the front.
        if (PlanMenus(m_data, Persons(), Today().addDays(1), this)) {
            m_shopping->RestoreLastRequest();
            m_shopping->FillPeople();
            cmdClick(PageShopping);
        }
    });

    Help1 = menuBar()->addMenu(QString());
    Help1->setObjectName(QStringLiteral("Help1"));
    HelpIndex1 = Help1->addAction(QString());
    HelpIndex1->setObjectName(QStringLiteral("HelpIndex1"));
    connect(HelpIndex1, &QAction::triggered, this, [] { ShowHelpContents(); });
    About1 = Help1->addAction(QString());
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, [] { ShowAbout(); });
}

void TfrmMain::UpgradeDatabase() {
    // The leading :: picks the free function; the plain name would find this method instead. A
    // failure is told to the user and does not stop ReloadAll, which goes on to load the lists.
    if (!::UpgradeDatabase(m_data)) {
        TellError(Caption("The data file could not be brought to the current version: %1",
                          "Nie udało się uaktualnić pliku danych do bieżącej wersji: %1")
                      .arg(m_data.LastError()));
    }
}

// Fills the same four shared lists that the destructor clears. The people page is refreshed last
// because it needs the persons already loaded.
void TfrmMain::LoadLists() {
    ProductTableList().LoadFromDatabase(m_data);
    MeasureList().LoadFromDatabase(m_data);
    GroupList().LoadFromDatabase(m_data);
    Persons().LoadFromDatabase(m_data);
    // The file's lists as they are now, their texts in the language loaded (a load of the file, not a
    // refresh after a write: writes refresh the lists through the data module's notifier).
    m_people->ShowPersons();
}

void TfrmMain::ShowDatabaseName() {
    lblStatus->setText(QLatin1Char(' ') + Global().DatabaseName);
    // The program's name last: the window system adds the program's display name to a title that does not end
    // with it, which would name the program twice.
    setWindowTitle(QFileInfo(Global().DatabaseName).fileName() + QStringLiteral(" – ") + LanguageText(57));
    // The file is added before the menu is filled, so that the menu already includes it.
    TRecentFiles::Add(Global().DatabaseName);
    FillRecentFiles();
}

// Can run again at any time after BuildControls, because it sets texts on existing objects.
// ReloadAll calls it after the upgrade, so the welcome page receives the data version as it stands
// then.
void TfrmMain::ApplyLanguage() {
    for (const TNavigation& navigation : Navigation) {
        m_band->Selector(navigation.Tag)->SetCaption(LanguageText(navigation.Text));
    }
    m_welcome->ApplyLanguage(m_data.DataVersion());
    m_calendar->ApplyLanguage();
    m_shopping->ApplyLanguage();
    m_products->ApplyLanguage();
    m_recipes->ApplyLanguage();
    m_people->ApplyLanguage();
    // New captions can change the width the pages need, so the minimum size is worked out once
    // they are set.
    FitMinimumSize();
    const struct {
        QMenu* Menu;
        int Text;
    } menus[] = {{File1, 97}, {Edit1, 480}, {Settings1, 99}, {Help1, 106}};
    for (const auto& menu : menus) {
        menu.Menu->setTitle(LanguageText(menu.Text));
    }
    const struct {
        QAction* Action;
        int Text;
    } actions[] = {{OpenDietCalculator1, 288},
                   {CreateNewDietCalculator1, 289},
                   {Export1, 124},
                   {Import1, 125},
                   {ImportFoods1, 560},
                   {Print1, 8},
                   {Exit1, 98},
                   {Find1, 481},
                   {Delete1, 60},
                   {UseKcal1, 100},
                   {UseKJules1, 101},
                   {ChangeMenuCycle1, 102},
                   {HelpPage1, 482},
                   {HelpIndex1, 352},
                   {About1, 107}};
    for (const auto& action : actions) {
        action.Action->setText(LanguageText(action.Text));
    }
    ImportWebRecipe1->setText(ImportWebRecipeText());
    PlanMenus1->setText(Caption("Plan the menus...", "Zaplanuj menu..."));
    ShowLanguages();
    ShowUndoTexts();
    // Measures are the one shared list this method loads directly; products, groups and persons
    // are loaded in LoadLists.
    MeasureList().LoadFromDatabase(m_data);
}

void TfrmMain::ApplyEnergyUnit() {
    m_products->SetEnergyCaption(EnergyUnitText());
    m_recipes->SetEnergyCaption(EnergyUnitText());
    // The rows of both lists are recalculated so that their energy figures match the captions just
    // set.
    m_data.Lists().qryProduct.Recalculate();
    m_data.Lists().qryRecipe.Recalculate();
    // Without a current menu there is nothing on the calendar to show again in the new unit.
    if (MenuState().CurrentMenu) {
        m_calendar->ApplyLanguage();
        m_calendar->ShowMenuAgain();
    }
    // Stored as 1 for kcal and 0 for kJ. ReloadAll passes through here too, so the value is
    // written on every reload and not only when the user picks a unit.
    Reported(m_data, m_data.WriteSystemValue(QStringLiteral("System_UseCalories"), Global().UseKcal ? 1 : 0));
}

void TfrmMain::cmdClick(int tag) {
    Reported(m_data, m_data.WriteSystemValue(QStringLiteral("System_Tab"), tag));
    // Painting is held back until both the page and the band have changed, so that the two never
    // appear out of step.
    setUpdatesEnabled(false);
    ntePages->setCurrentIndex(tag);
    m_band->SetActive(tag);
    setUpdatesEnabled(true);
    // Tag 3, for instance, sets the context to 2040. A tag that is not in the table, such as that
    // of an empty page, leaves the previous context in place.
    for (const TNavigation& navigation : Navigation) {
        if (navigation.Tag == tag) {
            m_helpContext = navigation.HelpContext;
        }
    }
}

int TfrmMain::CurrentPage() const {
    return ntePages->currentIndex();
}

// The order matters: the file is upgraded before anything is read from it, the lists are loaded
// before the pages that show them, and the calendar and shopping page come after the persons. It
// ends on the welcome page and stores that as the current tab, so a caller that wants another page
// must select it afterwards.
void TfrmMain::ReloadAll() {
    UpgradeDatabase();
    // Held until the method returns, and created after the upgrade so that an error message from
    // there comes first.
    THourglass hourglass;
    // Setting the tick from code does not emit triggered, so the handlers of the two unit actions
    // do not run here.
    UseKcal1->setChecked(Global().UseKcal);
    UseKJules1->setChecked(!Global().UseKcal);
    ntePages->setCurrentIndex(0);
    LoadLists();
    m_products->ResetList();
    m_recipes->ResetList();
    ApplyEnergyUnit();
    ApplyLanguage();
    m_calendar->ShowFirstPerson(Today());
    // The last request is restored before the people are filled in, the same order as after
    // planning menus.
    m_shopping->RestoreLastRequest();
    m_shopping->FillPeople();
    ShowDatabaseName();
    cmdClick(PageWelcome);
}

void TfrmMain::ShowHelpOfPage() {
    // All six pages share this slot; the help depends on the page last chosen through cmdClick,
    // not on which page sent the signal.
    ShowHelp(m_helpContext);
}
