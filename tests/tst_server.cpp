// A household on a PostgreSQL server: a data file copied there and back gives the same file table by table;
// amounts stay exact; names compare without regard to case and are ordered by the user's language; the
// tool's commands give on the server what they give on the file; a refused copy leaves its target as it
// was; and no output or log shows a password.

#include "HouseholdGenerator.h"
#include "LogCapture.h"
#include "THousehold.h"
#include "TestServer.h"
#include "base/Currency.h"
#include "base/NameOrder.h"
#include "base/TGlobalState.h"
#include "cli/CliMain.h"
#include "data/CurrencyField.h"
#include "data/DataFileCheck.h"
#include "data/HouseholdCopy.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "model/NameCheck.h"
#include "model/TAppContext.h"

#include <QMap>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <algorithm>

namespace {

// The shopping rows of commandsAsOnTheFile_data spell the same day in their --from words, so the
// two must change together.
const QDate Monday(2026, 12, 14);

using TTableRows = QMap<QString, QList<QVariantList>>;

// Every row of every table of the program's schema in a data file, in the order of their keys (of their row
// numbers for a table without a key, which are left out unless asked for), and the next key of each table
// with a counter.
TTableRows TablesOf(const QString& path, bool rowNumbers = true) {
    TTableRows tables;
    // The connection has a fixed name, which works because it is removed again before the function
    // returns.
    const QString connection = QStringLiteral("tables-of");
    {
        // The database object and its queries live in this inner block, so they are gone before
        // removeDatabase(), which must not run while any of them still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            qFatal("Cannot open %s", qPrintable(path));
        }
        const QMap<QString, QStringList>& program = ProgramTables();
        for (auto table = program.cbegin(); table != program.cend(); ++table) {
            QSqlQuery query(db);
            // The row number is asked for as the first column, ahead of the program's columns, and
            // it also sets the order. This gives tables without a key a fixed order too.
            if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                                .arg(table.value().join(QStringLiteral(", ")), table.key()))) {
                qFatal("%s", qPrintable(query.lastError().text()));
            }
            // The entry is created before any row is read, so an empty table is present with an
            // empty list and takes part in comparisons.
            QList<QVariantList>& rows = tables[table.key()];
            while (query.next()) {
                QVariantList row;
                // Column 0 is the row number; starting at 1 leaves it out.
                for (int i = rowNumbers ? 0 : 1; i < query.record().count(); ++i) {
                    row << query.value(i);
                }
                rows << row;
            }
        }
        // The next key of each table with a counter: after the last one it gave and after every key held.
        for (auto table = program.cbegin(); table != program.cend(); ++table) {
            QSqlQuery next(db);
            // Tables whose first column is Seq are the ones with a counter. The value kept is the
            // higher of the counter and the largest key held: with the counter at 12 and rows up
            // to 10, it is 12 and the next key is 13.
            if (table.value().first() == QLatin1String("Seq") &&
                next.exec(QStringLiteral("SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = "
                                         "'%1'), 0), COALESCE((SELECT MAX(Seq) FROM %1), 0))")
                              .arg(table.key())) &&
                next.next()) {
                // Kept under a name of its own beside the tables, so a comparison of two results
                // covers the counters as well.
                tables[QStringLiteral("next keys")] << QVariantList{table.key(), next.value(0)};
            }
        }
        db.close();
    }
    // Runs after the inner block has ended, when nothing refers to the connection any more.
    QSqlDatabase::removeDatabase(connection);
    return tables;
}

// Opens a place in a data module; stops the test when it cannot.
void Open(TfrmData& data, const THouseholdPlace& place) {
    QString error;
    // qFatal ends the whole program. QVERIFY would not do here, as it returns from the function it
    // stands in and the test would go on with nothing open.
    if (!OpenHousehold(data, place, &error)) {
        qFatal("%s", qPrintable(error));
    }
}

