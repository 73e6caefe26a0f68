// The health check of a data file: what it finds wrong, and the repair that mends only what it can mend
// without losing anything, all or nothing.

#include "TestSupport.h"
#include "base/ItemKinds.h"
#include "base/TGlobalState.h"
#include "data/FileHealth.h"
#include "model/TProductTable.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The household every case starts from: a product table, a recipe group, two products, a recipe made of
// both, and a person with a menu day and a cycle day.
const QStringList Household = {
    QStringLiteral("INSERT INTO tblProductTable (Seq, ProductTable_Name) VALUES (1, 'Dairy')"),
    QStringLiteral("INSERT INTO tblGroup (Seq, Group_Name) VALUES (1, 'Soups')"),
    QStringLiteral("INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq, Product_Table_Seq) "
                   "VALUES (1, 'Milk', 5, 1), (2, 'Bread', 5, 0)"),
    QStringLiteral("INSERT INTO tblRecipe (Seq, Recipe_Name, Recipe_Group_Seq) VALUES (1, 'Soup', 1)"),
    QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                   "RecipeProduct_Measure_Seq, RecipeProduct_Qty) VALUES (1, 1, 5, 100), (1, 2, 5, 50)"),
    QStringLiteral("INSERT INTO tblPerson (Seq, Person_Name) VALUES (1, 'Anna')"),
    QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq, "
                   "Calendar_Qty) VALUES (1, 38000, 2, 1, 1), (1, 38000, 3, 2, 100)"),
    QStringLiteral(
        "INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq, DayCycle_Qty) "
        "VALUES (1, 1, 2, 1, 1)"),
};

// One of each fault, with the finding it gives: (code, table, rows, repairable).
struct TFault {
    // Becomes the name of the data row, which QTest::newRow takes as a plain C string.
    const char* Name;
    // Statements run in this order on top of Household, so they may change its rows or refer to
    // its keys.
    QStringList Plant;
    // The kind of finding. Several faults may share a code, as the menu and the cycle of a deleted
    // person do; the table then tells them apart.
    QString Code;
    QString Table;
    // Rows that the finding must count, which can include rows of Household: the names 'bread' and
    // 'BREAD' give 3, because 'Bread' is there already.
    int Count;
    // False where a repair would have to guess or lose something, such as an ingredient whose
    // product is gone.
    bool Repairable;
};

