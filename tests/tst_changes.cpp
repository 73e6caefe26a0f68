// What the writes tell the lists and pages: each kind of change once, after its transaction committed, and
// nothing for a write that failed or was rolled back.

#include "ChangeLog.h"
#include "TestSupport.h"
#include "base/Currency.h"
#include "base/TGlobalState.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"
#include "model/Deletions.h"
#include "model/ShoppingList.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"

#include <QTest>

#include <functional>

using TWrite = std::function<bool()>;
// QTest keeps each column value in a QVariant, so the function type must be known as a metatype
// before addColumn and QFETCH can carry it. A row holds the write unrun; the test function calls
// it later.
Q_DECLARE_METATYPE(TWrite)

class TestChanges : public QObject {
    Q_OBJECT

private:
    // Made anew by init for each test and each data row, so the keys below hold for the current
    // database only and a write in one row cannot reach the next.
    std::unique_ptr<TTestDatabase> m_db;
    int m_bread = 0; // used by both recipes
    int m_soup = 0;  // recipes
    int m_toast = 0;
    int m_ann = 0;     // a person with a menu
    int m_fruit = 0;   // a product table
    int m_dinners = 0; // a recipe group

    TfrmData& Data() { return m_db->Data(); }

    // Stores a recipe for two people whose only ingredient is 100 g of the bread, and returns the
    // key that Save leaves in Seq. The bread must exist already, as its values are copied into the
    // ingredient. A failure ends the program with qFatal, because QVERIFY returns without a value
    // and cannot stand in a function that returns int.
    int SaveRecipe(const QString& name) {
        TProduct bread;
        bread.Load(Data(), m_bread);
        auto ingredient = std::make_unique<TRecipeProduct>();
        ingredient->SetValues(m_bread, bread.Name, bread.SpecificGravity, bread.CarboPer100g,
                              bread.FatPer100g, bread.ProteinPer100g, bread.KcalPer100g, bread.EachGrams, 0,
                              Currency::FromWhole(100), MeasureGrams);
        TRecipe recipe;
        recipe.Name = name;
        recipe.People = 2;
        recipe.Ingredients.Add(std::move(ingredient));
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        if (!recipe.Save(Data())) {
            qFatal("Cannot save the recipe %s", qPrintable(name));
        }
        return recipe.Seq;
    }
    // Loads the stored bread and changes its energy alone, so the other values are saved as they
    // were. Both recipes contain the bread, so this one save writes recipes as well. Progress is
    // switched off, as the test runs without a GUI.
    bool SaveBread(double kcal) {
        TProduct bread;
        bread.Load(Data(), m_bread);
        bread.KcalPer100g = kcal;
        bread.ShowProgress = false;
        return bread.Save(Data());
    }
    // Ann's empty menu of day 38000 (day 1 of her cycle).
    std::unique_ptr<TMealMenuList> AnnsMenu(int menuKind) {
        auto menu = std::make_unique<TMealMenuList>();
        // Ann is the only person init inserts, so the first entry of the loaded list is hers. A
        // second person in the fixture would make this depend on the order of the list.
        menu->Person = Persons().At(0);
        menu->MenuKind = menuKind;
        menu->MenuDate = 38000;
        menu->CycleDay = 1;
        return menu;
    }
    // Adds a trigger built from its timing and table: "BEFORE UPDATE ON tblPerson" gives CREATE
    // TRIGGER refuse BEFORE UPDATE ON tblPerson BEGIN ... END. ABORT undoes the refused statement
    // alone, so what the same transaction wrote earlier stays until the write itself rolls back.
    // The fixed name allows one refusal per database.
    void Refuse(const QString& when) {
        QVERIFY(Data().RunSQL(
            QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(when)));
    }

private Q_SLOTS:
    // The order counts: the recipes need the key of the bread, the list of persons is loaded after
    // Ann's row exists, and the groups are saved before their keys are looked up by name.
    void init() {
        m_db = std::make_unique<TTestDatabase>();
        m_bread = m_db->AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50);
        m_soup = SaveRecipe(QStringLiteral("Bread soup"));
        m_toast = SaveRecipe(QStringLiteral("Toast"));
        QVERIFY(Data().RunSQL(QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES ('Ann')")));
        m_ann = static_cast<int>(m_db->Value(QStringLiteral("SELECT Seq FROM tblPerson")).toInt());
        QVERIFY(Persons().LoadFromDatabase(Data()));
        // The bool chooses the kind of group: false saves a product table, true a recipe group.
        // The key 0 asks for a new one; the row that renames a group passes its key and old name
        // instead.
        QVERIFY(SaveGroupName(Data(), false, 0, QStringLiteral("Fruit"), QString(), nullptr));
        QVERIFY(SaveGroupName(Data(), true, 0, QStringLiteral("Dinners"), QString(), nullptr));
        m_fruit = ProductTableList().FindByName(QStringLiteral("Fruit"))->Seq;
        m_dinners = GroupList().FindByName(QStringLiteral("Dinners"))->Seq;
        // Ann has bread on day 38000 and on day 1 of her cycle.
        for (const QString& table : {QStringLiteral("tblCalendar"), QStringLiteral("tblDayCycle")}) {
            // Both tables take the same eleven values, but the second is a day number in
            // tblCalendar and a day of the cycle in tblDayCycle, hence 38000 for one and 1 for the
            // other.
            QVERIFY(Data().RunSQL(
                QStringLiteral("INSERT INTO %1 VALUES (:person, :key, 3, :bread, 1, 100, 0, 5, 0, 0, 0)")
                    .arg(table),
                {{QStringLiteral(":person"), m_ann},
                 {QStringLiteral(":key"), table == QLatin1String("tblCalendar") ? 38000 : 1},
                 {QStringLiteral(":bread"), m_bread}}));
        }
    }
    // The three lists are global and outlive the database, so they are emptied here; otherwise the
    // next test would start with persons and groups of a file that is gone.
    void cleanup() {
        Persons().Clear();
        ProductTableList().Clear();
        GroupList().Clear();
        m_db.reset();
    }

    // QTest calls this before init has run for the rows, when the keys are still 0. The writes
    // therefore capture this and read m_bread, m_ann and the others only when they are run.
    void eachWriteTellsItsChangesOnce_data() {
        QTest::addColumn<TWrite>("write");
        QTest::addColumn<QStringList>("sent");
        const auto rows = [](const char* names) {
            return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        // With Seq set to 0 the loaded bread is saved as another product. No recipe contains the
        // new one, so only the products are told.
        QTest::newRow("new product") << TWrite([this] {
            TProduct product;
            product.Load(Data(), m_bread);
            product.Seq = 0;
            product.Name = QStringLiteral("Rye bread");
            return product.Save(Data());
        }) << rows("ProductsChanged");
        // Two recipes are recalculated in the product's transaction: the recipe list hears it once.
        QTest::newRow("product used by recipes")
            << TWrite([this] { return SaveBread(260); }) << rows("ProductsChanged RecipesChanged");
        QTest::newRow("recipe") << TWrite([this] {
            TRecipe recipe;
            recipe.Load(Data(), m_soup);
            recipe.People = 3;
            return recipe.Save(Data());
        }) << rows("RecipesChanged");
        QTest::newRow("recalculation")
            << TWrite([this] { return RecalculateRecipes(Data(), m_bread, false); })
            << rows("RecipesChanged");
        QTest::newRow("person") << TWrite([this] {
            TDietician person;
            person.LoadPerson(Data(), m_ann);
            person.Weight = 61;
            return person.SavePerson(Data());
        }) << rows("PersonsChanged");
        QTest::newRow("person included")
            << TWrite([this] { return SetPersonIncluded(Data(), m_ann, true); }) << rows("PersonsChanged");
        QTest::newRow("everyone included")
            << TWrite([this] { return SetEveryoneIncluded(Data(), true); }) << rows("PersonsChanged");
        QTest::newRow("new product table") << TWrite([this] {
            return SaveGroupName(Data(), false, 0, QStringLiteral("Fish"), QString(), nullptr);
        }) << rows("ProductTablesChanged");
        QTest::newRow("renamed recipe group") << TWrite([this] {
            return SaveGroupName(Data(), true, m_dinners, QStringLiteral("Suppers"),
                                 QStringLiteral("Dinners"), nullptr);
        }) << rows("RecipeGroupsChanged");
        QTest::newRow("deleted product table")
            << TWrite([this] { return DeleteGroupName(Data(), false, m_fruit); })
            << rows("ProductTablesChanged");
        // One day of one person is told as MenuChanged, which carries the person and the day. The
        // rows below that write the cycle, or delete something the menus use, expect MenusChanged
        // instead.
        QTest::newRow("calendar menu")
            << TWrite([this] { return AnnsMenu(MenuKindCalendar)->SaveCalendarDay(Data()); })
            << rows("MenuChanged");
        QTest::newRow("cleared calendar menu")
            << TWrite([this] { return AnnsMenu(MenuKindCalendar)->ClearMenu(Data()); })
            << rows("MenuChanged");
        QTest::newRow("cycle day") << TWrite([this] {
            return AnnsMenu(MenuKindCycle)->SaveAsCycleDay(Data());
        }) << rows("MenusChanged");
        QTest::newRow("menu moved into the cycle")
            << TWrite([this] { return AnnsMenu(MenuKindCalendar)->UpdateCycle(Data()); })
            << rows("MenusChanged");
        // The bread is in both recipes and in Ann's calendar and cycle, so its deletion is told to
        // three kinds of listeners, each of them once.
        QTest::newRow("deleted product") << TWrite([this] { return DeleteProduct(Data(), m_bread); })
                                         << rows("MenusChanged ProductsChanged RecipesChanged");
        QTest::newRow("deleted recipe")
            << TWrite([this] { return DeleteRecipe(Data(), m_toast); }) << rows("RecipesChanged");
        QTest::newRow("deleted person")
            << TWrite([this] { return DeletePerson(Data(), m_ann); }) << rows("MenusChanged PersonsChanged");
    }
    // The log starts after init, so the writes of the fixture are not in it. The whole list is
    // compared, so a missing, additional or repeated change fails the row.
    void eachWriteTellsItsChangesOnce() {
        QFETCH(TWrite, write);
        QFETCH(QStringList, sent);
        const TChangeLog log(Data().Changes());
        QVERIFY(write());
        QCOMPARE(log.Sent(), sent);
    }

    void aMenuChangeNamesThePersonAndDay() {
        const TChangeLog log(Data().Changes());
        QVERIFY(AnnsMenu(MenuKindCalendar)->SaveCalendarDay(Data()));
        // One sending with two arguments: the key of the person, then the day number.
        QCOMPARE(log.Arguments(QStringLiteral("MenuChanged")), (QList<QList<QVariant>>{{m_ann, 38000}}));
    }

    void aFailedWriteTellsNothing_data() {
        QTest::addColumn<QString>("refusal"); // a trigger that makes the data file refuse a statement
        QTest::addColumn<TWrite>("write");
        // The name differs from the fixture's "Fruit" in case alone and is still taken, so the
        // write is refused without any trigger.
        QTest::newRow("taken name") << QString() << TWrite([this] {
            return SaveGroupName(Data(), false, 0, QStringLiteral("fruit"), QString(), nullptr);
        });
        // The product row and the soup are written, then the toast cannot be: all of it is rolled back.
        QTest::newRow("recipes of a product refused")
            << QStringLiteral("BEFORE UPDATE ON tblRecipe WHEN NEW.Recipe_Name = 'Toast'")
            << TWrite([this] { return SaveBread(270); });
        QTest::newRow("ingredients refused")
            << QStringLiteral("BEFORE INSERT ON tblRecipeProduct") << TWrite([this] {
                   TRecipe recipe;
                   recipe.Load(Data(), m_soup);
                   return recipe.Save(Data());
               });
        QTest::newRow("person refused") << QStringLiteral("BEFORE UPDATE ON tblPerson")
                                        << TWrite([this] { return SetEveryoneIncluded(Data(), false); });
        // The person's menus are deleted first, then the person is refused.
        QTest::newRow("deletion refused") << QStringLiteral("BEFORE DELETE ON tblPerson")
                                          << TWrite([this] { return DeletePerson(Data(), m_ann); });
        // The date's rows are deleted, then the cycle day cannot be replaced.
        QTest::newRow("menu refused")
            << QStringLiteral("BEFORE DELETE ON tblDayCycle")
            << TWrite([this] { return AnnsMenu(MenuKindCalendar)->UpdateCycle(Data()); });
        // The file is closed inside the write, after the log has started, so the deletion meets a
        // closed database while the log is listening.
        QTest::newRow("no data file") << QString() << TWrite([this] {
            Data().CloseDatabase();
            return DeleteRecipe(Data(), m_soup);
        });
    }
    void aFailedWriteTellsNothing() {
        QFETCH(QString, refusal);
        QFETCH(TWrite, write);
        if (!refusal.isEmpty()) {
            Refuse(refusal);
        }
        const TChangeLog log(Data().Changes());
        QVERIFY(!write());
        QCOMPARE(log.Sent(), QStringList());
    }

    // Saves made inside an outer transaction stay silent until that one commits. The bread's save
    // and the toast's deletion both change recipes, yet RecipesChanged is told once. A
    // TTransaction that leaves its scope without Commit rolls back: the second log stays empty and
    // the stored energy is still 280, not 290.
    void changesWaitForTheOutermostCommit() {
        const TChangeLog log(Data().Changes());
        {
            TTransaction transaction(Data());
            QVERIFY(SaveBread(280));
            QVERIFY(DeleteRecipe(Data(), m_toast));
            QCOMPARE(log.Sent(), QStringList());
            QVERIFY(transaction.Commit());
        }
        QCOMPARE(log.Sent(),
                 (QStringList{QStringLiteral("ProductsChanged"), QStringLiteral("RecipesChanged")}));
        const TChangeLog rolledBack(Data().Changes());
        {
            TTransaction transaction(Data());
            QVERIFY(SaveBread(290));
        }
        QCOMPARE(rolledBack.Sent(), QStringList());
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct WHERE Seq = :seq"),
                             {{QStringLiteral(":seq"), m_bread}})
                     .toInt(),
                 280);
    }

