#pragma once

#include <QMainWindow>

class QAction;
class QActionGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class TfrmData;
enum class TFileSearch;
enum class TSwitchResult;
class TCalendarPage;
class TPeoplePage;
class TProductsPage;
class TNavigationBand;
class TRecipesPage;
class TShoppingPage;
class TWelcomePage;

// Page indexes of the main window.
constexpr int PageProducts = 0;
constexpr int PageRecipes = 1;
constexpr int PageCalendar = 3;
constexpr int PageShopping = 4;
constexpr int PageWelcome = 6;
constexpr int PagePeople = 7;

// The main window: a band of navigation labels on the left switches the pages (welcome, products,
// recipes, people, calendar, shopping).
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(TfrmData& data, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Prepares every list and page again from the open data file and the loaded language (after another
    // data file was opened or the language changed).
    void ReloadAll();
    // Sets every caption of the window from the language texts.
    void ApplyLanguage();
    // Shows the energy in the unit chosen and stores the choice in the file.
    void ApplyEnergyUnit();
    // Switches to the page of a navigation tag.
    void cmdClick(int tag);
    // Changes the language of the texts, remembers the choice for the next starts and shows every page and
    // the help in the new language (the page shown stays).
    void ChangeLanguage(int languageNumber);
    // Shows the window as it was left the last time (its place, size, maximised state and page), or the first
    // time at a size that fits the screen, centred.
    void ShowFirstTime();
    // Opens a file handed to the program from outside (the command line, a drop, the list of files opened
    // last, another copy of the program): an exchange file (.cbm) in the import window, any other file as a
    // data file. A data file that cannot be opened is named in a message, and the file open before stays
    // open. While another window of the program is modal, the file waits until it has closed.
    void OpenFromOutside(const QString& path);

    int CurrentPage() const;
    int HelpContext() const { return m_helpContext; }
    TProductsPage* ProductsPage() const { return m_products; }
    TRecipesPage* RecipesPage() const { return m_recipes; }
    TPeoplePage* PeoplePage() const { return m_people; }
    TCalendarPage* CalendarPage() const { return m_calendar; }
    TShoppingPage* ShoppingPage() const { return m_shopping; }

    // The commands of the lists and menus.
    void cmdAddProductClick();
    void cmdEditProductClick();
    void cmdDeleteProductClick();
    void cmdAddPersonClick();
    void cmdChangePersonClick();
    void cmdDeletePersonClick();
    void cmdAddRecipeClick();
    void cmdEditRecipeClick();
    void cmdDeleteRecipeClick();
    // The data file commands.
    void OpenDietCalculator1Click();
    void CreateNewDietCalculator1Click();
    // Imports an exchange file and shows what it brought.
    void Import1Click();
    // Undoes the last command on the data, or redoes the last one undone (Edit menu).
    void Undo1Click();
    void Redo1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectCommands();
    void BuildControls();
    void BuildMenu();
    // The Language menu: one entry per language of the texts, the third only when the file holds its texts.
    void BuildLanguageMenu();
    // Names the languages in the menu and marks the one loaded.
    void ShowLanguages();
    // The standard keys (open, new, print, find, delete, quit, help), shown in the menus.
    void BuildKeys();
    // Undo and Redo at the top of the Edit menu, named after the commands they would undo and redo.
    void BuildUndo();
    void ShowUndoTexts();
    // The import window for an exchange file (the one given, or one to choose) and for a food table, each
    // one command to undo.
    void ImportExchangeFile(const QString& file);
    void ImportFoods();
    void ImportRecipeFromWeb();
    QWidget* BuildNavigation();
    // Keeps the window no smaller than its pages need in the loaded language.
    void FitMinimumSize();
    // Keeps the smallest size in step with what the pages show (captions of another language, commands that
    // come with the rows).
    bool event(QEvent* event) override;
    void UpgradeDatabase();
    void LoadLists();
    // Names the open data file in the status bar and the title, and puts it at the top of the files opened
    // last.
    void ShowDatabaseName();
    void BuildRecentFiles();
    void FillRecentFiles();
    void SaveWindowState() const;
    void OpenDataFileFromOutside(const QString& path);
    // Opens another data file and shows its contents. The file open before stays when the new one cannot be
    // opened (the result says so); when neither can, the program closes.
    TSwitchResult SwitchDataFile(const QString& path, TFileSearch search, QString* refusal = nullptr);
    void ShowHelpOfPage();

    TfrmData& m_data;
    int m_helpContext = 0;

    QStackedWidget* ntePages = nullptr;
    TWelcomePage* m_welcome = nullptr;
    TProductsPage* m_products = nullptr;
    TRecipesPage* m_recipes = nullptr;
    TPeoplePage* m_people = nullptr;
    TCalendarPage* m_calendar = nullptr;
    TShoppingPage* m_shopping = nullptr;
    TNavigationBand* m_band = nullptr;
    QLabel* lblStatus = nullptr;

    QMenu* File1 = nullptr;
    QAction* OpenDietCalculator1 = nullptr;
    QAction* CreateNewDietCalculator1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* ImportFoods1 = nullptr;
    QAction* ImportWebRecipe1 = nullptr;
    QAction* PlanMenus1 = nullptr;
    QList<QAction*> RecentFiles;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* Delete1 = nullptr;
    QMenu* Settings1 = nullptr;
    QAction* UseKcal1 = nullptr;
    QAction* UseKJules1 = nullptr;
    QAction* ChangeMenuCycle1 = nullptr;
    QMenu* Language1 = nullptr;
    QAction* Enghlish1 = nullptr;
    QAction* Polski1 = nullptr;
    QAction* ESP1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* HelpPage1 = nullptr;
    QAction* HelpIndex1 = nullptr;
    QAction* About1 = nullptr;
};