// Each fault must work alone and together with all the others, because some tests plant the whole
// list at once. New entries therefore need keys and names that no other entry uses, and must lead
// to exactly one finding. An ingredient that lacks both its recipe and its product, like (98, 77),
// counts only under the deleted recipe.
const QList<TFault>& Faults() {
    // Built once, on the first call. The entries also fix what tidying means: a tab or line break
    // inside a name becomes one blank, and blanks at the ends go. A name made of blanks alone,
    // no-break space included, is blank and not untidy. 'MILK' with a tab tidies to a name that
    // 'Milk' already has when letter case is ignored, so it is reported as taken.
    static const QList<TFault> faults = {
        {"ingredients of deleted recipes",
         {QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq) "
                         "VALUES (99, 1), (99, 2), (98, 77)")},
         QStringLiteral("ingredient-of-deleted-recipe"),
         QStringLiteral("tblRecipeProduct"),
         3,
         true},
        {"ingredient of a deleted product",
         {QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq) "
                         "VALUES (1, 77)")},
         QStringLiteral("ingredient-of-deleted-product"),
         QStringLiteral("tblRecipeProduct"),
         1,
         false},
        {"menu of a deleted person",
         {QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, Calendar_Seq) "
                         "VALUES (5, 38000, 3, 1), (5, 38001, 2, 1)")},
         QStringLiteral("menu-of-deleted-person"),
         QStringLiteral("tblCalendar"),
         2,
         true},
        {"cycle of a deleted person",
         {QStringLiteral("INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, DayCycle_Seq) "
                         "VALUES (6, 2, 3, 1)")},
         QStringLiteral("menu-of-deleted-person"),
         QStringLiteral("tblDayCycle"),
         1,
         true},
        {"product of a deleted measure",
         {QStringLiteral(
             "INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq) VALUES (3, 'Salt', 99)")},
         QStringLiteral("deleted-measure"),
         QStringLiteral("tblProduct"),
         1,
         false},
        {"products without a name",
         {QStringLiteral("INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq) VALUES "
                         "(4, NULL, 5), (5, '', 5), (6, ' ' || char(9) || char(10) || ' ', 5)")},
         QStringLiteral("blank-name"),
         QStringLiteral("tblProduct"),
         3,
         false},
        {"person without a name",
         {QStringLiteral("INSERT INTO tblPerson (Seq, Person_Name) VALUES (2, char(160) || char(13))")},
         QStringLiteral("blank-name"),
         QStringLiteral("tblPerson"),
         1,
         false},
        {"product names with control characters",
         {QStringLiteral("INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq) VALUES "
                         "(7, 'Rye' || char(9) || 'bread', 5), (8, 'Oat' || char(13) || char(10) || "
                         "'meal ', 5)")},
         QStringLiteral("untidy-name"),
         QStringLiteral("tblProduct"),
         2,
         true},
        {"recipe name with blanks at its ends",
         {QStringLiteral("UPDATE tblRecipe SET Recipe_Name = ' Soup of the day  ' WHERE Seq = 1")},
         QStringLiteral("untidy-name"),
         QStringLiteral("tblRecipe"),
         1,
         true},
        {"person name with a line break",
         {QStringLiteral("UPDATE tblPerson SET Person_Name = 'Anna' || char(10) || 'Maria' WHERE Seq = 1")},
         QStringLiteral("untidy-name"),
         QStringLiteral("tblPerson"),
         1,
         true},
        {"product table name with a tab",
         {QStringLiteral("UPDATE tblProductTable SET ProductTable_Name = char(9) || 'Dairy' WHERE Seq = 1")},
         QStringLiteral("untidy-name"),
         QStringLiteral("tblProductTable"),
         1,
         true},
        {"recipe group name with a line separator",
         {QStringLiteral("UPDATE tblGroup SET Group_Name = 'Soups' || char(8232) WHERE Seq = 1")},
         QStringLiteral("untidy-name"),
         QStringLiteral("tblGroup"),
         1,
         true},
        {"tidied name another row has",
         {QStringLiteral("INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq) VALUES "
                         "(9, 'MILK' || char(9), 5)")},
         QStringLiteral("untidy-name-taken"),
         QStringLiteral("tblProduct"),
         1,
         false},
        {"two names that tidy alike",
         {QStringLiteral("INSERT INTO tblGroup (Seq, Group_Name) VALUES (2, 'Hot' || char(10) || 'dishes'), "
                         "(3, 'hot' || char(9) || 'dishes ')")},
         QStringLiteral("untidy-name-taken"),
         QStringLiteral("tblGroup"),
         2,
         false},
        {"product names that differ in letter case only",
         {QStringLiteral("INSERT INTO tblProduct (Seq, Product_Name, Product_Measure_Seq) VALUES "
                         "(10, 'bread', 5), (11, 'BREAD', 5)")},
         QStringLiteral("shared-name"),
         QStringLiteral("tblProduct"),
         3,
         false},
        {"recipe names alike",
         {QStringLiteral("INSERT INTO tblRecipe (Seq, Recipe_Name) VALUES (3, 'Pie'), (4, 'PIE')")},
         QStringLiteral("shared-name"),
         QStringLiteral("tblRecipe"),
         2,
         false},
    };
    return faults;
}

// Stops at the first statement that fails and logs it with the database's message, so callers need
// only check the result.
bool RunAll(TfrmData& data, const QStringList& statements) {
    for (const QString& statement : statements) {
        if (!data.RunSQL(statement)) {
            qWarning() << statement << data.LastError();
            return false;
        }
    }
    return true;
}

