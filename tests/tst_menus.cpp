// Menus: cycle days and headings, loading a day from the calendar or the cycle, writing it back, the
// menu grid, the day's totals and the printed menu.

#include "THousehold.h"
#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/TGlobalState.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TMenuGrid.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QLocale>
#include <QSqlQuery>
#include <QTest>

namespace {

// Expected amounts go through Currency::FromValue, so that they are rounded as Currency rounds
// before QCOMPARE sees them. A raw double such as 33.3 would not be compared like with like.
Currency C(double value) {
    return Currency::FromValue(value);
}

// A seq of 0 matters to the caller: Item() takes such a measure as none and hands SetValues a null
// pointer. The name "m" is a filler that no expected text contains.
TMeasure Measure(int type, int units, int seq) {
    TMeasure measure;
    measure.SetValues(seq, QStringLiteral("m"), units, type, QString());
    return measure;
}

// A recipe item (2) or a product item (3) with a measure of its own.
std::unique_ptr<TMealMenu> Item(const QString& name, int mealType, int itemType, double qty,
                                int serveOrGrams = 0, int people = 0, int cookedWeight = 0, double kcal = 0,
                                double protein = 0, double fat = 0, double carbo = 0,
                                const TMeasure& measure = TMeasure(), int eachGrams = 0, double gravity = 0,
                                int seq = 1) {
    // SetValues takes the nutrients as carbohydrate, fat, protein, energy, while this helper takes
    // them as energy, protein, fat, carbohydrate. Several of them share a type, so a swapped pair
    // would compile and only show up as wrong totals.
    auto item = std::make_unique<TMealMenu>();
    // The one seq given goes into the recipe slot or the product slot by item type, and the other
    // slot stays 0. The measure is passed by address only if its Seq is not 0, which is how recipe
    // items come to have none.
    item->SetValues(name, mealType, 0, cookedWeight, people, C(gravity), C(carbo), C(fat), C(protein), kcal,
                    0, serveOrGrams, eachGrams, C(qty), measure.Seq != 0 ? &measure : nullptr,
                    itemType == ItemKindRecipe ? seq : 0, itemType == ItemKindProduct ? seq : 0, itemType);
    // The quantity text is built from the quantity, kind and measure, so this has to follow
    // SetValues.
    item->UpdateQuantityText();
    return item;
}

// Grams of a product with the given values per 100 g.
std::unique_ptr<TMealMenu> Grams(const QString& name, int mealType, double grams, double kcal, double protein,
                                 double fat, double carbo, int productSeq = 1) {
    // A weight measure of one unit makes the quantity the weight in grams: 200 with 52 kcal per
    // 100 g gives 200 g and 104 kcal. A test that saves the item and loads it again must pass the
    // seq of a stored product, since the name is read back from there.
    return Item(name, mealType, ItemKindProduct, grams, 0, 0, 0, kcal, protein, fat, carbo,
                Measure(MeasureWeight, 1, 5), 0, 0, productSeq);
}

// The condition is pasted into the SQL as it stands, so it must be a complete expression; "1 = 1"
// counts the whole table. Both texts are filled in by one call of arg(), so a percent sign inside
// the condition is not taken for a place marker.
int Count(TTestDatabase& db, const QString& table, const QString& where) {
    return db.Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
}

} // namespace