    // Two MenuChanged for days 38000 and 38001 within one transaction are merged into a single
    // MenusChanged when it commits.
    void menusOfSeveralDaysAreToldAsMany() {
        const TChangeLog log(Data().Changes());
        {
            TTransaction transaction(Data());
            const auto day = AnnsMenu(MenuKindCalendar);
            QVERIFY(day->SaveCalendarDay(Data()));
            day->MenuDate = 38001;
            QVERIFY(day->SaveCalendarDay(Data()));
            QVERIFY(transaction.Commit());
        }
        QCOMPARE(log.Sent(), QStringList{QStringLiteral("MenusChanged")});
    }

    void theSharedListsFollowTheWrites() {
        TfrmData& data = Data();
        // The lists are opened before the writes, since the test is about open lists being brought
        // up to date. Afterwards the products are Bread and Apple and the product tables Fruit and
        // Fish, two of each.
        data.Lists().qryProduct.Open(data.Database());
        data.Lists().qryProductTable.Open(data.Database());
        QVERIFY(data.Lists().qryProduct.Locate(QStringLiteral("Seq"), m_bread));
        TProduct apple;
        apple.Load(Data(), m_bread);
        apple.Seq = 0;
        apple.Name = QStringLiteral("Apple");
        QVERIFY(apple.Save(Data()));
        QCOMPARE(data.Lists().qryProduct.RecordCount(), 2);
        // The list stays on its row.
        QCOMPARE(data.Lists().qryProduct.FieldByName(QStringLiteral("Seq")).toInt(), m_bread);
        QVERIFY(SaveGroupName(Data(), false, 0, QStringLiteral("Fish"), QString(), nullptr));
        QCOMPARE(data.Lists().qryProductTable.RecordCount(), 2);
        QVERIFY(ProductTableList().FindByName(QStringLiteral("Fish")) != nullptr);
        QVERIFY(DeletePerson(Data(), m_ann));
        QCOMPARE(Persons().Count(), 0);
    }

    // Opening a file tells FileOpened alone, even when it is the same file again.
    void anotherFileIsTold() {
        const TChangeLog log(Data().Changes());
        QString reason;
        QVERIFY(Data().OpenFile(m_db->Path(), &reason));
        QCOMPARE(log.Sent(), QStringList{QStringLiteral("FileOpened")});
    }
};

QTEST_GUILESS_MAIN(TestChanges)
#include "tst_changes.moc"
