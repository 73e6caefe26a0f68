// The change of a menu item without its window: choosing a recipe or product by name, the figures, the
// checks before saving and the saving into the menu; and the names the choice lists.

#include "THousehold.h"
#include "base/Currency.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "model/ItemNames.h"
#include "model/TMenuItemEdit.h"
#include "model/TProductTable.h"

#include <QTest>

#include <optional>

namespace {

// Expected amounts are written as plain doubles and pass through here, so the comparisons are
// between Currency values and not between floating-point numbers.
Currency C(double value) {
    return Currency::FromValue(value);
}

// What an item names and how much, as "meal name quantity".
QStringList Items(const TMealMenuList& menu) {
    // The result keeps the menu's order, so comparing two lists also checks positions. The
    // quantity goes through a double, which prints without trailing zeros: 80 gives "80".
    QStringList items;
    for (int i = 0; i < menu.Count(); ++i) {
        const TMealMenu& item = menu.At(i);
        items << QStringLiteral("%1 %2 %3")
                     .arg(item.MealType)
                     .arg(item.Name)
                     .arg(static_cast<double>(item.Qty.Value()));
    }
    return items;
}

} // namespace

// Qt Test runs init and cleanup around each data row, so every row starts from the same three-item
// menu. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestMenuItemEdit : public QObject {
    Q_OBJECT