// Checks TMealMenuList and its items against a real database that init() builds anew for every
// test and data row. The cycle settings and the remembered menu item are process-wide, so init()
// sets those back too. It leaves UseKcal and the default locale alone: a test whose figures or day
// names depend on them sets them itself.
class TestMenus : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that cleanup() can destroy the whole household before the next init()
    // makes another.
    std::unique_ptr<THousehold> m_db;
    int m_ann = 0; // two persons
    int m_bob = 0;
    int m_soup = 0;  // a recipe of 4 portions, 800 g cooked
    int m_bread = 0; // a product of 250 kcal, 8/2/50 g per 100 g
    int m_apple = 0; // a product counted in pieces of 150 g

    // A stored menu row: table "tblCalendar" (key = day number, quantity words of language 1) or
    // "tblDayCycle" (key = cycle day, quantity words of language 2).
    void AddRow(const QString& table, TMenuItemRow row) {
        // The row comes by value, so setting its language does not reach the caller; callers leave
        // that last field out. As the two tables get different languages, a loaded item's
        // LanguageSeq tells which table it was read from.
        const bool calendar = table == QLatin1String("tblCalendar");
        row.Language = calendar ? 1 : 2;
        m_db->AddMenuItem(calendar ? TMenuSource::Calendar : TMenuSource::Cycle, row);
    }

    // Ann's cycle day 3 (7-day cycle from day 38000): 2 portions of soup at lunch (meal 3) and 100 g of
    // bread at breakfast; Bob's cycle day 3: one apple.
    void AddCycleDayThree() {
        // The soup of meal 3 is stored before the bread of meal 1 on purpose: a load that kept the
        // stored order would put the soup first. The weights to expect are 2 × 800 / 4 = 400 g of
        // soup, 100 g of bread and 150 g for Bob's apple.
        AddRow(QStringLiteral("tblDayCycle"), {m_ann, 3, ItemKindRecipe, m_soup, 3, 2, RecipeInPortions, 0});
        AddRow(QStringLiteral("tblDayCycle"), {m_ann, 3, ItemKindProduct, m_bread, 1, 100, 0, 5});
        AddRow(QStringLiteral("tblDayCycle"), {m_bob, 3, ItemKindProduct, m_apple, 1, 1, 0, 1});
    }

    // Only the person's Seq is changed; the items, date and kind in the list stay. Returning the
    // same list lets a test choose the person and load in one expression, and also lets it save
    // one person's items for another.
    TMealMenuList& Menu(TMealMenuList& menu, int person) {
        menu.Person.Seq = person;
        return menu;
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<THousehold>();
        // Code 0 is the 7-day cycle. Together with the start on day 38000 it puts days 38009 and
        // 38016 on cycle day 3: 9 and 16 both leave 2 when divided by 7, and the count starts at
        // 1.
        Global().MenuCycle = 0;
        Global().MenuCycleStart = DateOfDayNumber(38000);
        const TLunchFamily family = m_db->AddLunchFamily();
        m_ann = family.Ann;
        m_bob = family.Bob;
        m_soup = family.Soup;
        m_bread = family.Bread;
        m_apple = family.Apple;
        // FillMenuGrid without a name selects the item remembered here, so a name left by an
        // earlier test could select a row in a later one.
        MenuState().LastMenuItemName.clear();
        MenuState().LastMenuItemMealType = 0;
    }
    void cleanup() { m_db.reset(); }

    // Day 0 is 30 December 1899. Dates must survive the way to a number and back, and an invalid
    // date gives 0, the same number as the special menu's day, so a caller can't tell the two
    // apart by the number.
    void dayNumbers() {
        QCOMPARE(DayNumber(QDate(1899, 12, 30)), 0);
        QCOMPARE(DayNumber(QDate(2004, 1, 14)), 38000);
        QCOMPARE(DateOfDayNumber(38000), QDate(2004, 1, 14));
        QCOMPARE(DateOfDayNumber(DayNumber(QDate(1950, 2, 28))), QDate(1950, 2, 28));
        QCOMPARE(DayNumber(QDate()), 0);
    }

    // The cycle day is the distance from the start modulo the cycle's length, plus 1, with the
    // remainder kept from going negative. Day 37900 lies 100 days before the start: -100 is -15 ×
    // 7 + 5, so it is cycle day 6. C++'s own remainder would be -2 there.
    void cycleDay_data() {
        QTest::addColumn<int>("cycle");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("cycleDay");
        QTest::addColumn<QString>("dayText");
        // The cycle starts on day 38000 throughout.
        QTest::newRow("7: the start") << 0 << 38000 << 1 << "Day 1, Week 1";
        QTest::newRow("7: last day") << 0 << 38006 << 7 << "Day 7, Week 1";
        QTest::newRow("7: again day 1") << 0 << 38007 << 1 << "Day 1, Week 1";
        QTest::newRow("7: day before the start") << 0 << 37999 << 7 << "Day 7, Week 1";
        QTest::newRow("7: day 2") << 0 << 38008 << 2 << "Day 2, Week 1";
        QTest::newRow("7: 100 days before") << 0 << 37900 << 6 << "Day 6, Week 1";
        // Week and day both come from the cycle day: 9 is one full week and 2 days, so "Day 2,
        // Week 2".
        QTest::newRow("14: day 9") << 1 << 38008 << 9 << "Day 2, Week 2";
        QTest::newRow("14: day before the start") << 1 << 37999 << 14 << "Day 7, Week 2";
        // 21 days after the start is cycle day 22, which is three full weeks and one day.
        QTest::newRow("28: day 22") << 2 << 38021 << 22 << "Day 1, Week 4";
        QTest::newRow("28: day before the start") << 2 << 37999 << 28 << "Day 7, Week 4";
        QTest::newRow("other code: 7 days") << 5 << 38008 << 2 << "Day 2, Week 1";
        // Day 0 still gets a cycle day by the same sum, -38000 modulo 7 being 3, but its text is
        // that of the special menu.
        QTest::newRow("special menu") << 0 << 0 << 4 << "Special menu"; // 38000 = 7 * 5428 + 4
    }
    void cycleDay() {
        QFETCH(int, cycle);
        QFETCH(int, day);
        QFETCH(int, cycleDay);
        QFETCH(QString, dayText);
        // The cycle code has to be set before SetDate, which works out the cycle day and the texts
        // from it at once.
        Global().MenuCycle = cycle;
        TMealMenuList menu;
        menu.SetDate(day);
        QCOMPARE(menu.CycleDay, cycleDay);
        QCOMPARE(menu.DayText, dayText);
    }

    // The texts are made by SetDate from the date, the cycle settings and the default locale. One
    // list is used throughout, so the later steps also show what SetDate leaves over from the date
    // before.
    void headings() {
        // Day and month names are the locale's: here British English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Code 1 is the fortnightly cycle: day 38008 is its ninth day, hence Week 2 in the title.
        Global().MenuCycle = 1;
        TMealMenuList menu;
        menu.SetDate(38008);
        QCOMPARE(menu.DateText, QStringLiteral("Thursday, 22 January 2004"));
        QCOMPARE(menu.Title, QStringLiteral("Menu for Thursday, 22 January 2004, Day 2, Week 2"));
        QCOMPARE(menu.DateHeading, QStringLiteral("Menu planned for Thursday, 22 January 2004"));
        QCOMPARE(menu.CycleName, QStringLiteral("(fortnightly cycle)"));

        Global().MenuCycle = 7; // an unknown code keeps the cycle name
        menu.SetDate(38001);
        QCOMPARE(menu.CycleName, QStringLiteral("(fortnightly cycle)"));

        // The kind is set to a calendar menu first to show that SetDate itself turns it into a
        // special one for day 0. The cycle name and date text of the date before must go as well,
        // or they would stand beside a menu that has no date.
        menu.MenuKind = MenuKindCalendar;
        menu.SetDate(SpecialMenuDay);
        QCOMPARE(menu.MenuKind, MenuKindSpecial);
        QCOMPARE(menu.Title, QStringLiteral("Special menu"));
        QCOMPARE(menu.DayText, QStringLiteral("Special menu"));
        QCOMPARE(menu.DateHeading, QStringLiteral("Special menu"));
        QVERIFY(menu.CycleName.isEmpty());
        QVERIFY(menu.DateText.isEmpty());
    }

    // Weight is worked out by kind. A recipe (2) in portions (1) weighs quantity × cooked weight /
    // portions, and in grams (2) just its quantity. A product (3) weighs quantity × units, times
    // the piece weight if counted (measure type 1) or the gravity if a volume (type 3).
    void itemWeight_data() {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("cooked");
        QTest::addColumn<int>("measureType");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("eachGrams");
        QTest::addColumn<double>("gravity");
        QTest::addColumn<int>("weight");
        QTest::newRow("2 of 4 portions of 800 g") << 2 << 1 << 2.0 << 4 << 800 << 0 << 0 << 0 << 0.0 << 400;
        QTest::newRow("150 grams of a recipe") << 2 << 2 << 150.0 << 4 << 800 << 0 << 0 << 0 << 0.0 << 150;
        // Without portions there is no weight of one to work with; the item has to weigh 0 and not
        // fail on a division by zero.
        QTest::newRow("portions of a recipe of 0 portions")
            << 2 << 1 << 2.0 << 0 << 800 << 0 << 0 << 0 << 0.0 << 0;
        QTest::newRow("1 of 3 portions of 1000 g") << 2 << 1 << 1.0 << 3 << 1000 << 0 << 0 << 0 << 0.0 << 333;
        // 1.5 portions of 5 g make 7.5 g. This row and the next belong together: halves go to the
        // even number, so 7.5 goes up and 12.5 goes down, which ordinary rounding would not do.
        QTest::newRow("7.5 g go to the even 8") << 2 << 1 << 1.5 << 1 << 5 << 0 << 0 << 0 << 0.0 << 8;
        QTest::newRow("12.5 g go to the even 12") << 2 << 2 << 12.5 << 0 << 0 << 0 << 0 << 0 << 0.0 << 12;
        QTest::newRow("2 pieces of 60 g") << 3 << 0 << 2.0 << 0 << 0 << 1 << 1 << 60 << 0.0 << 120;
        QTest::newRow("0.25 kg") << 3 << 0 << 0.25 << 0 << 0 << 2 << 1000 << 0 << 0.0 << 250;
        // 250 × 1.03 = 257.5 g, again a half, which goes to the even 258.
        QTest::newRow("250 ml at 1.03") << 3 << 0 << 250.0 << 0 << 0 << 3 << 1 << 0 << 1.03 << 258;
    }
    void itemWeight() {
        QFETCH(int, itemType);
        QFETCH(int, serveOrGrams);
        QFETCH(double, qty);
        QFETCH(int, people);
        QFETCH(int, cooked);
        QFETCH(int, measureType);
        QFETCH(int, units);
        QFETCH(int, eachGrams);
        QFETCH(double, gravity);
        QFETCH(int, weight);
        // Recipe rows have measure type 0, which gives a measure with seq 0 and so none at all.
        // The values per 100 g are 200 kcal, 10 g of protein, 4 g of fat and 20 g of carbohydrate.
        const auto item =
            Item(QStringLiteral("x"), 1, itemType, qty, serveOrGrams, people, cooked, 200, 10, 4, 20,
                 Measure(measureType, units, measureType == 0 ? 0 : 99), eachGrams, gravity);
        QCOMPARE(item->Weight, weight);
        // Energy and nutrients follow from the rounded weight: 257.5 g counts as 258 g and gives
        // 516 kcal, not 515.
        QCOMPARE(item->Kcal, C(2.0 * weight));
        QCOMPARE(item->Protein, C(weight / 10.0));
        QCOMPARE(item->Carbo, C(weight / 5.0));
        // The ratios relate fat and carbohydrate to protein, 4 / 10 and 20 / 10. They come from
        // the values per 100 g, so they hold even in the row where the item weighs 0.
        QCOMPARE(item->FatRatio, 0.4);
        QCOMPARE(item->CarboRatio, 2.0);
    }

    // Exactly 1 takes the singular, and 1.5 already the plural, each with its own LanguageSeq.
    // Only the report text adds a weight, and only for portions: 2 × 800 / 4 = 400 g. A quantity
    // in grams would merely repeat itself.
    void quantityTexts_data() {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("languageSeq");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reportText");
        QTest::newRow("one piece") << 3 << 0 << 1.0 << 225 << "1 piece"
                                   << "1 piece";
        QTest::newRow("one and a half pieces") << 3 << 0 << 1.5 << 226 << "1.5 pieces"
                                               << "1.5 pieces";
        QTest::newRow("portions") << 2 << 1 << 2.0 << 254 << "2 portions"
                                  << "2 portions (400 g)";
        QTest::newRow("one portion") << 2 << 1 << 1.0 << 253 << "1 portion"
                                     << "1 portion (200 g)";
        QTest::newRow("grams of a recipe") << 2 << 2 << 150.0 << 242 << "150 grams"
                                           << "150 grams";
    }
    void quantityTexts() {
        QFETCH(int, itemType);
        QFETCH(int, serveOrGrams);
        QFETCH(double, qty);
        QFETCH(int, languageSeq);
        QFETCH(QString, text);
        QFETCH(QString, reportText);
        // Numbers show the user's decimal separator.
        text.replace(QLatin1Char('.'), Global().DecimalSeparator);
        // The expected texts are written with a point. Where the user's separator is a comma, "1.5
        // pieces" must be compared as "1,5 pieces".
        reportText.replace(QLatin1Char('.'), Global().DecimalSeparator);
        // For recipe rows the measure's seq is 0, so the item has no measure and its words come
        // from portions or grams alone.
        const auto item = Item(QStringLiteral("x"), 1, itemType, qty, serveOrGrams, 4, 800, 0, 0, 0, 0,
                               Measure(MeasureCounted, 1, itemType == ItemKindProduct ? 1 : 0), 60);
        QCOMPARE(item->LanguageSeq, languageSeq);
        QCOMPARE(item->QuantityText(), text);
        QCOMPARE(item->ReportQuantityText(), reportText);
    }

    // LoadMenu reads an item's values in one query with the rows or, given a cache, apart from
    // them. Both ways must give the same menu, so the whole test runs once for each.
    void loadFallsBackToTheCycleUntilTheDateHasItsOwnMenu_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("one query") << false;
        QTest::newRow("values from a cache") << true;
    }
    void loadFallsBackToTheCycleUntilTheDateHasItsOwnMenu() {
        QFETCH(bool, cached);
        TMenuValueCache cache;
        TMenuValueCache* values = cached ? &cache : nullptr;
        AddCycleDayThree();
        TMealMenuList menu;
        // Ann has no calendar rows for this date, so the load falls back to her cycle day. The
        // menu still carries the date asked for, and this is what lets it be saved under that date
        // further down.
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), 38009, values)); // cycle day 3
        QCOMPARE(menu.MenuKind, MenuKindCycle);
        QCOMPARE(menu.MenuDate, 38009);
        QCOMPARE(menu.Count(), 2);
        const TMealMenu& bread = menu.At(0); // breakfast first
        QCOMPARE(bread.Name, QStringLiteral("Bread"));
        QCOMPARE(bread.ProductSeq, m_bread);
        QCOMPARE(bread.Measure.Seq, 5);
        QCOMPARE(bread.Weight, 100);
        QCOMPARE(bread.Kcal, C(250));
        // The quantity words of language 2 show that the item was read from the cycle table.
        QCOMPARE(bread.LanguageSeq, 2);
        const TMealMenu& soup = menu.At(1);
        QCOMPARE(soup.Name, QStringLiteral("Soup"));
        QCOMPARE(soup.RecipeSeq, m_soup);
        QCOMPARE(soup.GramsPerServe, 200);
        QCOMPARE(soup.Weight, 400);
        // 400 g of soup at 7.5 g of carbohydrate per 100 g give 30 g.
        QCOMPARE(soup.Carbo, C(30));

        // The butter needs a stored product: a saved row holds only its seq, and the name checked
        // after the second load is read from the product table.
        const int butter = m_db->AddProduct(QStringLiteral("Butter"), 700, 1, 80, 0);
        menu.Add(Grams(QStringLiteral("Butter"), 1, 10, 700, 1, 80, 0, butter));
        // Saving writes the whole list under the date, the two items taken from the cycle as well
        // as the butter. From then on the date has a menu of its own and the cycle no longer shows
        // through.
        QVERIFY(menu.SaveCalendarDay(m_db->Data()));
        TMealMenuList again;
        QVERIFY(Menu(again, m_ann).LoadMenu(m_db->Data(), 38009, values));
        QCOMPARE(again.MenuKind, MenuKindCalendar);
        QCOMPARE(again.Count(), 3);
        // Bread and butter are both of meal 1 and stand by name; the soup of meal 3 comes last
        // with its 400 g.
        QCOMPARE(again.At(0).Name, QStringLiteral("Bread"));
        QCOMPARE(again.At(1).Name, QStringLiteral("Butter"));
        QCOMPARE(again.At(2).Weight, 400);

        // The cycle day is unchanged: the next week's same day and the other person still show it.
        QVERIFY(again.LoadMenu(m_db->Data(), 38016, values));
        QCOMPARE(again.MenuKind, MenuKindCycle);
        QCOMPARE(again.Count(), 2);
        // Bob has no calendar rows for the date, so Ann's own menu there must not keep him from
        // his cycle day.
        QVERIFY(Menu(again, m_bob).LoadMenu(m_db->Data(), 38009, values));
        QCOMPARE(again.Count(), 1);
        QCOMPARE(again.At(0).Name, QStringLiteral("Apple"));
        QCOMPARE(again.At(0).Weight, 150);
    }

    // A menu that could not be read refuses to be saved, cleared or moved into the cycle: the stored rows,
    // which nobody was shown, stay.
    void aMenuThatCouldNotBeReadIsNotWritten() {
        AddRow(QStringLiteral("tblDayCycle"), {m_ann, 3, ItemKindProduct, m_bread, 1, 50, 0, 5});
        TMealMenuList menu;
        // Renaming the table makes the calendar query fail. That is not the same as finding no
        // rows, so the load must report failure and not fall back to the cycle.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE tblCalendar RENAME TO tblHidden")));
        QVERIFY(!Menu(menu, m_ann).LoadMenu(m_db->Data(), 38009)); // cycle day 3
        // The table is put back before the writes are tried. Otherwise they could fail for want of
        // the table, and the test would not show that the menu itself refuses them.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE tblHidden RENAME TO tblCalendar")));
        QVERIFY(!menu.SaveCalendarDay(m_db->Data()));
        QVERIFY(!menu.SaveAsCycleDay(m_db->Data()));
        QVERIFY(!menu.ClearMenu(m_db->Data()));
        QCOMPARE(Count(*m_db, QStringLiteral("tblDayCycle"), QStringLiteral("1 = 1")), 1);
        // A load that succeeds lifts the refusal: the same list can then be cleared.
        QVERIFY(menu.LoadMenu(m_db->Data(), 38009));
        QCOMPARE(menu.Count(), 1);
        QVERIFY(menu.ClearMenu(m_db->Data()));
    }

    // The special menu is a person's own rows under day 0 alone: without any it is empty (not the cycle
    // day into which day 0 falls), and clearing it or moving it into the cycle never touches the cycle.
    void specialMenuIsKeptPerPerson() {
        // Day 0 works out as cycle day 4, so this bread is exactly what a wrong fallback to the
        // cycle would bring up; the count of 0 below rules that out.
        AddRow(QStringLiteral("tblDayCycle"), {m_ann, 4, ItemKindProduct, m_bread, 1, 50, 0, 5});
        TMealMenuList menu;
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), SpecialMenuDay)); // day 0 falls on cycle day 4
        QCOMPARE(menu.MenuKind, MenuKindSpecial);
        QCOMPARE(menu.Count(), 0);
        QCOMPARE(menu.Title, QStringLiteral("Special menu"));
        QVERIFY(!menu.UpdateCycle(m_db->Data()));
        // Clearing a special menu that has no rows succeeds, and the row on cycle day 4 must still
        // be there afterwards.
        QVERIFY(menu.ClearMenu(m_db->Data()));
        QCOMPARE(Count(*m_db, QStringLiteral("tblDayCycle"), QStringLiteral("1 = 1")), 1);

        menu.Add(Grams(QStringLiteral("Butter"), 1, 10, 700, 1, 80, 0));
        QVERIFY(menu.SaveCalendarDay(m_db->Data()));
        // Only the person changes here: the same butter, still under day 0, is now saved as Bob's.
        // Ann's next load must find one item and not two.
        Menu(menu, m_bob);
        QVERIFY(menu.SaveCalendarDay(m_db->Data()));
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), SpecialMenuDay));
        QCOMPARE(menu.MenuKind, MenuKindSpecial);
        QCOMPARE(menu.Count(), 1);
        QVERIFY(!menu.UpdateCycle(m_db->Data()));

        QVERIFY(menu.ClearMenu(m_db->Data()));
        QCOMPARE(Count(*m_db, QStringLiteral("tblCalendar"), QStringLiteral("Person_Seq = %1").arg(m_ann)),
                 0);
        QCOMPARE(Count(*m_db, QStringLiteral("tblCalendar"), QStringLiteral("Person_Seq = %1").arg(m_bob)),
                 1);
        QCOMPARE(Count(*m_db, QStringLiteral("tblDayCycle"), QStringLiteral("1 = 1")), 1);
    }

    // The weight and energy of an item's quantity against the limits of one item, worked out before any
    // rounding (a quantity whose grams a weight cannot hold is still caught).
    void itemLimits_data() {
        // The limits are 1,000,000 g and 10,000,000 kcal for one item, and the limit itself still
        // passes. Rows come in pairs on either side of it, such as 5000 portions of 200 g, exactly
        // a tonne, and 5001, which are 200 g over.
        QTest::addColumn<int>("itemType");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<int>("measureType");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<bool>("within");
        QTest::newRow("a tonne in kilograms")
            << ItemKindProduct << 0 << MeasureWeight << 1000 << 1000.0 << 300.0 << true;
        QTest::newRow("a gram over a tonne")
            << ItemKindProduct << 0 << MeasureWeight << 1 << 1000001.0 << 300.0 << false;
        // This makes 3,000,000,000 g, more than a 32-bit integer holds. A check made on the stored
        // weight could see a wrapped or cut number and let it through.
        QTest::newRow("three million kilograms")
            << ItemKindProduct << 0 << MeasureWeight << 1000 << 3000000.0 << 300.0 << false;
        QTest::newRow("pieces of 60 g")
            << ItemKindProduct << 0 << MeasureCounted << 1 << 20000.0 << 100.0 << false;
        // 3800 × 250 × 1.03 = 978,500 g passes, while the 3900 cups below make 1,004,250 g.
        // Without the gravity the second would be 975,000 g and pass too.
        QTest::newRow("cups of 250 ml at 1.03 g")
            << ItemKindProduct << 0 << MeasureVolume << 250 << 3800.0 << 100.0 << true;
        QTest::newRow("cups, over a tonne")
            << ItemKindProduct << 0 << MeasureVolume << 250 << 3900.0 << 100.0 << false;
        QTest::newRow("portions of 200 g")
            << ItemKindRecipe << RecipeInPortions << 0 << 0 << 5000.0 << 100.0 << true;
        QTest::newRow("portions, over a tonne")
            << ItemKindRecipe << RecipeInPortions << 0 << 0 << 5001.0 << 100.0 << false;
        QTest::newRow("grams of a recipe")
            << ItemKindRecipe << RecipeInGrams << 0 << 0 << 1000000.0 << 100.0 << true;
        // The limit counts in both directions, so a large negative quantity can't slip under it.
        QTest::newRow("negative beyond a tonne")
            << ItemKindRecipe << RecipeInGrams << 0 << 0 << -1000001.0 << 100.0 << false;
        // The energy is given per 100 g and the item weighs 100 g, so it holds exactly the number
        // in the row. The weight is far below its own limit, which leaves the energy alone to
        // decide.
        QTest::newRow("energy at the limit")
            << ItemKindProduct << 0 << MeasureWeight << 1 << 100.0 << 1e7 << true;
        QTest::newRow("energy beyond an item")
            << ItemKindProduct << 0 << MeasureWeight << 1 << 100.0 << 1.0001e7 << false;
    }
    void itemLimits() {
        QFETCH(int, itemType);
        QFETCH(int, serveOrGrams);
        QFETCH(int, measureType);
        QFETCH(int, units);
        QFETCH(double, qty);
        QFETCH(double, kcal);
        // Recipes: 4 portions of 800 g in all; products: pieces of 60 g, 1.03 g a millilitre.
        const std::unique_ptr<TMealMenu> item =
            itemType == ItemKindRecipe
                ? Item(QStringLiteral("Soup"), 1, itemType, qty, serveOrGrams, 4, 800, kcal)
                : Item(QStringLiteral("Flour"), 1, itemType, qty, 0, 0, 0, kcal, 0, 0, 0,
                       Measure(measureType, units, 5), 60, 1.03);
        QTEST(item->WithinLimits(), "within");
    }

    // Pieces that weigh nothing (no piece weight) are still bounded, by the limit of any quantity.
    void weightlessPiecesAreBounded() {
        // With a piece weight of 0 both weight and energy are 0 for any count, so neither of those
        // limits can apply. MaxQuantity itself is allowed and one more is not.
        for (const auto& [qty, within] :
             {std::pair{double(MaxQuantity), true}, std::pair{MaxQuantity + 1.0, false}}) {
            const std::unique_ptr<TMealMenu> item =
                Item(QStringLiteral("Flour"), 1, ItemKindProduct, qty, 0, 0, 0, 100, 0, 0, 0,
                     Measure(MeasureCounted, 1, 5), 0, 1);
            QCOMPARE(item->WithinLimits(), within);
        }
    }

    // Both save methods must keep the same promises. The prefix and key column let one test body
    // build its SQL for either table.
    void saveReplacesThatPersonsRowsInOneTransaction_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("keyColumn");
        QTest::newRow("a date") << "tblCalendar"
                                << "Calendar"
                                << "Calendar_Date";
        QTest::newRow("a cycle day") << "tblDayCycle"
                                     << "DayCycle"
                                     << "DayCycle_No";
    }
    void saveReplacesThatPersonsRowsInOneTransaction() {
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        QFETCH(QString, keyColumn);
        const int key = 5;
        // Only the first two rows are Ann's under this key and may be replaced. The other two
        // differ in just the day or just the person, so a delete with too wide a condition would
        // take them along.
        AddRow(table, {m_ann, key, ItemKindProduct, m_bread, 1, 100, 0, 5});
        AddRow(table, {m_ann, key, ItemKindProduct, m_apple, 2, 1, 0, 1});
        AddRow(table, {m_ann, key + 1, ItemKindProduct, m_apple, 2, 1, 0, 1});
        AddRow(table, {m_bob, key, ItemKindProduct, m_apple, 2, 1, 0, 1});

        TMealMenuList menu;
        // The list is filled by hand and was not loaded, which does not stop it from being saved;
        // only a failed load does. SaveCalendarDay goes by MenuDate and SaveAsCycleDay by
        // CycleDay, so both get the key.
        Menu(menu, m_ann).MenuDate = key;
        menu.CycleDay = key;
        menu.Add(Item(QStringLiteral("Soup"), 4, ItemKindRecipe, 1.5, RecipeInGrams, 4, 800, 50, 2.5, 1, 7.5,
                      TMeasure(), 0, 0, m_soup));
        const auto save = [&] {
            return table == QLatin1String("tblCalendar") ? menu.SaveCalendarDay(m_db->Data())
                                                         : menu.SaveAsCycleDay(m_db->Data());
        };
        QVERIFY(save());
        const QString annsDay =
            QStringLiteral("Person_Seq = %1 AND %2 = %3").arg(m_ann).arg(keyColumn).arg(key);
        QCOMPARE(Count(*m_db, table, annsDay), 1);
        QSqlQuery row(m_db->Data().Database());
        QVERIFY(row.exec(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, annsDay)) && row.next());
        // The values stand in the table's column order: person, key, item type, item, meal,
        // quantity, portions or grams, measure, quantity words. SELECT * relies on both tables
        // having that same order. The measure is 0 because the soup has none.
        const QList<double> expected{
            double(m_ann), key, ItemKindRecipe, double(m_soup), 4, 1.5, RecipeInGrams, 0, 243};
        for (int column = 0; column < expected.size(); ++column) {
            QCOMPARE(row.value(column).toDouble(), expected.at(column));
        }
        QCOMPARE(Count(*m_db, table, QStringLiteral("1 = 1")), 3); // Ann's other day and Bob's day stay

        // A failing insert leaves the rows as they were.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN NEW.%2_Qty = 0 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table, prefix)));
        // The bread passes the trigger and the item with quantity 0 does not, so the save fails
        // part way. SQLite's ABORT undoes only the failing statement, so the save has to roll back
        // the delete and any earlier insert itself.
        menu.Clear();
        menu.Add(Grams(QStringLiteral("Bread"), 1, 10, 250, 8, 2, 50));
        menu.Add(Grams(QStringLiteral("Nothing"), 1, 0, 0, 0, 0, 0));
        QVERIFY(!save());
        // Type 2 is a recipe: the soup of the first save is still there, and no product has taken
        // its place.
        QCOMPARE(Count(*m_db, table, annsDay + QStringLiteral(" AND %1_Type = 2").arg(prefix)), 1);
        QCOMPARE(Count(*m_db, table, QStringLiteral("1 = 1")), 3);
    }

    void deletedRecipeLoadsEmpty_data() {
        QTest::addColumn<bool>("cached");
        QTest::newRow("one query") << false;
        QTest::newRow("values from a cache") << true;
    }
    void deletedRecipeLoadsEmpty() {
        QFETCH(bool, cached);
        // One row in portions and one in grams, because the second could be weighed without the
        // recipe, yet is expected to weigh 0 as well.
        AddRow(QStringLiteral("tblCalendar"),
               {m_ann, 38010, ItemKindRecipe, m_soup, 1, 2, RecipeInPortions, 0});
        AddRow(QStringLiteral("tblCalendar"),
               {m_ann, 38010, ItemKindRecipe, m_soup, 2, 300, RecipeInGrams, 0});
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblRecipe")));
        TMenuValueCache cache;
        TMealMenuList menu;
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), 38010, cached ? &cache : nullptr));
        QCOMPARE(menu.MenuKind, MenuKindCalendar);
        QCOMPARE(menu.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TMealMenu& item = menu.At(i);
            QVERIFY(item.Name.isEmpty());
            QCOMPARE(item.ItemType, ItemKindRecipe);
            // The rows still store the soup's number, but a loaded item gets 0 when there is no
            // such recipe, so it does not point to one that is gone.
            QCOMPARE(item.RecipeSeq, 0);
            QCOMPARE(item.Weight, 0);
            QCOMPARE(item.Kcal, Currency());
            QCOMPARE(item.Carbo, Currency());
        }
        // The stored quantity is kept although it no longer weighs anything. The total weight is
        // then 0 too, which CalculateTotals has to cope with.
        QCOMPARE(menu.At(1).Qty, C(300));
        menu.CalculateTotals();
        QCOMPARE(menu.TotalWeight, 0);
    }

    // A cache gives back what it read first until it is cleared, so one run of loads works with
    // the same values throughout. Whoever changes a product must clear the cache to see the
    // change.
    void cacheKeepsTheValuesOfTheRun() {
        AddCycleDayThree();
        TMenuValueCache cache;
        TMealMenuList menu;
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), 38009, &cache));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 300")));
        QVERIFY(menu.LoadMenu(m_db->Data(), 38016, &cache));
        QCOMPARE(menu.At(0).Kcal, C(250));
        // Without a cache the new 300 kcal are read from the database. That load does not refresh
        // the cache, so Clear() is still needed before the cached load shows them.
        QVERIFY(menu.LoadMenu(m_db->Data(), 38016));
        QCOMPARE(menu.At(0).Kcal, C(300));
        cache.Clear();
        QVERIFY(menu.LoadMenu(m_db->Data(), 38016, &cache));
        QCOMPARE(menu.At(0).Kcal, C(300));
    }

    // The grid keeps to the rules of Qt's item models while it shows one menu after another.
    void theMenuGridKeepsTheModelRules() {
        TMenuGrid grid;
        // The tester is attached before the first fill so that it follows the changes between
        // menus too, and it reports a broken rule as a failure of this test. It is declared after
        // the grid and is therefore destroyed before it.
        const QAbstractItemModelTester checks(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TMealMenuList menu;
        menu.Add(Grams(QStringLiteral("Oats"), 1, 60, 379, 13, 7, 68));
        menu.Add(Grams(QStringLiteral("Milk"), 1, 200, 64, 3.3, 3.6, 4.8));
        menu.Add(Grams(QStringLiteral("Soup"), 3, 300, 50, 2, 1, 8));
        menu.Add(Grams(QStringLiteral("Apple"), 5, 150, 52, 0.3, 0.2, 14));
        menu.SortItems();
        menu.FillMenuGrid(grid, QStringLiteral("Milk"), 1);
        QCOMPARE(grid.rowCount(), 7); // three headings and four items
        // Shown again after a change, then an empty menu.
        menu.Delete(0);
        // After sorting, position 0 is the milk. The oats remain at breakfast, so its heading
        // stays and only one row goes, from 7 to 6.
        menu.FillMenuGrid(grid, QString(), 0);
        QCOMPARE(grid.rowCount(), 6);
        TMealMenuList().FillMenuGrid(grid, QString(), 0);
        // An empty menu still shows one row, not none.
        QCOMPARE(grid.rowCount(), 1);
    }

    // Comparing with case would put "Cherry" before "apple", as capitals sort first. "apple" and
    // "Apple" of meal 3 are equal without case and are expected in the order in which they were
    // added.
    void sortedByMealTypeThenNameWithoutCase() {
        // With UseKcal off the grid shows energy in kilojoules.
        Global().UseKcal = false;
        TMealMenuList menu;
        menu.Add(Grams(QStringLiteral("banana"), 3, 100, 100, 1, 0.5, 20));
        menu.Add(Grams(QStringLiteral("Cherry"), 1, 50, 100, 1, 0, 12));
        menu.Add(Grams(QStringLiteral("apple"), 3, 200, 52, 0.3, 0.2, 14));
        menu.Add(Grams(QStringLiteral("apple"), 1, 100, 52, 0.3, 0.2, 14));
        menu.Add(Grams(QStringLiteral("Apple"), 3, 100, 52, 0.3, 0.2, 14));
        menu.SortItems();
        QStringList order;
        for (int i = 0; i < menu.Count(); ++i) {
            order.append(QStringLiteral("%1 %2").arg(menu.At(i).MealType).arg(menu.At(i).Name));
        }
        QCOMPARE(order, QStringList({QStringLiteral("1 apple"), QStringLiteral("1 Cherry"),
                                     QStringLiteral("3 apple"), QStringLiteral("3 Apple"),
                                     QStringLiteral("3 banana")}));

        TMenuGrid grid;
        menu.FillMenuGrid(grid, QStringLiteral("apple"), 3);
        // Text() gives a cell without the indentation that the display role adds, so these
        // expected names have no leading spaces.
        const auto rowOf = [&grid](int row) {
            QStringList cells;
            for (int column = 0; column < grid.columnCount(); ++column) {
                cells << grid.Text(row, column);
            }
            return cells;
        };
        QCOMPARE(grid.rowCount(), 7);
        QList<bool> headings;
        for (int row = 0; row < grid.rowCount(); ++row) {
            headings << grid.IsHeading(row);
        }
        QCOMPARE(headings, QList<bool>({true, false, false, true, false, false, false}));
        QCOMPARE(rowOf(0), QStringList({QStringLiteral("Breakfast"), {}, {}, {}, {}, {}, {}, {}, {}}));
        QCOMPARE(grid.Text(3, 0), QStringLiteral("Lunch"));
        // The selection needs meal and exact name: row 1 is the apple of breakfast and row 5 is
        // "Apple", so only row 4 fits.
        QCOMPARE(grid.SelectedRow(), 4);
        // 200 g at 0.3, 0.2 and 14 g per 100 g give 0.6, 0.4 and 28 g, and 104 kcal × 4.1868 = 435
        // kJ. The ratios set protein to 1: 0.2 / 0.3 = 0.67 and 14 / 0.3 = 46.67.
        QStringList row = {QStringLiteral("apple"), QStringLiteral("200 grams"), QStringLiteral("0.6"),
                           QStringLiteral("0.4"),   QStringLiteral("28"),        QStringLiteral("435"),
                           QStringLiteral("1"),     QStringLiteral("0.67"),      QStringLiteral("46.67")};
        row.replaceInStrings(QStringLiteral("."), Global().DecimalSeparator); // the user's decimal separator
        QCOMPARE(rowOf(4), row);
        // Every cell of a row carries its item's position in the menu and its meal; a heading no item.
        const QList<int> items = {-1, 0, 1, -1, 2, 3, 4};
        // A heading has no item, position -1, but it does carry its meal, so the meal of a heading
        // row can be told without looking at the rows below.
        const QList<int> meals = {1, 1, 1, 3, 3, 3, 3};
        for (int r = 0; r < grid.rowCount(); ++r) {
            QCOMPARE(grid.ItemIndex(r), items.at(r));
            for (int column = 0; column < grid.columnCount(); ++column) {
                QCOMPARE(grid.index(r, column).data(MenuItemRole).toInt(), items.at(r));
                QCOMPARE(grid.index(r, column).data(MenuMealTypeRole).toInt(), meals.at(r));
            }
        }
        // Items stand indented under their heading; headings are bold; figures are right-aligned.
        QCOMPARE(grid.index(4, 0).data().toString(), QStringLiteral("    apple"));
        QCOMPARE(grid.index(3, 0).data().toString(), QStringLiteral("Lunch"));
        QVERIFY(grid.index(3, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!grid.index(4, 0).data(Qt::FontRole).value<QFont>().bold());
        // The alignment value can hold a vertical part as well; the mask leaves only the
        // horizontal one to compare.
        QCOMPARE(grid.index(4, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(grid.index(4, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);

        MenuState().LastMenuItemName = QStringLiteral("Apple"); // the grid compares names exactly
        MenuState().LastMenuItemMealType = 1;
        // Called without a name, the grid looks for the remembered item. Breakfast has "apple" but
        // not "Apple", so nothing is selected, and the selection of the fill before must not
        // remain.
        menu.FillMenuGrid(grid);
        QCOMPARE(grid.SelectedRow(), -1);

        TMealMenuList empty;
        empty.FillMenuGrid(grid, QString(), 0);
        QCOMPARE(grid.rowCount(), 1);
        // The single row of an empty menu holds the column titles. It belongs to no item and to
        // meal 0.
        QCOMPARE(rowOf(0), QStringList(MenuGridColumns));
        QCOMPARE(grid.ItemIndex(0), -1);
        QCOMPARE(grid.index(0, 0).data(MenuMealTypeRole).toInt(), 0);
        QCOMPARE(grid.SelectedRow(), -1);
    }

    void assignCopiesItemsButNotDateOrPerson() {
        AddCycleDayThree();
        // A new list takes its person from the loaded persons, so they must be loaded before the
        // first list is made.
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        TMealMenuList source; // a new menu is the first person's
        QCOMPARE(source.Person.Seq, m_ann);
        QVERIFY(source.LoadMenu(m_db->Data(), 38009));
        TMealMenuList copied;
        copied.Assign(source);
        // The source is changed and then emptied after the copy. The copy must still show 100 g
        // and 400 g, so its items have to be its own and not shared with the source.
        source.At(0).Qty = C(999);
        source.Clear();
        QCOMPARE(copied.Count(), 2);
        QCOMPARE(copied.At(0).Qty, C(100));
        QCOMPARE(copied.At(1).Weight, 400);

        TMealMenuList target;
        // Day 38020 is cycle day 7, where Bob has nothing: the target begins empty, with a date
        // and person that Assign must leave as they are.
        QVERIFY(Menu(target, m_bob).LoadMenu(m_db->Data(), 38020));
        target.Assign(copied);
        QCOMPARE(target.MenuDate, 38020);
        QCOMPARE(target.Person.Seq, m_bob);
        QVERIFY(target.SaveCalendarDay(m_db->Data()));
        QCOMPARE(Count(*m_db, QStringLiteral("tblCalendar"),
                       QStringLiteral("Person_Seq = %1 AND Calendar_Date = 38020").arg(m_bob)),
                 2);

        // The result points at the item inside the list, not at a copy. Meal and name must both
        // match, the name with its case, and recipes and products are searched apart.
        QCOMPARE(target.FindRecipe(3, QStringLiteral("Soup")), &target.At(1));
        QCOMPARE(target.FindRecipe(1, QStringLiteral("Soup")), nullptr);
        QCOMPARE(target.FindRecipe(3, QStringLiteral("soup")), nullptr);
        QCOMPARE(target.FindProduct(3, QStringLiteral("Soup")), nullptr);
        QCOMPARE(target.FindProduct(1, QStringLiteral("Bread")), &target.At(0));
    }

    void updateCycleAndClear() {
        AddCycleDayThree();
        AddRow(QStringLiteral("tblCalendar"), {m_ann, 38009, ItemKindProduct, m_apple, 2, 3, 0, 1});
        TMealMenuList menu;
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), 38009));
        QCOMPARE(menu.MenuKind, MenuKindCalendar);

        // The one calendar row replaces both the soup and the bread on Ann's cycle day 3 and
        // leaves the calendar. Otherwise the date would go on hiding the cycle day.
        QVERIFY(menu.UpdateCycle(m_db->Data())); // the date's own menu becomes cycle day 3
        QCOMPARE(Count(*m_db, QStringLiteral("tblCalendar"), QStringLiteral("1 = 1")), 0);
        // A week later falls on the same cycle day and now shows the 3 apples of 150 g, 450 g in
        // all.
        QVERIFY(menu.LoadMenu(m_db->Data(), 38016));
        QCOMPARE(menu.MenuKind, MenuKindCycle);
        QCOMPARE(menu.Count(), 1);
        QCOMPARE(menu.At(0).Weight, 450);

        // What ClearMenu deletes depends on the kind that was loaded: here the menu came from the
        // cycle, so the cycle rows go. Further down the same call on a calendar menu deletes the
        // date's rows.
        QVERIFY(menu.ClearMenu(m_db->Data())); // the cycle day of Ann only
        QCOMPARE(Count(*m_db, QStringLiteral("tblDayCycle"), QStringLiteral("Person_Seq = %1").arg(m_ann)),
                 0);
        QCOMPARE(Count(*m_db, QStringLiteral("tblDayCycle"), QStringLiteral("Person_Seq = %1").arg(m_bob)),
                 1);

        AddRow(QStringLiteral("tblCalendar"), {m_ann, 38009, ItemKindProduct, m_apple, 2, 3, 0, 1});
        AddRow(QStringLiteral("tblCalendar"), {m_bob, 38009, ItemKindProduct, m_apple, 2, 3, 0, 1});
        QVERIFY(menu.LoadMenu(m_db->Data(), 38009));
        QVERIFY(menu.ClearMenu(m_db->Data())); // the date's own menu of Ann only
        // Ann's cycle day 3 was emptied above, so this load finds rows in neither table. The menu
        // still counts as one of the cycle.
        QVERIFY(menu.LoadMenu(m_db->Data(), 38009));
        QCOMPARE(menu.MenuKind, MenuKindCycle);
        QCOMPARE(Count(*m_db, QStringLiteral("tblCalendar"), QStringLiteral("Person_Seq = %1").arg(m_bob)),
                 1);
    }

    // Totals add up the items: 300 + 100 = 400 kcal and 30 + 25 = 55 g of carbohydrate in 500 g,
    // which makes 80 kcal and 11 g per 100 g. The ratios set protein to 1, so carbohydrate is 55 /
    // 30 = 1.83 in two decimals.
    void dayTotals() {
        TMealMenuList menu;
        menu.Add(Grams(QStringLiteral("A"), 1, 300, 100, 10, 5, 10));
        menu.Add(Grams(QStringLiteral("B"), 2, 200, 50, 0, 0, 12.5));
        menu.CalculateTotals();
        // CalculateRatios relates the totals to each other, so it has to come after
        // CalculateTotals.
        menu.CalculateRatios();
        QCOMPARE(menu.TotalWeight, 500);
        QCOMPARE(menu.TotalKcal, 400.0);
        QCOMPARE(menu.TotalProtein, C(30));
        QCOMPARE(menu.TotalFat, C(15));
        QCOMPARE(menu.TotalCarbo, C(55));
        QCOMPARE(menu.KcalPer100g, 80.0);
        QCOMPARE(menu.ProteinPer100g, C(6));
        QCOMPARE(menu.FatPer100g, C(3));
        QCOMPARE(menu.CarboPer100g, C(11));
        QCOMPARE(menu.ProteinRatio, 1.0);
        QCOMPARE(menu.FatRatio, 0.5);
        QCOMPARE(menu.CarboRatio, 1.83);

        menu.Clear();
        // Juice has neither protein nor fat, so protein can't be the base of the ratios.
        // Carbohydrate becomes the 1 and the other two stay 0.
        menu.Add(Grams(QStringLiteral("Juice"), 1, 300, 45, 0, 0, 10));
        menu.CalculateTotals();
        menu.CalculateRatios();
        QCOMPARE(menu.CarboPer100g, C(10));
        QCOMPARE(menu.ProteinRatio, 0.0);
        QCOMPARE(menu.FatRatio, 0.0);
        QCOMPARE(menu.CarboRatio, 1.0);

        // An empty menu weighs 0, and the values per 100 g must come out as 0 and not as a
        // division by zero. Emptying the list does not clear the old figures by itself here; both
        // calculations are run again.
        menu.Clear();
        menu.CalculateTotals();
        menu.CalculateRatios();
        QCOMPARE(menu.KcalPer100g, 0.0);
        QCOMPARE(menu.CarboPer100g, Currency());
        QCOMPARE(menu.CarboRatio, 0.0);
    }

    void printedMenu_data() {
        QTest::addColumn<int>("date");
        QTest::addColumn<bool>("ownMenu");
        QTest::addColumn<QString>("heading");
        QTest::newRow("a date's own menu") << 38009 << true << "Menu planned for Friday, 23 January 2004";
        QTest::newRow("a cycle day") << 38009 << false << "Friday, 23 January 2004, Day 3, Week 1";
        QTest::newRow("the special menu") << 0 << true << "Special menu";
    }
    void printedMenu() {
        QFETCH(int, date);
        QFETCH(bool, ownMenu);
        QFETCH(QString, heading);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); // names in the heading
        const QString table = ownMenu ? QStringLiteral("tblCalendar") : QStringLiteral("tblDayCycle");
        // An own menu is stored under its day number, 0 for the special one. The cycle row is
        // stored under 3, the cycle day on which 38009 falls.
        const int key = ownMenu ? date : 3;
        // The rows are added with meals 1, 3 and 2, while the report must list them by meal.
        AddRow(table, {m_ann, key, ItemKindProduct, m_bread, 1, 300, 0, 5});
        AddRow(table, {m_ann, key, ItemKindRecipe, m_soup, 3, 2, RecipeInPortions, 0});
        AddRow(table, {m_ann, key, ItemKindRecipe, m_soup, 2, 150, RecipeInGrams, 0});
        // Both report tables start with a leftover row. The report has to empty them first, or the
        // exact comparison of the lines and the count of one header below would fail.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblMenuReport (MenuReport_Name) VALUES ('left from before')")));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("INSERT INTO tblMenuReportHeader DEFAULT VALUES")));
        Global().UseKcal = false;

        TMealMenuList menu;
        QVERIFY(Menu(menu, m_ann).LoadMenu(m_db->Data(), date));
        const int kind = menu.MenuKind;
        menu.CalculateTotals();
        menu.CalculateRatios();
        // The heading must be made anew from the date and kind; texts left in the list by
        // something else may not get into print.
        menu.DayText = menu.DateHeading = QStringLiteral("stale");
        QVERIFY(menu.PrepareMenuReport(m_db->Data()));
        QCOMPARE(menu.MenuKind, kind);

        QSqlQuery rows(m_db->Data().Database());
        // Ordering by rowid gives the lines in the order they were written, so the test checks the
        // order of writing and not one made by the query.
        QVERIFY(rows.exec(QStringLiteral("SELECT MenuReport_Meal_Type, MenuReport_Name, MenuReport_HowMuch, "
                                         "MenuReport_Link FROM tblMenuReport ORDER BY rowid")));
        QStringList written;
        while (rows.next()) {
            written.append(QStringLiteral("%1|%2|%3|%4")
                               .arg(rows.value(0).toInt())
                               .arg(rows.value(1).toString(), rows.value(2).toString())
                               .arg(rows.value(3).toInt()));
        }
        QCOMPARE(written,
                 QStringList({QStringLiteral("1|Bread|300 grams|0"), QStringLiteral("2|Soup|150 grams|0"),
                              QStringLiteral("3|Soup|2 portions (400 g)|0")}));

        // 750 + 75 + 200 kcal in 850 g; protein 24 + 3.75 + 10 g, fat 6 + 1.5 + 4 g, carbohydrate
        // 150 + 11.25 + 30 g.
        QCOMPARE(Count(*m_db, QStringLiteral("tblMenuReportHeader"), QStringLiteral("1 = 1")), 1);
        QVERIFY(rows.exec(QStringLiteral("SELECT * FROM tblMenuReportHeader")) && rows.next());
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Link")).toInt(), 0);
        // A date's own menu and a cycle day differ in their heading alone, so this is where the
        // reader of the print sees which of the two it is.
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Cycle")).toString(), heading);
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Total_Kcal")).toInt(), 4291);   // 1025 * 4.1868
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Total_Protein")).toInt(), 38);  // 37.75
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Total_Fat")).toInt(), 12);      // 11.5 to even
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Total_Carbo")).toInt(), 191);   // 191.25
        // 1025 kcal in 850 g are 120.588 kcal per 100 g, × 4.1868 = 504.9 kJ. The conversion comes
        // before the rounding: 121 kcal would give 507.
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Kcal_Per100g")).toInt(), 505);  // 120.588 kcal
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Protein_Per100g")).toInt(), 4); // 4.4412
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Carbo_Per100g")).toInt(), 22);  // 22.5 to even
        // The ratios are taken from the exact totals, 11.5 / 37.75 = 0.30 and 191.25 / 37.75 =
        // 5.07. The printed whole numbers would give 0.32 and 5.03.
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Fat_Ratio")).toDouble(), 0.3);
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Carbo_Ratio")).toDouble(), 5.07);
        QCOMPARE(rows.value(QStringLiteral("MenuReportHeader_Person_Seq")).toInt(), m_ann);
    }

    void printedHeaderInKilojoules() {
        Global().UseKcal = false;
        TMealMenuList menu;
        // Date and kind are set by hand, without a load, as the report needs no stored menu: it
        // prints the items that are in the list.
        menu.MenuDate = 38009;
        menu.MenuKind = MenuKindCalendar;
        menu.Add(Grams(QStringLiteral("A"), 1, 300, 100, 10, 5, 10));
        menu.Add(Grams(QStringLiteral("B"), 2, 200, 50, 0, 0, 12.5));
        menu.CalculateTotals();
        menu.CalculateRatios();
        QVERIFY(menu.PrepareMenuReport(m_db->Data()));
        // Despite its name the column holds kilojoules when UseKcal is off: 400 kcal × 4.1868 =
        // 1674.72, stored as 1675.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT MenuReportHeader_Total_Kcal FROM tblMenuReportHeader")),
                 QVariant(1675));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT MenuReportHeader_Carbo_Ratio FROM tblMenuReportHeader")),
                 QVariant(1.83));
    }
};

// Runs without a GUI application; the grid is tested purely as a model, through its roles and with
// no view. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestMenus)
#include "tst_menus.moc"
