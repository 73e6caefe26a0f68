// The command-line tool: each command on a small household's file, its output and what it leaves in the
// file; the exit codes and messages of wrong command lines.

#include "THousehold.h"
#include "base/Clock.h"
#include "base/FileAccess.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/TGlobalState.h"
#include "cli/CliMain.h"
#include "cli/CsvText.h"
#include "data/DataFileFinder.h"
#include "data/UpgradeDatabase.h"
#include "model/PersonTargets.h"
#include "model/TMealMenu.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cerrno>

namespace {

// Day 1 of the period the shopping and nutrient tests ask for. The reports ask for the 16th, a
// Wednesday of the same week, which ends on Sunday the 20th.
const QDate Monday(2026, 12, 14);

// What one run gave back. The code starts at -1, which no test expects, so a result that was not
// filled in cannot pass. The tests expect 0 for success, 1 for a request that was understood but
// could not be met or found something wrong, and 2 for a wrong command line.
struct TCliResult {
    int Code = -1;
    QString Out;
    QString Err;
};

} // namespace

// The tests call the tool inside this process through Run and work on copies of one household
// file; only program() starts the real executable. The remembered data file and the current folder
// belong to the process and outlast a test, so a test that depends on one of them sets it first.
class TestCli : public QObject {
    Q_OBJECT

private:
    // Made once for the whole class, so its file must stay as it is: a test that changes something
    // does so in a Copy. The keys below hold in each copy too, because the file is copied whole.
    std::unique_ptr<THousehold> m_db;
    int m_ann = 0;
    int m_bob = 0;
    int m_flour = 0;
    int m_eggs = 0;
    int m_pancakes = 0;

    // The tool run on the words, in English unless the words choose a language.
    TCliResult Run(QStringList words) {
        // Most expected texts are English, so the language must not come from the machine. A
        // command without a language gets one as its second word: "info --file x" is run as "info
        // --language=en --file x". An empty command line and one that begins with an option, such
        // as --help, are passed on untouched, as is one that chooses its own language.
        const bool chosen = std::any_of(words.cbegin(), words.cend(), [](const QString& word) {
            return word.startsWith(QLatin1String("--language"));
        });
        if (!words.isEmpty() && !words.first().startsWith(QLatin1String("--")) && !chosen) {
            words.insert(1, QStringLiteral("--language=en"));
        }
        TCliResult result;
        QTextStream out(&result.Out);
        QTextStream err(&result.Err);
        result.Code = RunCli(words, out, err);
        out.flush();
        err.flush();
        return result;
    }

    // A copy of the household's file that a command may change.
    QString Copy(const QString& name = QStringLiteral("cli.dat")) {
        // QFile::copy does not replace an existing file, so an earlier copy is removed first. Two
        // calls with the same name give the same path: the second call discards what was done to
        // the first copy, so a test that needs two files at once has to name them differently.
        const QString path = m_db->Folder().FilePath(name);
        QFile::remove(path);
        if (!QFile::copy(m_db->Path(), path)) {
            qFatal("Cannot copy the household");
        }
        return path;
    }

