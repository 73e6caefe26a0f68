// After a save the product and recipe lists read again only the rows it changed: they show exactly what
// reopening them would, in the order, search and row the user had.

#include "ChangeLog.h"
#include "TestSupport.h"
#include "base/Currency.h"
#include "data/TSharedLists.h"
#include "model/Deletions.h"
#include "model/TProduct.h"
#include "model/TRecipe.h"

#include <QTest>

#include <algorithm>
#include <functional>

using TChange = std::function<bool()>;
// QTest keeps the values of a data column by their metatype, so the function type has to be
// declared as one before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(TChange)
using TRows = std::function<TChangedRows()>;
// The expected rows are a function and not a finished value because QTest calls a _data function
// before init() runs for its rows. The keys of the fixture are not known then, so they may be read
// only when the test itself calls the function.
Q_DECLARE_METATYPE(TRows)

class TestListRefresh : public QObject {
    Q_OBJECT

private:
    // Made by init() and dropped by cleanup() around every data row, so no change reaches the next
    // row.
    std::unique_ptr<TTestDatabase> m_db;
    int m_apple = 0;  // in both recipes
    int m_bread = 0;  // in the toast
    int m_cherry = 0; // in no recipe
    int m_crumble = 0;
    int m_toast = 0;

    // Usable only between init() and cleanup(), as it dereferences m_db.
    TfrmData& Data() { return m_db->Data(); }

    // Builds a recipe for two people with 100 grams of each product given, copying the values from
    // the stored product, and returns its key. The products must have been saved before.
    int SaveRecipe(const QString& name, const QList<int>& products) {
        TRecipe recipe;
        recipe.Name = name;
        recipe.People = 2;
        for (const int seq : products) {
            TProduct product;
            product.Load(Data(), seq);
            auto ingredient = std::make_unique<TRecipeProduct>();
            ingredient->SetValues(seq, product.Name, product.SpecificGravity, product.CarboPer100g,
                                  product.FatPer100g, product.ProteinPer100g, product.KcalPer100g,
                                  product.EachGrams, 0, Currency::FromWhole(100), MeasureGrams);
            recipe.Ingredients.Add(std::move(ingredient));
        }
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        if (!recipe.Save(Data())) {
            // QVERIFY returns from its function without a value, which a function returning int
            // cannot do, so a failure here ends the program.
            qFatal("Cannot save the recipe %s", qPrintable(name));
        }
        // Read after Save, which gives the new recipe its key.
        return recipe.Seq;
    }
    // Loads the stored product, lets the caller alter it and saves it under the same key, so
    // fields the caller leaves alone keep their values.
    bool SaveProduct(int seq, const std::function<void(TProduct&)>& change) {
        TProduct product;
        product.Load(Data(), seq);
        product.ShowProgress = false;
        change(product);
        return product.Save(Data());
    }

    // The orders and searches the lists are compared in: by name with a search, by energy downwards, by
    // name.
    static constexpr int ViewCount = 3;
    static QList<std::pair<TRowArrangement, QString>> Views(const QString& nameField, const QString& energy) {
        TRowArrangement byName;
        byName.SortField = nameField;
        TRowArrangement byEnergy;
        byEnergy.SortField = energy;
        byEnergy.Descending = true;
        // The number of entries must equal ViewCount: a test reads one with at(view), so a smaller
        // list would be read out of range and an extra entry would never be tested.
        return {{byName, QStringLiteral("a")}, {byEnergy, QString()}, {byName, QString()}};
    }

