/*
 * Builds the main window, a navigation band and a menu around a stack of pages, and keeps it in
 * step with the open data file. The constructor creates the controls, upgrades the file, loads the
 * shared lists and then lets the pages fill; ReloadAll repeats this on the existing controls.
 * Label clicks and Alt letters both change the page through cmdClick, whose tag is the index in
 * ntePages, the tag of a label and the value saved in the file. An event filter on the whole
 * application catches the keys, whichever control of the window has the focus.
 */
#include "uMain.h"

#include "TDataGrid.h"
#include "app/uDialogHooks.h"
#include "app/uGlobal.h"
#include "controls/PxHotLabel.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/TCursorList.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "uHelp.h"
#include "uMainPeople.h"
#include "uMainProducts.h"
#include "uMainRecipes.h"
#include "uMainWelcome.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 554;

// The navigation labels from top to bottom: object name, page tag, caption text, help context and the Alt
// letters of languages 1 and 2.
struct TNavigation {
    const char* Name;
    // Goes to cmdClick, which uses it as an index into ntePages, so it must equal the place at
    // which BuildControls adds the page.
    int Tag;
    int Text;
    int HelpContext;
    // Both letters are upper case, because HandleAltKey compares them with Qt key codes, which
    // equal the upper-case ASCII codes for A to Z. Within one language a letter may occur only
    // once, since the first match wins.
    char Letter1;
    char Letter2;
};

// The order counts: ApplyLanguage gives the text of entry i to label i of m_navigation.
constexpr TNavigation Navigation[] = {
    {"cmdWelcome", PageWelcome, 369, 1000, 'W', 'W'}, {"cmdProducts", PageProducts, 0, 2010, 'P', 'R'},
    {"cmdRecipes", PageRecipes, 1, 2020, 'R', 'E'},   {"cmdPeople", PagePeople, 372, 2030, 'E', 'B'},
    {"cmdCalendar", PageCalendar, 3, 2040, 'N', 'K'}, {"cmdShopingList", PageShopping, 4, 2050, 'O', 'Y'},
};

const QColor BandColor(0x2e, 0x4a, 0x3a);
const QColor BandHighlight(0xd9, 0xe8, 0xd2);

// The page starts without a parent; the stack becomes its owner when it is passed to addWidget.
QWidget* EmptyPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

} // namespace

// The order matters: the controls must exist before anything sets them, the file is upgraded
// before its lists are read, and the lists are loaded before the product and recipe pages reset
// theirs.
TfrmMain::TfrmMain(TfrmData& data, QWidget* parent) : QMainWindow(parent), m_data(data) {
    BuildControls();
    // Preparing the window from the open file.
    UpgradeDatabase();
    THourglass hourglass;
    // setChecked does not emit triggered, so the handlers connected in BuildMenu do not run here;
    // ApplyEnergyUnit is called once further down instead.
    UseKcal1->setChecked(Global().UseKcal);
    UseKJules1->setChecked(!Global().UseKcal);
    ntePages->setCurrentIndex(0);
    LoadLists();
    m_products->ResetList();
    m_recipes->ResetList();
    ApplyEnergyUnit();
    ApplyLanguage();
    ShowDatabaseName();
    cmdClick(PageWelcome);
    // Installed last, so that the first key press handled already finds the pages built and
    // m_helpContext set by cmdClick.
    qApp->installEventFilter(this);
}

// The filter goes first, so that no event reaches eventFilter while the window is taken apart. The
// four lists are reached through global functions and are not members of the window, so they have
// to be emptied explicitly.
TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
    ProductTableList().Clear();
    MeasureList().Clear();
    GroupList().Clear();
    Persons().Clear();
}

void TfrmMain::BuildControls() {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenu();

    ntePages = new QStackedWidget(this);
    ntePages->setObjectName(QStringLiteral("ntePages"));
    m_products = new TProductsPage(m_data.qryProduct, ntePages);
    m_recipes = new TRecipesPage(m_data.qryRecipe, ntePages);
    m_welcome = new TWelcomePage(ntePages);
    m_people = new TPeoplePage(m_data.qryPerson, ntePages);
    ntePages->addWidget(m_products);
    ntePages->addWidget(m_recipes);
    // These four pages hold places 2 to 5 of the stack, which puts the welcome page at index 6 and
    // the people page at 7. Leaving one out would shift the later pages away from their tags.
    ntePages->addWidget(EmptyPage("page_Meals"));
    ntePages->addWidget(EmptyPage("page_Calendar"));
    ntePages->addWidget(EmptyPage("page_AgeAndBody"));
    ntePages->addWidget(EmptyPage("page_Dietician"));
    ntePages->addWidget(m_welcome);
    ntePages->addWidget(m_people);
    // The pages share one slot, because cmdClick keeps m_helpContext at the topic of the page
    // chosen last.
    connect(m_products, &TProductsPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_recipes, &TRecipesPage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_welcome, &TWelcomePage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);
    connect(m_people, &TPeoplePage::HelpClicked, this, &TfrmMain::ShowHelpOfPage);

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
    setMinimumSize(800, 439);
}