// A finding as the cases compare it.
QString Key(const TFileFinding& finding) {
    // Gives for example "menu-of-deleted-person tblCalendar 2 repairable". The finding's text is
    // left out, because it depends on the program's language.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(finding.Code, finding.Table)
        .arg(finding.Count)
        .arg(finding.Repairable ? QStringLiteral("repairable") : QStringLiteral("report only"));
}

// Turns the expected fault into a finding with no text and uses the other Key, so both sides of a
// comparison are formatted by the same code.
QString Key(const TFault& fault) {
    return Key({fault.Code, fault.Table, QString(), fault.Count, fault.Repairable});
}

// Sorted, so tests do not depend on the order in which the check reports. Duplicates are kept, so
// a finding reported twice would show.
QStringList Keys(const QList<TFileFinding>& findings) {
    QStringList keys;
    for (const TFileFinding& finding : findings) {
        keys.append(Key(finding));
    }
    keys.sort();
    return keys;
}

// Makes the index of product names index another column, as a failing disk or a careless program might:
// the pages stay sound (the quick check at opening passes), but the index no longer matches its table.
void MismatchNameIndex(const QString& path) {
    // A connection name of its own keeps this change apart from the connection the program uses.
    const QString connection = QStringLiteral("MismatchNameIndex");
    {
        // The database handle and the query live in an inner block because both must be gone
        // before removeDatabase is called; Qt warns of a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // SQLite refuses changes to sqlite_master until writable_schema is on, so the order of the
        // conditions matters. Only the text of the definition is replaced: the index still holds
        // the names, while SQLite now expects the values of Product_Source_Id in it.
        if (!db.open() || !query.exec(QStringLiteral("PRAGMA writable_schema = ON")) ||
            !query.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX idxProduct_Name ON "
                                       "tblProduct (Product_Source_Id)' WHERE name = 'idxProduct_Name'"))) {
            qFatal("Cannot change the index of %s", qPrintable(path));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

// Runs the health check and the repair against a small household that init writes into a new
// database for every test and data row. A test plants something in it, compares the findings as
// sorted keys and, where a repair is involved, checks again afterwards. To prove that nothing was
// written, the tests compare hashes of the closed file, which notices changes that no query would
// show.
class TestFileHealth : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestDatabase> m_db;

    // A shorthand for the program's data layer on the current test file. It is valid only between
    // init and cleanup.
    TfrmData& Data() { return m_db->Data(); }

    // A check that fails returns a made-up finding and not an empty list, so it can never pass for
    // a file without faults. The reason goes to the log.
    QList<TFileFinding> Check() {
        QList<TFileFinding> findings;
        QString error;
        if (!CheckFileHealth(Data(), &findings, &error)) {
            qWarning() << error;
            return {TFileFinding{QStringLiteral("check failed"), QString(), error, 0, false}};
        }
        return findings;
    }

    // The hash of the data file's bytes, taken while it is closed; the file is opened again when asked.
    QByteArray HashOfClosedFile(bool reopen) {
        // The file is closed first so that its bytes are compared at rest. Closing also ends the
        // connection and with it anything temporary, so temporary triggers have to be created
        // after this call. Without reopening, the database stays closed, and a test may do that
        // only as its last step.
        Data().CloseDatabase();
        const QByteArray hash = FileHash(m_db->Path());
        QString reason;
        if (reopen && !Data().OpenFile(m_db->Path(), &reason)) {
            qFatal("Cannot open the file again: %s", qPrintable(reason));
        }
        return hash;
    }

    // Reads any single number, not only a count; some tests use it for the key stored in a column.
    // A value that is null comes back as 0.
    int Rows(const QString& sql) { return m_db->Value(sql).toInt(); }

    // Puts all faults into the same file, in the order of the list. A failed QVERIFY leaves only
    // this helper; the calling test goes on but is marked as failed.
    void PlantAllFaults() {
        for (const TFault& fault : Faults()) {
            QVERIFY(RunAll(Data(), fault.Plant));
        }
    }

private Q_SLOTS:
    // Runs before every data row as well, so a fault planted for one row is gone for the next.
    void init() {
        m_db = std::make_unique<TTestDatabase>();
        QVERIFY(RunAll(Data(), Household));
    }
    void cleanup() { m_db.reset(); }

    // The row without a file checks the database that init made, with Household in it. The other
    // one opens a copy of samples.dat in its place.
    void soundFilesHaveNoFindings_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("empty template") << QString();
        QTest::newRow("template with its samples") << QStringLiteral("samples.dat");
    }
    void soundFilesHaveNoFindings() {
        QFETCH(QString, file);
        if (!file.isEmpty()) {
            QString reason;
            QVERIFY2(Data().OpenFile(m_db->Folder().CopyTemplateWithSamples(file), &reason),
                     qPrintable(reason));
            // Makes sure that the samples are really there, since a file without products would
            // pass the check for the wrong reason.
            QVERIFY(Rows(QStringLiteral("SELECT COUNT(*) FROM tblProduct")) > 0);
        }
        QCOMPARE(Keys(Check()), QStringList());
    }

    // What the program does on purpose is no fault.
    void intendedStatesAreNoFindings_data() {
        QTest::addColumn<QStringList>("plant");
        // The ingredients are deleted before the recipe, or they would be a finding of their own.
        // What stays are the calendar and cycle rows of Household that still point to recipe 1.
        QTest::newRow("menus of a deleted recipe")
            << QStringList{QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = 1"),
                           QStringLiteral("DELETE FROM tblRecipe WHERE Seq = 1")};
        // Here too the ingredient row goes first, because an ingredient without its product is a
        // fault, while a menu entry without its product is not.
        QTest::newRow("menus of a deleted product")
            << QStringList{QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = 2"),
                           QStringLiteral("DELETE FROM tblProduct WHERE Seq = 2")};
        // Table 9 and group 4 do not exist, as Household has only number 1 of each. A product or
        // recipe may keep such a key.
        QTest::newRow("products and recipes of a deleted table and group")
            << QStringList{QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = 9 WHERE Seq = 2"),
                           QStringLiteral("INSERT INTO tblRecipe (Seq, Recipe_Name, Recipe_Group_Seq) VALUES "
                                          "(2, 'Stew', 4)")};
        // Both 0 and NULL must be accepted as "belongs to none".
        QTest::newRow("no table and no group")
            << QStringList{QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = 0"),
                           QStringLiteral("UPDATE tblRecipe SET Recipe_Group_Seq = NULL")};
        // The rule against shared names holds for products and recipes but not for persons, so
        // 'ANNA' beside 'Anna' is allowed.
        QTest::newRow("persons of the same name")
            << QStringList{QStringLiteral("INSERT INTO tblPerson (Seq, Person_Name) VALUES (2, 'ANNA')")};
        // Two blanks in the middle of a name are not untidy. 'Łosoś' and 'łosoś' differ in the
        // case of a letter outside A to Z, so they count as two different names, unlike 'Bread'
        // and 'bread'.
        QTest::newRow("blanks and letters beyond A to Z inside names") << QStringList{
            QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Measure_Seq) VALUES "
                           "('Rye  bread', 5), ('Łosoś', 5), ('łosoś', 5), ('Café au lait', 5)")};
        // Person 7 does not exist. Report rows that name a missing person are left out of the
        // check, unlike calendar and cycle rows.
        QTest::newRow("reports of a deleted person")
            << QStringList{QStringLiteral("INSERT INTO tblWeekReport (WeekReport_Person_Seq) VALUES (7)"),
                           QStringLiteral("INSERT INTO tblMenuReportHeader (MenuReportHeader_Person_Seq) "
                                          "VALUES (7)"),
                           QStringLiteral("INSERT INTO tblDieticianReport (Seq) VALUES (7)")};
    }
    void intendedStatesAreNoFindings() {
        QFETCH(QStringList, plant);
        QVERIFY(RunAll(Data(), plant));
        QCOMPARE(Keys(Check()), QStringList());
    }

    // Takes its rows from Faults, so a fault added to that list is tested here without further
    // work.
    void plantedFaultIsFound_data() {
        QTest::addColumn<QStringList>("plant");
        QTest::addColumn<QString>("expected");
        for (const TFault& fault : Faults()) {
            QTest::newRow(fault.Name) << fault.Plant << Key(fault);
        }
    }
    void plantedFaultIsFound() {
        QFETCH(QStringList, plant);
        QFETCH(QString, expected);
        QVERIFY(RunAll(Data(), plant));
        const QList<TFileFinding> findings = Check();
        // The list must hold this one finding and no other, which shows that a fault does not set
        // off a second rule. It also guarantees that first() below has something to return.
        QCOMPARE(Keys(findings), QStringList{expected});
        // The line names the table and the rows.
        QVERIFY(findings.first().Text.contains(findings.first().Table));
        QVERIFY(findings.first().Text.contains(QString::number(findings.first().Count)));
    }

    // Deleting a product table the program's own way leaves its products with its key, on purpose.
    void deletedTableOfTheProgramIsNoFinding() {
        // The deletion goes through the program's own function and not through SQL, so a change in
        // what that function leaves behind would show here.
        QVERIFY(DeleteGroupName(Data(), false, 1));
        QCOMPARE(Keys(Check()), QStringList());
        // The product still carries key 1 after its table was deleted, which is the state that
        // must not be reported.
        QCOMPARE(Rows(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct WHERE Seq = 1")), 1);
    }

    // Triggers and views that another program put in the file would run on the program's writes (here one
    // that deletes every recipe): opening refuses writes and says so, the check lists them, and the repair
    // drops them, after which writes go on and the recipes are still there.
    void foreignTriggersAndViewsAreFoundAndDropped() {
        // The trigger and the view are added while the program has the file closed, because the
        // refusal of writes is decided when the file is opened.
        Data().CloseDatabase();
        RunOnFile(m_db->Path(),
                  QStringLiteral(
                      "CREATE TRIGGER trgWipe AFTER INSERT ON tblProduct BEGIN DELETE FROM tblRecipe; END"));
        RunOnFile(m_db->Path(),
                  QStringLiteral("CREATE VIEW vwMilk AS SELECT * FROM tblProduct WHERE Seq = 1"));
        QString reason;
        QVERIFY2(Data().OpenFile(m_db->Path(), &reason), qPrintable(reason));
        const QString insert =
            QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Measure_Seq) VALUES ('Eggs', 5)");
        // The refusal names the trigger, so the user can learn what stands in the way, and the
        // failed insert gives the same words as its error.
        QVERIFY(Data().WriteRefusal().contains(QStringLiteral("trgWipe")));
        QVERIFY(!Data().RunSQL(insert));
        QCOMPARE(Data().LastError(), Data().WriteRefusal());
        // For a trigger the finding names the table it is attached to, for a view the view itself,
        // since a view belongs to no table.
        QCOMPARE(Keys(Check()), (QStringList{QStringLiteral("foreign-trigger tblProduct 1 repairable"),
                                             QStringLiteral("foreign-view vwMilk 1 repairable")}));

        QStringList done;
        QString error;
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        // Both are dropped in one step and reported in one line, although the check listed two
        // findings.
        QCOMPARE(done.size(), 1);
        QVERIFY(done.first().contains(QStringLiteral("trgWipe")) &&
                done.first().contains(QStringLiteral("vwMilk")));
        QCOMPARE(Keys(Check()), QStringList());
        // Writing is allowed again straight after the repair, without opening the file anew.
        QVERIFY(Data().WriteRefusal().isEmpty());
        QVERIFY(Data().RunSQL(insert));
        // The insert above would have emptied tblRecipe had the trigger survived. The one recipe
        // of Household proves that it did not run.
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")), 1);
    }

    // A column of the program that goes missing while the file is open: a statement that needs it fails in
    // words, the check finds it, and the repair adds it back; opening such a file adds it at once.
    void aMissingColumnIsFoundAndAdded() {
        // SQLite does not drop a column that an index uses, so the index has to go first.
        RunOnFile(m_db->Path(), QStringLiteral("DROP INDEX idxProduct_Source"));
        RunOnFile(m_db->Path(), QStringLiteral("ALTER TABLE tblProduct DROP COLUMN Product_Source_Id"));
        const QString read = QStringLiteral("SELECT COUNT(Product_Source_Id) FROM tblProduct");
        // Starts as true, so the check below passes only if the call really reports the failure.
        bool ok = true;
        Data().GetSQLValue(read, {}, &ok);
        QVERIFY(!ok);
        QVERIFY2(Data().LastError().contains(QStringLiteral("lacks a table or column")),
                 qPrintable(Data().LastError()));
        // Only the column is reported; the index dropped along with it gives no finding of its
        // own.
        QCOMPARE(Keys(Check()), QStringList{QStringLiteral("missing-column tblProduct 1 repairable")});
        QStringList done;
        QString error;
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        QCOMPARE(done.size(), 1);
        QCOMPARE(Keys(Check()), QStringList());
        // The statement that failed before now works on the same open connection, so the repair
        // needs no reopening.
        Data().GetSQLValue(read, {}, &ok);
        QVERIFY(ok);

        // The second half damages the file in the same way, but while it is closed, so that
        // opening it has to add the column. The check then finds nothing, although no repair was
        // run.
        Data().CloseDatabase();
        RunOnFile(m_db->Path(), QStringLiteral("DROP INDEX idxProduct_Source"));
        RunOnFile(m_db->Path(), QStringLiteral("ALTER TABLE tblProduct DROP COLUMN Product_Source_Id"));
        QString reason;
        QVERIFY2(Data().OpenFile(m_db->Path(), &reason), qPrintable(reason));
        Data().GetSQLValue(read, {}, &ok);
        QVERIFY(ok);
        QCOMPARE(Keys(Check()), QStringList());
    }

    // Plants everything at once and splits the findings into those the repair must clear and those
    // it must leave. Afterwards it checks the rows themselves, as a clean list of findings alone
    // would not show that too much had been deleted.
    void repairMendsTheRepairableOnly() {
        PlantAllFaults();
        const QList<TFileFinding> before = Check();
        QStringList reportOnly;
        // Counts the repairable findings, one for each pair of code and table. The repair must
        // report one line for each of them.
        int repairableTables = 0;
        for (const TFileFinding& finding : before) {
            if (finding.Repairable) {
                ++repairableTables;
            } else {
                reportOnly.append(Key(finding));
            }
        }
        // Keys returns its list sorted, so this one must be sorted too before the two are
        // compared.
        reportOnly.sort();
        // One finding for each fault: none hides another and none are merged, even with all of
        // them in one file.
        QCOMPARE(before.size(), Faults().size());

        QStringList done;
        QString error;
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        QCOMPARE(done.size(), repairableTables);
        // What remains is exactly the report-only part with the same counts, so tidying has not
        // produced new shared names either.
        QCOMPARE(Keys(Check()), reportOnly);

        // Dangling rows: the ones of deleted recipes and persons went, the others stayed.
        QCOMPARE(
            Rows(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq > 1")),
            0);
        // Two ingredients come from Household. The third is the planted one with the missing
        // product 77, which is reported but kept.
        QCOMPARE(
            Rows(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = 1")),
            3);
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Person_Seq <> 1")), 0);
        // Both menu entries of Anna survive, while the two of the missing person 5 are gone.
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblCalendar WHERE Person_Seq = 1")), 2);
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle WHERE Person_Seq <> 1")), 0);
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle WHERE Person_Seq = 1")), 1);
        // The measures of products stayed.
        QCOMPARE(Rows(QStringLiteral("SELECT Product_Measure_Seq FROM tblProduct WHERE Seq = 3")), 99);
        // Two products of Household and the nine planted with keys 3 to 11: none is deleted,
        // whatever is wrong with its name or measure.
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblProduct")), 11);
        QCOMPARE(Rows(QStringLiteral("SELECT COUNT(*) FROM tblPerson")), 2);

        // Names: tidied where the tidy name is free, left alone otherwise.
        const auto name = [this](const char* table, const char* column, int seq) {
            // Table and column names cannot be bound as SQL parameters, so they are put into the
            // text, while the key is bound.
            return m_db->Value(QStringLiteral("SELECT %1 FROM %2 WHERE Seq = :seq")
                                   .arg(QLatin1String(column), QLatin1String(table)),
                               {{QStringLiteral(":seq"), seq}});
        };
        QCOMPARE(name("tblProduct", "Product_Name", 7).toString(), QStringLiteral("Rye bread"));
        // The carriage return and the line feed in this name turn into one blank together, and the
        // blank at its end is dropped.
        QCOMPARE(name("tblProduct", "Product_Name", 8).toString(), QStringLiteral("Oat meal"));
        QCOMPARE(name("tblRecipe", "Recipe_Name", 1).toString(), QStringLiteral("Soup of the day"));
        QCOMPARE(name("tblPerson", "Person_Name", 1).toString(), QStringLiteral("Anna Maria"));
        QCOMPARE(name("tblProductTable", "ProductTable_Name", 1).toString(), QStringLiteral("Dairy"));
        QCOMPARE(name("tblGroup", "Group_Name", 1).toString(), QStringLiteral("Soups"));
        // The tab stays, because 'MILK' would clash with 'Milk'. The two groups that tidy alike
        // are left for the same reason, as neither has a better claim to the name.
        QCOMPARE(name("tblProduct", "Product_Name", 9).toString(), QStringLiteral("MILK\t"));
        QCOMPARE(name("tblGroup", "Group_Name", 2).toString(), QStringLiteral("Hot\ndishes"));
        // A missing name stays null and is not turned into an empty text.
        QVERIFY(name("tblProduct", "Product_Name", 4).isNull());
        QCOMPARE(name("tblProduct", "Product_Name", 6).toString(), QStringLiteral(" \t\n "));

        // A second repair has nothing left to do.
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        // The list still held the lines of the first repair, so finding it empty shows that a
        // repair replaces what it is given and does not append.
        QCOMPARE(done, QStringList());
    }

    void repairOfASoundFileWritesNothing() {
        // Intended states only: a menu of a deleted recipe, persons of the same name.
        QVERIFY(
            RunAll(Data(), {QStringLiteral("DELETE FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = 1"),
                            QStringLiteral("DELETE FROM tblRecipe WHERE Seq = 1"),
                            QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES ('Anna')")}));
        // The hash is taken after the changes above and the file is opened again, because the
        // repair needs it open.
        const QByteArray before = HashOfClosedFile(true);
        // Filled beforehand so that the test can tell an emptied list from one that was never
        // touched.
        QStringList done{QStringLiteral("stale")};
        QString error;
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        QCOMPARE(done, QStringList());
        // Equal bytes rule out even a write that changes no row. The file may stay closed, as this
        // is the last step.
        QCOMPARE(HashOfClosedFile(false), before);
    }

    // The names are tidied last: a tidy refused by the file undoes the deletions made before it.
    void failedRepairChangesNothing() {
        // With every fault in place, the repair has deletions to make before it reaches the names,
        // so there is something to undo.
        PlantAllFaults();
        const QStringList before = Keys(Check());
        // Must come before the trigger below is created: taking the hash closes the connection,
        // and a temporary trigger would vanish with it.
        const QByteArray hash = HashOfClosedFile(true);
        // A rule of this connection only (the file does not keep it) refuses the renaming.
        QVERIFY(RunAll(Data(), {QStringLiteral("CREATE TEMP TRIGGER trgNoRename BEFORE UPDATE OF Person_Name "
                                               "ON tblPerson BEGIN SELECT RAISE(ABORT, 'renaming refused'); "
                                               "END")}));

        // A failed repair must leave this list as it was, while a successful one without work
        // empties it.
        QStringList done{QStringLiteral("stale")};
        QString error;
        QVERIFY(!RepairFileHealth(Data(), &done, &error));
        // The database's own reason has to reach the message. The trigger fires when the line
        // break in 'Anna\nMaria' is about to be tidied.
        QVERIFY2(error.contains(QStringLiteral("renaming refused")), qPrintable(error));
        QCOMPARE(done, QStringList{QStringLiteral("stale")});
        QCOMPARE(Keys(Check()), before);
        // The three ingredients of the missing recipes 98 and 99 are back, so the deletions were
        // undone together with the failed renaming.
        QCOMPARE(
            Rows(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq > 1")),
            3);
        // The hash confirms for the file as a whole what the queries above show for single tables.
        QCOMPARE(HashOfClosedFile(false), hash);
    }

    void damagedFileIsReportedAndNotRepaired_data() {
        // The two products of Household are each expected to give one problem. With 12 more there
        // are more problems than the list keeps, so it stops at 10 lines.
        QTest::addColumn<int>("products"); // besides the two of the household
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("more");
        QTest::newRow("a few problems") << 0 << 2 << false;
        QTest::newRow("more problems than are kept") << 12 << 10 << true;
    }
    void damagedFileIsReportedAndNotRepaired() {
        QFETCH(int, products);
        QFETCH(int, lines);
        QFETCH(bool, more);
        for (int i = 0; i < products; ++i) {
            m_db->AddProduct(QStringLiteral("Product %1").arg(i), 0, 0, 0, 0);
        }
        // A fault that would be repairable in a sound file.
        QVERIFY(RunAll(Data(), Faults().first().Plant));
        // The index is altered through another connection while the program has the file closed,
        // so the changed definition is read when the file is opened below.
        Data().CloseDatabase();
        MismatchNameIndex(m_db->Path());
        QString reason;
        QVERIFY2(Data().OpenFile(m_db->Path(), &reason), qPrintable(reason));

        const QList<TFileFinding> findings = Check();
        // The planted ingredients are absent from the list: once the file is damaged, the check
        // reports the damage and nothing else.
        QCOMPARE(findings.size(), lines);
        for (const TFileFinding& finding : findings) {
            QCOMPARE(finding.Code, QStringLiteral("damage"));
            QVERIFY(!finding.Repairable);
            QVERIFY2(finding.Text.contains(QStringLiteral("idxProduct_Name")), qPrintable(finding.Text));
        }
        // Only the last line can carry the note that more was found. Comparing with the flag also
        // proves that the note is missing when every problem is listed.
        QCOMPARE(findings.last().Text.endsWith(QStringLiteral(" (and more problems)")), more);

        const QByteArray hash = HashOfClosedFile(true);
        QStringList done;
        QString error;
        // The repair refuses the file as a whole, even though the planted ingredients could be
        // deleted in a sound one.
        QVERIFY(!RepairFileHealth(Data(), &done, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(HashOfClosedFile(false), hash);
    }

    // Guards the wording shown to the user, which the other tests leave out because they compare
    // codes.
    void textsFollowTheProgramsLanguage() {
        QVERIFY(RunAll(Data(), Faults().first().Plant));
        // The number is changed while the file is already open, so the texts must be chosen when
        // the check and the repair run.
        Global().LanguageNumber = 2;
        const QList<TFileFinding> findings = Check();
        QCOMPARE(findings.size(), 1);
        QCOMPARE(
            findings.first().Text,
            QStringLiteral("Składniki przepisów, których już nie ma (tblRecipeProduct, liczba wierszy: 3)"));
        // The finding states what is wrong; the line of the repair states what was done, with the
        // same table and the same three rows.
        QStringList done;
        QString error;
        QVERIFY2(RepairFileHealth(Data(), &done, &error), qPrintable(error));
        QCOMPARE(done, QStringList{QStringLiteral("Usunięto składniki przepisów, których już nie ma "
                                                  "(tblRecipeProduct, liczba wierszy: 3).")});
    }
};

// The check and the repair work without windows, so the main function without a GUI is used.
QTEST_GUILESS_MAIN(TestFileHealth)
#include "tst_filehealth.moc"