    // The list as reopening it shows it, in the same order and search, on the same row.
    static void CompareWithReopened(TfrmData& data, TDataSet& list, void (*setUp)(TDataSet&),
                                    const TRowArrangement& arrangement, const QString& search,
                                    const QString& nameField) {
        TDataSet reopened;
        setUp(reopened);
        // Order and search are set before Open, so this list reaches its state without ever being
        // refreshed.
        reopened.Arrange(arrangement);
        reopened.Narrow(nameField, search);
        QVERIFY(reopened.Open(data.Database()));
        // An empty list has RecNo -1 and no current row to take a key from. Otherwise the reopened
        // list goes to the same key, and the RecNo comparison below then shows whether that row
        // stands at the same place in both.
        if (list.RecNo() >= 0) {
            reopened.Locate(QStringLiteral("Seq"), list.FieldByName(QStringLiteral("Seq")));
        }
        // A failing QCOMPARE leaves only this helper, not the test that called it, so a second
        // comparison there still runs.
        QCOMPARE(list.FieldNames(), reopened.FieldNames());
        QCOMPARE(list.RecordCount(), reopened.RecordCount());
        QCOMPARE(list.RecNo(), reopened.RecNo());
        for (int row = 0; row < list.RecordCount(); ++row) {
            for (const QString& field : list.FieldNames()) {
                // The displayed text is compared, which covers the calculated fields and their
                // formatting as well as stored values.
                QCOMPARE(list.DisplayText(row, field), reopened.DisplayText(row, field));
            }
        }
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TTestDatabase>();
        // The products come first because SaveRecipe loads them by key.
        m_apple = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 14);
        m_bread = m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50);
        m_cherry = m_db->AddProduct(QStringLiteral("Cherry"), 63, 1, 0.2, 16);
        m_crumble = SaveRecipe(QStringLiteral("Apple crumble"), {m_apple});
        // Bread is only here while the apple is in both recipes, so a change to one or the other
        // must name different recipes.
        m_toast = SaveRecipe(QStringLiteral("Toast with apple"), {m_bread, m_apple});
        // Both lists are open before a test changes anything; they have to follow the change, not
        // just read it on first opening.
        Data().RefreshDataSet(Data().Lists().qryProduct);
        Data().RefreshDataSet(Data().Lists().qryRecipe);
    }
    void cleanup() { m_db.reset(); }

    void aChangeNamesTheRowsItChanged_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<TRows>("products");
        QTest::addColumn<TRows>("recipes");
        // The rows of the keys of the fixture, in ascending order, as the notifier tells them.
        const auto keys = [this](std::initializer_list<int TestListRefresh::*> members) {
            // Pointers to members are kept, not their values: this->*seq reads the key when the
            // function is called, after init() has filled it in.
            return TRows([this, seqs = QList<int TestListRefresh::*>(members)] {
                // Every is switched off explicitly; a default TChangedRows is what this test uses
                // for "every row". With no members the result means that no row changed.
                TChangedRows rows{false, {}};
                for (int TestListRefresh::*seq : seqs) {
                    rows.Keys << this->*seq;
                }
                // The members come in the order they were written in, while the comparison of Keys
                // is sensitive to order.
                std::sort(rows.Keys.begin(), rows.Keys.end());
                return rows;
            });
        };
        const TRows every([] { return TChangedRows{}; });
        QTest::newRow("product used by recipes")
            << TChange([this] { return SaveProduct(m_apple, [](TProduct& p) { p.KcalPer100g = 60; }); })
            << keys({&TestListRefresh::m_apple})
            << keys({&TestListRefresh::m_crumble, &TestListRefresh::m_toast});
        QTest::newRow("product in no recipe")
            << TChange([this] { return SaveProduct(m_cherry, [](TProduct& p) { p.KcalPer100g = 70; }); })
            << keys({&TestListRefresh::m_cherry}) << keys({});
        QTest::newRow("recipe") << TChange([this] {
            TRecipe recipe;
            recipe.Load(Data(), m_toast);
            recipe.People = 3;
            return recipe.Save(Data());
        }) << keys({}) << keys({&TestListRefresh::m_toast});
        // The key of the deleted product is still told, along with the toast that contained it.
        // The crumble has no bread and must not be named.
        QTest::newRow("deleted product")
            << TChange([this] { return DeleteProduct(Data(), m_bread); }) << keys({&TestListRefresh::m_bread})
            << keys({&TestListRefresh::m_toast});
        // Nothing says which rows another program wrote, so both kinds are told as changed
        // entirely.
        QTest::newRow("another program's change") << TChange([this] {
            Data().Changes().NoteOutsideChanges();
            return true;
        }) << every << every;
    }
    void aChangeNamesTheRowsItChanged() {
        QFETCH(TChange, change);
        QFETCH(TRows, products);
        QFETCH(TRows, recipes);
        // The expected keys are worked out here, before the change runs.
        const std::pair<QString, TChangedRows> expectations[] = {
            {QStringLiteral("ProductsChanged"), products()}, {QStringLiteral("RecipesChanged"), recipes()}};
        // Has to exist before the change, or the signals would be missed.
        const TChangeLog log(Data().Changes());
        QVERIFY(change());
        // A kind of which no row changed is not told at all.
        for (const auto& [signal, expected] : expectations) {
            const QList<QList<QVariant>> sent = log.Arguments(signal);
            // One change sends at most one signal of a kind. For the cherry that is one
            // ProductsChanged and no RecipesChanged.
            QCOMPARE(sent.size(), expected.Every || !expected.Keys.isEmpty() ? 1 : 0);
            for (const QList<QVariant>& arguments : sent) {
                const auto rows = arguments.first().value<TChangedRows>();
                QCOMPARE(rows.Every, expected.Every);
                QCOMPARE(rows.Keys, expected.Keys);
            }
        }
    }

    void aRefreshedListShowsWhatAReopenedOneShows_data() {
        QTest::addColumn<bool>("recipes"); // the recipe list, else the product list
        QTest::addColumn<int>("view");     // of Views()
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("rowsEnough"); // reading the rows named is enough, else the list reopens
        // The flag is false where a row appears or goes, as rereading named rows cannot do that.
        // The energy of 400 lifts the cherry from 63 over the bread's 250, so the order downwards
        // turns from bread, cherry, apple to cherry, bread, apple.
        const std::tuple<const char*, TChange, bool> changes[] = {
            {"renamed to the end of the order", TChange([this] {
                 // The apple goes from first to last by name, yet stays in the search for "a"
                 // through its second word.
                 return SaveProduct(m_apple, [](TProduct& p) { p.Name = QStringLiteral("Zucchini apple"); });
             }),
             true},
            {"values that change the order",
             TChange([this] { return SaveProduct(m_cherry, [](TProduct& p) { p.KcalPer100g = 400; }); }),
             true},
            {"recipes recalculated",
             TChange([this] { return SaveProduct(m_apple, [](TProduct& p) { p.KcalPer100g = 900; }); }),
             true},
            {"recipe renamed", TChange([this] {
                 TRecipe recipe;
                 recipe.Load(Data(), m_crumble);
                 recipe.Name = QStringLiteral("Baked apple");
                 return recipe.Save(Data());
             }),
             true},
            {"deleted product", TChange([this] { return DeleteProduct(Data(), m_cherry); }), false},
            {"new product", TChange([this] {
                 TProduct product;
                 product.Load(Data(), m_cherry);
                 // With key 0 the loaded cherry is saved as a new product instead of overwriting
                 // the stored one.
                 product.Seq = 0;
                 product.Name = QStringLiteral("Apricot");
                 return product.Save(Data());
             }),
             false},
        };
        // Two lists, three views and six changes make 36 rows.
        for (const bool recipes : {false, true}) {
            for (int view = 0; view < ViewCount; ++view) {
                for (const auto& [name, change, rowsEnough] : changes) {
                    QTest::addRow("%s, %s list, view %d", name, recipes ? "recipe" : "product", view)
                        << recipes << view << change << rowsEnough;
                }
            }
        }
    }
    void aRefreshedListShowsWhatAReopenedOneShows() {
        QFETCH(bool, recipes);
        QFETCH(int, view);
        QFETCH(TChange, change);
        QFETCH(bool, rowsEnough);
        TfrmData& data = Data();
        TDataSet& shared = recipes ? data.Lists().qryRecipe : data.Lists().qryProduct;
        // The same set-up function serves the list under test and the reopened one, so their
        // fields can differ only through the refresh.
        void (*const setUp)(TDataSet&) = recipes ? SetUpRecipeList : SetUpProductList;
        const QString nameField = recipes ? QStringLiteral("Recipe_Name") : QStringLiteral("Product_Name");
        const auto [arrangement, search] = Views(nameField, recipes ? QStringLiteral("Recipe_Kcal_Per100g")
                                                                    : QStringLiteral("Product_Kcal_Per100g"))
                                               .at(view);
        // The shared list follows the change by itself; a list of its own is refreshed by the rows the change
        // names. Both are on their second row.
        shared.Arrange(arrangement);
        shared.Narrow(nameField, search);
        // Rows count from 0, so this is the second row.
        shared.SetRecNo(1);
        TDataSet own;
        setUp(own);
        own.Arrange(arrangement);
        own.Narrow(nameField, search);
        QVERIFY(own.Open(data.Database()));
        own.SetRecNo(1);
        // Taken before the change: afterwards the same row number may belong to another product or
        // recipe.
        const QVariant ownSeq = own.FieldByName(QStringLiteral("Seq"));
        // Stays empty when the change does not touch this kind, as when the cherry changes and the
        // recipe list is tested. The list is then compared without any refresh.
        QList<TChangedRows> told;
        const QMetaObject::Connection listening = QObject::connect(
            &data.Changes(), recipes ? &TChangeNotifier::RecipesChanged : &TChangeNotifier::ProductsChanged,
            [&told](const TChangedRows& rows) { told.append(rows); });
        const bool changed = change();
        // Disconnected before the check, since QVERIFY can leave the function while the lambda
        // still refers to the local list.
        QObject::disconnect(listening);
        QVERIFY(changed);
        for (const TChangedRows& rows : std::as_const(told)) {
            QVERIFY(!rows.Every);
            const bool refreshed = own.RefreshRows(rows.Keys);
            QCOMPARE(refreshed, rowsEnough);
            // A refused refresh is answered by opening the list again and returning to the row by
            // its key.
            if (!refreshed) {
                QVERIFY(own.Open(data.Database()));
                own.Locate(QStringLiteral("Seq"), ownSeq);
            }
        }
        CompareWithReopened(data, own, setUp, arrangement, search, nameField);
        CompareWithReopened(data, shared, setUp, arrangement, search, nameField);
    }
};

QTEST_MAIN(TestListRefresh)
#include "tst_listrefresh.moc"