// Creates one label per Navigation entry and collects them in m_navigation. The captions stay
// empty until ApplyLanguage, and the colours set here are those of an inactive label until
// PlaceHighlight runs.
QWidget* TfrmMain::BuildNavigation() {
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("panNavigation"));
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, BandColor);
    band->setPalette(colours);
    // A child of the band but not part of its layout, so that it can lie behind a label;
    // PlaceHighlight gives it its place and size.
    shpButton = new QFrame(band);
    shpButton->setObjectName(QStringLiteral("shpButton"));
    shpButton->setAutoFillBackground(true);
    colours.setColor(QPalette::Window, BandHighlight);
    shpButton->setPalette(colours);

    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(4);
    QFont font = band->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    font.setBold(true);
    for (const TNavigation& navigation : Navigation) {
        auto* label = new TPxHotLabel(band);
        label->setObjectName(QLatin1String(navigation.Name));
        label->SetTag(navigation.Tag);
        label->setFont(font);
        label->setMargin(fontMetrics().height() / 2);
        label->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
        label->SetColors(Qt::transparent, Qt::transparent, QColor(0xff, 0xe0, 0x8a), Qt::white);
        // The tag is read at the click, and the label outlives the connection's use because both
        // belong to this window.
        connect(label, &TPxHotLabel::clicked, this, [this, label] { cmdClick(label->Tag()); });
        layout->addWidget(label);
        m_navigation << label;
    }
    layout->addStretch();
    return band;
}