private:
    // Every edit in the tests reads through this database's Data(), so it has to exist before the
    // menu is built and outlive it.
    std::unique_ptr<THousehold> m_db;
    QHash<QString, int> m_seqs; // the keys of the recipes and products by name
    // Made after the database, whose context its person comes from.
    std::optional<TMealMenuList>
        m_menu; // Bread 80 g at breakfast, 2 portions of Soup at lunch, Bread 50 g at elevenses

    // An item of the menu as stored rows give it.
    void AddToMenu(int kind, const QString& name, int mealType, double qty) {
        // The item is built here and its ownership moves to the menu, which then hands out
        // references to it through At().
        auto item = std::make_unique<TMealMenu>();
        if (kind == ItemKindRecipe) {
            // A recipe passes no measure and puts its key before the product key, which is 0. The
            // per-100 g figures 10, 5, 8 and 120 are carbohydrate, fat, protein and kcal, matching
            // what figures_data expects for Soup.
            item->SetValues(name, mealType, 250, 1000, 4, Currency(), C(10), C(5), C(8), 120, 0,
                            RecipeInPortions, 0, C(qty), nullptr, m_seqs.value(name), 0, kind);
        } else {
            // For a product the key goes into the later of the two key places and the recipe key
            // is 0. The 5 is the key of the measure, which choosingByName expects to find again on
            // Bread.
            item->SetValues(name, mealType, 0, 0, 0, C(1), C(48), C(3), C(8), 250, 0, 0, 0, C(qty), 5, 0,
                            m_seqs.value(name), kind);
        }
        m_menu->Add(std::move(item));
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<THousehold>();
        // The expected energy figures are in kcal. The setting is global, so it is set for every
        // row and not left to whatever ran before.
        Global().UseKcal = true;
        // The keys must be known before AddToMenu is called, because looking up an unknown name in
        // the hash quietly gives 0.
        m_seqs = m_db->AddSoupKitchen();
        // namesByFilter refers to groups and product tables by position, so these counts guard the
        // positions 0 to 2 and 0 to 1.
        QCOMPARE(GroupList().Count(), 3);
        QCOMPARE(ProductTableList().Count(), 2);
        m_menu.emplace();
        // The order matters: the "changing" columns of the tests refer to these items as 0, 1 and
        // 2.
        AddToMenu(ItemKindProduct, QStringLiteral("Bread"), 1, 80);
        AddToMenu(ItemKindRecipe, QStringLiteral("Soup"), 3, 2);
        AddToMenu(ItemKindProduct, QStringLiteral("Bread"), 2, 50);
        // This state is global and outlasts a test. Clearing it ensures that the values checked in
        // applying() were written by that row's Apply.
        MenuState().LastMenuItemName.clear();
        MenuState().LastMenuItemMealType = 0;
    }
    void cleanup() {
        // The menu goes first, since its person comes from the database's context.
        m_menu.reset();
        m_db.reset();
    }

    void choosingByName_data() {
        QTest::addColumn<int>("changing"); // the menu item changed, -1 for a new item
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mealType");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("found");  // the copy names the recipe or product
        QTest::addColumn<double>("qty");  // the copy's quantity
        QTest::addColumn<int>("weight");  // and its grams
        QTest::addColumn<int>("measure"); // products: the measure's key
        QTest::addColumn<bool>("editing");
        // The outcomes are carried as plain ints, so the column needs no meta type for the enum.
        const int taken = int(TItemChoice::Taken);
        const int missing = int(TItemChoice::Missing);
        QTest::newRow("a recipe in one portion")
            << -1 << ItemKindRecipe << "Soup" << 4 << taken << true << 1.0 << 250 << 0 << false;
        // One apple is one piece of 150 g, so a fresh choice weighs 150. Bread in the next row is
        // measured in grams, so one unit weighs 1.
        QTest::newRow("a product in its own measure")
            << -1 << ItemKindProduct << "Apple" << 4 << taken << true << 1.0 << 150 << 1 << false;
        QTest::newRow("a product in grams")
            << -1 << ItemKindProduct << "Bread" << 4 << taken << true << 1.0 << 1 << 5 << false;
        // A failed choice must leave no trace of an item: key 0, empty name, no quantity and no
        // weight.
        QTest::newRow("no such name")
            << -1 << ItemKindProduct << "Pear" << 4 << missing << false << 0.0 << 0 << 0 << false;
        QTest::newRow("a name of the other kind")
            << -1 << ItemKindRecipe << "Apple" << 4 << missing << false << 0.0 << 0 << 0 << false;
        QTest::newRow("names compare exactly")
            << -1 << ItemKindRecipe << "Soup " << 4 << missing << false << 0.0 << 0 << 0 << false;
        // The edit starts as a new item, yet choosing bread for breakfast picks up item 0 with its
        // 80 g and turns to editing it.
        QTest::newRow("on the menu at that meal: that item")
            << -1 << ItemKindProduct << "Bread" << 1 << taken << true << 80.0 << 80 << 5 << true;
        // Soup is on the menu only at meal 3, so at meal 1 nothing matches and the choice starts
        // at one portion of 250 g.
        QTest::newRow("on the menu at another meal: a new item")
            << -1 << ItemKindRecipe << "Soup" << 1 << taken << true << 1.0 << 250 << 0 << false;
        QTest::newRow("changing: its own product keeps its quantity")
            << 0 << ItemKindProduct << "Bread" << 1 << taken << true << 80.0 << 80 << 5 << true;
        QTest::newRow("changing: another product starts at one unit")
            << 0 << ItemKindProduct << "Apple" << 1 << taken << true << 1.0 << 150 << 1 << true;
        // Item 2 has 50 g and the meal is set to 1, where item 0 has 80 g of the same bread. The
        // item being changed wins, so 50 is expected.
        QTest::newRow("changing at another meal: its own product keeps its quantity")
            << 2 << ItemKindProduct << "Bread" << 1 << taken << true << 50.0 << 50 << 5 << true;
    }
    void choosingByName() {
        QFETCH(int, changing);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, mealType);
        QFETCH(int, choice);
        QFETCH(bool, found);
        QFETCH(double, qty);
        QFETCH(int, weight);
        QFETCH(int, measure);
        QFETCH(bool, editing);
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(2, changing >= 0 ? &m_menu->At(changing) : nullptr);
        // The meal is set before choosing because the choice depends on it. Meal 2, given to
        // Start, holds 50 g of bread and meal 1 holds 80 g, so a lookup with the old meal would
        // show up as a wrong quantity.
        edit.SetMealType(mealType);
        QCOMPARE(int(edit.Choose(kind, name)), choice);
        const TMealMenu& copy = edit.Copy();
        QCOMPARE(copy.ItemType, kind);
        QCOMPARE(copy.MealType, mealType);
        // Recipes and products keep their keys in separate fields, so the kind decides which one
        // to compare.
        const int seq = kind == ItemKindRecipe ? copy.RecipeSeq : copy.ProductSeq;
        QCOMPARE(seq, found ? m_seqs.value(name) : 0);
        QCOMPARE(copy.Name, found ? name : QString());
        QCOMPARE(copy.Qty, C(qty));
        QCOMPARE(copy.Weight, weight);
        QCOMPARE(copy.Measure.Seq, measure);
        QCOMPARE(copy.Editing, editing);
        if (found && kind == ItemKindRecipe) {
            QCOMPARE(copy.ServeOrGrams, RecipeInPortions);
        }
        QCOMPARE(m_menu->Count(), 3); // the menu changes only when the edit is applied
    }

    void figures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<double>("qty");
        // Protein, fat, carbohydrate and kcal per portion, per 100 g and for the amount eaten.
        QTest::addColumn<QList<double>>("figures");
        // A portion is 250 g, so the per-100 g figures are multiplied by 2.5: protein 8 gives 20.
        // Two portions are 500 g, which gives 40.
        QTest::newRow("recipe, portions") << ItemKindRecipe << "Soup" << RecipeInPortions << 2.0
                                          << QList<double>{20, 12.5, 25, 300, 8, 5, 10, 120, 40, 25, 50, 600};
        QTest::newRow("recipe, grams") << ItemKindRecipe << "Soup" << RecipeInGrams << 150.0
                                       << QList<double>{20, 12.5, 25, 300, 8, 5, 10, 120, 12, 7.5, 15, 180};
        // Without portions there is no weight per portion, so both the portion and the amount
        // eaten come to zero while the figures per 100 g still stand.
        QTest::newRow("recipe without portions") << ItemKindRecipe << "Stock" << RecipeInPortions << 1.0
                                                 << QList<double>{0, 0, 0, 0, 2, 1, 3, 40, 0, 0, 0, 0};
        // Two apples are 300 g, three times the figures per 100 g: 52 kcal gives 156. A product
        // has no portions, so its first four figures are zero.
        QTest::newRow("product in pieces")
            << ItemKindProduct << "Apple" << 0 << 2.0
            << QList<double>{0, 0, 0, 0, 0.3, 0.2, 13.8, 52, 0.9, 0.6, 41.4, 156};
        QTest::newRow("product in grams") << ItemKindProduct << "Bread" << 0 << 150.0
                                          << QList<double>{0, 0, 0, 0, 8, 3, 48, 250, 12, 4.5, 72, 375};
    }
    void figures() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, serveOrGrams);
        QFETCH(double, qty);
        QFETCH(QList<double>, figures);
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(4, nullptr);
        QCOMPARE(edit.Choose(kind, name), TItemChoice::Taken);
        // Product rows carry 0 here and set only a quantity. Recipe rows set the unit together
        // with the amount.
        if (serveOrGrams != 0) {
            edit.SetServeOrGrams(serveOrGrams, C(qty));
        } else {
            edit.SetQuantity(kind, C(qty));
        }
        // The order has to match the expected list, which holds four figures for each row. Fat for
        // the amount eaten is at 2 * 4 + 1 = 9, which is 25 for two portions of Soup.
        const TNutrientFigures rows[] = {edit.PerPortion(), edit.Per100g(), edit.PerMenu()};
        for (int row = 0; row < 3; ++row) {
            const TNutrientFigures& shown = rows[row];
            QCOMPARE(shown.Protein, C(figures.at(row * 4)));
            QCOMPARE(shown.Fat, C(figures.at(row * 4 + 1)));
            QCOMPARE(shown.Carbo, C(figures.at(row * 4 + 2)));
            QCOMPARE(C(static_cast<double>(shown.Kcal)), C(figures.at(row * 4 + 3)));
        }
    }

    // A quantity typed into the box of the other kind is not the item's.
    void quantityOfTheOtherKindIsIgnored() {
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(4, nullptr);
        QCOMPARE(edit.Choose(ItemKindRecipe, QStringLiteral("Soup")), TItemChoice::Taken);
        edit.SetQuantity(ItemKindProduct, C(7));
        // Still the one portion that the choice started with; the 7 was given for a product.
        QCOMPARE(edit.Copy().Qty, C(1));
        edit.SetQuantity(ItemKindRecipe, C(3));
        QCOMPARE(edit.Copy().Qty, C(3));
        // The weight follows the quantity: 3 portions of 250 g.
        QCOMPARE(edit.Copy().Weight, 750);
    }

    void validation_data() {
        QTest::addColumn<int>("changing"); // the menu item changed, -1 for a new item
        QTest::addColumn<int>("kind");     // the page turned to; 0 none
        QTest::addColumn<QString>("name"); // chosen; empty for none
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("mealType");
        QTest::addColumn<int>("text");
        // One gram over the limit. Bread is counted in grams, so this quantity is also the weight.
        const double tooMuch = MaxMenuItemKilograms * 1000.0 + 1;
        QTest::newRow("no kind chosen") << -1 << 0 << "" << 1.0 << 4 << 46;
        QTest::newRow("no recipe chosen") << -1 << ItemKindRecipe << "" << 1.0 << 4 << 55;
        QTest::newRow("no product chosen") << -1 << ItemKindProduct << "" << 1.0 << 4 << 47;
        // The failed choice leaves no recipe behind, so the text is the same as when none was
        // chosen.
        QTest::newRow("a recipe that is gone") << -1 << ItemKindRecipe << "Pie" << 1.0 << 4 << 55;
        QTest::newRow("no portions") << -1 << ItemKindRecipe << "Soup" << 0.0 << 4 << 52;
        QTest::newRow("no amount of a product") << -1 << ItemKindProduct << "Apple" << 0.0 << 4 << 45;
        QTest::newRow("a negative amount") << -1 << ItemKindProduct << "Apple" << -1.0 << 4 << 407;
        QTest::newRow("too many grams") << -1 << ItemKindProduct << "Bread" << tooMuch << 4 << 408;
        // Item 0 is already bread at meal 1. The row for changing item 0 at its own meal shows
        // that an item does not clash with itself.
        QTest::newRow("moved to a meal that has it") << 2 << ItemKindProduct << "Bread" << 50.0 << 1 << 409;
        QTest::newRow("a new item") << -1 << ItemKindProduct << "Apple" << 2.0 << 4 << 0;
        QTest::newRow("changed at its own meal") << 0 << ItemKindProduct << "Bread" << 100.0 << 1 << 0;
        QTest::newRow("another recipe in its place") << 1 << ItemKindRecipe << "Goulash" << 1.0 << 3 << 0;
    }
    void validation() {
        QFETCH(int, changing);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(double, qty);
        QFETCH(int, mealType);
        QFETCH(int, text);
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(mealType, changing >= 0 ? &m_menu->At(changing) : nullptr);
        edit.SetMealType(mealType);
        if (kind != 0) {
            edit.SetKind(kind);
        }
        if (!name.isEmpty()) {
            // The outcome is deliberately not checked, because the "Pie" row fails here and
            // Validate has to refuse it afterwards.
            edit.Choose(kind, name);
            edit.SetQuantity(kind, C(qty));
        }
        // The result is the number of the language text to show, or 0 when the item may be saved.
        QCOMPARE(edit.Validate(), text);
    }

    void refusalTexts() {
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        // No choice is needed: Start copies the item, so the bread and its 50 g are already there.
        edit.Start(2, &m_menu->At(2));
        edit.SetMealType(1); // the bread of elevenses moved to breakfast, which has bread
        QCOMPARE(edit.Validate(), 409);
        QVERIFY(edit.RefusalText(409).contains(QStringLiteral("Bread")));
        QCOMPARE(edit.RefusalText(409), LanguageText(409).arg(QStringLiteral("Bread")));
        QVERIFY(edit.RefusalText(408).contains(FormatInteger(MaxMenuItemKilograms)));
        QVERIFY(!edit.RefusalText(408).contains(QStringLiteral("%1")));
        // A text that takes no value comes back unchanged.
        QCOMPARE(edit.RefusalText(47), LanguageText(47));
    }

    void applying_data() {
        QTest::addColumn<int>("changing"); // the menu item changed, -1 for a new item
        QTest::addColumn<int>("kind");     // chosen; 0 for no choice
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("mealType");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("applied"); // the position of the item applied
        const QString bread1 = QStringLiteral("1 Bread 80");
        const QString soup3 = QStringLiteral("3 Soup 2");
        const QString bread2 = QStringLiteral("2 Bread 50");
        QTest::newRow("a new item is added")
            << -1 << ItemKindProduct << "Apple" << 2.0 << 4
            << QStringList{bread1, soup3, bread2, QStringLiteral("4 Apple 2")} << 3;
        // Nothing is being changed at the start, but the choice finds item 0 at that meal.
        // Applying therefore updates it and the menu still has three items.
        QTest::newRow("the menu's item at that meal is changed")
            << -1 << ItemKindProduct << "Bread" << 100.0 << 1
            << QStringList{QStringLiteral("1 Bread 100"), soup3, bread2} << 0;
        QTest::newRow("changed in place") << 1 << ItemKindRecipe << "Soup" << 3.0 << 3
                                          << QStringList{bread1, QStringLiteral("3 Soup 3"), bread2} << 1;
        // With kind 0 nothing is chosen, so the 0.0 is not used and Soup keeps its 2 portions;
        // only the meal changes.
        QTest::newRow("moved to another meal")
            << 1 << 0 << "" << 0.0 << 5 << QStringList{bread1, QStringLiteral("5 Soup 2"), bread2} << 1;
        QTest::newRow("another product in its place")
            << 1 << ItemKindProduct << "Apple" << 1.0 << 3
            << QStringList{bread1, QStringLiteral("3 Apple 1"), bread2} << 1;
    }
    void applying() {
        QFETCH(int, changing);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(double, qty);
        QFETCH(int, mealType);
        QFETCH(QStringList, items);
        QFETCH(int, applied);
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(mealType, changing >= 0 ? &m_menu->At(changing) : nullptr);
        edit.SetMealType(mealType);
        if (kind != 0) {
            edit.SetKind(kind);
            QCOMPARE(edit.Choose(kind, name), TItemChoice::Taken);
            edit.SetQuantity(kind, C(qty));
        }
        QCOMPARE(edit.Validate(), 0);
        edit.Apply();
        QCOMPARE(Items(*m_menu), items);
        const QString last = items.at(applied);
        // The first two words of the expected item are its meal and name: "4 Apple 2" gives "4
        // Apple". This works only while the names in the rows are single words.
        QCOMPARE(
            QStringLiteral("%1 %2").arg(MenuState().LastMenuItemMealType).arg(MenuState().LastMenuItemName),
            last.section(QLatin1Char(' '), 0, 1));
        // Editing marks an item as being changed, and no item may keep that mark once the edit has
        // been applied.
        for (int i = 0; i < m_menu->Count(); ++i) {
            QVERIFY(!m_menu->At(i).Editing);
        }
    }

    void namesByFilter_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("filter"); // the group's or table's position in its list; -1 for none
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every recipe") << ItemKindRecipe << -1 << QStringList{"Goulash", "Soup", "Stock"};
        QTest::newRow("a group's recipes") << ItemKindRecipe << 0 << QStringList{"Goulash", "Soup"};
        QTest::newRow("another group") << ItemKindRecipe << 1 << QStringList{"Stock"};
        // A group without recipes is a successful read with an empty list, unlike a failed read,
        // which returns false.
        QTest::newRow("a group without recipes") << ItemKindRecipe << 2 << QStringList{};
        QTest::newRow("every product") << ItemKindProduct << -1 << QStringList{"Apple", "Bread"};
        QTest::newRow("a table's products") << ItemKindProduct << 1 << QStringList{"Apple"};
    }
    void namesByFilter() {
        QFETCH(int, kind);
        QFETCH(int, filter);
        QFETCH(QStringList, names);
        QString filterName;
        // The filter is passed as a name; an empty one means every recipe or product.
        if (filter >= 0) {
            filterName =
                kind == ItemKindRecipe ? GroupList().At(filter).Name : ProductTableList().At(filter).Name;
        }
        // The list starts with an entry to show that reading replaces the contents and does not
        // append to them.
        QStringList read{QStringLiteral("left over")};
        QVERIFY(ReadItemNames(m_db->Data(), kind, filterName, read));
        QCOMPARE(read, names);
    }

    void readFailuresAreReported() {
        // With the table renamed, queries that use its old name fail, which stands for a database
        // that cannot be read.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE tblProduct RENAME TO tblProductGone")));
        QStringList names;
        QVERIFY(!ReadItemNames(m_db->Data(), ItemKindProduct, QString(), names));
        TMenuItemEdit edit(m_db->Data(), *m_menu);
        edit.Start(4, nullptr);
        // A failed read has its own outcome, so it is not mistaken for a name that does not exist.
        QCOMPARE(edit.Choose(ItemKindProduct, QStringLiteral("Apple")), TItemChoice::Unreadable);
        QCOMPARE(edit.Copy().ProductSeq, 0);
        // The copy still has no product, so saving is refused just as if none had been chosen.
        QCOMPARE(edit.Validate(), 47);
    }
};

QTEST_GUILESS_MAIN(TestMenuItemEdit)
#include "tst_menuitemedit.moc"