    // One value of a statement on a file the tool wrote.
    static QVariant ValueIn(const QString& path, const QString& sql) {
        // Reads the first column of the first row through a connection of its own, apart from
        // those of the tool. The value is invalid when the file does not open, the statement fails
        // or there is no row. A statement that changes data is executed too and gives no value;
        // NutrientsCopy uses it that way.
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(sql) && query.next()) {
                    value = query.value(0);
                }
            }
        }
        // The connection may be removed only when no QSqlDatabase or QSqlQuery uses it any more,
        // hence the inner block above, which ends the life of both first.
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return value;
    }

    // The text of a report the tool printed to PDF (read back with pdftotext, which the caller has found),
    // or what went wrong: an exit code other than 0, or the file changed.
    QString PrintedReport(const QStringList& words) {
        // Runs the report on a fresh copy and compares the hash of the file from before and after,
        // so each printed report is also checked to leave the data alone. Problems are returned as
        // text in place of the report, which lets the caller show them in its failure message.
        const QString path = Copy();
        const QByteArray before = FileHash(path);
        // The PDF is named after the data row, so this may be called only from a test that has
        // rows. A row that prints twice uses the same name again, which is why --overwrite is
        // passed.
        const QString pdf =
            m_db->Folder().FilePath(QLatin1String(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        const TCliResult result = Run(QStringList{QStringLiteral("report")} + words +
                                      QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--overwrite"),
                                                  QStringLiteral("--file"), path});
        if (result.Code != 0) {
            return QStringLiteral("exit code %1: %2").arg(result.Code).arg(result.Err);
        }
        if (FileHash(path) != before) {
            return QStringLiteral("the data file changed");
        }
        QProcess reader;
        // The "-" makes pdftotext write the text to its standard output, from where it is read
        // back as UTF-8.
        reader.start(Pdftotext(), {pdf, QStringLiteral("-")});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    // Empty when the program is not installed; the report tests then skip themselves before they
    // print.
    static QString Pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

private Q_SLOTS:
    // Ann (on the shopping list) eats 150 g of flour and 2 eggs on every day of the cycle; Bob (not on it)
    // has 100 g of flour as his own menu on Monday. Pancakes are 200 g of flour and 2 eggs, 300 g cooked,
    // stored without values. The commands run on copies of its file.
    void initTestCase() {
        m_db = std::make_unique<THousehold>();
        const TShoppingFamily family = m_db->AddShoppingFamily(Monday);
        m_flour = family.Flour;
        m_eggs = family.Eggs;
        m_pancakes = family.Pancakes;
        m_ann = family.Ann;
        m_bob = family.Bob;
    }

    void cleanupTestCase() { m_db.reset(); }

    // Each row gives the words, the exit code and a piece of the message that must name the
    // culprit. Code 2 stands for words that are wrong by themselves, code 1 for words that are
    // well formed but name something that is not there, such as a missing file or an unknown
    // person.
    void wrongCommandLines_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // A placeholder: the path of the copy is not known while the rows are built, so the test
        // function puts it in. Rows without it either fail before a data file is needed or test
        // the file itself.
        const QString file = QStringLiteral("--file=%1");
        QTest::newRow("nothing") << QStringList{} << 2 << QStringLiteral("cibarium-cli ");
        QTest::newRow("unknown command")
            << QStringList{QStringLiteral("cook")} << 2 << QStringLiteral("cook");
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("info"), QStringLiteral("--fast")} << 2 << QStringLiteral("--fast");
        QTest::newRow("option twice") << QStringList{QStringLiteral("info"), QStringLiteral("--format=json"),
                                                     QStringLiteral("--format=text")}
                                      << 2 << QStringLiteral("twice");
        QTest::newRow("value missing")
            << QStringList{QStringLiteral("info"), QStringLiteral("--file")} << 2 << QStringLiteral("FILE");
        QTest::newRow("switch with a value")
            << QStringList{QStringLiteral("recalc"), QStringLiteral("--help=yes")} << 2
            << QStringLiteral("--help");
        QTest::newRow("too many arguments")
            << QStringList{QStringLiteral("info"), QStringLiteral("extra")} << 2 << QStringLiteral("extra");
        QTest::newRow("no language") << QStringList{QStringLiteral("info"), QStringLiteral("--language=de")}
                                     << 2 << QStringLiteral("de");
        QTest::newRow("no such file")
            << QStringList{QStringLiteral("info"), QStringLiteral("--file=none.dat")} << 1
            << QStringLiteral("none.dat");
        // Well formed, but there is neither a --file nor a remembered file to fall back on, as the
        // test clears the remembered name first. The message points to the option that helps.
        QTest::newRow("no file remembered")
            << QStringList{QStringLiteral("info")} << 1 << QStringLiteral("--file");
        // The length of the period must be given exactly once: neither --days nor --weeks is
        // refused here, and both together in the next row.
        QTest::newRow("no period") << QStringList{QStringLiteral("shopping"), QStringLiteral("--from=today"),
                                                  file}
                                   << 2 << QStringLiteral("--days");
        QTest::newRow("two periods") << QStringList{QStringLiteral("shopping"),
                                                    QStringLiteral("--from=today"),
                                                    QStringLiteral("--days=1"), QStringLiteral("--weeks=1"),
                                                    file}
                                     << 2 << QStringLiteral("--weeks");
        // Dates are written as 2026-12-14 or as the word today; the same day in the dotted form is
        // refused and quoted back.
        QTest::newRow("no date") << QStringList{QStringLiteral("shopping"),
                                                QStringLiteral("--from=14.12.2026"),
                                                QStringLiteral("--days=1"), file}
                                 << 2 << QStringLiteral("14.12.2026");
        QTest::newRow("too long") << QStringList{QStringLiteral("shopping"), QStringLiteral("--from=today"),
                                                 QStringLiteral("--weeks=1000"), file}
                                  << 2 << QStringLiteral("1000");
        // Only the name that was not found is quoted. Ann exists, yet the list is not prepared for
        // her alone.
        QTest::newRow("no such person")
            << QStringList{QStringLiteral("shopping"), QStringLiteral("--from=today"),
                           QStringLiteral("--days=1"), QStringLiteral("--persons=Ann,Eve"), file}
            << 1 << QStringLiteral("\"Eve\"");
        // The PDF is named but the person is missing. The test also checks that no menu.pdf
        // appears, so the refusal comes before the output is created.
        QTest::newRow("report without its person")
            << QStringList{QStringLiteral("report"), QStringLiteral("menu"), QStringLiteral("--date=today"),
                           QStringLiteral("--pdf=menu.pdf"), file}
            << 2 << QStringLiteral("--person");
        QTest::newRow("no such report") << QStringList{QStringLiteral("report"), QStringLiteral("diary"),
                                                       QStringLiteral("--pdf=d.pdf"), file}
                                        << 2 << QStringLiteral("\"diary\"");
        // The switch belongs to the reports that can print such a page, the recipe, the menu and
        // the week; the list of products refuses it.
        QTest::newRow("every nutrient of a list")
            << QStringList{QStringLiteral("report"), QStringLiteral("products"),
                           QStringLiteral("--all-nutrients"), QStringLiteral("--pdf=p.pdf"), file}
            << 2 << QStringLiteral("--all-nutrients");
        QTest::newRow("export of what")
            << QStringList{QStringLiteral("export"), QStringLiteral("menus"), QStringLiteral("x.cbm"), file}
            << 2 << QStringLiteral("\"menus\"");
        QTest::newRow("cycle without person")
            << QStringList{QStringLiteral("export"), QStringLiteral("cycle"), QStringLiteral("x.cbm"), file}
            << 2 << QStringLiteral("--person");
        QTest::newRow("kJ without columns")
            << QStringList{QStringLiteral("import-foods"), QStringLiteral("foods.csv"),
                           QStringLiteral("--kj"), file}
            << 2 << QStringLiteral("--columns");
        // The field "sugar" is none that the importer knows; the message repeats the whole pair,
        // so the user sees which part of --columns is meant.
        QTest::newRow("columns") << QStringList{QStringLiteral("import-foods"), QStringLiteral("foods.csv"),
                                                QStringLiteral("--columns=name=1,sugar=2"), file}
                                 << 2 << QStringLiteral("sugar=2");
        QTest::newRow("nutrients without a date")
            << QStringList{QStringLiteral("nutrients"), QStringLiteral("--person=Ann"), file} << 2
            << QStringLiteral("--date");
        QTest::newRow("nutrients of too many days")
            << QStringList{QStringLiteral("nutrients"), QStringLiteral("--person=Ann"),
                           QStringLiteral("--date=today"), QStringLiteral("--days=367"), file}
            << 2 << QStringLiteral("367");
        QTest::newRow("nutrients of nobody")
            << QStringList{QStringLiteral("nutrients"), QStringLiteral("--person=Eve"),
                           QStringLiteral("--date=today"), file}
            << 1 << QStringLiteral("\"Eve\"");
    }

    // Each refusal names what is wrong on one line of standard error, writes nothing to standard output and
    // leaves the file as it was.
    void wrongCommandLines() {
        QFETCH(QStringList, words);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString path = Copy();
        // The food table exists, so the import-foods rows fail for their words and not for a
        // missing file. The relative names in the rows, such as foods.csv and menu.pdf, are
        // resolved in the household's folder because it becomes the current one.
        m_db->Folder().WriteFile(QStringLiteral("foods.csv"), "Name;Sugar\nApple;10\n");
        QDir::setCurrent(m_db->Folder().Path());
        for (QString& word : words) {
            word.replace(QStringLiteral("--file=%1"), QStringLiteral("--file=") + path);
        }
        // Forgets the data file, so that "no file remembered" does not depend on which test ran
        // before.
        SaveDatabaseName(QString());
        const QByteArray before = FileHash(path);
        const TCliResult result = Run(words);
        QCOMPARE(result.Code, code);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        // An empty command line is left out of this check: for it only the exit code and the
        // message on standard error are laid down.
        if (!words.isEmpty()) {
            QCOMPARE(result.Out, QString());
        }
        QVERIFY(!result.Err.trimmed().isEmpty());
        QCOMPARE(FileHash(path), before);
        QVERIFY(!QFile::exists(m_db->Folder().FilePath(QStringLiteral("menu.pdf"))));
    }

    void help() {
        const TCliResult tool = Run({QStringLiteral("--help")});
        QCOMPARE(tool.Code, 0);
        for (const char* command :
             {"info", "check", "export", "import", "shopping", "report", "recalc", "import-foods"}) {
            // Each command has to begin a line of its own, two spaces in, with a space behind its
            // name. The space matters: without it the line of import-foods would also satisfy the
            // search for import.
            QVERIFY2(tool.Out.contains(QStringLiteral("\n  ") + QLatin1String(command) + QLatin1Char(' ')),
                     command);
        }
        const TCliResult shopping = Run({QStringLiteral("shopping"), QStringLiteral("--help")});
        QCOMPARE(shopping.Code, 0);
        // The help states the header of the CSV output, the same one that shopping() expects as
        // the first line of its result.
        QVERIFY(
            shopping.Out.contains(QStringLiteral("table,product,quantity,unit,need,need_unit,not_bought")));
        QVERIFY(shopping.Out.contains(QStringLiteral("--persons NAMES")));
        QVERIFY(shopping.Out.contains(QStringLiteral("--file FILE")));
        // The words choose a language themselves, so Run does not add English to them.
        const TCliResult polish =
            Run({QStringLiteral("shopping"), QStringLiteral("--help"), QStringLiteral("--language=pl")});
        QVERIFY(polish.Out.contains(QStringLiteral("Użycie: cibarium-cli shopping")));
    }

    // The counts of the file, as JSON for machines and as text in the user's language; without --file the
    // file the program remembers.
    void info() {
        const QString path = Copy();
        const TCliResult json =
            Run({QStringLiteral("info"), QStringLiteral("--format=json"), QStringLiteral("--file"), path});
        QCOMPARE(json.Code, 0);
        const QJsonObject info = QJsonDocument::fromJson(json.Out.toUtf8()).object();
        QCOMPARE(info.value(QStringLiteral("dataVersion")).toInt(), CurrentDataVersion);
        // The household counted: flour and eggs in the tables Bakery and Dairy, the pancakes, Ann
        // and Bob, the seven days of Ann's cycle, and Bob's own menu on Monday as the only menu of
        // a date.
        QCOMPARE(info.value(QStringLiteral("products")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("productTables")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("recipes")).toInt(), 1);
        QCOMPARE(info.value(QStringLiteral("persons")).toInt(), 2);
        QCOMPARE(info.value(QStringLiteral("cycleDays")).toInt(), 7);
        QCOMPARE(info.value(QStringLiteral("dateMenus")).toInt(), 1);
        QCOMPARE(info.value(QStringLiteral("file")).toString(), QDir::toNativeSeparators(path));

        // The second run has no --file, so it can find the household only through this remembered
        // name. It is also the Polish one, which shows that the text form follows the language.
        SaveDatabaseName(path);
        const TCliResult text = Run({QStringLiteral("info"), QStringLiteral("--language=pl")});
        QCOMPARE(text.Code, 0);
        QVERIFY2(text.Out.contains(QStringLiteral("Wersja danych: %1\n").arg(CurrentDataVersion)),
                 qPrintable(text.Out));
        QVERIFY(text.Out.contains(QStringLiteral("Osoby: 2\n")));
    }

    // An ingredient of a deleted recipe is mended by --repair, one whose product is gone only told; a damaged
    // file is refused with its reason.
    void check() {
        const QString path = Copy();
        const TCliResult sound = Run({QStringLiteral("check"), QStringLiteral("--file"), path});
        QCOMPARE(sound.Code, 0);
        QCOMPARE(sound.Out, QStringLiteral("The data file is sound.\n"));
        // The first placeholder is the recipe, the second the product. No recipe has the key 999
        // and no product the key 998, so the two rows below leave one ingredient without its
        // recipe and one without its product.
        const QString ingredient = QStringLiteral(
            "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
            "RecipeProduct_Measure_Seq, RecipeProduct_Qty) VALUES (%1, %2, 5, 10)");
        RunOnFile(path, ingredient.arg(999).arg(m_flour));
        RunOnFile(path, ingredient.arg(m_pancakes).arg(998));
        const QByteArray before = FileHash(path);
        const TCliResult found =
            Run({QStringLiteral("check"), QStringLiteral("--format=json"), QStringLiteral("--file"), path});
        // Findings alone make the exit code 1, so a script can rely on it. The unchanged hash
        // shows that a check without --repair only reads.
        QCOMPARE(found.Code, 1);
        QCOMPARE(FileHash(path), before);
        const QJsonObject report = QJsonDocument::fromJson(found.Out.toUtf8()).object();
        // The default of toBool is true here, so a report that lacks the field fails instead of
        // passing as "not sound".
        QCOMPARE(report.value(QStringLiteral("sound")).toBool(true), false);
        // Collected by code in a map, so the order in which the findings are reported does not
        // matter, while an additional or missing one still fails the comparison.
        QMap<QString, bool> repairable;
        for (const QJsonValue finding : report.value(QStringLiteral("findings")).toArray()) {
            QCOMPARE(finding.toObject().value(QStringLiteral("count")).toInt(), 1);
            repairable.insert(finding.toObject().value(QStringLiteral("code")).toString(),
                              finding.toObject().value(QStringLiteral("repairable")).toBool());
        }
        QCOMPARE(repairable, (QMap<QString, bool>{{QStringLiteral("ingredient-of-deleted-recipe"), true},
                                                  {QStringLiteral("ingredient-of-deleted-product"), false}}));

        const TCliResult repaired =
            Run({QStringLiteral("check"), QStringLiteral("--repair"), QStringLiteral("--file"), path});
        // The code is still 1 after the repair, because the ingredient whose product is gone
        // remains: exactly one line tells of a repair. The two counts below confirm it in the
        // file, 0 rows left of recipe 999 and 1 of product 998.
        QCOMPARE(repaired.Code, 1);
        QCOMPARE(repaired.Out.count(QStringLiteral("Repaired: ")), 1);
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE "
                                              "RecipeProduct_Recipe_Seq = 999"))
                     .toInt(),
                 0);
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct WHERE "
                                              "RecipeProduct_Product_Seq = 998"))
                     .toInt(),
                 1);

        // A copy under another name, so that the damage stays apart from the file used above. The
        // refusal is a single line on standard error and no report on standard output.
        const QString damaged = Copy(QStringLiteral("damaged.dat"));
        DamageTable(damaged, QStringLiteral("tblProduct"));
        const TCliResult refused = Run({QStringLiteral("check"), QStringLiteral("--file"), damaged});
        QCOMPARE(refused.Code, 1);
        QCOMPARE(refused.Err.count(QLatin1Char('\n')), 1);
        QCOMPARE(refused.Out, QString());
    }

    // Ann's two days and Bob's Monday: 2 × 150 g + 100 g of flour and 2 × 2 eggs, by product table.
    void shopping() {
        const QString path = Copy();
        const QByteArray before = FileHash(path);
        // The names are matched without regard to case and with a space after the comma: "ann,
        // Bob" finds both. The JSON below gives them back as they are stored, Ann and Bob.
        const QStringList request = {QStringLiteral("shopping"), QStringLiteral("--from=2026-12-14"),
                                     QStringLiteral("--days=2"), QStringLiteral("--persons=ann, Bob"),
                                     QStringLiteral("--file"),   path};
        const TCliResult csv = Run(request + QStringList{QStringLiteral("--format=csv")});
        QCOMPARE(csv.Code, 0);
        // Flour: Ann's 150 g on two days and Bob's 100 g make 400 g. Eggs: 2 on two days make 4.
        // The lines end in a carriage return and line feed, the last one included.
        QCOMPARE(csv.Out, QStringLiteral("table,product,quantity,unit,need,need_unit,not_bought\r\n"
                                         "Bakery,Flour,400,g,400,g,0\r\nDairy,Eggs,4,pieces,4,pieces,0\r\n"));
        const TCliResult json = Run(request + QStringList{QStringLiteral("--format=json")});
        const QJsonObject list = QJsonDocument::fromJson(json.Out.toUtf8()).object();
        QCOMPARE(list.value(QStringLiteral("from")).toString(), QStringLiteral("2026-12-14"));
        QCOMPARE(list.value(QStringLiteral("days")).toInt(), 2);
        QCOMPARE(list.value(QStringLiteral("persons")).toArray(),
                 QJsonArray({QStringLiteral("Ann"), QStringLiteral("Bob")}));
        const QJsonArray items = list.value(QStringLiteral("items")).toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).toObject().value(QStringLiteral("quantity")).toDouble(), 400.0);
        QCOMPARE(items.at(1).toObject().value(QStringLiteral("product")).toString(), QStringLiteral("Eggs"));
        // Without --persons: those the shopping page includes (Ann alone), printed as the page shows them.
        const TCliResult text = Run({QStringLiteral("shopping"), QStringLiteral("--from=2026-12-14"),
                                     QStringLiteral("--weeks=1"), QStringLiteral("--file"), path});
        // With --weeks=1 Ann's seven days count: 7 × 150 g = 1050 g, printed as 1.05 kg, and 7 × 2
        // = 14 eggs. Bob's 100 g must not be in it, or the flour would be 1.15 kg. The patterns
        // accept a point or a comma as the decimal mark.
        QCOMPARE(text.Code, 0);
        QVERIFY2(text.Out.startsWith(QStringLiteral("Shopping list for 1 week")), qPrintable(text.Out));
        QVERIFY(text.Out.contains(QStringLiteral("\nBakery\n")));
        QVERIFY(text.Out.contains(QRegularExpression(QStringLiteral("\n +1[.,]05 kg  Flour\n"))));
        QVERIFY(text.Out.contains(QRegularExpression(QStringLiteral("\n +14 pieces  Eggs\n"))));
        QCOMPARE(FileHash(path), before);

        // --keep leaves the list and the marks for the shopping page.
        QCOMPARE(Run(request + QStringList{QStringLiteral("--keep")}).Code, 0);
        // The kept list has one row each for the flour and the eggs. The sum of 2 below stands for
        // Ann and Bob, the persons of the request, though Bob is not on the list in the
        // household's own file.
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblShopping")).toInt(), 2);
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT SUM(Person_People) FROM tblPerson")).toInt(), 2);
    }

    // Every form carries what to buy and the exact need, and names what needs no buying: 2 days of 1.25
    // eggs are 3 eggs to buy for a need of 2.5; the flour is marked as not bought.
    void shoppingCarriesTheNeed() {
        const QString path = Copy();
        RunOnFile(path, QStringLiteral(
                            "UPDATE tblProduct SET Product_Not_Bought = 1 WHERE Product_Name = 'Flour'"));
        // Sets the eggs to 1.25 in each day of the cycle that has them. The type is part of the
        // condition because a key alone does not say whether the row means a product or something
        // else.
        RunOnFile(path,
                  QStringLiteral("UPDATE tblDayCycle SET DayCycle_Qty = 1.25 WHERE DayCycle_Seq = %1 AND "
                                 "DayCycle_Type = %2")
                      .arg(m_eggs)
                      .arg(ItemKindProduct));
        const QStringList request = {QStringLiteral("shopping"), QStringLiteral("--from=2026-12-14"),
                                     QStringLiteral("--days=2"), QStringLiteral("--persons=Ann"),
                                     QStringLiteral("--file"),   path};
        const TCliResult csv = Run(request + QStringList{QStringLiteral("--format=csv")});
        QCOMPARE(csv.Code, 0);
        // Pieces are bought whole, so the need of 2 × 1.25 = 2.5 eggs becomes a quantity of 3. A
        // product that is not bought keeps only its name and the final 1; its table, quantity and
        // need stay empty, and it comes after the goods to buy.
        QCOMPARE(csv.Out, QStringLiteral("table,product,quantity,unit,need,need_unit,not_bought\r\n"
                                         "Dairy,Eggs,3,pieces,2.5,pieces,0\r\n,Flour,,,,,1\r\n"));
        const QJsonObject list =
            QJsonDocument::fromJson(Run(request + QStringList{QStringLiteral("--format=json")}).Out.toUtf8())
                .object();
        const QJsonObject eggs = list.value(QStringLiteral("items")).toArray().at(0).toObject();
        QCOMPARE(eggs.value(QStringLiteral("quantity")).toDouble(), 3.0);
        QCOMPARE(eggs.value(QStringLiteral("need")).toDouble(), 2.5);
        QCOMPARE(eggs.value(QStringLiteral("needUnit")).toString(), QStringLiteral("pieces"));
        // In JSON the products that need no buying have a list of their own and are not among the
        // items, so the eggs are the item at index 0.
        QCOMPARE(list.value(QStringLiteral("notBought")).toArray(), QJsonArray({QStringLiteral("Flour")}));
        // The text form gives the exact need in brackets behind the rounded quantity. In
        // shopping(), where both are equal, the line reads "14 pieces" without brackets.
        const TCliResult text = Run(request);
        QVERIFY2(text.Out.contains(QRegularExpression(QStringLiteral("\n +3 pieces \\(2[.,]5\\)  Eggs\n"))),
                 qPrintable(text.Out));
        QVERIFY2(text.Out.endsWith(QStringLiteral("\nNot on the list, as they need no buying: Flour.\n")),
                 qPrintable(text.Out));
    }

    // "today" is the clock's day.
    void shoppingFromToday() {
        // A date other than the household's Monday, so that a result with the right day can only
        // come from the fixed clock. The object is a named local because it has to live through
        // the run.
        const QDate fixed(2031, 2, 3);
        const TFixedToday today(fixed);
        const TCliResult json =
            Run({QStringLiteral("shopping"), QStringLiteral("--from=today"), QStringLiteral("--days=2"),
                 QStringLiteral("--format=json"), QStringLiteral("--file"), Copy()});
        QCOMPARE(json.Code, 0);
        QCOMPARE(QJsonDocument::fromJson(json.Out.toUtf8()).object().value(QStringLiteral("from")).toString(),
                 fixed.toString(Qt::ISODate));
    }

    // No output replaces the open data file, whatever --overwrite says, nor under another name of it; an
    // empty name names no file (not the current folder).
    void outputsNeverReplaceTheDataFile_data() {
        // Each row names an output by its place in the household's folder: the data file itself, a
        // link to it, nothing at all, or "." for the folder. The message tells which rule refused
        // it.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        const QString dataFile = QStringLiteral("is the open data file");
        const QString noName = QStringLiteral("No file was named.");
        const QStringList exportProducts = {QStringLiteral("export"), QStringLiteral("products")};
        const QStringList report = {QStringLiteral("report"), QStringLiteral("products"),
                                    QStringLiteral("--pdf")};
        QTest::newRow("export") << exportProducts << QStringLiteral("cli.dat") << dataFile;
        QTest::newRow("export by a link") << exportProducts << QStringLiteral("link.dat") << dataFile;
        QTest::newRow("pdf") << report << QStringLiteral("cli.dat") << dataFile;
        QTest::newRow("pdf by a link") << report << QStringLiteral("link.dat") << dataFile;
        QTest::newRow("export without a name") << exportProducts << QString() << noName;
        QTest::newRow("pdf without a name") << report << QString() << noName;
        QTest::newRow("pdf into a folder") << report << QStringLiteral(".") << QStringLiteral("is a folder");
    }

    void outputsNeverReplaceTheDataFile() {
        QFETCH(QStringList, words);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString path = Copy();
        // QFile::link does not replace an existing name, so the link of the row before is removed
        // first. It leads to the data file, so comparing the two paths as text would not show that
        // they are the same file.
        const QString link = m_db->Folder().FilePath(QStringLiteral("link.dat"));
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        const QByteArray before = FileHash(path);
        // An empty name has to reach the tool empty. Joined with the folder it would name the
        // folder, which is another row with another message.
        const QString target = output.isEmpty() ? QString() : m_db->Folder().FilePath(output);
        // The words end where the name belongs: for the export the target becomes its argument,
        // for the report the value of --pdf. Overwriting is allowed on purpose, so only the
        // protection of the open file can refuse.
        const TCliResult refused =
            Run(words + QStringList{target, QStringLiteral("--overwrite"), QStringLiteral("--file"), path});
        QCOMPARE(refused.Code, 1);
        QVERIFY2(refused.Err.contains(message), qPrintable(refused.Err));
        QCOMPARE(refused.Err.count(QLatin1Char('\n')), 1);
        QCOMPARE(FileHash(path), before);
    }

    void anEmptyDataFileNameIsRefused() {
        // An empty --file counts as given, so the tool refuses it and does not fall back on the
        // file it remembers.
        const TCliResult refused = Run({QStringLiteral("info"), QStringLiteral("--file"), QString()});
        QCOMPARE(refused.Code, 1);
        QCOMPARE(refused.Err, QStringLiteral("No file was named.\n"));
    }

    // Names that hold control characters reach the terminal written out, never raw, in every output but
    // json (which escapes them its own way).
    void controlCharactersAreWrittenOut_data() {
        // The names reach the output in different ways: as products and tables of a list, as
        // recipes being recalculated, as a recipe named on the command line that is not found, and
        // as the command itself.
        QTest::addColumn<QStringList>("words");
        const QStringList shopping = {QStringLiteral("shopping"), QStringLiteral("--from=2026-12-14"),
                                      QStringLiteral("--days=2")};
        QTest::newRow("shopping") << shopping;
        QTest::newRow("shopping as csv") << shopping + QStringList{QStringLiteral("--format=csv")};
        QTest::newRow("recalc") << QStringList{QStringLiteral("recalc")};
        QTest::newRow("a refusal") << QStringList{QStringLiteral("report"), QStringLiteral("recipe"),
                                                  QStringLiteral("--recipe=Cake\x1b[2J"),
                                                  QStringLiteral("--pdf=x.pdf")};
        QTest::newRow("an unknown command") << QStringList{QStringLiteral("\x1b]0;plan\x07")};
    }

    void controlCharactersAreWrittenOut() {
        QFETCH(QStringList, words);
        const QString path = Copy();
        // The names are joined in SQL with char() so that real control characters are stored:
        // escape and bell in the product, escape and line feed in the table, escape and a zero
        // character in the recipe.
        RunOnFile(path, QStringLiteral("UPDATE tblProduct SET Product_Name = 'Fl' || char(27) || ']0;x' || "
                                       "char(7) || 'our' WHERE Product_Name = 'Flour'"));
        RunOnFile(path, QStringLiteral("UPDATE tblProductTable SET ProductTable_Name = 'Bak' || char(27) || "
                                       "'[2J' || char(10) || 'ery' WHERE ProductTable_Name = 'Bakery'"));
        RunOnFile(path, QStringLiteral("UPDATE tblRecipe SET Recipe_Name = 'Pan' || char(27) || '[31m' || "
                                       "char(0) || 'cakes'"));
        const TCliResult result = Run(words + QStringList{QStringLiteral("--file"), path});
        const QString all = result.Out + result.Err;
        // Both streams are searched together, as a row may write its names to either. The escape
        // character has to appear as the four characters \x1B.
        QVERIFY2(all.contains(QStringLiteral("\\x1B")), qPrintable(all));
        // Line feed and carriage return are allowed, since they end the lines of the output
        // itself, the latter in CSV.
        const bool raw = std::any_of(all.cbegin(), all.cend(), [](QChar c) {
            return c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\r');
        });
        // A failure prints the text percent-encoded, with spaces and line breaks kept, so that the
        // raw characters do not act on the terminal that shows the test's result.
        QVERIFY2(!raw, qPrintable(all.toUtf8().toPercentEncoding(" \n")));
    }

    // Without --keep the list is prepared without writing a byte: the file may be read-only, in a read-only
    // folder or locked by a program that is writing it.
    void shoppingWritesNothing_data() {
        QTest::addColumn<QString>("hindrance");
        QTest::newRow("locked by a writer") << QStringLiteral("lock");
        QTest::newRow("read-only file") << QStringLiteral("file");
        QTest::newRow("read-only folder") << QStringLiteral("folder");
    }

    void shoppingWritesNothing() {
        QFETCH(QString, hindrance);
        // A folder of its own inside the household's, so that taking away the right to write there
        // does not hinder the files of the other tests.
        const QString folder = m_db->Folder().FilePath(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QStringLiteral("cli.dat"));
        QFile::remove(path);
        QVERIFY(QFile::copy(Copy(), path));
        const QByteArray before = FileHash(path);
        const QFileDevice::Permissions writable = QFile::permissions(folder);
        // Runs however the test ends, also when a QVERIFY returns early. Without it the next row
        // could not remove the old copy from a read-only folder. The writer is declared after the
        // guard and so is destroyed before it, which has to happen before its connection is
        // removed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder, writable);
            QFile::setPermissions(path, writable);
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        });
        const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        // The writer takes the write lock at once with BEGIN IMMEDIATE and leaves its update
        // uncommitted. Others may still read the committed state, so the tool must get along
        // without a lock for writing.
        if (hindrance == QLatin1String("lock")) {
            writer.setDatabaseName(path);
            QVERIFY(writer.open());
            QSqlQuery lock(writer);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(lock.exec(QStringLiteral("UPDATE tblPerson SET Person_People = 0")));
        } else if (hindrance == QLatin1String("file")) {
            QVERIFY(QFile::setPermissions(path, readOnly));
        } else {
            // The folder keeps its execute bits: without them the file inside could not be reached
            // at all, and the row would test something else than a folder that takes no new files.
            QVERIFY(QFile::setPermissions(folder,
                                          readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        }
        const TCliResult result = Run({QStringLiteral("shopping"), QStringLiteral("--from=2026-12-14"),
                                       QStringLiteral("--days=2"), QStringLiteral("--persons=Ann,Bob"),
                                       QStringLiteral("--format=csv"), QStringLiteral("--file"), path});
        // Closing rolls back the pending update and removes the journal of the writer, so the hash
        // and the search for a journal below see only what the tool left behind.
        writer.close();
        QCOMPARE(result.Err, QString());
        QCOMPARE(result.Code, 0);
        // Ann and Bob over two days need the same 400 g as in shopping(), so the list is complete
        // and not merely free of errors.
        QVERIFY(result.Out.contains(QStringLiteral("Flour,400,g")));
        QCOMPARE(FileHash(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    }

    // A PDF that cannot be written gives the system's reason; a device behind a link is written, never
    // replaced by a file.
    void aPdfThatCannotBeWrittenSaysWhy() {
        // On Linux each write to /dev/full fails with ENOSPC, which gives a full disk without
        // filling one. Where the name is missing, or is an ordinary file, the test would prove
        // nothing and is skipped.
        const QString full = QStringLiteral("/dev/full");
        if (!QFileInfo(full).exists() || QFileInfo(full).isFile()) {
            QSKIP("There is no /dev/full");
        }
        const QString path = Copy();
        const QString link = m_db->Folder().FilePath(QStringLiteral("full.pdf"));
        QFile::remove(link);
        // The output is named through a link in the household's folder. The message must give the
        // name the user typed, not the device behind it.
        QVERIFY(QFile::link(full, link));
        const TCliResult refused =
            Run({QStringLiteral("report"), QStringLiteral("products"), QStringLiteral("--pdf"), link,
                 QStringLiteral("--overwrite"), QStringLiteral("--file"), path});
        QCOMPARE(refused.Code, 1);
        QCOMPARE(
            refused.Err,
            QStringLiteral("The file \"%1\" cannot be written: %2.\n").arg(link, SystemFailureWords(ENOSPC)));
        // The device must still be there as a device: a tool that writes a new file and moves it
        // into place would have left an ordinary file.
        QVERIFY(!QFileInfo(full).isFile());
    }

    // Recipes by group go to an exchange file that another file imports whole; an export never replaces a
    // file unless asked, and a selection that finds nothing writes nothing.
    void exchange() {
        const QString path = Copy();
        const QString exported = m_db->Folder().FilePath(QStringLiteral("breakfast.cbm"));
        // The group is stored as "Breakfast" and found by "breakfast", so groups are matched
        // without regard to case. It holds one recipe, the pancakes.
        const TCliResult done = Run({QStringLiteral("export"), QStringLiteral("recipes"), exported,
                                     QStringLiteral("--group=breakfast"), QStringLiteral("--file"), path});
        QCOMPARE(done.Code, 0);
        QVERIFY2(done.Out.endsWith(QStringLiteral("Recipes written: 1.\n")), qPrintable(done.Out));
        // The hash of the finished export, to show that the second export, which is refused for
        // lack of --overwrite, did not touch it.
        const QByteArray written = FileHash(exported);

        const TCliResult again = Run(
            {QStringLiteral("export"), QStringLiteral("products"), exported, QStringLiteral("--file"), path});
        QCOMPARE(again.Code, 1);
        QVERIFY(again.Err.contains(QStringLiteral("--overwrite")));
        QCOMPARE(FileHash(exported), written);

        const QString nothing = m_db->Folder().FilePath(QStringLiteral("nothing.cbm"));
        const TCliResult none = Run({QStringLiteral("export"), QStringLiteral("recipes"), nothing,
                                     QStringLiteral("--recipe=Waffles"), QStringLiteral("--file"), path});
        QCOMPARE(none.Code, 1);
        QVERIFY(none.Err.contains(QStringLiteral("\"Waffles\"")));
        QVERIFY(!QFile::exists(nothing));

        // Another data file, without the household's recipe. After the import the pancakes are
        // there with both ingredients, flour and eggs, and with their group.
        const QString other = m_db->Folder().CopyTemplate(QStringLiteral("other.dat"));
        const TCliResult imported =
            Run({QStringLiteral("import"), exported, QStringLiteral("--file"), other});
        QCOMPARE(imported.Code, 0);
        QCOMPARE(ValueIn(other, QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct rp JOIN tblRecipe r ON "
                                               "r.Seq = rp.RecipeProduct_Recipe_Seq WHERE r.Recipe_Name = "
                                               "'Pancakes'"))
                     .toInt(),
                 2);
        QCOMPARE(
            ValueIn(other, QStringLiteral("SELECT g.Group_Name FROM tblRecipe r JOIN tblGroup g ON g.Seq = "
                                          "r.Recipe_Group_Seq")),
            QVariant(QStringLiteral("Breakfast")));

        // A damaged exchange file changes nothing.
        QByteArray bytes;
        {
            QFile file(exported);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        // The first half of the bytes, so the file begins like a good one and ends too early. The
        // import must notice before it leaves anything in the data file.
        const QString damaged =
            m_db->Folder().WriteFile(QStringLiteral("damaged.cbm"), bytes.left(bytes.size() / 2));
        const QByteArray before = FileHash(other);
        const TCliResult refused = Run({QStringLiteral("import"), damaged, QStringLiteral("--file"), other});
        QCOMPARE(refused.Code, 1);
        QCOMPARE(refused.Err.count(QLatin1Char('\n')), 1);
        QCOMPARE(FileHash(other), before);
    }

    // An import tells how many products it added, updated and left as they were.
    void importTellsWhatItDid() {
        const QString path = Copy();
        const QString exported = m_db->Folder().FilePath(QStringLiteral("counted.cbm"));
        QCOMPARE(Run({QStringLiteral("export"), QStringLiteral("products"), exported,
                      QStringLiteral("--file"), path})
                     .Code,
                 0);
        // Importing the products into the file they came from finds all of them unchanged, so they
        // are counted as left and none as updated. The next line makes sure there are products,
        // since with 0 the messages would prove nothing.
        const int products = ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt();
        QVERIFY(products > 0);
        const TCliResult again = Run({QStringLiteral("import"), exported, QStringLiteral("--file"), path});
        QCOMPARE(again.Code, 0);
        QCOMPARE(again.Out, QStringLiteral("The file “%1” has been imported. Products added: 0, updated: 0, "
                                           "left as they were: %2.\n")
                                .arg(QDir::toNativeSeparators(exported))
                                .arg(products));
        // The same export into a file made from the template: now each product is new, and the
        // whole count moves to "added".
        const QString other = m_db->Folder().CopyTemplate(QStringLiteral("counted.dat"));
        const TCliResult fresh = Run({QStringLiteral("import"), exported, QStringLiteral("--file"), other});
        QCOMPARE(fresh.Code, 0);
        QVERIFY2(fresh.Out.contains(
                     QStringLiteral("Products added: %1, updated: 0, left as they were: 0.").arg(products)),
                 qPrintable(fresh.Out));
    }

    // A menu cycle goes to the person named, and only when a person is named.
    // A copy whose flour holds 3 g of fibre and 2 mg of sodium in 100 g and whose eggs hold 140 mg of sodium
    // and no fibre measured; Ann is a woman of 35. Ann's every day: 150 g of flour and 2 eggs of 60 g, so
    // 4.5 g of fibre at least (120 g of 270 g without a value) and 3 + 168 = 171 mg of sodium.
    QString NutrientsCopy() {
        const QString path = Copy();
        // Stores an amount per 100 g for a product. The nutrient is looked up by its code in the
        // same statement, so a code that is not defined inserts no row and raises no error; the
        // mistake would show only in the results.
        const auto give = [&path](int product, const char* code, int per100g) {
            ValueIn(path,
                    QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                   "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) SELECT %1, Seq, "
                                   "%2 FROM tblNutrient WHERE Nutrient_Code = '%3'")
                        .arg(product)
                        .arg(per100g)
                        .arg(QLatin1String(code)));
        };
        // The eggs get no row for fibre. That is not the same as 0: the nutrient counts as not
        // measured, and the totals that include eggs become lower bounds.
        give(m_flour, "FIBTG", 3);
        give(m_flour, "NA", 2);
        give(m_eggs, "NA", 140);
        ValueIn(path, QStringLiteral("UPDATE tblPerson SET Person_Gender = 1, Person_Age = 35 WHERE Seq = %1")
                          .arg(m_ann));
        return path;
    }
    // The amount of the targets of a woman of 35 for a nutrient and bound.
    static double WomanOf35(const QString& code, TTargetBound bound) {
        // Takes the amount from the program's own targets, so the tests follow them when they
        // change. The result is 0 when there is no such target; the callers divide by it, so they
        // may ask only for one that exists.
        TTargetProfile woman;
        woman.Sex = 1;
        woman.Age = 35;
        for (const TNutrientTarget& target : TargetsOf(woman)) {
            if (target.Code == code && target.Bound == bound) {
                return target.Amount;
            }
        }
        return 0;
    }

    void nutrientsText() {
        const QString path = NutrientsCopy();
        const TCliResult text = Run({QStringLiteral("nutrients"), QStringLiteral("--person=ann"),
                                     QStringLiteral("--date=2026-12-14"), QStringLiteral("--file"), path});
        QCOMPARE(text.Code, 0);
        QVERIFY2(text.Out.startsWith(QStringLiteral("Ann, 2026-12-14\n")), qPrintable(text.Out));
        // The fibre of the day as a share of the target, rounded the way the tool prints it, so
        // that the expected text does not hold a fixed percentage.
        const QString percent = FormatInteger(
            4.5L / static_cast<long double>(WomanOf35(QStringLiteral("FIBTG"), TTargetBound::Target)) * 100);
        // The total has the sign for "at least" because the eggs have no value. Their share of the
        // weight is 120 g of 270 g, or 44.4%, printed as 44%. The state "short" ends the first
        // line, and the second names the product without a value.
        QVERIFY2(text.Out.contains(QRegularExpression(
                     QStringLiteral("\n  Fibre +≥ 4[.,]5 g +[0-9.,]+ g +at least %1% +short\n +without a "
                                    "value: Eggs \\(44% of the weight\\)\n")
                         .arg(percent))),
                 qPrintable(text.Out));
        // Flour gives 1.5 × 2 = 3 mg and eggs 1.2 × 140 = 168 mg. Both were measured, so the 171
        // mg stand without "at least". Vitamin C, which neither product has, is told as not
        // measured and not as 0.
        QVERIFY(text.Out.contains(
            QRegularExpression(QStringLiteral("\n  Sodium +171 mg +[0-9]+ mg +[0-9]+ mg +[0-9]+%"))));
        QVERIFY2(text.Out.contains(QRegularExpression(
                     QStringLiteral("\n  Vitamin C +not measured +[0-9.,]+ mg( +[0-9.,]+ mg)?\n"))),
                 qPrintable(text.Out));
        for (const char* group : {"\nMain nutrients\n", "\nTo limit\n", "\nVitamins\n", "\nMinerals\n"}) {
            QVERIFY2(text.Out.contains(QLatin1String(group)), group);
        }
        // The same figures in Polish: the percentage is the one worked out above, and the product
        // keeps its stored name.
        const TCliResult polish = Run({QStringLiteral("nutrients"), QStringLiteral("--person=Ann"),
                                       QStringLiteral("--date=2026-12-14"), QStringLiteral("--language=pl"),
                                       QStringLiteral("--file"), path});
        QVERIFY2(polish.Out.contains(QStringLiteral("co najmniej %1%").arg(percent)), qPrintable(polish.Out));
        QVERIFY(polish.Out.contains(QStringLiteral("bez wartości: Eggs (44% wagi)")));
    }

    // A week of Ann's cycle: each day's lines, then the average's.
    void nutrientsCsv() {
        const QString path = NutrientsCopy();
        const TCliResult csv = Run({QStringLiteral("nutrients"), QStringLiteral("--person=Ann"),
                                    QStringLiteral("--date=2026-12-14"), QStringLiteral("--days=7"),
                                    QStringLiteral("--format=csv"), QStringLiteral("--file"), path});
        QCOMPARE(csv.Code, 0);
        // The output ends with a line break, so the empty part behind it is dropped; otherwise it
        // would count as a line in the last check.
        const QStringList lines = csv.Out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(),
                 QStringLiteral("day,code,name,group,unit,amount,at_least,lacking,lacking_grams,"
                                "weighed_grams,target,ceiling,percent,state"));
        const QStringList fibre = lines.filter(QStringLiteral("average,FIBTG,"));
        QCOMPARE(fibre.size(), 1);
        const QString target =
            DecimalText(Currency::FromValue(WomanOf35(QStringLiteral("FIBTG"), TTargetBound::Target)));
        // The amount is the average of a day, 4.5 g, but the weights are those of the whole week:
        // 7 × 120 = 840 g without a value of 7 × 270 = 1890 g. The 1 marks "at least". Fibre has a
        // target and no ceiling, so that column is empty.
        QCOMPARE(fibre.first(),
                 QStringLiteral("average,FIBTG,Fibre,main,g,4.5,1,Eggs,840,1890,%1,,%2,short")
                     .arg(target, DecimalText(Currency::FromValue(4.5 / target.toDouble() * 100))));
        // The last of the seven days. All 270 g have a value for sodium: nothing is lacking, so
        // the name is empty and the weight lacking is 0.
        QCOMPARE(lines.filter(QStringLiteral("2026-12-20,NA,Sodium,limit,mg,171,0,,0,270,")).size(), 1);
        // Fields 5 and 6, counted from 0, are amount and at_least. For a nutrient that no product
        // has, the amount is empty and not 0, and there is no lower bound either.
        QCOMPARE(lines.filter(QStringLiteral(",VITC,")).first().section(QLatin1Char(','), 5, 6),
                 QStringLiteral(",0"));
        // Seven days and the average, each with the four main lines and every defined nutrient.
        QCOMPARE(lines.size() - 1, 8 * lines.filter(QStringLiteral("2026-12-14,")).size());
    }

    // Bob by his key: his own menu on Monday and no cycle, so the week's average is Monday's.
    void nutrientsJson() {
        const QString path = NutrientsCopy();
        // A person may be given by key as well as by name; the answer below has the name.
        const TCliResult json = Run({QStringLiteral("nutrients"), QStringLiteral("--person=%1").arg(m_bob),
                                     QStringLiteral("--date=2026-12-14"), QStringLiteral("--days=7"),
                                     QStringLiteral("--format=json"), QStringLiteral("--file"), path});
        QCOMPARE(json.Code, 0);
        const QJsonObject out = QJsonDocument::fromJson(json.Out.toUtf8()).object();
        QCOMPARE(out.value(QStringLiteral("person")).toString(), QStringLiteral("Bob"));
        // Seven days were asked for but only one has a menu. The average is taken over that one
        // day: spread over seven, the 3 g of fibre would come out as 0.43 g.
        QCOMPARE(out.value(QStringLiteral("days")).toInt(), 7);
        QCOMPARE(out.value(QStringLiteral("menuDays")).toInt(), 1);
        const QJsonArray days = out.value(QStringLiteral("dayList")).toArray();
        QCOMPARE(days.size(), 7);
        QVERIFY(days.at(0).toObject().value(QStringLiteral("menu")).toBool());
        QVERIFY(!days.at(1).toObject().value(QStringLiteral("menu")).toBool());
        // Stays empty if the average has no fibre, and the amount is then read as 0, so the first
        // comparison below fails.
        QJsonObject fibre;
        for (const QJsonValue& nutrient : out.value(QStringLiteral("average")).toArray()) {
            if (nutrient.toObject().value(QStringLiteral("code")).toString() == QLatin1String("FIBTG")) {
                fibre = nutrient.toObject();
            }
        }
        // 100 g of flour: 3 g of fibre, all of it known; Bob has no targets.
        QCOMPARE(fibre.value(QStringLiteral("amount")).toDouble(), 3.0);
        QCOMPARE(fibre.value(QStringLiteral("atLeast")).toBool(), false);
        QCOMPARE(fibre.value(QStringLiteral("weighedGrams")).toDouble(), 100.0);
        // isNull is true for a value that is present and null, not for a missing key. So target
        // and state must be written even for a person without targets.
        QVERIFY(fibre.value(QStringLiteral("target")).isNull());
        QVERIFY(fibre.value(QStringLiteral("state")).isNull());
    }

    void menuCycle() {
        const QString path = Copy();
        const QString cycle = m_db->Folder().FilePath(QStringLiteral("ann.cbm"));
        QCOMPARE(Run({QStringLiteral("export"), QStringLiteral("cycle"), cycle,
                      QStringLiteral("--person=Ann"), QStringLiteral("--file"), path})
                     .Code,
                 0);
        // The words alone are correct, since only the content of the file shows that it holds a
        // cycle and needs a person; the refusal therefore has the code 1. The export, which knows
        // from its words that a person is missing, gives 2.
        QCOMPARE(Run({QStringLiteral("import"), cycle, QStringLiteral("--file"), path}).Code, 1);
        QCOMPARE(Run({QStringLiteral("import"), cycle, QStringLiteral("--person=bob"),
                      QStringLiteral("--file"), path})
                     .Code,
                 0);
        // Ann's seven days with flour and eggs make 14 rows. Bob had no cycle of his own before,
        // so all of them come from the import.
        QCOMPARE(
            ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblDayCycle WHERE Person_Seq = %1").arg(m_bob))
                .toInt(),
            14);
        // Two persons of one name: which one is meant cannot be told.
        RunOnFile(path, QStringLiteral("INSERT INTO tblPerson (Person_Name) VALUES ('ANN')"));
        // "ann" now fits both Ann and ANN, as case does not count. The tool refuses instead of
        // taking one of them.
        const TCliResult twice = Run({QStringLiteral("import"), cycle, QStringLiteral("--person=ann"),
                                      QStringLiteral("--file"), path});
        QCOMPARE(twice.Code, 1);
        QVERIFY(twice.Err.contains(QStringLiteral("More than one person")));
    }

    // Every report as PDF; those that fill tables of their own leave the file as it was.
    void reports_data() {
        // The text of each row must be found in the printed report. The recipe is looked for by
        // its ingredient, which shows that the content was printed and not only the title.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::newRow("products") << QStringList{QStringLiteral("products")} << QStringLiteral("Flour");
        QTest::newRow("recipes") << QStringList{QStringLiteral("recipes")} << QStringLiteral("Pancakes");
        QTest::newRow("recipe") << QStringList{QStringLiteral("recipe"), QStringLiteral("--recipe=pancakes")}
                                << QStringLiteral("Eggs");
        QTest::newRow("menu") << QStringList{QStringLiteral("menu"), QStringLiteral("--person=Bob"),
                                             QStringLiteral("--date=2026-12-14")}
                              << QStringLiteral("Flour");
        QTest::newRow("advice") << QStringList{QStringLiteral("advice"), QStringLiteral("--person=Ann")}
                                << QStringLiteral("Ann");
        // The date is a Wednesday, yet the report reaches the Sunday of its week. The last day is
        // written out in full, so this row and the Polish one also check the names of days and
        // months.
        QTest::newRow("week") << QStringList{QStringLiteral("week"), QStringLiteral("--person=Ann"),
                                             QStringLiteral("--date=2026-12-16")}
                              << QStringLiteral("Sunday, 20 December 2026");
        QTest::newRow("week in Polish")
            << QStringList{QStringLiteral("week"), QStringLiteral("--person=Ann"),
                           QStringLiteral("--date=2026-12-16"), QStringLiteral("--language=pl")}
            << QStringLiteral("niedziela, 20 grudnia 2026");
        QTest::newRow("family") << QStringList{QStringLiteral("family"), QStringLiteral("--date=2026-12-16")}
                                << QStringLiteral("The family's week");
    }

    void reports() {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        if (Pdftotext().isEmpty()) {
            QSKIP("pdftotext is not installed");
        }
        const QString printed = PrintedReport(words);
        // When the run failed, the text is the reason PrintedReport gives, and the message shows
        // it. Only the first 400 characters are printed, to keep a long report out of the test's
        // output.
        QVERIFY2(printed.contains(text), qPrintable(printed.left(400)));
    }

    // The recipe, the menu and the week print a page of every nutrient when asked, and only then.
    void reportsWithEveryNutrient_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("heading");
        const QString english = QStringLiteral("All nutrients");
        QTest::newRow("recipe") << QStringList{QStringLiteral("recipe"), QStringLiteral("--recipe=pancakes")}
                                << english;
        QTest::newRow("menu") << QStringList{QStringLiteral("menu"), QStringLiteral("--person=Bob"),
                                             QStringLiteral("--date=2026-12-14")}
                              << english;
        QTest::newRow("week") << QStringList{QStringLiteral("week"), QStringLiteral("--person=Ann"),
                                             QStringLiteral("--date=2026-12-16")}
                              << english;
        QTest::newRow("week in Polish")
            << QStringList{QStringLiteral("week"), QStringLiteral("--person=Ann"),
                           QStringLiteral("--date=2026-12-16"), QStringLiteral("--language=pl")}
            << QStringLiteral("Wszystkie składniki odżywcze");
    }
    void reportsWithEveryNutrient() {
        QFETCH(QStringList, words);
        QFETCH(QString, heading);
        if (Pdftotext().isEmpty()) {
            QSKIP("pdftotext is not installed");
        }
        // First without the switch, to show that the heading is not printed anyway, then with the
        // same words and the switch. The Polish row looks for the Polish heading in both runs.
        const QString plain = PrintedReport(words);
        QVERIFY2(!plain.contains(heading), qPrintable(plain.left(400)));
        const QString every = PrintedReport(words + QStringList{QStringLiteral("--all-nutrients")});
        QVERIFY2(every.contains(heading), qPrintable(every.left(400)));
    }

    // The recipe stored without values gets them from its products; a second run changes nothing, not even
    // the file's bytes; a recipe whose product is gone is left alone.
    void recalc() {
        const QString path = Copy();
        const TCliResult first = Run({QStringLiteral("recalc"), QStringLiteral("--file"), path});
        QCOMPARE(first.Code, 0);
        // The line begins with the old value, 0 kcal, because the household stores the pancakes
        // without values. One line for one changed recipe.
        QVERIFY2(first.Out.startsWith(QStringLiteral("Pancakes: 0 kcal")), qPrintable(first.Out));
        QCOMPARE(first.Out.count(QLatin1Char('\n')), 1);
        // (200 g × 364 + 120 g × 143) / 100 over 300 g cooked, per 100 g, to four decimals.
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe")).toDouble(),
                 299.8667);
        // The protein is rounded to four decimals as well: 11.7067 g in 100 g are 35.12 g in the
        // 300 g of the whole dish.
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT Recipe_Protein_Per100g FROM tblRecipe")).toDouble(),
                 11.7067);

        // The values now agree with the products, so the second run prints nothing. Equal bytes
        // show that it did not even store the same values again.
        const QByteArray before = FileHash(path);
        const TCliResult second = Run({QStringLiteral("recalc"), QStringLiteral("--file"), path});
        QCOMPARE(second.Code, 0);
        QCOMPARE(second.Out, QString());
        QCOMPARE(FileHash(path), before);

        // The new energy of the flour gives the recalculation something to change. Without it the
        // recipe would be left alone for being up to date, and the missing product would not be
        // what is tested.
        RunOnFile(
            path,
            QStringLiteral("UPDATE tblProduct SET Product_Kcal_Per100g = 400 WHERE Seq = %1").arg(m_flour));
        RunOnFile(path,
                  QStringLiteral("INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, "
                                 "RecipeProduct_Product_Seq, RecipeProduct_Measure_Seq, RecipeProduct_Qty) "
                                 "VALUES (%1, 999, 5, 10)")
                      .arg(m_pancakes));
        // Skipping a recipe is not a failure: the code stays 0 and the notice goes to standard
        // error. The count of 3 below is the two ingredients of the household and the added one,
        // which is neither removed nor repaired.
        const TCliResult skipped = Run({QStringLiteral("recalc"), QStringLiteral("--file"), path});
        QCOMPARE(skipped.Code, 0);
        QCOMPARE(skipped.Out, QString());
        QVERIFY(skipped.Err.contains(QStringLiteral("Pancakes: left as it was")));
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), 3);
    }

    // A saved recipe page becomes a recipe of the group under a name of its own, with a report of each line.
    void importRecipe() {
        const QString path = Copy();
        // A page with the recipe as JSON-LD, the form that many recipe sites embed. Two lines fit
        // products of the household; the third, "stardust", fits none and must not stop the
        // import.
        const QString page = m_db->Folder().WriteFile(
            QStringLiteral("pancakes.html"),
            "<html><head><script type=\"application/ld+json\">{\"@type\": \"Recipe\", \"name\": "
            "\"Pancakes\", "
            "\"recipeYield\": \"2 servings\", \"recipeIngredient\": [\"200 g flour\", \"2 eggs\", "
            "\"1 cup stardust\"], \"recipeInstructions\": \"Mix and fry.\"}</script></head></html>");
        const TCliResult imported = Run({QStringLiteral("import-recipe"), page, QStringLiteral("--group"),
                                         QStringLiteral("breakfast"), QStringLiteral("--file"), path});
        QCOMPARE(imported.Code, 0);
        const QJsonObject report = QJsonDocument::fromJson(imported.Out.toUtf8()).object();
        // The household has its own pancakes already, so the new recipe gets a number behind its
        // name and the old one is kept.
        QCOMPARE(report.value(QStringLiteral("recipe")).toString(), QStringLiteral("Pancakes (2)"));
        QCOMPARE(report.value(QStringLiteral("unmatched")).toInt(), 1);
        const QJsonArray lines = report.value(QStringLiteral("lines")).toArray();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).toObject().value(QStringLiteral("product")).toString(), QStringLiteral("Flour"));
        // The household's eggs weigh 60 g each, so 2 eggs are 120 g.
        QCOMPARE(lines.at(1).toObject().value(QStringLiteral("grams")).toInt(), 120);
        // The line that fits no product stays in the report with a null product, so the user can
        // see what is missing from the recipe.
        QVERIFY(lines.at(2).toObject().value(QStringLiteral("product")).isNull());
        const int seq = report.value(QStringLiteral("seq")).toInt();
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT Recipe_People FROM tblRecipe WHERE Seq = %1").arg(seq))
                     .toInt(),
                 2);
        // The cooked weight is the sum of the matched lines, 200 g of flour and 120 g of eggs. The
        // unmatched line adds nothing.
        QCOMPARE(ValueIn(path,
                         QStringLiteral("SELECT Recipe_Cooked_Weight FROM tblRecipe WHERE Seq = %1").arg(seq))
                     .toInt(),
                 320);
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT g.Group_Name FROM tblRecipe r JOIN tblGroup g ON "
                                              "g.Seq = r.Recipe_Group_Seq WHERE r.Seq = %1")
                                   .arg(seq))
                     .toString(),
                 QStringLiteral("Breakfast"));
    }

    // Another scheme, an unknown group and a file without recipe data are refused, and nothing is stored.
    void importRecipeRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("ftp") << QStringList{QStringLiteral("ftp://example.org/pancakes.html")}
                             << QStringLiteral("ftp:");
        QTest::newRow("javascript") << QStringList{QStringLiteral("javascript:alert(1)")}
                                    << QStringLiteral("javascript:");
        QTest::newRow("no recipe data")
            << QStringList{QStringLiteral("article.html")} << QStringLiteral("no recipe data");
        // This page does hold a recipe, so the unknown group is the only reason left to refuse it.
        QTest::newRow("unknown group")
            << QStringList{QStringLiteral("soup.html"), QStringLiteral("--group"), QStringLiteral("Supper")}
            << QStringLiteral("no recipe group");
    }
    void importRecipeRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString path = Copy();
        m_db->Folder().WriteFile(QStringLiteral("article.html"), "<html><body><p>News</p></body></html>");
        m_db->Folder().WriteFile(
            QStringLiteral("soup.html"),
            "<script type=\"application/ld+json\">{\"@type\": \"Recipe\", \"name\": \"Soup\", "
            "\"recipeIngredient\": [\"200 g flour\"]}</script>");
        // The rows name the pages without a folder, so the household's folder is made the current
        // one for the run and the former one is put back.
        const QString before = QDir::currentPath();
        QDir::setCurrent(m_db->Folder().Path());
        const TCliResult refused = Run(QStringList{QStringLiteral("import-recipe")} + arguments +
                                       QStringList{QStringLiteral("--file"), path});
        QDir::setCurrent(before);
        QCOMPARE(refused.Code, 1);
        QVERIFY2(refused.Err.contains(message), qPrintable(refused.Err));
        // The one recipe is that of the household: a refused import leaves none behind.
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 1);
    }

    // A CSV food table through --columns, which are remembered for the next file of the same layout.
    void importFoods() {
        const QString path = Copy();
        // A table with semicolons and decimal commas. It has a food that is new and the eggs,
        // which the household knows already.
        const QString csv =
            m_db->Folder().WriteFile(QStringLiteral("foods.csv"),
                                     "Group;Name;kJ;Protein;Fat;Carbohydrate\n"
                                     "Cereals;Oat flakes;1587;13,2;6,5;67,7\nDairy;Eggs;600;12,6;9,5;0,7\n");
        // Columns are counted from 1. With --kj the energy column is read as kilojoules, while the
        // data file stores kilocalories.
        const TCliResult first = Run({QStringLiteral("import-foods"), csv,
                                      QStringLiteral("--columns=group=1,name=2,energy=3,protein=4,fat=5,"
                                                     "carbohydrate=6"),
                                      QStringLiteral("--kj"), QStringLiteral("--file"), path});
        QCOMPARE(first.Code, 0);
        QCOMPARE(ValueIn(path,
                         QStringLiteral("SELECT Product_Protein_Per100g FROM tblProduct WHERE Product_Name = "
                                        "'Oat flakes'"))
                     .toDouble(),
                 13.2);
        // The household has no table "Cereals", so the import made it from the group column.
        QCOMPARE(ValueIn(path, QStringLiteral(
                                   "SELECT t.ProductTable_Name FROM tblProduct p JOIN tblProductTable t "
                                   "ON t.Seq = p.Product_Table_Seq WHERE p.Product_Name = 'Oat flakes'")),
                 QVariant(QStringLiteral("Cereals")));
        // Eggs are in the catalogue already and stay as they were.
        QCOMPARE(
            ValueIn(path, QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct WHERE Product_Name = "
                                         "'Eggs'"))
                .toDouble(),
            143.0);

        // Run again without --columns and --kj: the tool recognises the layout by what it
        // remembered from the first run.
        const QByteArray before = FileHash(path);
        const TCliResult again = Run({QStringLiteral("import-foods"), csv, QStringLiteral("--file"), path});
        QCOMPARE(again.Code, 0);
        // Both foods are in the catalogue now and stay as they are: nothing is written.
        QCOMPARE(FileHash(path), before);

        // Other headings and another separator, so the remembered columns do not apply. The tool
        // asks for --columns instead of guessing, and writes nothing.
        const QString other =
            m_db->Folder().WriteFile(QStringLiteral("other.csv"), "Food,Energy\nApple,52\n");
        const TCliResult unknown =
            Run({QStringLiteral("import-foods"), other, QStringLiteral("--file"), path});
        QCOMPARE(unknown.Code, 1);
        QVERIFY(unknown.Err.contains(QStringLiteral("--columns")));
        QCOMPARE(FileHash(path), before);
    }

    // Nutrients by their codes through --columns: a blank cell is not measured, --update rewrites them.
    void importFoodsNutrientCodes() {
        const QString path = Copy();
        // Gives the number of stored values and the amount in one text: "1:42.8" is a measured
        // value, "1:0.0" a measured zero and "0:" no value at all. A plain amount could not tell
        // the last two apart.
        const QString nutrient = QStringLiteral(
            "SELECT COUNT(*) || ':' || COALESCE(MAX(v.ProductNutrient_Per100g), '') FROM tblProductNutrient "
            "v "
            "JOIN tblProduct p ON p.Seq = v.ProductNutrient_Product_Seq JOIN tblNutrient n ON n.Seq = "
            "v.ProductNutrient_Nutrient_Seq WHERE p.Product_Name = '%1' AND n.Nutrient_Code = '%2'");
        const auto stored = [&](const char* name, const char* code) {
            return ValueIn(path, nutrient.arg(QLatin1String(name), QLatin1String(code))).toString();
        };
        // The blank fibre of the green tea must leave no row, while its sodium of 0 must be stored
        // as a value.
        const QString csv = m_db->Folder().WriteFile(QStringLiteral("bran.csv"),
                                                     "Name;Fibre;Sodium\nWheat bran;42,8;2\nGreen tea;;0\n");
        const TCliResult first =
            Run({QStringLiteral("import-foods"), csv, QStringLiteral("--columns=name=1,FIBTG=2,NA=3"),
                 QStringLiteral("--file"), path});
        QCOMPARE(first.Code, 0);
        QCOMPARE(stored("Wheat bran", "FIBTG"), QStringLiteral("1:42.8"));
        QCOMPARE(stored("Green tea", "FIBTG"), QStringLiteral("0:"));
        QCOMPARE(stored("Green tea", "NA"), QStringLiteral("1:0.0"));
        // With --update the file replaces what is stored, blanks included: the fibre changes from
        // 42.8 to 40, and the empty sodium cell removes the value that the first import stored.
        const QString newer =
            m_db->Folder().WriteFile(QStringLiteral("newer.csv"), "Name;Fibre;Sodium\nWheat bran;40;\n");
        QCOMPARE(Run({QStringLiteral("import-foods"), newer, QStringLiteral("--columns=name=1,FIBTG=2,NA=3"),
                      QStringLiteral("--update"), QStringLiteral("--file"), path})
                     .Code,
                 0);
        QCOMPARE(stored("Wheat bran", "FIBTG"), QStringLiteral("1:40.0"));
        QCOMPARE(stored("Wheat bran", "NA"), QStringLiteral("0:"));
        // A code no definition has is a wrong command line.
        const TCliResult unknown =
            Run({QStringLiteral("import-foods"), newer, QStringLiteral("--columns=name=1,FIBRE=2"),
                 QStringLiteral("--file"), path});
        // The code is 2, as the words are wrong whatever the data file holds. The message gives
        // the code that was probably meant, FIBTG.
        QCOMPARE(unknown.Code, 2);
        QVERIFY(unknown.Err.contains(QStringLiteral("FIBTG")));
    }

    // A file of the last version is read as it is, and brought to this version by a command that needs it.
    void olderFile() {
        const QString path = Copy();
        // Makes the copy look like a file of data version 4: its number is set back and a table
        // that such a file lacks is dropped.
        RunOnFile(path, QStringLiteral("UPDATE tblSystem SET System_Data = 4"));
        RunOnFile(path, QStringLiteral("DROP TABLE tblWeekReport"));
        // info only reads, so it reports version 4 and leaves each byte in place. The upgrade
        // waits for a command that needs it.
        const QByteArray before = FileHash(path);
        const TCliResult info =
            Run({QStringLiteral("info"), QStringLiteral("--format=json"), QStringLiteral("--file"), path});
        QCOMPARE(
            QJsonDocument::fromJson(info.Out.toUtf8()).object().value(QStringLiteral("dataVersion")).toInt(),
            4);
        QCOMPARE(FileHash(path), before);
        // The report of the week uses the dropped table, so the tool upgrades the file first. It
        // succeeds and tells of the upgrade on standard error, apart from the result.
        const TCliResult week =
            Run({QStringLiteral("report"), QStringLiteral("week"), QStringLiteral("--person=Ann"),
                 QStringLiteral("--date=today"), QStringLiteral("--pdf"),
                 m_db->Folder().FilePath(QStringLiteral("old.pdf")), QStringLiteral("--file"), path});
        QCOMPARE(week.Code, 0);
        QVERIFY(week.Err.contains(QStringLiteral("data version %1").arg(CurrentDataVersion)));
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT System_Data FROM tblSystem")).toInt(),
                 CurrentDataVersion);
    }

    // The USDA tables by their folder; they have columns of their own.
    void importUsda() {
        // The folder is fixed when the test is built. The tables are not required to be there, so
        // the test is skipped without them.
        const QString folder = QStringLiteral(CIBARIUM_USDA_DIR);
        if (!QFile::exists(folder + QStringLiteral("/ABBREV.txt"))) {
            QSKIP("The USDA SR28 files are not there");
        }
        const QString path = Copy();
        // A folder of these tables has a known layout, so --columns contradicts it and is refused
        // as a wrong command line.
        const TCliResult mapped = Run({QStringLiteral("import-foods"), folder,
                                       QStringLiteral("--columns=name=1"), QStringLiteral("--file"), path});
        QCOMPARE(mapped.Code, 2);
        const TCliResult imported =
            Run({QStringLiteral("import-foods"), folder, QStringLiteral("--file"), path});
        QCOMPARE(imported.Code, 0);
        // The number of foods told must agree with the rows found under this source. The
        // household's own products do not count among them.
        QVERIFY2(imported.Out.contains(QStringLiteral("8790")), qPrintable(imported.Out));
        QCOMPARE(ValueIn(path,
                         QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Source = 'USDA SR28'"))
                     .toInt(),
                 8790);
    }

    // Input that cannot be a food table, and --columns or --source that cannot mean one, are refused before
    // anything is read or written.
    void importFoodsRefused_data() {
        // The words that contradict themselves give the code 2; an input or a source that is
        // unusable for its content gives 1.
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The device never ends, so it has to be refused for its kind: a tool that tried to read
        // it whole would not return.
        QTest::newRow("a device") << QStringList{QStringLiteral("/dev/zero")} << 1
                                  << QStringLiteral("is not a file that can be read");
        QTest::newRow("a field twice")
            << QStringList{QStringLiteral("foods.csv"), QStringLiteral("--columns=name=1,name=2")} << 2
            << QStringLiteral("\"name\" twice");
        QTest::newRow("a column for two fields")
            << QStringList{QStringLiteral("foods.csv"), QStringLiteral("--columns=name=1,group=1")} << 2
            << QStringLiteral("Column 1");
        QTest::newRow("a source with control characters")
            << QStringList{QStringLiteral("foods.csv"), QStringLiteral("--columns=name=1,group=2"),
                           QStringLiteral("--source=NCEZ\x1b[2J")}
            << 1 << QStringLiteral("control characters");
    }

    void importFoodsRefused() {
        QFETCH(QStringList, words);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString path = Copy();
        // A good food table, so the rows that name it can fail only because of their options.
        m_db->Folder().WriteFile(QStringLiteral("foods.csv"), "Name;Group\nApple;Fruit\n");
        QDir::setCurrent(m_db->Folder().Path());
        const QByteArray before = FileHash(path);
        const TCliResult result = Run(QStringList{QStringLiteral("import-foods")} + words +
                                      QStringList{QStringLiteral("--file"), path});
        QCOMPARE(result.Code, code);
        QVERIFY2(result.Err.contains(message), qPrintable(result.Err));
        QCOMPARE(result.Out, QString());
        QCOMPARE(FileHash(path), before);
    }

    // A CSV file that lies in a folder of the USDA tables is the file imported.
    void importCsvInUsdaFolder() {
        const QString path = Copy();
        const QString folder = m_db->Folder().FilePath(QStringLiteral("sr28"));
        QVERIFY(QDir().mkpath(folder));
        // Three empty files with the names of the USDA tables are enough to make the folder look
        // like one of theirs. The CSV beside them is named itself, so it must be read as a CSV and
        // not lead the tool to the tables.
        for (const char* name : {"FOOD_DES.txt", "FD_GROUP.txt", "ABBREV.txt"}) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile csv(QDir(folder).filePath(QStringLiteral("mine.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly) && csv.write("Name;kcal\nQuince jam;250\n") > 0);
        // Closed before the run, so that the buffered lines are in the file when the tool opens
        // it.
        csv.close();
        const TCliResult result =
            Run({QStringLiteral("import-foods"), csv.fileName(), QStringLiteral("--columns=name=1,energy=2"),
                 QStringLiteral("--file"), path});
        QCOMPARE(result.Code, 0);
        // Without --source the name of the file, less its extension, becomes the source of the
        // foods: mine.csv gives "mine".
        QCOMPARE(ValueIn(path, QStringLiteral("SELECT Product_Source FROM tblProduct WHERE Product_Name = "
                                              "'Quince jam'")),
                 QVariant(QStringLiteral("mine")));
    }

    // The program as installed: exit codes and the streams of a real run.
    void program() {
        // The executable is expected beside the test program, so it has to be built before the
        // test runs.
        const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/cibarium-cli");
        QVERIFY(QFile::exists(tool));
        const QString path = Copy();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A home and a settings folder of its own keep the user's settings out of the run.
        // Otherwise the info without --file below could find a data file the user has remembered
        // and succeed.
        environment.insert(QStringLiteral("HOME"), m_db->Folder().Path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_db->Folder().FilePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.start(tool, {QStringLiteral("info"), QStringLiteral("--file"), path,
                             QStringLiteral("--format"), QStringLiteral("json")});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QJsonDocument::fromJson(process.readAllStandardOutput())
                     .object()
                     .value(QStringLiteral("recipes")),
                 QJsonValue(1));
        // No file is named and none is remembered in the new settings folder: exit code 1 and a
        // single line on standard error.
        process.start(tool, {QStringLiteral("info")});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardError().count('\n'), 1);
        // A report from the real executable, which has to set up by itself whatever painting a PDF
        // needs; inside this process the test's own application provides it.
        process.start(tool,
                      {QStringLiteral("report"), QStringLiteral("recipe"),
                       QStringLiteral("--recipe=Pancakes"), QStringLiteral("--pdf"),
                       m_db->Folder().FilePath(QStringLiteral("p.pdf")), QStringLiteral("--file"), path});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFile::exists(m_db->Folder().FilePath(QStringLiteral("p.pdf"))));
        // A result that cannot be written is no success.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            // The result itself goes to a device that refuses each write. The tool must notice
            // that its output was lost and give 1, although the data were read without trouble.
            QProcess full;
            full.setProcessEnvironment(environment);
            full.setStandardOutputFile(QStringLiteral("/dev/full"));
            full.start(tool, {QStringLiteral("info"), QStringLiteral("--file"), path});
            QVERIFY(full.waitForFinished());
            QCOMPARE(full.exitCode(), 1);
            QCOMPARE(full.readAllStandardError().count('\n'), 1);
        }
        // An option in place of the command is a wrong command line for the real program as well,
        // and its exit code 2 must reach the caller.
        process.start(tool, {QStringLiteral("--bogus")});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 2);
    }
};

// Unlike the test of the changes, this one needs a GUI application: the reports are painted as PDF
// inside this process, and Qt needs one for its fonts.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