// A data file of the household at the place.
QString FileOf(const THouseholdPlace& place, const QString& path) {
    // Copies the household through the program's own copy and returns the path it was given, so
    // the call can stand directly inside TablesOf(). This is how a household on the server is read
    // with the same code as a file.
    TfrmData data;
    Open(data, place);
    THouseholdPlace file;
    // File is set and Server is left as constructed, which makes the target a data file.
    file.File = path;
    QString error;
    if (!CopyHousehold(data, file, true, &error)) {
        qFatal("%s", qPrintable(error));
    }
    return path;
}

// What one run of the tool gave. The code starts at -1, which differs from the 0 and 1 the tests
// expect.
struct TCliResult {
    int Code = -1;
    QString Out;
    QString Err;
};

// Runs the tool inside the test process and collects its two outputs as strings. The first word
// must be the command, as the language option is put right behind it; an empty list would have no
// place for it.
TCliResult RunTool(QStringList words) {
    // A fixed language makes the messages the same on all machines.
    words.insert(1, QStringLiteral("--language=en"));
    TCliResult result;
    QTextStream out(&result.Out);
    QTextStream err(&result.Err);
    result.Code = RunCli(words, out, err);
    // The streams write into the strings of the result, so they are flushed before it is returned.
    out.flush();
    err.flush();
    return result;
}

// The address as the tool takes it on the command line, with the test password put into the
// place's shown form. toString() keeps the password, so this text belongs in the tool's arguments
// and not in messages of the tests.
QString PlaceWords(const THouseholdPlace& place) {
    QUrl url(place.Server.Shown());
    url.setPassword(TTestServer::Password());
    return url.toString();
}

} // namespace

// The tests share one pattern: SERVER_OR_SKIP provides the server, a temporary folder holds data
// files made from the template, and CopyOfFile puts such a file on the server. The result is then
// looked at through a data module or brought back with FileOf and compared by TablesOf.
class TestServer : public QObject {
    Q_OBJECT

    TAppContext m_context;

private Q_SLOTS:
    void copiedThereAndBack_data() {
        QTest::addColumn<bool>("generated");
        QTest::newRow("template") << false;
        QTest::newRow("generated household") << true;
    }

