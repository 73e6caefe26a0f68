// The menu item editor and the menu cycle window.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Clock.h"
#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/MealTypes.h"
#include "base/QuantityWords.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxComboBox.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "data/LoadLanguage.h"
#include "data/TRunResult.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TProductTable.h"
#include "ui/common/UiServices.h"
#include "ui/menus/uCycle.h"
#include "ui/menus/uMenuItem.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// Returns what the label with this object name displays, so the checks built on it cover the
// window's rounding and number format as well as its arithmetic.
QString Text(QWidget* window, const char* label) {
    return Find<QLabel>(window, label)->text();
}

// Date edits read the short dates of the user's locale: here day, month and year.
void UseDayMonthYearDates() {
    // QLocale::setDefault works for the whole process and nothing here puts the earlier default
    // back. A case that needs these dates calls this before it builds its window.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// The click runs the window's save handler before it returns, so window.result() can be read on
// the next line. The cases then pass that result to Apply, whose return value tells whether the
// menu took the item.
void Save(QWidget* window) {
    Find<TPxFlatButton>(window, "cmdSave")->click();
}

// Puts text into an edit as a paste does (which passes the key filter of a numeric edit).
void Paste(QLineEdit* edit, const QString& text) {
    QApplication::clipboard()->setText(text);
    // The edit gets the focus first, so that a later setFocus elsewhere counts as leaving the
    // field.
    edit->setFocus();
    // With everything selected the paste replaces the old text. Otherwise the default "1" of a new
    // item would mix with the pasted digits.
    edit->selectAll();
    edit->paste();
}

} // namespace

// Drives the two windows as a user does, through object names, typed text, keys and clicks, and
// then checks the window's working copy, the menu and the messages shown. QtTest runs init before
// and cleanup after each case and each data row, so a row starts with a fresh database of two
// recipes and two products and an empty menu. Rows that need flour or a calendar entry add it
// themselves.
class TestMenuWindows : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private:
    // Owns the case's database. The menu and the windows work on its data, so it is made first in
    // init and released last in cleanup.
    std::unique_ptr<THousehold> m_db;
    // The menu the editor windows are given by reference. It has to outlive the window of a case,
    // which holds because those windows are locals of the test functions.
    std::unique_ptr<TMealMenuList> m_menu;
    int m_soups = 0; // a recipe group
    int m_stew = 0;  // 4 portions, 1000 g cooked; per 100 g 120 kcal, 8 g protein, 5 g fat, 10 g carbohydrate
    int m_egg = 0;   // pieces of 60 g
    int m_milk = 0;  // millilitres, 1.03 g a millilitre, in the product table "Dairy"

    // A product in kilograms, 364 kcal per 100 g.
    int AddFlour() { return m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76, 7); }

    // An item of the menu as the editor makes it: chosen, a quantity typed, saved.
    void AddThroughEditor(int mealType, const char* box, const QString& name, const QString& quantity) {
        // The window is a local, so it is gone when the helper returns, and a case can open a
        // second editor on the same menu afterwards.
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(mealType, nullptr);
        // A new item opens on the product page, so only a recipe needs a page change. It comes
        // before the choice because changing pages drops what was chosen.
        if (QLatin1String(box) == QLatin1String("cboRecipe")) {
            window.SelectPage(MenuItemRecipePage);
        }
        Choose(&window, box, name);
        Type(Find<QLineEdit>(&window, QLatin1String(box) == QLatin1String("cboRecipe")
                                          ? "txtPortionsInMeal"
                                          : "txtMealProduct_Qty"),
             quantity);
        Save(&window);
        // A QVERIFY that fails here leaves this helper and not the case that called it. The
        // failure is recorded and the caller runs on, so its own checks on the menu may then fail
        // too.
        QVERIFY(window.Apply(window.result()));
    }

