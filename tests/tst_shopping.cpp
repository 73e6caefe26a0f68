// The shopping list: buying units, the heading, adding up the included persons' day menus in base units,
// and the people flags.

#include "THousehold.h"
#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "base/TGlobalState.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "model/ShoppingHeader.h"
#include "model/ShoppingList.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TRecipe.h"

#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

namespace {

// init() stores this day as Global().MenuCycleStart, and the tests expect requests to begin on it.
// The tests count from it: Start + 2 is cycle day 3, Start + 13 is the last day of a two-week
// list, and Start - 1 and Start + 14 lie just outside it.
constexpr int Start = 38000; // 14 January 2004, day 1 of the 7-day cycle
// These are keys of measures that a new household already holds. The data rows also use some keys
// as plain numbers: 2 is a cup of 250 mL, 6 a slice, 7 a kilogram and 10 a packet. Should the
// stock measures be renumbered, the literals in the rows must change together with these
// constants.
constexpr int PiecesMeasure = 1;
constexpr int GramsMeasure = 5;
constexpr int MillilitresMeasure = 8;

// A progress that the user cancels on a given step (0: never).
class TCancellingProgress : public TProgress {
public:
    // The step counter and the cancel flag are references to locals of the test, because the run
    // owns this object through a unique_ptr and may destroy it before the test looks at the
    // results. Those locals must therefore outlive the run.
    TCancellingProgress(int& steps, int cancelAfter, bool& cancelAllowed)
        : m_steps(steps), m_cancelAfter(cancelAfter), m_cancelAllowed(cancelAllowed) {}
    void SetStepCount(int) override {}
    void StepProgress() override { ++m_steps; }
    void AllowCancel() override { m_cancelAllowed = true; }
    // Once reached, the cancelled state stays: with cancelAfter 3 it is false after two steps and
    // true from the third on. The first condition makes 0 mean that the run goes to its end;
    // without it, 0 steps >= 0 would cancel before the first step.
    bool Cancelled() const override { return m_cancelAfter > 0 && m_steps >= m_cancelAfter; }

private:
    int& m_steps;
    int m_cancelAfter;
    bool& m_cancelAllowed;
};

// A stored amount of the list.
struct TStored {
    // The zeros are also what Stored() gives for a product that has no row. A stored amount of 0
    // and a missing row thus look alike in Units and differ in Type, since a listed product has a
    // type of 1, 2 or 3 in the tests that check it.
    double Units = 0;
    double Buy = 0;
    int Type = 0;
    QString Text;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of its _data
// function, so every case starts with a household of its own. A typical test writes persons,
// products, recipes and menus through m_db, loads Persons() from the database, runs
// PrepareShoppingList() and then reads tblShopping, either directly or through the qryShopping
// list. Persons(), Global(), the loaded language and the progress factory are shared by the whole
// process, so a test that depends on them has to set them or rely on init().
class TestShopping : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<THousehold> m_db;

    // Reads the first row found for the product, with no ordering. That is enough where a product
    // has a single row; a product whose amounts cannot be joined has several, and
    // unweighableAmountsKeepTheirOwnRow() therefore runs its own query. A failed query and a
    // missing row both give the default TStored.
    TStored Stored(int product) {
        TStored stored;
        QSqlQuery query(m_db->Data().Database());
        if (m_db->Data().OpenQuery(
                query,
                QStringLiteral("SELECT Shopping_Units, Shopping_Buy_Qty, Shopping_Measure_Type, "
                               "Shopping_Measure_Text FROM tblShopping "
                               "WHERE Shopping_Product_Seq = :p"),
                {{QStringLiteral(":p"), product}}) &&
            query.next()) {
            // The values are matched by position, so the columns of the SELECT must stay in the
            // order of the fields of TStored.
            stored = {query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toInt(),
                      query.value(3).toString()};
        }
        return stored;
    }

    // The table name is pasted into the statement because SQL can bind values but not names. Pass
    // literal table names here.
    int RowCount(const QString& table) {
        return m_db->Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    static TShoppingRequest Request(double count, int daysOrWeeks) {
        return ShoppingRequestOf(count, daysOrWeeks);
    }

private Q_SLOTS:
    // Runs before every data row, not just once for each test. A QVERIFY that fails in here keeps
    // the test function from running, so no test works with a language that did not load.
    void init() {
        m_db = std::make_unique<THousehold>();
        QVERIFY(LoadLanguage(1));
        // The menu cycle lives in global state, so it is set again for each case. With these two
        // values the cycle has seven days and Start is its day 1: an item of cycle day 2 falls on
        // Start + 1 and Start + 8, which is what includedPersonsOverTwoWeeks() counts on.
        Global().MenuCycle = 0;
        Global().MenuCycleStart = DateOfDayNumber(Start);
    }
    void cleanup() {
        // The factories set by the tests capture their local variables by reference. Those are
        // gone when the test function returns, so the factory must be removed here, or a run in a
        // later test would write through dangling references. cleanup() also runs after a failed
        // check, which a line at the end of the test would not.
        SetProgressFactory({});
        m_db.reset();
    }

    // The list computed in memory equals a straightforward reference: each person's day loaded as the
    // calendar shows it, each recipe item broken into its ingredients, one product at a time.
    void equalsTheRowByRowReferenceOnARandomHousehold() {
        // A fixed seed gives the same household on each run, so a failure can be repeated and the
        // two checks on the size of the sample below hold steadily. Adding, removing or reordering
        // a draw changes everything that is drawn after it.
        QRandomGenerator random(20261215);
        QList<int> products;
        QMap<int, int> eachGrams;
        QMap<int, Currency> gravity;
        QMap<int, int> boughtBy;
        // The order matters: products take their own measure from the first three entries only,
        // which are the ones the boughtBy mapping below knows, while ingredients and menu items
        // draw from all six. This is how one product comes to be used in several measure types.
        const int measures[] = {PiecesMeasure, GramsMeasure, MillilitresMeasure, 2, 3, 7};
        for (int i = 0; i < 40; ++i) {
            const int measure = measures[random.bounded(3)];
            // A piece weighs 30 to 129 g and the specific gravity below is never 0, so any amount
            // can be turned into grams and back. The reference divides by both, and the expected
            // single row for each product depends on it too.
            const int each = 30 + random.bounded(100);
            const Currency specificGravity = Currency::FromRaw(9000 + 100 * random.bounded(30));
            const int product = m_db->AddProduct(QStringLiteral("Product %1").arg(i), random.bounded(500), 1,
                                                 1, 1, measure, each, specificGravity.ToDouble());
            products << product;
            eachGrams.insert(product, each);
            // Remembers the type in which the product has to be listed. It follows from the
            // product's own measure, not from the measures in which menus and recipes use it.
            boughtBy.insert(product, measure == PiecesMeasure  ? MeasureCounted
                                     : measure == GramsMeasure ? MeasureWeight
                                                               : MeasureVolume);
            gravity.insert(product, specificGravity);
        }
        QList<int> recipes;
        for (int i = 0; i < 12; ++i) {
            // People is drawn from 0 to 4, so recipes without portions can occur and the reference
            // has to guard its division. The cooked weight is 300 to 1199 g and never 0.
            const int recipe = m_db->AddRecipe({.Name = QStringLiteral("Recipe %1").arg(i),
                                                .People = random.bounded(5),
                                                .CookedWeight = 300 + random.bounded(900)});
            // The bound is drawn anew on each pass, so the number of ingredients is at least 2 and
            // at most 6: the pass for j = 5 needs the highest draw, 2 + 4, and j = 6 can never
            // pass. The same product may come up twice in one recipe, and both amounts then count.
            for (int j = 0; j < 2 + random.bounded(5); ++j) {
                // Quantities are quarters from 0.25 to 100, which a double holds exactly. The
                // draws stand in a braced list, which C++ evaluates from left to right, so their
                // order does not depend on the compiler.
                m_db->AddIngredient({recipe, products.at(random.bounded(products.size())),
                                     measures[random.bounded(6)], (1 + random.bounded(400)) / 4.0});
            }
            recipes << recipe;
        }
        for (int p = 0; p < 3; ++p) {
            // The middle person is left out by the flag but still gets menus, so a list that
            // ignored the flag would not match the reference.
            const int person =
                m_db->AddPerson({.Name = QStringLiteral("Person %1").arg(p), .People = p != 1 ? 1 : 0});
            for (int row = 0; row < 30; ++row) {
                const bool ownDay = random.bounded(3) == 0;
                const TMenuSource source = ownDay ? TMenuSource::Calendar : TMenuSource::Cycle;
                // Dates of own menus cover the 21 days of the request, Start to Start + 20, and
                // cycle keys run from 1 to 7. Where a person has both for one day, the day must
                // show just the date's own menu.
                const int key = ownDay ? Start + random.bounded(21) : 1 + random.bounded(7);
                if (random.bounded(2) == 0) {
                    // A recipe item carries 1 or 2 as its kind of quantity and no measure; a
                    // product item, in the other branch, carries a measure and 0 for the kind. The
                    // quantity of 0.5 to 4 is read as portions or as grams accordingly.
                    m_db->AddMenuItem(source,
                                      {person, key, ItemKindRecipe,
                                       recipes.at(random.bounded(recipes.size())), 1 + random.bounded(6),
                                       (1 + random.bounded(8)) / 2.0, 1 + random.bounded(2), 0});
                } else {
                    m_db->AddMenuItem(source,
                                      {person, key, ItemKindProduct,
                                       products.at(random.bounded(products.size())), 1 + random.bounded(6),
                                       (1 + random.bounded(12)) / 4.0, 0, measures[random.bounded(6)]});
                }
            }
        }
        // The loop of the reference walks Persons(), so the persons just written have to be loaded
        // into it first.
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(3, ShoppingWeeks)));