    // Copies a file to the server and from there to a second file, then compares the two files row
    // by row. The generated household adds what a copy may easily change: small fractions, Polish
    // letters and a key that was given out and deleted.
    void copiedThereAndBack() {
        QFETCH(bool, generated);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const QString first = folder.CopyTemplateWithSamples(QStringLiteral("first.dat"));
        if (generated) {
            TfrmData data;
            QString error;
            QVERIFY2(data.OpenFile(first, &error), qPrintable(error));
            // Large enough to fill the tables with varied rows, while the run stays short.
            THouseholdSize size;
            size.Products = 400;
            size.Recipes = 60;
            size.Persons = 3;
            size.CycleDays = 7;
            size.ItemsPerDay = 4;
            size.CalendarYears = 1;
            QVERIFY2(GenerateHousehold(data, size, &error), qPrintable(error));
            // Nutrients and household measures of amounts with four decimals, and a deleted product whose
            // key is not given again.
            QVERIFY(data.RunSQL(QStringLiteral("UPDATE tblProductNutrient SET ProductNutrient_Per100g = "
                                               "CAST(ProductNutrient_Product_Seq * 37 "
                                               "+ ProductNutrient_Nutrient_Seq AS REAL) / 10000 WHERE "
                                               "ProductNutrient_Product_Seq % 7 = 0")));
            // Makes sure the update touched some rows; without them the four decimals would not be
            // tested at all.
            QVERIFY(data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProductNutrient WHERE "
                                                    "ProductNutrient_Product_Seq % 7 = 0")) > 0);
            // Product 5 gets a measure of 12 + 5 / 10000 = 12.0005 grams, and the names carry
            // Polish letters in front of the product's name.
            QVERIFY(data.RunSQL(QStringLiteral(
                "INSERT INTO tblProductMeasure (ProductMeasure_Product_Seq, ProductMeasure_Order, "
                "ProductMeasure_Amount, ProductMeasure_Name, ProductMeasure_Grams) SELECT Seq, 1, 0.3333, "
                "'łyżka ' || Product_Name, CAST(Seq AS REAL) / 10000 + 12 FROM tblProduct WHERE Seq % 5 = "
                "0")));
            // Removing the highest key leaves the counter ahead of the keys held. The "next keys"
            // entry of TablesOf then shows whether the copy kept the counter or started again from
            // the largest key.
            QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblProduct WHERE Seq = (SELECT MAX(Seq) FROM "
                                               "tblProduct)")));
        }
        const THouseholdPlace place = server->CopyOfFile(first);
        const QString back = FileOf(place, folder.FilePath(QStringLiteral("back.dat")));
        const TTableRows before = TablesOf(first);
        const TTableRows after = TablesOf(back);
        // Guards against comparing two empty households, which would agree in everything.
        QVERIFY(before.value(QStringLiteral("tblProduct")).size() > 100);
        for (auto table = before.cbegin(); table != before.cend(); ++table) {
            // The sizes are compared first because the loop below takes rows of the second list by
            // the indexes of the first. A difference ends the test before an index can run out.
            QCOMPARE(after.value(table.key()).size(), table.value().size());
            for (qsizetype row = 0; row < table.value().size(); ++row) {
                // Single rows are compared so that a failure names the table and the row. Row
                // numbers are included here, so the copy has to keep them too.
                QVERIFY2(after.value(table.key()).at(row) == table.value().at(row),
                         qPrintable(QStringLiteral("%1, row %2").arg(table.key()).arg(row)));
            }
        }
    }

    // The numbers are raw amounts, counted in ten-thousandths: 3333 is 0.3333, 123456789 is
    // 12345.6789 and -70001 is -7.0001.
    void amountsStayExact_data() {
        QTest::addColumn<qint64>("raw");
        QTest::newRow("a ten-thousandth") << qint64(1);
        QTest::newRow("four decimals") << qint64(123456789);
        QTest::newRow("a third") << qint64(3333);
        QTest::newRow("large") << qint64(99999999999999);
        QTest::newRow("negative") << qint64(-70001);
    }

    // Stores an amount on the server and reads it back twice: through the program's own
    // conversion, and as the text the server makes of it, which shows the stored digits without a
    // detour through a floating-point number.
    void amountsStayExact() {
        QFETCH(qint64, raw);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        // The query below has no condition and its first row is taken for the new product, so this
        // relies on the template without the samples holding no products.
        const THouseholdPlace place = server->CopyOfFile(folder.CopyTemplate(QStringLiteral("t.dat")));
        TfrmData data;
        Open(data, place);
        const Currency amount = Currency::FromRaw(raw);
        // The amount is bound as a double. The largest row has 14 significant digits, within the
        // 15 a double can hold, so rounding to four decimals gives back the exact value.
        QVERIFY2(data.RunSQL(QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Protein_Per100g) "
                                            "VALUES ('Amount', :amount)"),
                             {{QStringLiteral(":amount"), amount.ToDouble()}}),
                 qPrintable(data.LastError()));
        QSqlQuery query(data.Database());
        QVERIFY(data.OpenQuery(query, QStringLiteral("SELECT Product_Protein_Per100g, CAST(Product_Protein_"
                                                     "Per100g AS VARCHAR(40)) FROM tblProduct")));
        QVERIFY(query.next());
        QCOMPARE(CurrencyField(query.value(0)).Raw(), raw);
        // Division cuts toward zero and the remainder takes the sign of the amount: -70001 gives
        // -7 and -1, and abs() turns the latter into 1 for the digits after the point.
        const qint64 whole = raw / Currency::Scale;
        const qint64 part = std::abs(raw % Currency::Scale);
        // The fraction is padded to four digits, so raw 1 gives "0.0001" and -70001 gives
        // "-7.0001". The separate minus is for amounts between -1 and 0, whose whole part is 0 and
        // shows no sign.
        QCOMPARE(query.value(1).toString(), QStringLiteral("%1%2.%3")
                                                .arg(raw < 0 && whole == 0 ? QStringLiteral("-") : QString())
                                                .arg(whole)
                                                .arg(part, 4, 10, QLatin1Char('0')));
    }

    void namesIgnoreCase_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::newRow("ASCII letters") << QStringLiteral("Apple pie") << QStringLiteral("aPPLE PIE");
        // Letters beyond ASCII differ in case as well, so folding just a to z would not find this
        // name.
        QTest::newRow("Polish letters") << QStringLiteral("Żółć gęsia") << QStringLiteral("żÓŁĆ GĘSIA");
    }

    void namesIgnoreCase() {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const THouseholdPlace place = server->CopyOfFile(folder.CopyTemplate(QStringLiteral("t.dat")));
        TfrmData data;
        Open(data, place);
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblProduct (Product_Name) VALUES (:name)"),
                            {{QStringLiteral(":name"), stored}}));
        bool taken = false;
        // The return value says whether the question could be answered, and the answer itself
        // comes through the last argument. Both have to be checked.
        QVERIFY(IsNameTaken(data, TNameKind::Product, asked, 0, &taken));
        QVERIFY(taken);
        // A longer name must count as free, which shows that the whole name is compared and not
        // just its beginning. It also overwrites the true left by the first question.
        QVERIFY(IsNameTaken(data, TNameKind::Product, asked + QStringLiteral(" 2"), 0, &taken));
        QVERIFY(!taken);
    }

    void namesInPolishOrder() {
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const THouseholdPlace place = server->CopyOfFile(folder.CopyTemplate(QStringLiteral("t.dat")));
        // Switches the language and keeps the old number in one step. This comes before the
        // household is opened and lasts to the end of the test, so the server's ordering and the
        // sort below run under the same language.
        const int language = std::exchange(Global().LanguageNumber, 2);
        // QVERIFY and QCOMPARE leave the function when they fail. The guard restores the language
        // on those ways out too, so the other tests are not affected.
        const auto restore = qScopeGuard([language] { Global().LanguageNumber = language; });
        TfrmData data;
        Open(data, place);
        // Chosen to go wrong in an order by character codes: that would put "czesław" and "zenon"
        // after all names with plain capitals, and "Ćwik" and "Łucja" after those.
        QStringList names = {QStringLiteral("Żaneta"), QStringLiteral("zenon"),    QStringLiteral("Łucja"),
                             QStringLiteral("Lena"),   QStringLiteral("Źdźisław"), QStringLiteral("Ścibor"),
                             QStringLiteral("Sara"),   QStringLiteral("Ćwik"),     QStringLiteral("czesław"),
                             QStringLiteral("Óla"),    QStringLiteral("Ola")};
        for (const QString& name : std::as_const(names)) {
            QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES (:name)"),
                                {{QStringLiteral(":name"), name}}));
        }
        QSqlQuery query(data.Database());
        // The whole table is read and compared with the list, so the people inserted here must be
        // the only ones in it.
        QVERIFY(data.OpenQuery(
            query, QStringLiteral("SELECT Person_Name FROM tblPerson ORDER BY Person_Name COLLATE "
                                  "NAMEORDER")));
        QStringList read;
        while (query.next()) {
            read << query.value(0).toString();
        }
        // The expected order comes from the program's own comparison and not from a list written
        // by hand, so what is tested is that the server and the program agree.
        std::sort(names.begin(), names.end(), TNameOrder());
        QCOMPARE(read, names);
    }

    void listsNameTheirFieldsAsTheProgram_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("products") << QStringLiteral("products");
        QTest::newRow("recipes") << QStringLiteral("recipes");
        QTest::newRow("measures") << QStringLiteral("measures");
    }

    // Reports and grids find the fields of the shared lists by the names the program gives them.
    void listsNameTheirFieldsAsTheProgram() {
        QFETCH(QString, list);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const THouseholdPlace place =
            server->CopyOfFile(folder.CopyTemplateWithSamples(QStringLiteral("t.dat")));
        TfrmData data;
        Open(data, place);
        TSharedLists& lists = data.Lists();
        // Any other word than the first two leads to the measures, so a new row in the data needs
        // its own case here.
        const TDataSet& rows = list == QLatin1String("products")  ? lists.qryProduct
                               : list == QLatin1String("recipes") ? lists.qryRecipe
                                                                  : lists.qryMeasure;
        QVERIFY(rows.RecordCount() > 0);
        // Maps the lower-case form of each column to its spelling in the program. PostgreSQL turns
        // unquoted names into lower case, so the spelling has to be restored somewhere between the
        // server and the list.
        QHash<QString, QString> schema;
        for (const QStringList& columns : ProgramTables()) {
            for (const QString& column : columns) {
                schema.insert(column.toLower(), column);
            }
        }
        int named = 0;
        for (const QString& field : rows.FieldNames()) {
            // Fields that are not columns of the schema, such as calculated ones, are passed over.
            if (schema.contains(field.toLower())) {
                QCOMPARE(field, schema.value(field.toLower()));
                ++named;
            }
        }
        // Without a minimum the test would also pass if no field at all matched the schema.
        QVERIFY(named > 3);
    }

    void commandsAsOnTheFile_data() {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("info") << QStringList{QStringLiteral("info")};
        QTest::newRow("check") << QStringList{QStringLiteral("check")};
        // This row prints its list and covers weeks. The next one counts in days, takes two people
        // and passes --keep.
        QTest::newRow("shopping") << QStringList{QStringLiteral("shopping"), QStringLiteral("--persons=Ann"),
                                                 QStringLiteral("--from=2026-12-14"),
                                                 QStringLiteral("--weeks=2"), QStringLiteral("--format=csv")};
        QTest::newRow("shopping kept") << QStringList{
            QStringLiteral("shopping"), QStringLiteral("--persons=Ann,Bob"),
            QStringLiteral("--from=2026-12-14"), QStringLiteral("--days=3"), QStringLiteral("--keep")};
        QTest::newRow("recalc") << QStringList{QStringLiteral("recalc")};
        // EXCHANGE: the household's products exported to an exchange file.
        QTest::newRow("import updating")
            << QStringList{QStringLiteral("import"), QStringLiteral("EXCHANGE"), QStringLiteral("--update")};
    }

    // The same command on a file and on a copy of it on the server says the same and leaves the same.
    void commandsAsOnTheFile() {
        QFETCH(QStringList, words);
        SERVER_OR_SKIP(server);
        THousehold household;
        household.AddShoppingFamily(Monday);
        // The tool opens the same file by its path, so the test's own connection is closed first.
        household.Data().CloseDatabase();
        const QString exchange = household.Folder().FilePath(QStringLiteral("products.cbm"));
        // The data row cannot know the path in the temporary folder, so it carries a placeholder
        // word. The products are exported here and the placeholder is replaced by the real file.
        if (words.contains(QStringLiteral("EXCHANGE"))) {
            QCOMPARE(RunTool({QStringLiteral("export"), QStringLiteral("products"), exchange,
                              QStringLiteral("--file"), household.Path()})
                         .Code,
                     0);
            words.replace(words.indexOf(QStringLiteral("EXCHANGE")), exchange);
        }
        // The copy is made before the command runs on the file. Some commands change the
        // household, and a later copy would give the server a different starting point.
        const THouseholdPlace place = server->CopyOfFile(household.Path());
        const TCliResult onFile = RunTool(words + QStringList{QStringLiteral("--file"), household.Path()});
        const TCliResult onServer =
            RunTool(words + QStringList{QStringLiteral("--server"), PlaceWords(place)});
        // Errors come first in the comparison, so when a command fails on one side the report
        // shows its message and not just a different code.
        QCOMPARE(onServer.Err, onFile.Err);
        QCOMPARE(onServer.Code, onFile.Code);
        // The outputs may name the household they worked on, the one thing that has to differ.
        // Both names are replaced by the same word before comparing.
        const auto withoutPlace = [](const QString& out, const QString& shown) {
            return QString(out).replace(shown, QStringLiteral("PLACE"));
        };
        QCOMPARE(withoutPlace(onServer.Out, place.Shown()), withoutPlace(onFile.Out, household.Path()));
        // Two empty outputs would be equal too, so the command must have printed something.
        QVERIFY(!onFile.Out.isEmpty());
        // Rows written anew are numbered by each engine in its own way, in the same order.
        const TTableRows left =
            TablesOf(FileOf(place, household.Folder().FilePath(QStringLiteral("b.dat"))), false);
        const TTableRows file = TablesOf(household.Path(), false);
        for (auto table = file.cbegin(); table != file.cend(); ++table) {
            // Compared table by table so that a failure names the table.
            QVERIFY2(left.value(table.key()) == table.value(), qPrintable(table.key()));
        }
    }

    void refusedCopyLeavesTarget_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("spoiling"); // a change of the source that the server refuses
        // Without --overwrite, the household already at the target is reason enough to refuse.
        QTest::newRow("a household there") << false << QString();
        // SQLite stores the text 'many' in a number column, while PostgreSQL rejects it. Here
        // overwriting is allowed and the copy fails over the data, so the old household must still
        // be there in full.
        QTest::newRow("a value the server refuses")
            << true
            << QStringLiteral("UPDATE tblProduct SET Product_Measure_Seq = 'many' WHERE Seq = "
                              "(SELECT MAX(Seq) FROM tblProduct)");
    }

    void refusedCopyLeavesTarget() {
        QFETCH(bool, overwrite);
        QFETCH(QString, spoiling);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const THouseholdPlace place =
            server->CopyOfFile(folder.CopyTemplateWithSamples(QStringLiteral("t.dat")));
        // Taken through a copy to a file, as is the state afterwards, so the two can be compared
        // directly.
        const TTableRows before = TablesOf(FileOf(place, folder.FilePath(QStringLiteral("before.dat"))));
        const QString source = folder.CopyTemplate(QStringLiteral("other.dat"));
        // Marks the source, so that any of its rows reaching the target would show. It must come
        // before the spoiling change, which picks the product with the highest key and needs one
        // to be there.
        AddProductToFile(source, QStringLiteral("Only in the other household"));
        if (!spoiling.isEmpty()) {
            RunOnFile(source, spoiling);
        }
        QStringList words = {QStringLiteral("copy"), source, PlaceWords(place)};
        if (overwrite) {
            words << QStringLiteral("--overwrite");
        }
        const TCliResult refused = RunTool(words);
        QCOMPARE(refused.Code, 1);
        // The message has to name the target, in the form without the password.
        QVERIFY2(refused.Err.contains(place.Shown()), qPrintable(refused.Err));
        // Compares all tables with their row numbers and counters, not just the products.
        QCOMPARE(TablesOf(FileOf(place, folder.FilePath(QStringLiteral("after.dat")))), before);
    }

    void copyToServerAndFile() {
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const QString source = folder.CopyTemplateWithSamples(QStringLiteral("t.dat"));
        // The new database holds no household yet, so the copy needs no --overwrite.
        const THouseholdPlace place = server->NewDatabase();
        const TCliResult there = RunTool({QStringLiteral("copy"), source, PlaceWords(place)});
        QVERIFY2(there.Code == 0, qPrintable(there.Err));
        const QString back = folder.FilePath(QStringLiteral("back.dat"));
        const TCliResult home = RunTool({QStringLiteral("copy"), PlaceWords(place), back});
        QVERIFY2(home.Code == 0, qPrintable(home.Err));
        // The whole trip through the command line must keep the same rows, row numbers and
        // counters as the copy inside the program.
        QCOMPARE(TablesOf(back), TablesOf(source));
        // A file that is there is replaced only when asked.
        const QByteArray kept = FileHash(back);
        QCOMPARE(RunTool({QStringLiteral("copy"), PlaceWords(place), back}).Code, 1);
        QCOMPARE(FileHash(back), kept);
    }

    // A trigger another program put on the server refuses every change until the repair removes it.
    void anotherProgramsTriggerGoesWithTheRepair() {
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const THouseholdPlace place = server->CopyOfFile(folder.CopyTemplate(QStringLiteral("t.dat")));
        // Run as the administrator, outside the program. The function raises an error instead of
        // returning a row, so an insert that fires it fails.
        server->RunAsAdmin(place,
                           QStringLiteral("CREATE FUNCTION refuse_rows() RETURNS trigger LANGUAGE plpgsql "
                                          "AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        // It fires on inserts into tblProduct, which is why the test tries an insert there before
        // and after the repair.
        server->RunAsAdmin(place,
                           QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblProduct FOR EACH ROW "
                                          "EXECUTE FUNCTION refuse_rows()"));
        const QString insert = QStringLiteral("INSERT INTO tblProduct (Product_Name) VALUES ('Allowed')");
        {
            // This module lives in its own block, so it is gone before the tool repairs the
            // database over a connection of its own.
            TfrmData data;
            Open(data, place);
            // The refusal is known on opening, before any change is tried, and it names the
            // trigger.
            QVERIFY(data.WriteRefusal().contains(QStringLiteral("refuse")));
            QVERIFY(!data.RunSQL(insert));
        }
        const TCliResult repaired = RunTool({QStringLiteral("check"), QStringLiteral("--repair"),
                                             QStringLiteral("--server"), PlaceWords(place)});
        QVERIFY2(repaired.Code == 0, qPrintable(repaired.Out + repaired.Err));
        // A fresh module is opened because the state has to be read again after the repair.
        TfrmData data;
        Open(data, place);
        QCOMPARE(data.WriteRefusal(), QString());
        // The same statement as before, so the trigger's removal is what makes the difference.
        QVERIFY2(data.RunSQL(insert), qPrintable(data.LastError()));
    }

    void passwordsNeverShown_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("existing"); // the database exists
        QTest::newRow("info") << QStringLiteral("info") << true;
        QTest::newRow("info of no database") << QStringLiteral("info") << false;
        QTest::newRow("copy") << QStringLiteral("copy") << true;
        QTest::newRow("copy to no database") << QStringLiteral("copy") << false;
    }

    // Runs the commands with a password in their arguments, both where they reach the database and
    // where they cannot, since error messages are a likely place for an address to slip out.
    void passwordsNeverShown() {
        QFETCH(QString, command);
        QFETCH(bool, existing);
        SERVER_OR_SKIP(server);
        TTestFolder folder;
        const QString file = folder.CopyTemplate(QStringLiteral("t.dat"));
        THouseholdPlace place = server->NewDatabase();
        if (!existing) {
            // Adding to the name of a database just created gives one that is not on the server,
            // while user and password stay right.
            place.Server.Database += QStringLiteral("_none");
        }
        // Created before the command runs, so the warnings written while it works are caught.
        const TLogCapture log;
        const TCliResult result = command == QLatin1String("info")
                                      ? RunTool({command, QStringLiteral("--server"), PlaceWords(place)})
                                      : RunTool({command, file, PlaceWords(place)});
        // The new database is empty: info finds no household and gives 1, while copy fills it and
        // gives 0. Without the database both give 1.
        QCOMPARE(result.Code, existing ? (command == QLatin1String("info") ? 1 : 0) : 1);
        // Searches both outputs and the captured warnings of the data layer for the password.
        for (const QString& shown :
             QStringList{result.Out, result.Err} + log.Warnings(QStringLiteral("cibarium.data"))) {
            QVERIFY2(!shown.contains(TTestServer::Password()), qPrintable(shown));
        }
        // The database must still be named, so the check above cannot pass just because the tool
        // said nothing about the place.
        QVERIFY2((result.Out + result.Err).contains(place.Server.Database),
                 qPrintable(result.Out + result.Err));
    }
};

// The tests open no windows, so an application object without a GUI is enough and they can run
// without a display.
QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