private Q_SLOTS:
    // Runs once, ahead of the first init, so the services are in place before a window is built.
    void initTestCase() { InstallUiServices(); }

    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("menus.dat"));
        // Many cases compare a message with LanguageText. If the texts were not loaded, both sides
        // could be empty and such a comparison would prove nothing.
        QVERIFY(!LanguageText(46).isEmpty());
        // The numbers come back in the order of the names: at(0) is Desserts and at(1) is Soups.
        const QList<int> groups = m_db->AddGroups({"Desserts", "Soups"});
        m_db->AddProductTables({"Dairy"});
        m_soups = groups.at(1);
        // Both recipes have the stew's values per 100 g.
        TRecipeRow recipe{.Name = "Stew",
                          .People = 4,
                          .CookedWeight = 1000,
                          .Kcal = 120,
                          .Protein = 8,
                          .Fat = 5,
                          .Carbo = 10,
                          .Group = m_soups};
        m_stew = m_db->AddRecipe(recipe);
        // The same row is used again, so Custard keeps the nutrients of the stew. It differs in
        // having no portions (People is 0), another cooked weight and the other group, which is
        // what lets a filter on Soups drop it.
        recipe.Name = QStringLiteral("Custard");
        recipe.People = 0;
        recipe.CookedWeight = 600;
        recipe.Group = groups.at(0);
        m_db->AddRecipe(recipe);
        // Per 100 g: 155 kcal, 13 g protein, 11 g fat and 1.1 g carbohydrate. The last argument is
        // the piece weight, so two eggs weigh 120 g in the cases below.
        m_egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 60);
        // The piece weight is 0 here and the grams per millilitre are given instead, which decides
        // the measures the editor offers. The table must have been added above, or the lookup by
        // name would have nothing to return.
        m_milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 8, 0, 1.03,
                                  ProductTableList().FindByName(QStringLiteral("Dairy"))->Seq);
        m_menu = std::make_unique<TMealMenuList>();
        // The same person as in the calendar row that savingUnchangedKeepsTheQuantity writes and
        // then loads through this menu.
        m_menu->Person.Seq = 1;
        // MenuState outlives a case. Clearing the last item's name and meal makes sure that what a
        // case reads there was set by its own save.
        MenuState().LastMenuItemName.clear();
        MenuState().LastMenuItemMealType = 0;
    }
    // QtTest calls this after a failed case as well. Both menus go before the database: m_menu,
    // and the CurrentMenu that throughTheEntryFunction makes.
    void cleanup() {
        m_menu.reset();
        MenuState().CurrentMenu.reset();
        m_db.reset();
    }

    // ---- Menu item editor ----

    void recipeInPortionsThenGrams() {
        // Follows one new recipe item from portions to grams and into the menu. The working copy
        // from EditCopy is checked on the way, the stored item at the end.
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(3, nullptr);
        QCOMPARE(window.CurrentPage(), MenuItemProductPage);
        window.SelectPage(MenuItemRecipePage);
        Choose(&window, "cboRecipe", QStringLiteral("Stew"));
        // 1000 g cooked for 4 people makes 250 g a portion.
        QCOMPARE(Text(&window, "lblOneServeGrams"), QStringLiteral("250"));
        QCOMPARE(Find<QLineEdit>(&window, "txtPortionsInMeal")->text(), QStringLiteral("1"));
        Type(Find<QLineEdit>(&window, "txtPortionsInMeal"), QStringLiteral("2"));
        // 2 portions of 250 g. The working copy follows the typing, before anything is saved.
        QCOMPARE(window.EditCopy().Weight, 500);
        // One portion of 250 g, and the two portions eaten.
        QCOMPARE(Text(&window, "lblRecipe_Fat_PerPortion"), LocaleNumbers("12.5"));
        // 120 kcal per 100 g times 2.5 for a portion of 250 g.
        QCOMPARE(Text(&window, "lblRecipe_Kcal_PerPortion"), QStringLiteral("300"));
        QCOMPARE(Text(&window, "lblRecipe_Protein_Per100g"), QStringLiteral("8"));
        // 10 g of carbohydrate per 100 g times 5 for the 500 g eaten; the 600 kcal below come
        // about in the same way.
        QCOMPARE(Text(&window, "lblRecipe_Carbo_PerMenu"), QStringLiteral("50"));
        QCOMPARE(Text(&window, "lblRecipe_Kcal_PerMenu"), QStringLiteral("600"));

        // Grams take the grams field's value; the weight follows what is typed there.
        Find<QComboBox>(&window, "cboServesOrGrams")->setCurrentIndex(1);
        QCOMPARE(window.EditCopy().ServeOrGrams, RecipeInGrams);
        // The quantity is now 1, the grams field's own start value, and not the 2 portions typed
        // before. The two fields keep separate values.
        QCOMPARE(window.EditCopy().Qty, Currency::FromWhole(1));
        Type(Find<QLineEdit>(&window, "txtRecipeGrams"), QStringLiteral("150"));
        // 120 kcal times 1.5 for 150 g.
        QCOMPARE(Text(&window, "lblRecipe_Kcal_PerMenu"), QStringLiteral("180"));
        Save(&window);
        QVERIFY(window.Apply(window.result()));

        QCOMPARE(m_menu->Count(), 1);
        // At returns a reference into the menu, so the checks below read the stored item and not
        // the window's copy.
        const TMealMenu& item = m_menu->At(0);
        QCOMPARE(item.Name, QStringLiteral("Stew"));
        QCOMPARE(item.RecipeSeq, m_stew);
        QCOMPARE(item.MealType, 3);
        QCOMPARE(item.Weight, 150);
        QCOMPARE(item.Kcal, Currency::FromWhole(180));
        // The item carries the number of its quantity text. It must be the one for 150 in grams,
        // not one left over from the two portions; the second argument, the measure, is 0 for a
        // recipe.
        QCOMPARE(item.LanguageSeq,
                 QuantityTextNumber(ItemKindRecipe, 0, RecipeInGrams, Currency::FromWhole(150)));
        QVERIFY(item.LanguageSeq != 0);
        // The mark of an item being edited must be off once the item is in the menu.
        QVERIFY(!item.Editing);
        // The calendar page selects the new item's row.
        QCOMPARE(MenuState().LastMenuItemName, QStringLiteral("Stew"));
        QCOMPARE(MenuState().LastMenuItemMealType, 3);
    }

    // Custard has 600 g but 0 people, so the weight of a portion cannot be had by division. The
    // window must show 0 for it, and two portions then weigh 2 times 0, which is 0 g.
    void aRecipeWithoutPortions() {
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        window.SelectPage(MenuItemRecipePage);
        Choose(&window, "cboRecipe", QStringLiteral("Custard"));
        Type(Find<QLineEdit>(&window, "txtPortionsInMeal"), QStringLiteral("2"));
        QCOMPARE(Text(&window, "lblOneServeGrams"), QStringLiteral("0"));
        QCOMPARE(Text(&window, "lblRecipe_Kcal_PerPortion"), QStringLiteral("0"));
        QCOMPARE(window.EditCopy().Weight, 0);
    }

    // The quantity and fat columns are written with a decimal point, and the test turns them into
    // the locale's notation where it types or compares them.
    void productAmounts_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("measure"); // empty: the product's own
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("kcal");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("energy");
        QTest::addColumn<QString>("fat");
        // 3 pieces of 60 g are 180 g, which gives 155 times 1.8 = 279 kcal and 11 times 1.8 = 19.8
        // g fat.
        QTest::newRow("pieces of 60 g") << "Egg"
                                        << ""
                                        << "3" << true << 180 << "279"
                                        << "19.8";
        // The same three eggs with the other energy unit: 279 kcal times about 4.1868 is 1168 kJ.
        // Weight and fat must not change with the unit.
        QTest::newRow("kilojoules") << "Egg"
                                    << ""
                                    << "3" << false << 180 << "1168"
                                    << "19.8";
        // 515 g at 1.03 g a millilitre is 500 ml, so a cup counts as 250 ml. The energy is 64
        // times 5.15 = 329.6, shown as 330, and the fat 3.6 times 5.15 = 18.54, shown as 18.5.
        QTest::newRow("cups of a liquid") << "Milk"
                                          << "Cups"
                                          << "2" << true << 515 << "330"
                                          << "18.5";
        // The field shows and keeps the four decimals typed: 1.25 cups weigh 322 g (not 1.2 cups, 309 g).
        QTest::newRow("decimals kept") << "Milk"
                                       << "Cups"
                                       << "1.25" << true << 322 << "206"
                                       << "11.6";
    }
    void productAmounts() {
        QFETCH(QString, product);
        QFETCH(QString, measure);
        QFETCH(QString, quantity);
        QFETCH(bool, kcal);
        QFETCH(int, weight);
        QFETCH(QString, energy);
        QFETCH(QString, fat);
        // Set before the window is built, so that its labels and amounts are made for this unit
        // from the start.
        Global().UseKcal = kcal;
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(2, nullptr);
        // Moving the focus needs a visible window. Without this the setFocus further down would
        // not make the quantity field lose the focus.
        Show(window);
        Choose(&window, "cboProducts", product);
        QCOMPARE(Text(&window, "lblProduct_Kcal"), EnergyUnitText());
        // The measure comes after the product, because the product decides which measures the box
        // lists.
        if (!measure.isEmpty()) {
            Choose(&window, "cboMeasure", measure);
        }
        Type(Find<QLineEdit>(&window, "txtMealProduct_Qty"), LocaleNumbers(quantity));
        // The field is left: the quantity is what it shows.
        Find<QComboBox>(&window, "cboMealType")->setFocus();
        QCOMPARE(window.EditCopy().Weight, weight);
        QCOMPARE(Text(&window, "lblProduct_Kcal_PerMenu"), energy);
        QCOMPARE(Text(&window, "lblProduct_Fat_PerMenu"), LocaleNumbers(fat));
        Save(&window);
        QVERIFY(window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 1);
        // The weight in the menu must be the one the window showed, so saving may not work it out
        // differently.
        QCOMPARE(m_menu->At(0).Weight, weight);
        QCOMPARE(m_menu->At(0).MealType, 2);
    }

    // A measure to taste takes no quantity: what was typed goes and the box takes no typing; the item is one
    // amount to taste that weighs nothing.
    void aMeasureToTasteTakesNoQuantity() {
        // Flour is counted in kilograms, so the product starts with a measure that does take a
        // quantity.
        AddFlour();
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(2, nullptr);
        Show(window);
        Choose(&window, "cboProducts", QStringLiteral("Flour"));
        auto* quantity = Find<QLineEdit>(&window, "txtMealProduct_Qty");
        // Typed before the measure changes, so that there is something for the change to clear.
        Type(quantity, QStringLiteral("150"));
        // The name is looked up by the measure's number, so the case does not depend on how the
        // language texts spell it.
        Choose(&window, "cboMeasure", MeasureList().FindBySeq(MeasureToTaste)->Name);
        QVERIFY(!quantity->isEnabled());
        QVERIFY(quantity->text().isEmpty());
        QCOMPARE(window.EditCopy().Weight, 0);
        Save(&window);
        QVERIFY(window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 1);
        // The box is empty, yet the stored quantity is 1. The quantity text below must not show
        // that 1, since the user did not enter it.
        QCOMPARE(m_menu->At(0).Qty, Currency::FromWhole(1));
        QCOMPARE(m_menu->At(0).Weight, 0);
        QVERIFY2(!m_menu->At(0).QuantityText().contains(QLatin1Char('1')),
                 qPrintable(m_menu->At(0).QuantityText()));
    }

    void measuresOfTheProductsType_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("measures");
        QTest::addColumn<QString>("each");
        // Weight measures always, counted ones with a piece weight, volume ones with grams per millilitre.
        QTest::newRow("piece weight: weight and counted measures") << "Egg" << 6 << "60";
        // Milk has no piece weight, so the grams of a piece show as 0 and the counted measures are
        // left out. It has grams per millilitre, which brings in the volume ones.
        QTest::newRow("volume: weight and volume measures") << "Milk" << 7 << "0";
    }
    // The number of entries stands for the filter: a measure wrongly let in or left out for this
    // product changes the count.
    void measuresOfTheProductsType() {
        QFETCH(QString, product);
        QFETCH(int, measures);
        QFETCH(QString, each);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        Choose(&window, "cboProducts", product);
        QCOMPARE(Find<QComboBox>(&window, "cboMeasure")->count(), measures);
        QCOMPARE(Text(&window, "lblGrams_Each"), each);
    }

    // A recipe or product already on the menu at the chosen meal opens that item; at another meal it is a
    // new item.
    void aChoiceAlreadyOnTheMenu_data() {
        // In the rows below, "shown" is the quantity after the meal is chosen: 2 when the item
        // already on the menu was opened, 1 when a new item was started. "items" is the size of
        // the menu after saving, 1 or 2 accordingly.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantityField");
        QTest::addColumn<int>("mealType");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("items");
        QTest::newRow("recipe, same meal") << "cboRecipe"
                                           << "Stew"
                                           << "txtPortionsInMeal" << 3 << "2" << 1;
        QTest::newRow("recipe, other meal") << "cboRecipe"
                                            << "Stew"
                                            << "txtPortionsInMeal" << 4 << "1" << 2;
        QTest::newRow("product, same meal") << "cboProducts"
                                            << "Egg"
                                            << "txtMealProduct_Qty" << 3 << "2" << 1;
        QTest::newRow("product, other meal") << "cboProducts"
                                             << "Egg"
                                             << "txtMealProduct_Qty" << 4 << "1" << 2;
    }
    void aChoiceAlreadyOnTheMenu() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, quantityField);
        QFETCH(int, mealType);
        QFETCH(QString, shown);
        QFETCH(int, items);
        // The item to be found again: meal 3, quantity 2. qPrintable gives a pointer that lasts
        // until the end of the statement, which is why it is called afresh at each use and not
        // kept.
        AddThroughEditor(3, qPrintable(box), name, QStringLiteral("2"));
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        // The window starts at meal 1, where the menu has nothing, so the choice made next begins
        // as a new item. Changing the meal is what can turn it into the existing one.
        window.Prepare(1, nullptr);
        if (box == QLatin1String("cboRecipe")) {
            window.SelectPage(MenuItemRecipePage);
        }
        Choose(&window, qPrintable(box), name);
        // Choosing the meal afterwards looks the choice up again.
        Choose(&window, "cboMealType", MealTypeText(mealType));
        auto* quantity = Find<QLineEdit>(&window, qPrintable(quantityField));
        // Tells the two outcomes apart before anything is typed: the quantity of the item found,
        // or the start value of a new one.
        QCOMPARE(quantity->text(), shown);
        Type(quantity, QStringLiteral("5"));
        Save(&window);
        QVERIFY(window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), items);
        // Looked up by the meal of the row, so a save that put the item at another meal would find
        // nothing here.
        const TMealMenu* item = box == QLatin1String("cboRecipe") ? m_menu->FindRecipe(mealType, name)
                                                                  : m_menu->FindProduct(mealType, name);
        QVERIFY(item != nullptr);
        QCOMPARE(item->Qty, Currency::FromWhole(5));
        // The item of meal 3 keeps its quantity unless it was the one changed.
        const TMealMenu* first =
            box == QLatin1String("cboRecipe") ? m_menu->FindRecipe(3, name) : m_menu->FindProduct(3, name);
        // With one item, meal 3 holds the changed item and its 5. With two, the 5 went to meal 4
        // and meal 3 must still have 2.
        QCOMPARE(first->Qty, Currency::FromWhole(items == 1 ? 5 : 2));
    }

    // Recipe and product, each saved and cancelled, because the two kinds use different pages and
    // quantity fields.
    void changingAnItem_data() {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<bool>("save");
        QTest::newRow("recipe saved") << true << true;
        QTest::newRow("product saved") << false << true;
        QTest::newRow("recipe cancelled") << true << false;
        QTest::newRow("product cancelled") << false << false;
    }
    void changingAnItem() {
        QFETCH(bool, recipe);
        QFETCH(bool, save);
        AddThroughEditor(5, recipe ? "cboRecipe" : "cboProducts",
                         recipe ? QStringLiteral("Stew") : QStringLiteral("Egg"), QStringLiteral("2"));
        // A reference to the item in the menu. Since Apply changes that item in place, the checks
        // at the end read the result through it.
        TMealMenu& item = m_menu->At(0);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        // The meal passed is 1 but the item belongs to meal 5, and the item's own meal must win.
        window.Prepare(1, &item);
        QCOMPARE(window.CurrentPage(), recipe ? MenuItemRecipePage : MenuItemProductPage);
        // The box lists the meals from 1, so meal 5 is at index 4.
        QCOMPARE(Find<QComboBox>(&window, "cboMealType")->currentIndex(), 4);
        QCOMPARE(Find<QComboBox>(&window, recipe ? "cboRecipe" : "cboProducts")->currentText(), item.Name);
        auto* quantity = Find<QLineEdit>(&window, recipe ? "txtPortionsInMeal" : "txtMealProduct_Qty");
        QCOMPARE(quantity->text(), QStringLiteral("2"));
        Type(quantity, QStringLiteral("3"));
        if (save) {
            Save(&window);
        } else {
            Find<TPxFlatButton>(&window, "cmdCancel")->click();
        }
        // Apply answers true after a save and false after a cancel, where the item must stay as it
        // was.
        QCOMPARE(window.Apply(window.result()), save);
        QCOMPARE(m_menu->Count(), 1);
        QCOMPARE(item.Qty, Currency::FromWhole(save ? 3 : 2));
        // Portions weigh 250 g, so 3 are 750 g and 2 are 500 g. Eggs weigh 60 g, so 3 are 180 g
        // and 2 are 120 g.
        QCOMPARE(item.Weight, recipe ? (save ? 750 : 500) : (save ? 180 : 120));
    }

    // An item opened and saved unchanged keeps the quantity stored with it (four decimals), also when the
    // user passes through the quantity field; the field shows that quantity.
    void savingUnchangedKeepsTheQuantity_data() {
        // The quantities have two to four decimals, so a field that rounded to one decimal while
        // showing them would spoil the item on saving. "field" names the edit that shows the
        // quantity for that kind of item.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("field");
        QTest::newRow("a quarter of a cup") << "Milk" << ItemKindProduct << 0 << 2 << "0.25"
                                            << "txtMealProduct_Qty";
        QTest::newRow("three quarters of an egg") << "Egg" << ItemKindProduct << 0 << 1 << "0.75"
                                                  << "txtMealProduct_Qty";
        QTest::newRow("forty grams in kilograms") << "Flour" << ItemKindProduct << 0 << 7 << "0.04"
                                                  << "txtMealProduct_Qty";
        QTest::newRow("a third of a portion") << "Stew" << ItemKindRecipe << RecipeInPortions << 0 << "0.3333"
                                              << "txtPortionsInMeal";
        QTest::newRow("grams of a recipe") << "Stew" << ItemKindRecipe << RecipeInGrams << 0 << "150.25"
                                           << "txtRecipeGrams";
    }
    // The item comes from the calendar and not from the editor, so its quantity has not passed
    // through the field under test. The case then goes the whole way: load, open, pass through the
    // field, save, and write back to the calendar.
    void savingUnchangedKeepsTheQuantity() {
        QFETCH(QString, name);
        QFETCH(int, itemType);
        QFETCH(int, serveOrGrams);
        QFETCH(int, measure);
        QFETCH(QString, quantity);
        QFETCH(QString, field);
        const int flour = AddFlour();
        // One day number serves for writing the row, loading the menu and reading the row back, so
        // the three always mean the same entry.
        const int day = 46000;
        // The item type is asked first, because recipes and products have separate numbers. Among
        // the products the name decides, and flour is what remains.
        const int seq = itemType == ItemKindRecipe      ? m_stew
                        : name == QLatin1String("Egg")  ? m_egg
                        : name == QLatin1String("Milk") ? m_milk
                                                        : flour;
        m_db->AddCalendarItem({.Person = 1,
                               .Day = day,
                               .Type = itemType,
                               .Seq = seq,
                               .MealType = 2,
                               .Qty = quantity.toDouble(),
                               .ServeOrGrams = serveOrGrams,
                               .Measure = measure});
        QVERIFY(m_menu->LoadMenu(m_db->Data(), day));
        QCOMPARE(m_menu->Count(), 1);
        TMealMenu& item = m_menu->At(0);
        // A copy taken before the window opens. The item itself may be changed by Apply, so
        // comparing it with a reference to itself would prove nothing.
        const Currency stored = item.Qty;
        // Raw is the quantity as a whole number of the smallest steps. With four decimals, 0.3333
        // is held as 3333, so nothing was lost in loading.
        QCOMPARE(stored.Raw(), qRound64(quantity.toDouble() * Currency::Scale));
        const int weight = item.Weight;

        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(2, &item);
        Show(window);
        auto* edit = Find<QLineEdit>(&window, qPrintable(field));
        QCOMPARE(edit->text(), LocaleNumbers(quantity));
        // Entering and leaving the field without typing makes it read its own text. If that text
        // were shorter than the stored quantity, the quantity would change here.
        edit->setFocus();
        Find<QComboBox>(&window, "cboMealType")->setFocus();
        QCOMPARE(edit->text(), LocaleNumbers(quantity));
        Save(&window);
        QVERIFY(window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 1);
        QCOMPARE(item.Qty, stored);
        // The weight is worked out from the quantity, so it shows whether saving calculated with
        // another value.
        QCOMPARE(item.Weight, weight);
        // The saved item must also survive the way back to the database. One row exists for this
        // day, so the query can select by date alone.
        QVERIFY(m_menu->SaveCalendarDay(m_db->Data()));
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT Calendar_Qty FROM tblCalendar WHERE Calendar_Date = %1").arg(day))
                .toDouble(),
            quantity.toDouble());
    }

    // Changing an item changes that item: another meal moves it, another recipe or product takes its
    // place. The menu never holds a second line that would count the food twice.
    void changingMovesOrReplacesTheItem_data() {
        QTest::addColumn<int>("page");       // the page chosen in the window; 0 for none
        QTest::addColumn<QString>("choice"); // the recipe or product chosen; empty for none
        QTest::addColumn<QString>("typed");  // the quantity typed then; empty for none
        QTest::addColumn<int>("mealType");   // the meal chosen afterwards; 0 for none
        QTest::addColumn<QString>("name");   // the item afterwards
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("itemMeal");
        QTest::addColumn<int>("weight");
        // Egg, 2 pieces at meal 5, is the item opened in all of these rows. Here just the meal
        // changes, so the quantity stays and the weight is 2 times 60 = 120 g.
        QTest::newRow("another meal") << 0 << ""
                                      << "" << 2 << "Egg" << ItemKindProduct << 2 << 120;
        QTest::newRow("another quantity and meal") << 0 << ""
                                                   << "3" << 2 << "Egg" << ItemKindProduct << 2 << 180;
        // A new product starts at quantity 1: 1 ml of milk weighs 1.03 g, rounded to 1. Had the 2
        // of the egg been kept, it would be 2.06 g, rounded to 2.
        QTest::newRow("another product") << 0 << "Milk"
                                         << "" << 0 << "Milk" << ItemKindProduct << 5 << 1;
        QTest::newRow("another product and meal") << 0 << "Milk"
                                                  << "" << 3 << "Milk" << ItemKindProduct << 3 << 1;
        // Taking a recipe also starts at 1, and one portion of the stew is 250 g. The item changes
        // its type but stays at meal 5.
        QTest::newRow("a recipe in its place") << MenuItemRecipePage << "Stew"
                                               << "" << 0 << "Stew" << ItemKindRecipe << 5 << 250;
        // Choosing the product the item already has must not start the quantity again: the weight
        // stays 120 g, where a quantity of 1 would give 60 g.
        QTest::newRow("its own product again keeps its quantity")
            << 0 << "Egg"
            << "" << 1 << "Egg" << ItemKindProduct << 1 << 120;
    }
    void changingMovesOrReplacesTheItem() {
        QFETCH(int, page);
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(int, mealType);
        AddThroughEditor(5, "cboProducts", QStringLiteral("Egg"), QStringLiteral("2"));
        AddThroughEditor(4, "cboProducts", QStringLiteral("Egg"), QStringLiteral("1")); // another meal's egg
        // The pointer is kept across the save and read afterwards, which proves that the same item
        // was changed and not replaced by a new one.
        TMealMenu* item = m_menu->FindProduct(5, QStringLiteral("Egg"));
        QVERIFY(item != nullptr);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(5, item);
        // The page goes first, then the choice, then the quantity, then the meal. A page change
        // drops the choice and a choice sets the quantity, so another order would undo the earlier
        // steps.
        if (page != 0) {
            window.SelectPage(page);
        }
        if (!choice.isEmpty()) {
            Choose(&window, page == MenuItemRecipePage ? "cboRecipe" : "cboProducts", choice);
        }
        if (!typed.isEmpty()) {
            Type(Find<QLineEdit>(&window, "txtMealProduct_Qty"), typed);
        }
        if (mealType != 0) {
            Choose(&window, "cboMealType", MealTypeText(mealType));
        }
        Save(&window);
        QVERIFY(window.Apply(window.result()));
        // Still the two items added at the start: nothing was added beside the old item and
        // nothing was lost.
        QCOMPARE(m_menu->Count(), 2);
        // QTEST compares with the named column of the current row, which is why these four columns
        // are not fetched above.
        QTEST(item->Name, "name");
        QTEST(item->ItemType, "itemType");
        QTEST(item->MealType, "itemMeal");
        QTEST(item->Weight, "weight");
        // The other meal's egg is as it was.
        const TMealMenu* other = m_menu->FindProduct(4, QStringLiteral("Egg"));
        // The second condition makes sure that the lookup at meal 4 did not return the item just
        // changed.
        QVERIFY(other != nullptr && other != item);
        QCOMPARE(other->Qty, Currency::FromWhole(1));
    }

    // Moving an item to a meal that has the same recipe or product already is refused: the user changes
    // that one instead.
    void changingIntoAMealThatHasItAlready() {
        AddThroughEditor(5, "cboProducts", QStringLiteral("Egg"), QStringLiteral("2"));
        AddThroughEditor(4, "cboProducts", QStringLiteral("Egg"), QStringLiteral("1"));
        TMealMenu* item = m_menu->FindProduct(5, QStringLiteral("Egg"));
        // Answers the message in place of a user. Without a prepared answer a message box would
        // wait for a click and stop the run.
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(5, item);
        Show(window);
        Choose(&window, "cboMealType", MealTypeText(4));
        // The field still shows the 2 of the item being changed. A new item would have taken over
        // the one found at meal 4, with its 1; a change of an item must not.
        QCOMPARE(Find<QLineEdit>(&window, "txtMealProduct_Qty")->text(), QStringLiteral("2"));
        Save(&window);
        // The result is still 0 because the refused save did not close the window.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(409).arg(QStringLiteral("Egg")));
        // With that result Apply must leave the menu alone, so both eggs are still at their meals
        // with their quantities.
        QVERIFY(!window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 2);
        QCOMPARE(item->MealType, 5);
        QCOMPARE(item->Qty, Currency::FromWhole(2));
    }

    // A negative quantity (pasted past the key filter) or one whose weight or energy is beyond one menu
    // item is refused with a message; the largest item allowed is saved.
    void quantityLimits_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("text"); // 0: saved
        QTest::newRow("negative pieces") << MenuItemProductPage << "Egg"
                                         << "-2" << 407;
        // Uses the recipe page, so the check for a negative quantity is covered for both quantity
        // fields.
        QTest::newRow("negative portions") << MenuItemRecipePage << "Stew"
                                           << "-1" << 407;
        // Exactly at the limit: 1000 kg are 1,000,000 g and must still be saved. It gives
        // 3,640,000 kcal, so the energy limit has to lie above that.
        QTest::newRow("a tonne of flour") << MenuItemProductPage << "Flour"
                                          << "1000" << 0;
        // Half a kilogram over the limit is enough for a refusal.
        QTest::newRow("more than a tonne of flour") << MenuItemProductPage << "Flour"
                                                    << "1000.5" << 408;
        // 3,000,000,000 g: more grams than a weight can hold.
        QTest::newRow("three million kilograms") << MenuItemProductPage << "Flour"
                                                 << "3000000" << 408;
        // 10,000,000 portions of 250 g are 2,500,000,000 g, more than a signed 32-bit number
        // holds. The limit has to be checked before the weight is narrowed, or the sum could wrap
        // round to an allowed value.
        QTest::newRow("ten million portions") << MenuItemRecipePage << "Stew"
                                              << "10000000" << 408;
        // 2,000,000,000 kcal per 100 g makes 20,000,000 kcal for 1 g. The weight is tiny, so this
        // row reaches the energy limit and not the weight limit.
        QTest::newRow("energy beyond an item") << MenuItemProductPage << "Fuel"
                                               << "1" << 408;
    }
    void quantityLimits() {
        QFETCH(int, page);
        QFETCH(QString, choice);
        QFETCH(QString, quantity);
        QFETCH(int, text);
        AddFlour();
        // A product with an absurd energy, as an import may bring: 1 g gives more than an item may.
        m_db->AddProduct(QStringLiteral("Fuel"), 2e9, 0, 0, 0, 5);
        // Prepared for all rows. In the row that saves, the answer stays unused and the list of
        // messages must be empty.
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        Show(window);
        window.SelectPage(page);
        Choose(&window, page == MenuItemRecipePage ? "cboRecipe" : "cboProducts", choice);
        auto* edit =
            Find<QLineEdit>(&window, page == MenuItemRecipePage ? "txtPortionsInMeal" : "txtMealProduct_Qty");
        // Typing would be stopped by the key filter at the minus sign, so the text is pasted.
        // LocaleNumbers gives "1000.5" the decimal sign that the field reads.
        Paste(edit, LocaleNumbers(quantity));
        // Leaving the field makes it take over its text, so Save meets the value as it would after
        // a user moved on.
        Find<QComboBox>(&window, "cboMealType")->setFocus();
        Save(&window);
        if (text == 0) {
            QVERIFY(answers.Messages().isEmpty());
            QVERIFY(window.Apply(window.result()));
            // The saved weight equals the limit in grams, which ties the 1000 kg of the row to the
            // constant.
            QCOMPARE(m_menu->At(0).Weight, MaxMenuItemKilograms * 1000);
            return;
        }
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        // Text 408 has places for the weight limit, the energy limit in the user's unit, and that
        // unit's name. Text 407 has none and is compared as it stands.
        const QString expected =
            text == 408
                ? LanguageText(408).arg(FormatInteger(MaxMenuItemKilograms),
                                        FormatInteger(KcalToDisplay(MaxMenuItemKcal)), EnergyUnitText())
                : LanguageText(text);
        QCOMPARE(answers.Messages().first().Text, expected);
        // After the message the focus is back in the quantity field, although it was on the meal
        // box when Save was clicked.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QVERIFY(!window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 0);
    }

    void saveRefusals_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<bool>("detour"); // to the product page and back after the recipe is chosen
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("focus");
        // An empty string marks a column as not used: the test skips that step, or in the last
        // column the check of the focus.
        const QString none;
        // Nothing was touched, so the general message 46 comes. Once a recipe has been chosen and
        // dropped, the product page asks for a product with 47 instead, as a later row shows.
        QTest::newRow("nothing chosen") << MenuItemProductPage << none << false << none << none << 46 << none;
        QTest::newRow("no recipe") << MenuItemRecipePage << none << false << none << none << 55
                                   << "cboRecipe";
        // The choice is valid here and just the quantity is 0, so the message is about the
        // portions and the focus goes to their field.
        QTest::newRow("recipe, no portions")
            << MenuItemRecipePage << "Stew" << false << none << "0" << 52 << "txtPortionsInMeal";
        QTest::newRow("product, quantity 0") << MenuItemProductPage << none << false << "Egg"
                                             << "0" << 45 << "txtMealProduct_Qty";
        QTest::newRow("recipe dropped on the product page")
            << MenuItemProductPage << "Stew" << false << none << none << 47 << "cboProducts";
        // Ends on the recipe page like the row "no recipe", with the same message: after the visit
        // to the other page the stew no longer counts as chosen.
        QTest::newRow("recipe dropped by a visit to the product page")
            << MenuItemRecipePage << "Stew" << true << none << none << 55 << "cboRecipe";
    }
    void saveRefusals() {
        QFETCH(int, page);
        QFETCH(QString, recipe);
        QFETCH(bool, detour);
        QFETCH(QString, product);
        QFETCH(QString, quantity);
        QFETCH(int, text);
        QFETCH(QString, focus);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        Show(window);
        if (!recipe.isEmpty()) {
            window.SelectPage(MenuItemRecipePage);
            Choose(&window, "cboRecipe", recipe);
        }
        // Goes to the product page for a moment; the next SelectPage comes back if the row ends on
        // the recipe page.
        if (detour) {
            window.SelectPage(MenuItemProductPage);
        }
        // The page on which Save is clicked. It decides which choice is asked for and which
        // quantity field is used.
        window.SelectPage(page);
        if (!product.isEmpty()) {
            Choose(&window, "cboProducts", product);
        }
        if (!quantity.isEmpty()) {
            Type(Find<QLineEdit>(&window,
                                 page == MenuItemRecipePage ? "txtPortionsInMeal" : "txtMealProduct_Qty"),
                 quantity);
        }
        Save(&window);
        QCOMPARE(window.result(), 0);
        QVERIFY(window.isVisible());
        // One message for one click, even where more than one thing is missing, as in the rows
        // with neither a choice nor a quantity.
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(text));
        if (!focus.isEmpty()) {
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        QVERIFY(!window.Apply(window.result()));
        QCOMPARE(m_menu->Count(), 0);
    }

    // The item chosen first is itself in the group selected later. If the choice is gone
    // afterwards, it is because the list was narrowed and not because the item was filtered out.
    void listsNarrowedToAGroup_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("groupBox");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("recipes of a group") << MenuItemRecipePage << "cboGroup"
                                            << "Soups"
                                            << "optFilterSelectGroup"
                                            << "cboRecipe"
                                            << "Stew" << QStringList{QStringLiteral("Stew")};
        QTest::newRow("products of a table") << MenuItemProductPage << "cboProductTable"
                                             << "Dairy"
                                             << "optFilterSelectProductTable"
                                             << "cboProducts"
                                             << "Milk" << QStringList{QStringLiteral("Milk")};
    }
    void listsNarrowedToAGroup() {
        QFETCH(int, page);
        QFETCH(QString, groupBox);
        QFETCH(QString, group);
        QFETCH(QString, option);
        QFETCH(QString, list);
        QFETCH(QString, chosen);
        QFETCH(QStringList, listed);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        window.SelectPage(page);
        Choose(&window, qPrintable(list), chosen);
        auto* box = Find<QComboBox>(&window, qPrintable(list));
        // Both recipes or both products of init are listed before a group is chosen, so the
        // shorter list below is the work of the filter.
        QCOMPARE(box->count(), 2);
        Choose(&window, qPrintable(groupBox), group);
        // Nobody clicked the option: choosing a group must switch it on by itself.
        QVERIFY(Find<QRadioButton>(&window, qPrintable(option))->isChecked());
        QStringList names;
        for (int i = 0; i < box->count(); ++i) {
            names << box->itemText(i);
        }
        QCOMPARE(names, listed);
        // The narrowed list must not select its first entry, or the user could save an item that
        // was not chosen.
        QCOMPARE(box->currentIndex(), -1);
        // The list no longer names the choice made before: there is nothing to save.
        Save(&window);
        QCOMPARE(window.result(), 0);
        // The refusal is the one for a missing recipe (55) or product (47), so the working copy
        // has let go of the earlier choice as well.
        QCOMPARE(answers.Messages().first().Text, LanguageText(page == MenuItemRecipePage ? 55 : 47));
    }

    void altKeysChooseThePage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("pages");
        // R opens the recipe page in English but the product page in Polish, so a key fixed in the
        // code could not pass both rows.
        QTest::newRow("English") << 1 << QList<int>{Qt::Key_R, Qt::Key_P}
                                 << QList<int>{MenuItemRecipePage, MenuItemProductPage};
        QTest::newRow("Polish") << 2 << QList<int>{Qt::Key_E, Qt::Key_R}
                                << QList<int>{MenuItemRecipePage, MenuItemProductPage};
    }
    void altKeysChooseThePage() {
        QFETCH(int, language);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, pages);
        // The captions of the language, whose marked letters are the keys.
        QVERIFY(LoadLanguage(language));
        // The guard runs however the function ends, also when a check fails and returns early. The
        // language is shared by the whole run, and the next case would otherwise start with Polish
        // texts.
        const auto english = qScopeGuard([] { LoadLanguage(1); });
        // Built after the language is loaded, so that its captions, and with them the keys, are
        // those of that language.
        TfrmMenuItem window(TAppContext::Current().Data(), *m_menu);
        window.Prepare(1, nullptr);
        Show(window);
        Choose(&window, "cboProducts", QStringLiteral("Egg"));
        for (int i = 0; i < keys.size(); ++i) {
            // The key goes to the widget that has the focus, as a real key press does, so the
            // shortcut must work from inside an edit or a box. The window itself is used if
            // nothing has the focus.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &window, static_cast<Qt::Key>(keys.at(i)),
                            Qt::AltModifier);
            QCOMPARE(window.CurrentPage(), pages.at(i));
        }
        // Through the recipe page and back: the product chosen is dropped.
        QCOMPARE(Find<QComboBox>(&window, "cboProducts")->currentText(), QString());
        // The box alone could be empty while the working copy still held the egg; a product number
        // of 0 shows that both were cleared.
        QCOMPARE(window.EditCopy().ProductSeq, 0);
    }

    void throughTheEntryFunction() {
        // init makes no CurrentMenu and cleanup removes it, so there is none at this point. The
        // function must return false without opening a window, because nobody would close it.
        QVERIFY(!EditMenuItem(1, nullptr)); // no menu shown
        MenuState().CurrentMenu = std::make_unique<TMealMenuList>();
        // EditMenuItem does not return until its window closes, so the steps are queued beforehand
        // and run in the window's own event loop. Save has to close the window, or the case would
        // hang there.
        QTimer::singleShot(0, [] {
            QWidget* editor = QApplication::activeModalWidget();
            Choose(editor, "cboProducts", QStringLiteral("Egg"));
            Type(Find<QLineEdit>(editor, "txtMealProduct_Qty"), QStringLiteral("2"));
            Save(editor);
        });
        QVERIFY(EditMenuItem(6, nullptr));
        QCOMPARE(MenuState().CurrentMenu->Count(), 1);
        QCOMPARE(MenuState().CurrentMenu->At(0).MealType, 6);
        // 2 eggs of 60 g, stored at the meal passed to the function and not at a meal chosen in
        // the window.
        QCOMPARE(MenuState().CurrentMenu->At(0).Weight, 120);
        QCOMPARE(MenuState().CurrentMenu->At(0).ProductSeq, m_egg);
    }

    // ---- Menu cycle window ----

    void cycleWindowOpensOnTheSettings_data() {
        QTest::addColumn<int>("cycle");
        QTest::addColumn<int>("selected");
        QTest::newRow("weekly") << 0 << 0;
        QTest::newRow("four-weekly") << 2 << 2;
        // The box has three entries, 0 to 2, and a code is the index of its entry. 5 fits none of
        // them, so nothing is selected and MenuCycle gives -1 and not the 5 it was opened with.
        QTest::newRow("unknown code: none, saved as -1") << 5 << -1;
    }
    void cycleWindowOpensOnTheSettings() {
        QFETCH(int, cycle);
        QFETCH(int, selected);
        UseDayMonthYearDates();
        // Both settings are set before the window exists, since it reads them when it is built.
        Global().MenuCycle = cycle;
        Global().MenuCycleStart = QDate(2024, 3, 4);
        TfrmCycle window;
        QCOMPARE(Find<QComboBox>(&window, "cboCycle")->currentIndex(), selected);
        QCOMPARE(Find<QComboBox>(&window, "cboCycle")->count(), 3);
        QCOMPARE(Find<TPxDateEdit>(&window, "txtCycleStartDate")->Date(), QDate(2024, 3, 4));
        QCOMPARE(window.MenuCycle(), selected);
        QCOMPARE(window.CycleStart(), QDate(2024, 3, 4));
    }

    void cycleWindowChoice_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("start");
        // A row with a refusal has save false: the test presses Enter, checks the message, and
        // then leaves with Escape, so no choice comes back.
        QTest::addColumn<int>(
            "refusal"); // the message of a refused save (then the window is cancelled); 0 none
        QTest::newRow("saved") << true << "12/05/2024" << QDate(2024, 5, 12) << 0;
        QTest::newRow("year-month-day") << true << "2024-05-12" << QDate(2024, 5, 12) << 0;
        // Just a day was typed. Month and year come from the fixed today, 20 June 2024, so 7
        // becomes 7 June 2024.
        QTest::newRow("partial date completed from today") << true << "7" << QDate(2024, 6, 7) << 0;
        QTest::newRow("no date is refused") << false << "" << QDate() << 406;
        QTest::newRow("no such date is refused") << false << "31/2" << QDate() << 405;
        // The date is valid but Escape is pressed, so the start stays the empty date the caller
        // passed in.
        QTest::newRow("cancelled") << false << "12/05/2024" << QDate() << 0;
    }
    void cycleWindowChoice() {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(QDate, start);
        QFETCH(int, refusal);
        UseDayMonthYearDates();
        // Holds today's date still for this case. The partial date and the examples in the
        // messages depend on it.
        const TFixedToday today(QDate(2024, 6, 20));
        Global().MenuCycle = 0;
        Global().MenuCycleStart = QDate(2024, 3, 4);
        TPresetAnswers answers;
        const bool refused = refusal != 0;
        if (refused) {
            answers.AddAnswer(mrOk);
        }
        // Queued before the modal window opens and run in its event loop. The values are captured
        // by copy, so the steps do not depend on the locals of the function.
        QTimer::singleShot(0, [save, refused, typed] {
            QWidget* window = QApplication::activeModalWidget();
            // Text 188 is the name of the entry with code 1, the value checked after a save.
            Choose(window, "cboCycle", LanguageText(188));
            // Enter saves while the date is still being typed.
            auto* date = Find<QLineEdit>(window, "txtCycleStartDate");
            Type(date, typed);
            // The row without a date needs an empty field; clearing it removes the start date the
            // window opened with.
            if (typed.isEmpty()) {
                date->clear();
            }
            if (save || refused) {
                QTest::keyClick(date, Qt::Key_Return);
            }
            if (refused) {
                // Refused: the window is still open, on the date typed.
                QVERIFY(window->isVisible());
                // Asks this window for its focus widget, so the check does not depend on which
                // window the system has made active.
                QCOMPARE(window->focusWidget(), static_cast<QWidget*>(date));
                QCOMPARE(date->text(), typed);
            }
            // Escape ends the cancelled row and the refused ones. The window is still open in
            // both, and ChooseMenuCycle returns only when it closes.
            if (!save) {
                QTest::keyClick(date, Qt::Key_Escape);
            }
        });
        // -7 is no code of a cycle. If it is still there after a cancel, the function has not
        // touched the caller's choice.
        TMenuCycleChoice choice{-7, QDate()};
        QCOMPARE(ChooseMenuCycle(choice), save);
        QCOMPARE(choice.MenuCycle, save ? 1 : -7);
        QCOMPARE(choice.CycleStart, start);
        // A save or a plain cancel must pass without a message; a refusal shows exactly one.
        QCOMPARE(answers.Messages().size(), refused ? 1 : 0);
        if (refused) {
            // With examples of dates the edit reads: today as it shows it and in year-month-day order.
            const QString today = QStringLiteral("20/06/2024");
            const QString iso = QStringLiteral("2024-06-20");
            // Text 405 repeats the text typed before the two examples. Text 406 is for an empty
            // field, so it has nothing to repeat and takes the examples alone.
            QCOMPARE(answers.Messages().first().Text, refusal == 406
                                                          ? LanguageText(406).arg(today, iso)
                                                          : LanguageText(405).arg(typed, today, iso));
        }
        // The window itself changes nothing.
        QCOMPARE(Global().MenuCycle, 0);
        QCOMPARE(Global().MenuCycleStart, QDate(2024, 3, 4));
    }
};

// Supplies main with the application object that widgets need and runs the slots in the order they
// are declared. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestMenuWindows)
#include "tst_menuwindows.moc"