// Creates the menus without captions, apart from the language submenu and its items; ApplyLanguage
// fills in the rest, so a new command needs an entry there too.
void TfrmMain::BuildMenu() {
    File1 = menuBar()->addMenu(QString());
    File1->setObjectName(QStringLiteral("File1"));
    OpenDietCalculator1 = File1->addAction(QString());
    OpenDietCalculator1->setObjectName(QStringLiteral("OpenDietCalculator1"));
    CreateNewDietCalculator1 = File1->addAction(QString());
    CreateNewDietCalculator1->setObjectName(QStringLiteral("CreateNewDietCalculator1"));
    TestFieldSize1 = File1->addMenu(QStringLiteral("Change Language"));
    TestFieldSize1->setObjectName(QStringLiteral("TestFieldSize1"));
    // Hides the whole submenu from the File menu, while its actions still exist and stay
    // connected.
    TestFieldSize1->menuAction()->setVisible(false);
    const struct {
        const char* Name;
        const char* Caption;
        int Tag;
    } languages[] = {{"Enghlish1", "ENG", 1}, {"Polski1", "PL", 2}, {"ESP1", "ESP", 3}};
    for (const auto& language : languages) {
        QAction* item = TestFieldSize1->addAction(QLatin1String(language.Caption));
        item->setObjectName(QLatin1String(language.Name));
        // The tag is copied into the lambda, because the languages array is gone once BuildMenu
        // returns.
        connect(item, &QAction::triggered, this, [this, tag = language.Tag] { ChangeLanguage(tag); });
    }
    File1->addSeparator();
    Export1 = File1->addAction(QString());
    Export1->setObjectName(QStringLiteral("Export1"));
    Import1 = File1->addAction(QString());
    Import1->setObjectName(QStringLiteral("Import1"));
    File1->addSeparator();
    Exit1 = File1->addAction(QString());
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    // Commands whose windows are not part of the program yet stay disabled.
    for (QAction* pending : {OpenDietCalculator1, CreateNewDietCalculator1, Export1, Import1}) {
        pending->setEnabled(false);
    }

    Settings1 = menuBar()->addMenu(QString());
    Settings1->setObjectName(QStringLiteral("Settings1"));
    // An action group is exclusive by default, so checking one unit unchecks the other.
    auto* energy = new QActionGroup(this);
    UseKcal1 = Settings1->addAction(QString());
    UseKcal1->setObjectName(QStringLiteral("UseKcal1"));
    UseKJules1 = Settings1->addAction(QString());
    UseKJules1->setObjectName(QStringLiteral("UseKJules1"));
    for (QAction* unit : {UseKcal1, UseKJules1}) {
        unit->setCheckable(true);
        energy->addAction(unit);
    }
    // Connected to triggered and not to toggled, so that only a choice of the user changes the
    // setting, not the setChecked calls of the constructor and ReloadAll.
    connect(UseKcal1, &QAction::triggered, this, [this] {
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
    ChangeMenuCycle1->setEnabled(false);

    Help1 = menuBar()->addMenu(QString());
    Help1->setObjectName(QStringLiteral("Help1"));
    HelpIndex1 = Help1->addAction(QString());
    HelpIndex1->setObjectName(QStringLiteral("HelpIndex1"));
    connect(HelpIndex1, &QAction::triggered, this, [] { ShowHelpContents(); });
    About1 = Help1->addAction(QString());
    About1->setObjectName(QStringLiteral("About1"));
    About1->setEnabled(false);
}

// The leading :: selects the free function; without it the name would mean this method. A failure
// is only reported, and the caller goes on with the file as it is.
void TfrmMain::UpgradeDatabase() {
    if (!::UpgradeDatabase(m_data)) {
        ShowMessageDialog(QStringLiteral("The data file could not be brought to the current version."),
                          mtError, mbOK, Global().LanguageNumber, 0);
    }
}

// Runs after the upgrade and before the pages reset their lists, both at start-up and in
// ReloadAll.
void TfrmMain::LoadLists() {
    ProductTableList().LoadFromDatabase();
    MeasureList().LoadFromDatabase();
    GroupList().LoadFromDatabase();
    Persons().LoadFromDatabase();
    m_data.RefreshDataSet(m_data.qryPerson);
}

void TfrmMain::ShowDatabaseName() {
    lblStatus->setText(QLatin1Char(' ') + Global().DatabaseName);
}

void TfrmMain::ApplyLanguage() {
    setWindowTitle(LanguageText(57));
    // Relies on m_navigation having been filled in the order of Navigation: label 1 is cmdProducts
    // and takes text 0.
    for (int i = 0; i < m_navigation.size(); ++i) {
        m_navigation.at(i)->SetCaption(LanguageText(Navigation[i].Text));
    }
    m_welcome->ApplyLanguage(m_data.DataVersion());
    m_products->ApplyLanguage();
    m_recipes->ApplyLanguage();
    m_people->ApplyLanguage();
    const struct {
        QMenu* Menu;
        int Text;
    } menus[] = {{File1, 97}, {Settings1, 99}, {Help1, 106}};
    for (const auto& menu : menus) {
        menu.Menu->setTitle(LanguageText(menu.Text));
    }
    // The pointers are copied at each call, so BuildMenu must have created all the actions by
    // then.
    const struct {
        QAction* Action;
        int Text;
    } actions[] = {{OpenDietCalculator1, 288},
                   {CreateNewDietCalculator1, 289},
                   {Export1, 124},
                   {Import1, 125},
                   {Exit1, 98},
                   {UseKcal1, 100},
                   {UseKJules1, 101},
                   {ChangeMenuCycle1, 102},
                   {HelpIndex1, 352},
                   {About1, 107}};
    for (const auto& action : actions) {
        action.Action->setText(LanguageText(action.Text));
    }
    MeasureList().LoadFromDatabase();
    PlaceHighlight();
}

// Needs Global().UseKcal to be set beforehand. It renews the captions of both pages, refreshes
// their queries and saves the choice as 1 for kcal or 0 for kJ, also when it is called at start-up
// with an unchanged unit.
void TfrmMain::ApplyEnergyUnit() {
    m_products->SetEnergyCaption(EnergyUnitText());
    m_recipes->SetEnergyCaption(EnergyUnitText());
    m_data.RefreshDataSet(m_data.qryProduct);
    m_data.RefreshDataSet(m_data.qryRecipe);
    m_data.WriteSystemValue(QStringLiteral("System_UseCalories"), Global().UseKcal ? 1 : 0);
}

// Saves the tag, shows the page and marks its label. A tag without an entry in Navigation would
// leave every label inactive and keep the help context of the page before; PagePeople, for
// example, sets it to 2030.
void TfrmMain::cmdClick(int tag) {
    m_data.WriteSystemValue(QStringLiteral("System_Tab"), tag);
    // Painting is held back so that the page, the label colours and the highlight change in one go
    // instead of flickering one after another.
    setUpdatesEnabled(false);
    ntePages->setCurrentIndex(tag);
    for (TPxHotLabel* label : std::as_const(m_navigation)) {
        label->SetActive(label->Tag() == tag);
    }
    PlaceHighlight();
    setUpdatesEnabled(true);
    for (const TNavigation& navigation : Navigation) {
        if (navigation.Tag == tag) {
            m_helpContext = navigation.HelpContext;
        }
    }
}

// The number must be stored before ReloadAll, which loads the texts by Global().LanguageNumber and
// would otherwise bring the old language back. The window ends up on the welcome page.
void TfrmMain::ChangeLanguage(int languageNumber) {
    Global().LanguageNumber = languageNumber;
    LoadLanguage(languageNumber);
    ReloadAll();
}

int TfrmMain::CurrentPage() const {
    return ntePages->currentIndex();
}

// Follows the order of the constructor but keeps the controls and their connections. The language
// is loaded before ApplyLanguage, which only hands out texts already loaded.
void TfrmMain::ReloadAll() {
    UpgradeDatabase();
    THourglass hourglass;
    UseKcal1->setChecked(Global().UseKcal);
    UseKJules1->setChecked(!Global().UseKcal);
    ntePages->setCurrentIndex(0);
    LoadLists();
    m_products->ResetList();
    m_recipes->ResetList();
    ApplyEnergyUnit();
    LoadLanguage(Global().LanguageNumber);
    ApplyLanguage();
    ShowDatabaseName();
    cmdClick(PageWelcome);
}

// Has to run whenever the active label changes or the labels may have moved, as no layout looks
// after shpButton. If no label is active, the highlight stays where it was.
void TfrmMain::PlaceHighlight() {
    for (TPxHotLabel* label : std::as_const(m_navigation)) {
        if (label->Active()) {
            // Two pixels more above and below, half the layout's spacing of 4 on each side: a
            // label at y 16 with height 30 gets a highlight at y 14 with height 34.
            shpButton->setGeometry(label->geometry().adjusted(0, -2, 0, 2));
            // Puts the highlight at the bottom of the band's children, so that it cannot cover the
            // labels.
            shpButton->lower();
            shpButton->show();
            label->SetColors(Qt::transparent, Qt::transparent, BandColor, BandColor);
        } else {
            label->SetColors(Qt::transparent, Qt::transparent, QColor(0xff, 0xe0, 0x8a), Qt::white);
        }
    }
}

void TfrmMain::ShowHelpOfPage() {
    ShowHelp(m_helpContext);
}

// Alt+R opens the recipes in language 1 but the products in language 2. Other languages have no
// letters, so nothing happens there and the result is false.
bool TfrmMain::HandleAltKey(int key) {
    const int language = Global().LanguageNumber;
    if (language != 1 && language != 2) {
        return false;
    }
    for (const TNavigation& navigation : Navigation) {
        const char letter = language == 1 ? navigation.Letter1 : navigation.Letter2;
        if (key == letter) {
            cmdClick(navigation.Tag);
            return true;
        }
    }
    return false;
}

// Sees the events of every object in the application, so it must pick out the key presses meant
// for this window. F1 without modifiers is used up here by returning true; other events go on to
// the base class.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window sees the keys of its controls first, once: at the control that has the focus.
        QWidget* focus = QApplication::focusWidget();
        // A key press that a control ignores is offered to its parents in turn and would come by
        // here again each time. Only the first stop counts: the focused widget, or the window
        // itself when nothing has the focus. This also guarantees that the cast below gets a
        // widget.
        const bool first = focus != nullptr ? watched == focus : watched == this;
        // Keys typed in another window, such as a dialog, are left alone.
        if (first && static_cast<QWidget*>(watched)->window() == this) {
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                ShowHelpOfPage();
                return true;
            }
            if (key->modifiers() == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
                HandleAltKey(key->key());
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A new size can move the labels, and the highlight has to go with them.
void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceHighlight();
}

void TfrmMain::ShowFirstTime() {
    const QScreen* screen = this->screen();
    // The menu bar takes its height from the window, so it is added. The width comes out at 800,
    // since resize raises 792 to the minimum set in BuildControls.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (screen != nullptr && screen->geometry().width() == 800) {
        showMaximized();
        return;
    }
    // Without a screen the centring is skipped and the window is still shown.
    if (screen != nullptr) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
}