        // The reference, row by row: per product the amounts of each measure type.
        QMap<int, QMap<int, Currency>> amounts;
        // Indexing the map creates a missing entry with amount zero, so a product used only by
        // recipes without portions is still counted in amounts.size(). Each addend is rounded to a
        // Currency before it is added, which is why the comparison below allows a small
        // difference.
        const auto add = [&](int product, long double amount, int type) {
            amounts[product][type] += Currency::FromValue(amount);
        };
        TMealMenuList menu;
        // The 21 days are the 3 weeks of the request above; change both together.
        for (int day = Start; day < Start + 21; ++day) {
            for (int p = 0; p < Persons().Count(); ++p) {
                if (Persons().At(p).Person_People != 1) {
                    continue;
                }
                menu.Person = Persons().At(p);
                // One list object serves for all persons and days, so the person must be set
                // before the load, and the loop relies on each load replacing the items of the day
                // before.
                QVERIFY(menu.LoadMenu(m_db->Data(), day));
                for (int i = 0; i < menu.Count(); ++i) {
                    const TMealMenu& item = menu.At(i);
                    if (item.ItemType == ItemKindProduct && item.ProductSeq > 0) {
                        // Units turns the quantity into the base unit of its type: half a cup is
                        // 250 x 0.5 = 125 mL. The type is kept beside the amount, because amounts
                        // of different types cannot be added before they are turned into grams.
                        add(item.ProductSeq, item.Measure.Units * item.Qty.Value(), item.Measure.MeasureType);
                    } else if (item.ItemType == ItemKindRecipe && item.RecipeSeq > 0) {
                        TRecipe recipe;
                        QVERIFY(recipe.Load(m_db->Data(), item.RecipeSeq));
                        for (int j = 0; j < recipe.Ingredients.Count(); ++j) {
                            const TRecipeProduct& ingredient = recipe.Ingredients.At(j);
                            long double share = 0;
                            if (item.ServeOrGrams == RecipeInPortions) {
                                // A quantity in portions takes its part of the people the recipe
                                // is for: 400 g for 4 people and 1.5 portions give 400 / 4 x 1.5 =
                                // 150 g. A recipe for nobody has no portion size, so its share is
                                // 0 instead of a division by zero.
                                share = recipe.People >= 1
                                            ? ingredient.Qty.Value() / recipe.People * item.Qty.Value()
                                            : 0;
                            } else if (recipe.CookedWeight != 0) {
                                // A quantity in grams takes its part of the cooked weight: 300 g
                                // of a dish of 1200 g hold a quarter of each ingredient. With a
                                // cooked weight of 0 the share stays at the 0 it was given above.
                                share = item.Qty.Value() / recipe.CookedWeight * ingredient.Qty.Value();
                            }
                            add(ingredient.ProductSeq, share * ingredient.Measure.Units,
                                ingredient.Measure.MeasureType);
                        }
                    }
                }
            }
        }
        // Makes sure the random household used enough products; with an empty reference the loop
        // below would check nothing and pass.
        QVERIFY(amounts.size() > 10);
        // One row is expected for each product, whatever mixture of measure types it was used in
        // and even if its amount came to zero.
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), static_cast<int>(amounts.size()));
        int mixed = 0;
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
            const QMap<int, Currency>& byType = it.value();
            // In the type of the product's own measure, through grams.
            const int type = boughtBy[it.key()];
            const long double each = eachGrams[it.key()];
            const long double perMillilitre = gravity[it.key()].Value();
            // Grams are the common ground: pieces are multiplied by the weight of one piece,
            // millilitres by the specific gravity, and grams are taken as they are. value() gives
            // zero for a type the product was not used in and adds no entry, so size() below still
            // tells how many types there were.
            const long double grams = byType.value(MeasureWeight).Value() +
                                      byType.value(MeasureCounted).Value() * each +
                                      byType.value(MeasureVolume).Value() * perMillilitre;
            // Goes back from grams to the type the product is bought by. For a product counted in
            // pieces of 30 g, 2 pieces and 100 g are 160 g, and 160 / 30 gives 5.3333 pieces.
            const Currency units = Currency::FromValue(type == MeasureCounted  ? grams / each
                                                       : type == MeasureVolume ? grams / perMillilitre
                                                                               : grams);
            // Counts the products that really needed a conversion. The check after the loop asks
            // for more than three, so the test cannot pass on products used in a single type.
            mixed += byType.size() > 1 ? 1 : 0;
            const TStored stored = Stored(it.key());
            QCOMPARE(stored.Type, type);
            // The reference rounds every addend while the list may round at other points, so a
            // difference in the last decimals is allowed. It is far smaller than the least
            // quantity a menu or recipe takes here.
            QVERIFY2(qAbs(stored.Units - units.ToDouble()) < 0.001,
                     qPrintable(QStringLiteral("product %1: %2 against %3")
                                    .arg(it.key())
                                    .arg(stored.Units)
                                    .arg(units.ToDouble())));
        }
        QVERIFY(mixed > 3);
    }

    // Type 1 is counted, 2 is weight in grams and 3 is volume in millilitres. Weights and volumes
    // change to kilograms and litres at 1000 and are whole numbers below that; counted amounts
    // pass through as they are.
    void buyingAmount_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("buy");
        QTest::addColumn<QString>("text");
        QTest::newRow("1050 g") << 2 << 1050.0 << 1.05 << "kg";
        QTest::newRow("700 g") << 2 << 700.0 << 700.0 << "g";
        QTest::newRow("999.4 g to whole grams") << 2 << 999.4 << 999.0 << "g";
        // The limit is tested on the rounded amount, but the kilograms come from the exact one.
        // 999.5 rounds to 1000 and so becomes kilograms, yet shows 0.9995 and not 1. The row
        // before it stays in grams, since 999.4 rounds to 999.
        QTest::newRow("999.5 g rounds to 1000") << 2 << 999.5 << 0.9995 << "kg";
        QTest::newRow("kilograms to four decimals, halves to even") << 2 << 1234.5625 << 1.2346 << "kg";
        QTest::newRow("1250 mL") << 3 << 1250.0 << 1.25 << "L";
        // 250.5 lies halfway between two whole numbers and goes to the even one, 250, where
        // rounding halves up would give 251.
        QTest::newRow("250.5 mL, half to even") << 3 << 250.5 << 250.0 << "mL";
        QTest::newRow("6 pieces") << 1 << 6.0 << 6.0 << "";
        // BuyingAmount() neither rounds pieces up nor names them. That happens on the way to the
        // stored list: productAmountsInBuyingUnits() expects the same 1.5 pieces to be stored as 2
        // to buy, with a unit word.
        QTest::newRow("1.5 pieces") << 1 << 1.5 << 1.5 << "";
    }
    void buyingAmount() {
        QFETCH(int, type);
        QFETCH(double, units);
        QFETCH(double, buy);
        QFETCH(QString, text);
        const TBuyingAmount amount = BuyingAmount(type, Currency::FromValue(units));
        QVERIFY(amount.Known);
        // Both sides are compared as Currency, so a binary remainder in the double of the data row
        // cannot decide the result.
        QCOMPARE(amount.Qty, Currency::FromValue(buy));
        QCOMPARE(amount.UnitText, text);
    }

    void unknownMeasureTypeHasNoBuyingAmount() {
        // 0 and 4 are the neighbours of the valid types 1 to 3. For such a type the caller has to
        // look at Known before it uses the quantity or the text.
        QVERIFY(!BuyingAmount(0, Currency::FromWhole(5)).Known);
        QVERIFY(!BuyingAmount(4, Currency::FromWhole(5)).Known);
    }

    // The result is a whole number of days, or nothing if the request is refused. The number typed
    // in is rounded first and multiplied by 7 afterwards: 2.5 weeks become 2 weeks and 14 days,
    // not 17.5 days.
    void dayCount_data() {
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("days"); // -1: refused
        QTest::newRow("2 weeks") << 2.0 << ShoppingWeeks << 14;
        QTest::newRow("5 days") << 5.0 << ShoppingDays << 5;
        QTest::newRow("2.5 weeks, half to even") << 2.5 << ShoppingWeeks << 14;
        QTest::newRow("3.5 days, half to even") << 3.5 << ShoppingDays << 4;
        // Zero and negative counts are no error: they give 0 days, however far below zero they
        // are, and a run for 0 days produces an empty list with a heading.
        QTest::newRow("0") << 0.0 << ShoppingWeeks << 0;
        QTest::newRow("negative") << -2.0 << ShoppingDays << 0;
        QTest::newRow("-10^30") << -1e30 << ShoppingWeeks << 0;
        // The limit is 3653 days. For weeks it falls between 521 x 7 = 3647 and 522 x 7 = 3654. As
        // rounding comes first, 521.5 goes to the even 522 and is refused too.
        QTest::newRow("ten years of days") << 3653.0 << ShoppingDays << 3653;
        QTest::newRow("ten years of weeks") << 521.0 << ShoppingWeeks << 3647;
        QTest::newRow("a day more") << 3654.0 << ShoppingDays << -1;
        QTest::newRow("a week more") << 522.0 << ShoppingWeeks << -1;
        QTest::newRow("a week more, rounded up") << 521.5 << ShoppingWeeks << -1;
        // The largest number of weeks whose days still fit a 32-bit int: 306,783,378 x 7 =
        // 2,147,483,646. The rows after it no longer fit, so the size has to be checked before the
        // value is converted to an integer.
        QTest::newRow("306,783,378 weeks") << 306783378.0 << ShoppingWeeks << -1;
        QTest::newRow("10^12 days") << 1e12 << ShoppingDays << -1;
        QTest::newRow("10^30 weeks") << 1e30 << ShoppingWeeks << -1;
        // Every ordered comparison with NaN is false, so a test written only as "greater than the
        // limit" would let it through; it must be refused like a number that is too large.
        QTest::newRow("not a number") << qQNaN() << ShoppingDays << -1;
    }
    void dayCount() {
        QFETCH(double, count);
        QFETCH(int, unit);
        QFETCH(int, days);
        // A refusal is an empty optional, shown here as -1. No row expects a negative count of
        // days, so the two cannot be confused.
        QCOMPARE(ShoppingDayCount(count, unit).value_or(-1), days);
    }

    void heading_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        // Qt Test turns the plain string literals of these rows into QString values, reading them
        // as UTF-8, so the Polish letters depend on this source being saved in that encoding.
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 week") << 1 << 1.0 << ShoppingWeeks
                                << "Shopping list for 1 week starting from 14/01/2004 for selected people";
        QTest::newRow("3 weeks") << 1 << 3.0 << ShoppingWeeks
                                 << "Shopping list for 3 weeks starting from 14/01/2004 for selected people";
        QTest::newRow("1 day") << 1 << 1.0 << ShoppingDays
                               << "Shopping list for 1 day starting from 14/01/2004 for selected people";
        QTest::newRow("10 days") << 1 << 10.0 << ShoppingDays
                                 << "Shopping list for 10 days starting from 14/01/2004 for selected people";
        // Polish has three forms for weeks: tydzień for 1, tygodnie for numbers ending in 2 to 4,
        // and tygodni for the rest. Days need two, dzień for 1 and dni otherwise.
        QTest::newRow("tydzień") << 2 << 1.0 << ShoppingWeeks
                                 << "Lista zakupów na 1 tydzień od 14/01/2004 for selected people";
        QTest::newRow("3 tygodnie") << 2 << 3.0 << ShoppingWeeks
                                    << "Lista zakupów na 3 tygodnie od 14/01/2004 for selected people";
        QTest::newRow("5 tygodni") << 2 << 5.0 << ShoppingWeeks
                                   << "Lista zakupów na 5 tygodni od 14/01/2004 for selected people";
        // 12 and 14 end in 2 and 4 but take the form of the larger numbers, while 22 goes back to
        // tygodnie. The exception for 12 to 14 must therefore be tested before the last digit.
        QTest::newRow("12 tygodni") << 2 << 12.0 << ShoppingWeeks
                                    << "Lista zakupów na 12 tygodni od 14/01/2004 for selected people";
        QTest::newRow("14 tygodni") << 2 << 14.0 << ShoppingWeeks
                                    << "Lista zakupów na 14 tygodni od 14/01/2004 for selected people";
        QTest::newRow("22 tygodnie") << 2 << 22.0 << ShoppingWeeks
                                     << "Lista zakupów na 22 tygodnie od 14/01/2004 for selected people";
        // 113 ends in 13, so the exception has to look at the last two digits: 113 mod 100 is 13.
        // A comparison of the whole number with 12 to 14 would give the wrong form here.
        QTest::newRow("113 tygodni") << 2 << 113.0 << ShoppingWeeks
                                     << "Lista zakupów na 113 tygodni od 14/01/2004 for selected people";
        QTest::newRow("1 dzień") << 2 << 1.0 << ShoppingDays
                                 << "Lista zakupów na 1 dzień od 14/01/2004 for selected people";
        QTest::newRow("4 dni") << 2 << 4.0 << ShoppingDays
                               << "Lista zakupów na 4 dni od 14/01/2004 for selected people";
    }
    void heading() {
        QFETCH(int, language);
        QFETCH(double, count);
        QFETCH(int, unit);
        QFETCH(QString, expected);
        // Replaces the English texts that init() loaded. The heading is built from the request and
        // the language texts alone, so these rows put nothing into the household.
        QVERIFY(LoadLanguage(language));
        QCOMPARE(ShoppingHeading(Request(count, unit)), expected);
    }

    void headingInLanguageThreeHasNoUnitWord() {
        QVERIFY(LoadLanguage(3));
        // In language 3 the number is followed directly by text 85 and the date, with no word for
        // days or weeks between them. The text is looked up rather than written out, so the check
        // follows the language table.
        const QString heading = ShoppingHeading(Request(2, ShoppingWeeks));
        QVERIFY2(heading.contains(QStringLiteral(" 2 ") + LanguageText(85) + QStringLiteral(" 14/01/2004")),
                 qPrintable(heading));
    }

    void headingCountUsesTheDecimalSeparator() {
        // The separator is set after init(), so that the heading must take it from the global
        // state at the time of the call. The heading shows the count as asked, 1.5, although
        // ShoppingDayCount() works with whole days, and a fraction takes the plural "days".
        Global().DecimalSeparator = QLatin1Char(',');
        QVERIFY(ShoppingHeading(Request(1.5, ShoppingDays))
                    .startsWith(QStringLiteral("Shopping list for 1,5 days ")));
    }

    // The column units is the exact need in base units, buy and text are what the shopper reads.
    // 150 g on each of 7 days give 1050 in units, but 1.05 and "kg" to buy.
    void productAmountsInBuyingUnits_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("buy");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("150 g for 7 days")
            << GramsMeasure << 150.0 << 1.0 << ShoppingWeeks << 1050.0 << 1.05 << 2 << "kg";
        QTest::newRow("100 g for 7 days")
            << GramsMeasure << 100.0 << 7.0 << ShoppingDays << 700.0 << 700.0 << 2 << "g";
        QTest::newRow("250 mL for 5 days")
            << MillilitresMeasure << 250.0 << 5.0 << ShoppingDays << 1250.0 << 1.25 << 3 << "L";
        // The quantity is in cups but the stored amount in millilitres: 1 x 250 x 5 = 1250 mL,
        // shown as 1.25 L. The measure of the item does not reach the list.
        QTest::newRow("a cup of 250 mL for 5 days")
            << 2 << 1.0 << 5.0 << ShoppingDays << 1250.0 << 1.25 << 3 << "L";
        QTest::newRow("3 eggs for 2 days")
            << PiecesMeasure << 3.0 << 2.0 << ShoppingDays << 6.0 << 6.0 << 1 << "pieces";
        // The need stays at 1.5 while the amount to buy is rounded up to 2, as half an egg cannot
        // be bought. Rounding for each day instead would give 3.
        QTest::newRow("half an egg for 3 days")
            << PiecesMeasure << 0.5 << 3.0 << ShoppingDays << 1.5 << 2.0 << 1 << "pieces";
        QTest::newRow("0.2 kg for 3 days") << 7 << 0.2 << 3.0 << ShoppingDays << 600.0 << 600.0 << 2 << "g";
    }
    void productAmountsInBuyingUnits() {
        QFETCH(int, measure);
        QFETCH(double, qty);
        QFETCH(double, count);
        QFETCH(int, unit);
        QFETCH(double, units);
        QFETCH(double, buy);
        QFETCH(int, type);
        QFETCH(QString, text);
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int product = m_db->AddProduct(QStringLiteral("Food"), 100, 1, 1, 1, measure, 50);
        // The day key in the record is 0 because the item goes on every day of the cycle. The
        // product is entered in its own measure, so the piece weight of 50 g plays no part in the
        // expected amounts.
        m_db->AddEveryCycleDay({ann, 0, ItemKindProduct, product, 1, qty, 0, measure});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(count, unit)));
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), 1);
        const TStored stored = Stored(product);
        QCOMPARE(stored.Units, units);
        QCOMPARE(stored.Buy, buy);
        QCOMPARE(stored.Type, type);
        QCOMPARE(stored.Text, text);
    }

    // 400 g of flour in a recipe of 4 portions and 1200 g cooked: one portion and 300 g both take 100 g.
    void recipeBrokenIntoIngredients_data() {
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("serveOrGrams");
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("cooked");
        QTest::addColumn<double>("flour");
        QTest::addColumn<double>("eggs");
        // One portion of four takes 400 / 4 = 100 g of flour and 2 / 4 = 0.5 eggs; 300 g of 1200 g
        // take the same quarter by way of the weight. The two rows differ only in how the quantity
        // is read.
        QTest::newRow("one portion") << 1.0 << RecipeInPortions << 4 << 1200 << 100.0 << 0.5;
        QTest::newRow("300 g") << 300.0 << RecipeInGrams << 4 << 1200 << 100.0 << 0.5;
        // A recipe without portions cannot be shared out by portions, nor one without a cooked
        // weight by grams. The amounts are then 0, not an error, and the products still get their
        // rows, as the checks on Type below show.
        QTest::newRow("no portions") << 1.0 << RecipeInPortions << 0 << 1200 << 0.0 << 0.0;
        QTest::newRow("no cooked weight") << 300.0 << RecipeInGrams << 4 << 0 << 0.0 << 0.0;
        // 400 / 3 and 2 / 3 do not end, so they are stored to four decimals as 133.3333 and
        // 0.6667.
        QTest::newRow("a third of a portion, four decimals")
            << 1.0 << RecipeInPortions << 3 << 1200 << 133.3333 << 0.6667;
    }
    void recipeBrokenIntoIngredients() {
        QFETCH(double, qty);
        QFETCH(int, serveOrGrams);
        QFETCH(int, people);
        QFETCH(int, cooked);
        QFETCH(double, flour);
        QFETCH(double, eggs);
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int flourSeq = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75, GramsMeasure);
        const int eggSeq = m_db->AddProduct(QStringLiteral("Egg"), 150, 12, 10, 1, PiecesMeasure, 60);
        const int cake =
            m_db->AddRecipe({.Name = QStringLiteral("Cake"), .People = people, .CookedWeight = cooked});
        m_db->AddIngredient({cake, flourSeq, GramsMeasure, 400});
        m_db->AddIngredient({cake, eggSeq, PiecesMeasure, 2});
        m_db->AddMenuItem(TMenuSource::Calendar, {ann, Start, ItemKindRecipe, cake, 4, qty, serveOrGrams, 0});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        QCOMPARE(Stored(flourSeq).Units, flour);
        // Also proves that the row exists: for a missing row Stored() would give type 0, while an
        // amount of 0 alone would not show the difference.
        QCOMPARE(Stored(flourSeq).Type, 2);
        QCOMPARE(Stored(eggSeq).Units, eggs);
        QCOMPARE(Stored(eggSeq).Type, 1);
    }

    // What a menu names of a product that is gone, or in a measure that is gone, buys nothing; the rest of
    // the menu is listed as before.
    void whatIsGoneBuysNothing_data() {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<bool>("asIngredient");
        QTest::newRow("an ingredient's product") << "DELETE FROM tblProduct WHERE Seq = :seq" << true;
        // The product stays and only its link to a measure is broken: 999 is meant to be a key
        // that no measure has, so nothing tells how much 200 of it would be.
        QTest::newRow("an ingredient's measure")
            << "UPDATE tblRecipeProduct SET RecipeProduct_Measure_Seq = 999 WHERE "
               "RecipeProduct_Product_Seq = :seq"
            << true;
        QTest::newRow("a menu item's product") << "DELETE FROM tblProduct WHERE Seq = :seq" << false;
    }
    void whatIsGoneBuysNothing() {
        QFETCH(QString, gone);
        QFETCH(bool, asIngredient);
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75, GramsMeasure);
        const int sugar = m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100, GramsMeasure);
        const int cake = m_db->AddRecipe({.Name = QStringLiteral("Cake"), .People = 4, .CookedWeight = 1200});
        m_db->AddIngredient({cake, flour, GramsMeasure, 400});
        // Sugar is the product that gets lost, either as an ingredient of the cake or as a menu
        // item of its own. Flour is untouched in both cases and must come out at 400 / 4 = 100 g.
        if (asIngredient) {
            m_db->AddIngredient({cake, sugar, GramsMeasure, 200});
        } else {
            m_db->AddMenuItem(TMenuSource::Calendar,
                              {ann, Start, ItemKindProduct, sugar, 1, 50, 0, GramsMeasure});
        }
        m_db->AddMenuItem(TMenuSource::Calendar,
                          {ann, Start, ItemKindRecipe, cake, 4, 1, RecipeInPortions, 0});
        // The damage is done after the menu and the recipe have been written, so they keep
        // pointing to something that no longer exists.
        QVERIFY(m_db->Data().RunSQL(gone, {{QStringLiteral(":seq"), sugar}}));
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        // What is gone leaves no row at all. This differs from a recipe without portions, whose
        // ingredients are listed with an amount of 0.
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), 1);
        QCOMPARE(Stored(flour).Units, 100.0);
    }

    // Two included persons over 2 weeks give 28 day menus: the date's own menu replaces its cycle day,
    // an excluded person adds nothing, and a recipe is counted on every day that names it.
    void includedPersonsOverTwoWeeks() {
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int bob = m_db->AddPerson({.Name = QStringLiteral("Bob"), .People = 1});
        const int cyd = m_db->AddPerson({.Name = QStringLiteral("Cyd"), .People = 0});
        const int sugar = m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100, GramsMeasure);
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3, 3, 5, MillilitresMeasure);
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75, GramsMeasure);
        const int bread =
            m_db->AddRecipe({.Name = QStringLiteral("Bread"), .People = 10, .CookedWeight = 1000});
        m_db->AddIngredient({bread, flour, 7, 0.5}); // half a kilogram of flour in 10 portions
        for (int person : {ann, bob, cyd}) {
            m_db->AddEveryCycleDay({person, 0, ItemKindProduct, sugar, 1, 10, 0, GramsMeasure});
        }
        // Cycle day 2 comes twice in the two weeks, on Start + 1 and Start + 8. It stands beside
        // Bob's sugar of that day and does not replace it, since both belong to the cycle.
        m_db->AddMenuItem(TMenuSource::Cycle, {bob, 2, ItemKindRecipe, bread, 1, 2, RecipeInPortions, 0});
        // Ann's own menu of the third day: milk instead of the cycle day's sugar.
        m_db->AddMenuItem(TMenuSource::Calendar,
                          {ann, Start + 2, ItemKindProduct, milk, 1, 200, 0, MillilitresMeasure});
        // Own menus outside the period count for nothing.
        for (int day : {Start - 1, Start + 14}) {
            m_db->AddMenuItem(TMenuSource::Calendar,
                              {bob, day, ItemKindProduct, milk, 1, 500, 0, MillilitresMeasure});
        }
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        // -1 is no possible count of steps, so the check below also fails if the run never asks
        // for a progress.
        int stages = -1;
        // The factory may return no progress at all; the run has to go on without one and still
        // fill the list.
        SetProgressFactory([&stages](const QString&, int stageCount) -> std::unique_ptr<TProgress> {
            stages = stageCount;
            return nullptr;
        });
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(2, ShoppingWeeks)));
        // There is one step for each day of the period, not one for each of the 28 day menus, so
        // the number does not grow with the number of persons.
        QCOMPARE(stages, 14);
        QCOMPARE(Stored(sugar).Units, 270.0); // 27 day menus with 10 g
        QCOMPARE(Stored(milk).Units, 200.0);
        QCOMPARE(Stored(flour).Units, 200.0); // 2 days x 2 portions x 50 g
        QCOMPARE(Stored(flour).Text, QStringLiteral("g"));
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), 3);
    }

    // Amounts of several measure types add up in the type the product is bought by, whatever the order of
    // the meals: pieces for a product of a counted measure (rounded up), millilitres for a liquid, grams for
    // a solid even when measured in cups. The bread weighs 30 g a slice, the foods 1.03 g a millilitre.
    void mixedMeasureTypesAreListedAsTheProductIsBought_data() {
        // The item is eaten as such and the ingredient comes through a recipe for one person, so
        // both quantities count in full. The piece weight is 0 in rows that have no pieces to
        // weigh.
        QTest::addColumn<int>("productMeasure");
        QTest::addColumn<int>("eachGrams");
        QTest::addColumn<int>("itemMeasure");
        QTest::addColumn<double>("itemQty");
        QTest::addColumn<int>("ingredientMeasure");
        QTest::addColumn<double>("ingredientQty");
        QTest::addColumn<double>("units");
        QTest::addColumn<double>("buy");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        // 2 slices weigh 60 g, with the other 100 g that makes 160 g, and 160 / 30 = 5.3333
        // slices, so 6 are bought. Had the 100 g been rounded up to whole slices first, the need
        // would read 6 instead of 5.3333.
        QTest::newRow("2 slices and 100 g")
            << 6 << 30 << 6 << 2.0 << GramsMeasure << 100.0 << 5.3333 << 6.0 << 1 << "slices";
        QTest::newRow("2 slices and 0.1 kg")
            << 6 << 30 << 6 << 2.0 << 7 << 0.1 << 5.3333 << 6.0 << 1 << "slices";
        // A volume reaches pieces through grams: 100 mL x 1.03 = 103 g, 103 / 60 = 1.7167 pieces,
        // and with the 2 pieces 3.7167.
        QTest::newRow("2 pieces and 100 mL") << PiecesMeasure << 60 << PiecesMeasure << 2.0
                                             << MillilitresMeasure << 100.0 << 3.7167 << 4.0 << 1 << "pieces";
        // Here the grams become millilitres: 100 / 1.03 = 97.0874, and with the cup of 250 mL
        // 347.0874. Liquids are rounded to the nearest whole millilitre, while pieces are rounded
        // up.
        QTest::newRow("a cup of milk and 100 g")
            << MillilitresMeasure << 0 << 2 << 1.0 << GramsMeasure << 100.0 << 347.0874 << 347.0 << 3 << "mL";
        QTest::newRow("a solid: 2 slices and 100 g")
            << GramsMeasure << 30 << 6 << 2.0 << GramsMeasure << 100.0 << 160.0 << 160.0 << 2 << "g";
        // The cup weighs 250 x 1.03 = 257.5 g, which makes 357.5 g in all. The half goes to the
        // even number, 358.
        QTest::newRow("a solid: a cup and 100 g, half to even")
            << GramsMeasure << 0 << 2 << 1.0 << GramsMeasure << 100.0 << 357.5 << 358.0 << 2 << "g";
        QTest::newRow("a solid in kilograms")
            << GramsMeasure << 30 << 6 << 30.0 << 7 << 1.0 << 1900.0 << 1.9 << 2 << "kg";
        // Both measures are counted, so 2 and 1 are added as they stand and nothing is weighed.
        // The unit word comes from the product's own measure.
        QTest::newRow("slices and packets stay counted")
            << 6 << 30 << 6 << 2.0 << 10 << 1.0 << 3.0 << 3.0 << 1 << "slices";
        QTest::newRow("grams stay grams")
            << GramsMeasure << 0 << GramsMeasure << 100.0 << 7 << 0.05 << 150.0 << 150.0 << 2 << "g";
        QTest::newRow("millilitres stay millilitres")
            << MillilitresMeasure << 0 << 2 << 1.0 << MillilitresMeasure << 200.0 << 450.0 << 450.0 << 3
            << "mL";
        // An amount to taste counts as zero, and it neither changes the type of the row nor adds a
        // second row for the product.
        QTest::newRow("to taste adds nothing to grams")
            << GramsMeasure << 0 << MeasureToTaste << 1.0 << GramsMeasure << 100.0 << 100.0 << 100.0 << 2
            << "g";
        QTest::newRow("to taste adds nothing to slices")
            << 6 << 30 << 6 << 2.0 << MeasureToTaste << 1.0 << 2.0 << 2.0 << 1 << "slices";
    }
    void mixedMeasureTypesAreListedAsTheProductIsBought() {
        QFETCH(int, productMeasure);
        QFETCH(int, eachGrams);
        QFETCH(int, itemMeasure);
        QFETCH(double, itemQty);
        QFETCH(int, ingredientMeasure);
        QFETCH(double, ingredientQty);
        QFETCH(double, units);
        QFETCH(double, buy);
        QFETCH(int, type);
        QFETCH(QString, text);
        const int product =
            m_db->AddProduct(QStringLiteral("Food"), 250, 8, 3, 50, productMeasure, eachGrams, 1.03);
        const int sandwich =
            m_db->AddRecipe({.Name = QStringLiteral("Sandwich"), .People = 1, .CookedWeight = 200});
        m_db->AddIngredient({sandwich, product, ingredientMeasure, ingredientQty});
        // The menu item at breakfast and the recipe at dinner for Ann, the other way round for Bob: each
        // list must be the same.
        for (const bool recipeFirst : {false, true}) {
            // The second pass uses the same household, so Ann's menu has to go before Bob's is
            // written and each list shows one order of the meals only.
            m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblCalendar"));
            const int person = m_db->AddPerson(
                {.Name = recipeFirst ? QStringLiteral("Bob") : QStringLiteral("Ann"), .People = 1});
            m_db->AddMenuItem(TMenuSource::Calendar, {person, Start, ItemKindProduct, product,
                                                      recipeFirst ? 4 : 1, itemQty, 0, itemMeasure});
            m_db->AddMenuItem(TMenuSource::Calendar, {person, Start, ItemKindRecipe, sandwich,
                                                      recipeFirst ? 1 : 4, 1, RecipeInPortions, 0});
            // Everyone is switched off first and the one person on afterwards; the other way round
            // nobody would be included and the list would be empty.
            QVERIFY(SetEveryoneIncluded(m_db->Data(), false));
            QVERIFY(SetPersonIncluded(m_db->Data(), person, true));

            QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
            const TStored stored = Stored(product);
            QCOMPARE(stored.Units, units);
            QCOMPARE(stored.Buy, buy);
            QCOMPARE(stored.Type, type);
            QCOMPARE(stored.Text, text);
        }
    }

    // A family's week, line by line as a shopper would write it: eggs in whole pieces with the exact need
    // beside, rice weighed although cooked by the cup, milk by volume although a recipe weighs it, pasta in
    // packs, a pinch of salt as "a little", and tap water left out with a line that names it.
    void aFamilysWeekListsWhatOneBuys_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("notBought");
        // The rows come sorted by product name. Milk is 1750 + 62.5 + 100 = 1912.5 mL, shown with
        // two decimals as 1.91 L, and the rice's 1487.5 g as 1.49 kg. The brackets give the exact
        // need where rounding to whole pieces or packs hides it: 21 + 0.625 eggs, and 840 g of
        // pasta.
        QTest::newRow("English")
            << 1 << QStringList{"22 pieces (21.625) Eggs",        "1.91 L Milk",  "375 g Oats",
                                "2 packs of 500 g (840 g) Pasta", "1.49 kg Rice", "a little Salt"}
            << "Tap water";
        // The unit words follow the number in Polish, as 22 and 2 both end in 2 and take sztuki
        // and opakowania. Product names are the user's own data and stay as entered.
        QTest::newRow("Polish") << 2
                                << QStringList{"22 sztuki (21.625) Eggs",
                                               "1.91 L Milk",
                                               "375 g Oats",
                                               "2 opakowania po 500 g (840 g) Pasta",
                                               "1.49 kg Rice",
                                               "odrobina Salt"}
                                << "Tap water";
    }
    void aFamilysWeekListsWhatOneBuys() {
        QFETCH(int, language);
        QFETCH(QStringList, lines);
        QFETCH(QString, notBought);
        QVERIFY(LoadLanguage(language));
        constexpr int CupMeasure = 2;
        const int eggs =
            m_db->AddProduct(QStringLiteral("Eggs"), 143, 12.6, 9.5, 0.7, PiecesMeasure, 60, 1.03);
        const int rice = m_db->AddProduct(QStringLiteral("Rice"), 365, 7.1, 0.7, 80, GramsMeasure, 0, 0.85);
        const int oats =
            m_db->AddProduct(QStringLiteral("Oats"), 389, 16.9, 6.9, 66.3, GramsMeasure, 0, 0.41);
        const int milk =
            m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, MillilitresMeasure, 0, 1.03);
        const int water = m_db->AddProduct(QStringLiteral("Tap water"), 0, 0, 0, 0, MillilitresMeasure, 0, 1);
        const int pasta = m_db->AddProduct(QStringLiteral("Pasta"), 371, 13, 1.5, 75, GramsMeasure, 0, 1);
        const int salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure, 0, 1.2);
        // The tap water stays in the menu and in the product table; the flag just keeps it off the
        // list. Its name has to turn up among the products not bought, which is checked at the
        // end.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Not_Bought = 1 WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), water}}));
        // With a pack size the need is turned into whole packs: 840 / 500 = 1.68, so 2 packs.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblProduct SET Product_Pack_Size = 500 WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), pasta}}));
        const int pancakes =
            m_db->AddRecipe({.Name = QStringLiteral("Pancakes"), .People = 4, .CookedWeight = 600});
        // The eggs are given by weight although they are bought by the piece, and the milk by the
        // cup, so the recipe adds to amounts of another measure or type. For one of four portions
        // that is 150 / 4 = 37.5 g of egg, or 37.5 / 60 = 0.625 pieces.
        m_db->AddIngredient({pancakes, eggs, GramsMeasure, 150});
        m_db->AddIngredient({pancakes, milk, CupMeasure, 1});
        m_db->AddIngredient({pancakes, oats, GramsMeasure, 100});
        const int anna = m_db->AddPerson({.Name = QStringLiteral("Anna"), .People = 1});
        const int piotr = m_db->AddPerson({.Name = QStringLiteral("Piotr"), .People = 1});
        m_db->AddEveryCycleDay({anna, 0, ItemKindProduct, eggs, 1, 2, 0, PiecesMeasure});  // 14 eggs
        m_db->AddEveryCycleDay({piotr, 0, ItemKindProduct, eggs, 1, 1, 0, PiecesMeasure}); // 7 eggs
        m_db->AddEveryCycleDay(
            {anna, 0, ItemKindProduct, rice, 3, 1, 0, CupMeasure}); // 7 x 250 mL x 0.85 g = 1487.5 g
        m_db->AddEveryCycleDay({piotr, 0, ItemKindProduct, oats, 1, 50, 0, GramsMeasure}); // 350 g
        m_db->AddEveryCycleDay({piotr, 0, ItemKindProduct, milk, 1, 1, 0, CupMeasure});    // 1750 mL
        m_db->AddEveryCycleDay({anna, 0, ItemKindProduct, water, 2, 2, 0, CupMeasure});    // needs no buying
        m_db->AddEveryCycleDay(
            {anna, 0, ItemKindProduct, pasta, 4, 120, 0, GramsMeasure}); // 840 g: two packs
        // A portion of pancakes: 37.5 g of egg (0.625 eggs), 62.5 mL of milk, 25 g of oats; 103 g of milk
        // (100 mL) and a pinch of salt on the first day.
        m_db->AddMenuItem(TMenuSource::Cycle,
                          {piotr, 1, ItemKindRecipe, pancakes, 2, 1, RecipeInPortions, 0});
        m_db->AddMenuItem(TMenuSource::Cycle, {anna, 1, ItemKindProduct, milk, 1, 103, 0, GramsMeasure});
        m_db->AddMenuItem(TMenuSource::Cycle, {anna, 1, ItemKindProduct, salt, 1, 0.3, 0, GramsMeasure});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingWeeks)));
        // Reads the list through the query that supplies the finished texts, not from tblShopping.
        // It is opened after the run, so that it shows the rows just written.
        TDataSet& list = m_db->Data().Lists().qryShopping;
        QVERIFY(list.Open(m_db->Data().Database()));
        QStringList shown;
        for (int row = 0; row < list.RecordCount(); ++row) {
            shown << list.Value(row, QStringLiteral("HowMuch")).toString() + QLatin1Char(' ') +
                         list.Value(row, QStringLiteral("Product_Name")).toString();
        }
        QStringList expected;
        for (const QString& line : std::as_const(lines)) {
            // The expected lines are written with a point and changed to the separator in use, so
            // they match whichever one is set. No product name or unit here contains a point that
            // would be changed by mistake.
            expected << QString(line).replace(QLatin1Char('.'), Global().DecimalSeparator);
        }
        // Joined into one string, the lists are compared in content, order and length at once, and
        // a failure prints them whole.
        QCOMPARE(shown.join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
        TStoredShoppingRequest stored;
        QVERIFY(ReadLastShoppingRequest(m_db->Data(), stored));
        QCOMPARE(stored.NotBought, QStringList{notBought});
    }

    // A counted measure of several pieces is bought as pieces: 237 six-packs are 1,422 pieces.
    void severalPiecesAreCountedAsPieces() {
        QVERIFY(m_db->Data().RunSQL(QStringLiteral(
            "INSERT INTO tblMeasure (Measure_Name_1, Measure_Name_2, Measure_Type, Measure_Units) "
            "VALUES ('Six-pack', 'Szóstka', 1, 6)")));
        // The row just inserted has the highest key, so MAX(Seq) finds it.
        const int sixPack = m_db->Value(QStringLiteral("SELECT MAX(Seq) FROM tblMeasure")).toInt();
        // The measure was written by plain SQL, past the measures held in memory. They have to be
        // loaded again before a product or a menu item uses the new key.
        QVERIFY(MeasureList().LoadFromDatabase(m_db->Data()));
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int yoghurt = m_db->AddProduct(QStringLiteral("Yoghurt"), 60, 4, 3, 5, sixPack, 150, 1.05);
        m_db->AddMenuItem(TMenuSource::Calendar, {ann, Start, ItemKindProduct, yoghurt, 1, 237, 0, sixPack});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        TDataSet& list = m_db->Data().Lists().qryShopping;
        QVERIFY(list.Open(m_db->Data().Database()));
        QCOMPARE(list.RecordCount(), 1);
        // 237 x 6 = 1422. The word is "pieces" and not the name of the measure, because a unit of
        // six is no longer what the number counts. The number has no thousands separator.
        QCOMPARE(list.FieldByName(QStringLiteral("HowMuch")).toString(), QStringLiteral("1422 pieces"));
    }

    // Amounts that cannot be weighed (slices of a bread without a piece weight, millilitres of a product
    // without a specific gravity) keep a row of their own beside the grams, instead of adding nothing.
    void unweighableAmountsKeepTheirOwnRow_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("eachGrams");
        QTest::addColumn<double>("gravity");
        QTest::addColumn<QStringList>("rows");
        // Each expected row reads amount, type and unit. With a piece weight of 0 the slices
        // cannot become grams nor the grams slices, so 2 slices and 100 g stay apart.
        QTest::newRow("slices without a piece weight")
            << 6 << 0 << 1.0 << QStringList{QStringLiteral("2 1 slices"), QStringLiteral("100 2 g")};
        // The same between weight and volume: with a gravity of 0 neither amount can be turned
        // into the other. The rows are ordered by type, so grams (2) come before millilitres (3).
        QTest::newRow("millilitres without a gravity")
            << MillilitresMeasure << 0 << 0.0
            << QStringList{QStringLiteral("100 2 g"), QStringLiteral("2 3 mL")};
    }
    void unweighableAmountsKeepTheirOwnRow() {
        QFETCH(int, measure);
        QFETCH(int, eachGrams);
        QFETCH(double, gravity);
        QFETCH(QStringList, rows);
        const int person = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int food = m_db->AddProduct(QStringLiteral("Food"), 250, 8, 3, 50, measure, eachGrams, gravity);
        const int sandwich =
            m_db->AddRecipe({.Name = QStringLiteral("Sandwich"), .People = 1, .CookedWeight = 200});
        m_db->AddIngredient({sandwich, food, GramsMeasure, 100});
        m_db->AddMenuItem(TMenuSource::Calendar, {person, Start, ItemKindProduct, food, 1, 2, 0, measure});
        m_db->AddMenuItem(TMenuSource::Calendar,
                          {person, Start, ItemKindRecipe, sandwich, 4, 1, RecipeInPortions, 0});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        // Stored() would return just one of the two rows, so the test reads them itself, in a
        // fixed order that it can compare.
        QSqlQuery query(m_db->Data().Database());
        QVERIFY(m_db->Data().OpenQuery(query, QStringLiteral("SELECT Shopping_Units, Shopping_Measure_Type, "
                                                             "Shopping_Measure_Text FROM tblShopping "
                                                             "ORDER BY Shopping_Measure_Type")));
        QStringList stored;
        while (query.next()) {
            stored << QStringLiteral("%1 %2 %3")
                          .arg(query.value(0).toDouble())
                          .arg(query.value(1).toInt())
                          .arg(query.value(2).toString());
        }
        QCOMPARE(stored, rows);
    }

    // Every row names its unit: counted rows the measure's word agreeing with the number, rows of a measure
    // that weighs nothing "to taste" instead of an amount.
    void everyRowShowsItsUnit_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("measure");
        QTest::addColumn<double>("qty");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("howMuch");
        // The amount grows with the days, 2 slices x 7 = 14, and the word has to agree with this
        // total and not with the quantity of a single day.
        QTest::newRow("14 slices") << 1 << 6 << 2.0 << 7 << "14 slices";
        QTest::newRow("1 slice") << 1 << 6 << 1.0 << 1 << "1 slice";
        QTest::newRow("2 packets") << 1 << 10 << 1.0 << 2 << "2 packets";
        QTest::newRow("3 pieces") << 1 << PiecesMeasure << 1.0 << 3 << "3 pieces";
        // 14 takes the form kromek despite its last digit 4, while 3 takes sztuki: the same rule
        // for numbers as in the heading, here applied to the words of the measures.
        QTest::newRow("14 kromek") << 2 << 6 << 2.0 << 7 << "14 kromek";
        QTest::newRow("3 sztuki") << 2 << PiecesMeasure << 1.0 << 3 << "3 sztuki";
        // Something used to taste is still listed, as it has to be at hand, but three days of it
        // make no number to show.
        QTest::newRow("to taste") << 1 << MeasureToTaste << 1.0 << 3 << "to taste";
        QTest::newRow("do smaku") << 2 << MeasureToTaste << 1.0 << 3 << "do smaku";
        QTest::newRow("grams") << 1 << GramsMeasure << 150.0 << 3 << "450 g";
    }
    void everyRowShowsItsUnit() {
        QFETCH(int, language);
        QFETCH(int, measure);
        QFETCH(double, qty);
        QFETCH(int, days);
        QFETCH(QString, howMuch);
        QVERIFY(LoadLanguage(language));
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        // The product is kept in the same measure in which it is eaten, so no conversion takes
        // part and the text depends on the measure, the total and the language.
        const int product = m_db->AddProduct(QStringLiteral("White bread"), 250, 8, 3, 50, measure, 30);
        m_db->AddEveryCycleDay({ann, 0, ItemKindProduct, product, 1, qty, 0, measure});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(days, ShoppingDays)));
        TDataSet& list = m_db->Data().Lists().qryShopping;
        QVERIFY(list.Open(m_db->Data().Database()));
        QCOMPARE(list.RecordCount(), 1);
        QCOMPARE(list.FieldByName(QStringLiteral("HowMuch")).toString(), howMuch);
        QCOMPARE(list.FieldByName(QStringLiteral("Product_Name")).toString(), QStringLiteral("White bread"));
    }

    // Each amount is the exact quotient rounded to four decimals, halves to even: 13 g of a dish of 400 g
    // with 1.5 g of salt hold 0.04875 g of salt, listed as 0.0488.
    void amountsAreExactToFourDecimals_data() {
        QTest::addColumn<double>("eaten");
        QTest::addColumn<double>("units");
        // The three results lie exactly halfway between two values of four decimals, so a small
        // error decides them. Rounding the salt in one gram of soup first, 1.5 / 400 = 0.00375 to
        // 0.0038, would give 13 x 0.0038 = 0.0494.
        QTest::newRow("0.04875 to 0.0488") << 13.0 << 0.0488;
        // The row that tells the rounding rules apart: 0.10125 goes to the even 0.1012, while
        // rounding halves up would give 0.1013. The other two rows come out the same under both
        // rules.
        QTest::newRow("0.10125 to 0.1012") << 27.0 << 0.1012;
        QTest::newRow("0.16875 to 0.1688") << 45.0 << 0.1688;
    }
    void amountsAreExactToFourDecimals() {
        QFETCH(double, eaten);
        QFETCH(double, units);
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure);
        const int soup = m_db->AddRecipe({.Name = QStringLiteral("Soup"), .People = 4, .CookedWeight = 400});
        m_db->AddIngredient({soup, salt, GramsMeasure, 1.5});
        m_db->AddMenuItem(TMenuSource::Calendar,
                          {ann, Start, ItemKindRecipe, soup, 4, eaten, RecipeInGrams, 0});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        QCOMPARE(Stored(salt).Units, units);
    }

    // Products of no product table (none given, or their table deleted) are listed under a heading of their
    // own after the product tables.
    void productsWithoutATableAreListed_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("other");
        QTest::newRow("English") << 1 << "Other products";
        QTest::newRow("Polish") << 2 << "Pozostałe produkty";
    }
    void productsWithoutATableAreListed() {
        QFETCH(int, language);
        QFETCH(QString, other);
        QVERIFY(LoadLanguage(language));
        // The tables are created in an order that is not alphabetical, so the expected result,
        // Dairy before Zoo, shows that the list goes by name and not by key.
        const QList<int> tables = m_db->AddProductTables({"Zoo", "Dairy", "Bakery"});
        const int zoo = tables.at(0);
        const int dairy = tables.at(1);
        const int bakery = tables.at(2);
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 1});
        const int milk =
            m_db->AddProduct(QStringLiteral("Milk"), 64, 3, 3, 5, MillilitresMeasure, 0, 1, dairy);
        const int bread =
            m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 3, 50, GramsMeasure, 0, 1, bakery);
        const int salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure, 0, 1, 0);
        const int food = m_db->AddProduct(QStringLiteral("Animal food"), 0, 0, 0, 0, GramsMeasure, 0, 1, zoo);
        for (const int product : {milk, bread, salt, food}) {
            m_db->AddEveryCycleDay({ann, 0, ItemKindProduct, product, 1, 100, 0,
                                    product == milk ? MillilitresMeasure : GramsMeasure});
        }
        // Bread keeps the key of the deleted table. It must not vanish with it but be listed like
        // salt, which was given no table, with 0 as its table key.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProductTable WHERE Seq = :seq"),
                                    {{QStringLiteral(":seq"), bakery}}));
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingDays)));
        TDataSet& list = m_db->Data().Lists().qryShopping;
        QVERIFY(list.Open(m_db->Data().Database()));
        QStringList rows;
        for (int row = 0; row < list.RecordCount(); ++row) {
            // The three texts are filled in by a single call to arg(), so a percent sign and digit
            // inside a name could not be taken for a place still to be filled.
            rows << QStringLiteral("%1 %2: %3 %4")
                        .arg(list.Value(row, QStringLiteral("Product_Table_Seq")).toInt())
                        .arg(list.Value(row, QStringLiteral("ProductTable_Name")).toString(),
                             list.Value(row, QStringLiteral("Product_Name")).toString(),
                             list.Value(row, QStringLiteral("HowMuch")).toString());
        }
        // Within a heading the products go by name, so bread comes before salt. The extra
        // parentheses keep the preprocessor from splitting the braced list at its commas into
        // several macro arguments.
        QCOMPARE(rows, (QStringList{QStringLiteral("%1 Dairy: Milk 100 mL").arg(dairy),
                                    QStringLiteral("%1 Zoo: Animal food 100 g").arg(zoo),
                                    QStringLiteral("0 %1: Bread 100 g").arg(other),
                                    QStringLiteral("0 %1: Salt 100 g").arg(other)}));
    }

    void headerRowHoldsTheRequest() {
        const int sugar = m_db->AddSugarEater().Sugar;
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        // A first, longer list is stored so that the second run has something to replace. If rows
        // were added instead, there would be two headings and more than 20 g of sugar.
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(3, ShoppingWeeks)));

        QString heading;
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(2.5, ShoppingDays), &heading));
        QCOMPARE(heading, QStringLiteral("Shopping list for 2") + Global().DecimalSeparator +
                              QStringLiteral("5 days starting from 14/01/2004 for selected people"));
        QCOMPARE(RowCount(QStringLiteral("tblShoppingHeader")), 1);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT ShoppingHeader_Text FROM tblShoppingHeader")).toString(),
                 heading);
        // The heading's text keeps the 2.5 that was asked for, while the number is stored whole as
        // 2. Sugar at 10 g a day for 2 days accordingly gives the 20 g checked below.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT ShoppingHeader_Number FROM tblShoppingHeader")).toInt(),
                 2);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT ShoppingHeader_DayWeek FROM tblShoppingHeader")).toInt(),
                 ShoppingDays);
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT ShoppingHeader_Starting FROM tblShoppingHeader")).toString(),
            QStringLiteral("2004-01-14"));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT ShoppingHeader_Link FROM tblShoppingHeader")).toInt(), 0);
        QCOMPARE(Stored(sugar).Units, 20.0); // the earlier list is replaced, not added to
    }

    // The request of the stored list is read back as it was asked for; a file without a list has none, and
    // a heading table that cannot be read is a failure with the database's words, not an empty request.
    void lastRequestIsReadBack_data() {
        // The three states are a list prepared by the test, a new household without one, and a
        // household whose heading table has been dropped.
        QTest::addColumn<QString>("stored"); // "list", "none" or "unreadable"
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("storedCount");
        QTest::newRow("3 days") << "list" << 3.0 << ShoppingDays << 3;
        QTest::newRow("2.5 weeks, stored as 2") << "list" << 2.5 << ShoppingWeeks << 2;
        QTest::newRow("no list prepared") << "none" << 0.0 << 0 << 0;
        QTest::newRow("heading table gone") << "unreadable" << 0.0 << 0 << 0;
    }
    void lastRequestIsReadBack() {
        QFETCH(QString, stored);
        QFETCH(double, count);
        QFETCH(int, unit);
        QFETCH(int, storedCount);
        QString heading;
        if (stored == QStringLiteral("list")) {
            // The household has no persons here. The run still succeeds and stores its heading,
            // which is all that this test reads back.
            QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
            QVERIFY(PrepareShoppingList(m_db->Data(), Request(count, unit), &heading));
        } else if (stored == QStringLiteral("unreadable")) {
            QVERIFY(m_db->Data().RunSQL(QStringLiteral("DROP TABLE tblShoppingHeader")));
        }
        TStoredShoppingRequest last;
        // Set to true beforehand, so the check on Found fails if the function leaves the old value
        // in place when it finds no list or cannot read the table.
        last.Found = true;
        QString error;
        // Finding no list counts as success with Found false; only the table that cannot be read
        // returns false. A caller has to look at both the result and Found.
        QCOMPARE(ReadLastShoppingRequest(m_db->Data(), last, &error), stored != QStringLiteral("unreadable"));
        QCOMPARE(error.contains(QStringLiteral("tblShoppingHeader")), stored == QStringLiteral("unreadable"));
        QCOMPARE(last.Found, stored == QStringLiteral("list"));
        if (last.Found) {
            // The count comes back as the whole number that was stored, 2 for 2.5 weeks, whereas
            // the heading comes back word for word with the fraction. Repeating the request from
            // the stored values thus asks for 2 weeks.
            QCOMPARE(last.Request.Count, double(storedCount));
            QCOMPARE(last.Request.DaysOrWeeks, unit);
            QCOMPARE(last.Request.StartDate, DateOfDayNumber(Start));
            QCOMPARE(last.Heading, heading);
        }
    }

    void nobodyIncludedGivesAnEmptyListWithItsHeading_data() {
        QTest::addColumn<bool>("included");
        QTest::addColumn<double>("count");
        QTest::newRow("nobody included") << false << 2.0;
        // Here a person is included but the period has no days. Like a list for nobody, this is a
        // successful run and not a refusal.
        QTest::newRow("no day") << true << 0.0;
    }
    void nobodyIncludedGivesAnEmptyListWithItsHeading() {
        QFETCH(bool, included);
        QFETCH(double, count);
        m_db->AddSugarEater(included);
        // Puts a row into the list first, so that the count of 0 below proves that the run has
        // emptied the table.
        QVERIFY(
            m_db->Data().RunSQL(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq) VALUES (1)")));
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));

        QVERIFY(PrepareShoppingList(m_db->Data(), Request(count, ShoppingWeeks)));
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), 0);
        QCOMPARE(RowCount(QStringLiteral("tblShoppingHeader")), 1);
        QVERIFY(m_db->Value(QStringLiteral("SELECT ShoppingHeader_Text FROM tblShoppingHeader"))
                    .toString()
                    .startsWith(QStringLiteral("Shopping list for ")));
    }

    // A refused, failed or cancelled run leaves the stored list and its heading as they were.
    void anUnfinishedRunKeepsThePreviousList_data() {
        QTest::addColumn<double>("weeks");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("cancelAfter"); // steps; 0: never
        QTest::addColumn<QString>("error");
        // Refused for its length, one week over the limit, with a message that names the limit in
        // days and in weeks. The next row does the same with a count near the edge of the int
        // range.
        QTest::newRow("522 weeks") << 522.0 << QString() << 0
                                   << "The shopping list can cover at most 3653 days or 521 weeks (ten "
                                      "years). Please enter a smaller "
                                      "number.";
        QTest::newRow("306,783,378 weeks") << 306783378.0 << QString() << 0
                                           << "The shopping list can cover at most 3653 days or 521 weeks "
                                              "(ten years). Please enter a smaller "
                                              "number.";
        // The trigger lets the run compute its list and fails it while it writes the heading. The
        // rows of the old list must then still be there, so replacing the list and its heading has
        // to succeed or fail as a whole.
        QTest::newRow("a refused write")
            << 2.0 << "BEFORE INSERT ON tblShoppingHeader" << 0
            << "The shopping list could not be prepared, because the data file could not be read or written. "
               "The previous list has been kept.";
        // Cancelling is the user's own choice, so the run returns false but the message is empty:
        // there is nothing to report.
        QTest::newRow("cancelled on the third step") << 2.0 << QString() << 3 << QString();
        // Two weeks have 14 steps, so this cancels after the last day has been added up. It still
        // counts, and nothing may be written.
        QTest::newRow("cancelled on the last step") << 2.0 << QString() << 14 << QString();
    }
    void anUnfinishedRunKeepsThePreviousList() {
        QFETCH(double, weeks);
        QFETCH(QString, trigger);
        QFETCH(int, cancelAfter);
        QFETCH(QString, error);
        const int sugar = m_db->AddSugarEater().Sugar;
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        QString previous;
        QVERIFY(PrepareShoppingList(m_db->Data(), Request(1, ShoppingWeeks), &previous));
        if (!trigger.isEmpty()) {
            // Created after the first run, which would otherwise be refused as well and leave no
            // earlier list to compare with. RAISE(ABORT) makes SQLite fail the insert that fired
            // the trigger.
            QVERIFY(m_db->Data().RunSQL(QStringLiteral("CREATE TRIGGER refuse %1 "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                            .arg(trigger)));
        }
        int steps = 0;
        bool cancelAllowed = false;
        SetProgressFactory([&](const QString&, int) -> std::unique_ptr<TProgress> {
            return std::make_unique<TCancellingProgress>(steps, cancelAfter, cancelAllowed);
        });

        // The two outputs behave differently on failure: the heading keeps what the caller had in
        // it, while the message is always set, to an empty text if the run was cancelled.
        QString heading = QStringLiteral("unchanged");
        QString message = QStringLiteral("unchanged");
        QVERIFY(!PrepareShoppingList(m_db->Data(), Request(weeks, ShoppingWeeks), &heading, &message));
        QCOMPARE(message, error);
        QCOMPARE(heading, QStringLiteral("unchanged"));
        if (cancelAfter > 0) {
            // The run has to call AllowCancel() itself; this shows that the user is really offered
            // the choice.
            QVERIFY(cancelAllowed);
            // The run must ask for a cancel after each step: cancelled on the third of 14 days, it
            // may not step a fourth time.
            QCOMPARE(steps, cancelAfter); // the run stopped at once
        }
        QCOMPARE(RowCount(QStringLiteral("tblShopping")), 1);
        // The list of the first run: 10 g of sugar on each of 7 days. The two weeks asked for in
        // the cancelled runs would have given 140 g.
        QCOMPARE(Stored(sugar).Units, 70.0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT ShoppingHeader_Text FROM tblShoppingHeader")).toString(),
                 previous);
        QCOMPARE(RowCount(QStringLiteral("tblShoppingHeader")), 1);
    }

    void includingPersons() {
        const int ann = m_db->AddPerson({.Name = QStringLiteral("Ann"), .People = 0});
        const int bob = m_db->AddPerson({.Name = QStringLiteral("Bob"), .People = 0});
        QVERIFY(Persons().LoadFromDatabase(m_db->Data()));
        // Reads the flag from the database, while the checks on Persons() look at the copy in
        // memory. Each change has to reach both, as the list of persons is not loaded again in
        // between.
        const auto flag = [this](int seq) {
            return m_db
                ->Value(QStringLiteral("SELECT Person_People FROM tblPerson WHERE Seq = :s"),
                        {{QStringLiteral(":s"), seq}})
                .toInt();
        };

        QVERIFY(SetPersonIncluded(m_db->Data(), bob, true));
        // Ann is checked as well, so that a change meant for one person is seen not to spread to
        // the others.
        QCOMPARE(flag(ann), 0);
        QCOMPARE(flag(bob), 1);
        QCOMPARE(Persons().At(0).Person_People, 0);
        QCOMPARE(Persons().At(1).Person_People, 1);

        QVERIFY(SetEveryoneIncluded(m_db->Data(), true));
        QCOMPARE(flag(ann), 1);
        QCOMPARE(Persons().At(0).Person_People, 1);

        // Starts from everyone being included, so this covers switching off a single person, and
        // the call after it switching off the one who is left.
        QVERIFY(SetPersonIncluded(m_db->Data(), ann, false));
        QCOMPARE(flag(ann), 0);
        QCOMPARE(Persons().At(0).Person_People, 0);

        QVERIFY(SetEveryoneIncluded(m_db->Data(), false));
        QCOMPARE(flag(bob), 0);
        QCOMPARE(Persons().At(1).Person_People, 0);
    }
};

QTEST_GUILESS_MAIN(TestShopping)
#include "tst_shopping.moc"
