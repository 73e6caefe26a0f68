// Converting data files of the legacy diet calculator (Jet 4.0): every value of every table arrives as the
// legacy file holds it, the legacy file is never written, and what cannot be converted is refused with its
// reason and nothing written.

#include "TestSupport.h"
#include "base/Progress.h"
#include "base/TGlobalState.h"
#include "cli/CliMain.h"
#include "data/DataFileCheck.h"
#include "data/LegacyConvert.h"
#include "data/LegacyFile.h"
#include "data/LegacyReader.h"
#include "data/UpgradeDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cstring>

namespace {

const QString SharedDir = QStringLiteral(CIBARIUM_SHARED_DIR);

QString LegacyData(const QString& name) {
    return SharedDir + QStringLiteral("/data/legacy/") + name;
}

QString JetData(const QString& name) {
    return SharedDir + QStringLiteral("/data/jet/") + name;
}

// A missing dump ends the whole run, because comparing with nothing would look like success. Text
// that is no valid JSON gives an empty object instead, which the caller has to check for.
QJsonObject ReadDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("The dump %s cannot be read", qPrintable(path));
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A value of the dump in ten-thousandths (Currency) or in units of its scale (Decimal), from its text.
qint64 ScaledText(const QString& text, int scale) {
    // Works on the digits alone, so no rounding comes in. With scale 4, "12.5" becomes 125 with
    // one decimal and is multiplied by ten three times: 125000. A sign survives, as the point is
    // the one character removed. A text with more decimals than the scale is not shortened.
    const QString digits = QString(text).remove(QLatin1Char('.'));
    const qsizetype decimals =
        text.contains(QLatin1Char('.')) ? text.size() - text.indexOf(QLatin1Char('.')) - 1 : 0;
    qint64 value = digits.toLongLong();
    for (qsizetype i = decimals; i < scale; ++i) {
        value *= 10;
    }
    return value;
}

// The counterpart of ScaledText for the stored number: 12.5 with scale 4 gives 125000. Rounding
// takes away the tiny error a double has for values such as 0.07, which becomes exactly 700.
qint64 Scaled(double value, int scale) {
    double factor = 1;
    for (int i = 0; i < scale; ++i) {
        factor *= 10;
    }
    return qRound64(value * factor);
}

// Whether a stored value equals the dump's value of a column of that Jet type; *why says how not.
bool SameValue(const QJsonObject& column, const QJsonValue& expected, const QVariant& stored, QString* why) {
    // The explanation is written before anything is compared, so it is filled in even when the
    // values agree; callers use it only after a false result. The expected value is wrapped in an
    // array because a JSON document cannot hold a bare value.
    const QString type = column.value(QLatin1String("type")).toString();
    *why = QStringLiteral("%1 (%2): expected %3, stored %4")
               .arg(column.value(QLatin1String("name")).toString(), type,
                    QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)),
                    stored.toString());
    // Has to come before the checks for null: a yes/no column must never be stored as null, and a
    // null in the dump counts as false, so 0 is expected for it.
    if (type == QLatin1String("bool")) {
        return !stored.isNull() && stored.toLongLong() == (expected.toBool() ? 1 : 0);
    }
    if (expected.isNull()) {
        return stored.isNull();
    }
    // Without this a stored null would turn into 0 or an empty text in the conversions below and
    // pass for a real 0 or an empty text.
    if (stored.isNull()) {
        return false;
    }
    if (type == QLatin1String("long") || type == QLatin1String("int") || type == QLatin1String("byte")) {
        return stored.toLongLong() == expected.toInteger();
    }
    if (type == QLatin1String("double") || type == QLatin1String("single")) {
        const double left = stored.toDouble();
        const double right = expected.toDouble();
        // Compares the bits, without tolerance: even 0.0 and -0.0 count as different, and a value
        // that is not a number equals its own copy.
        return std::memcmp(&left, &right, sizeof left) == 0;
    }
    if (type == QLatin1String("money")) {
        // The dump gives the amount as text, the data file as a floating-point number. Both are
        // brought to whole ten-thousandths, where equality is exact.
        return Scaled(stored.toDouble(), 4) == ScaledText(expected.toString(), 4);
    }
    if (type == QLatin1String("numeric")) {
        const int scale = column.value(QLatin1String("scale")).toInt();
        return Scaled(stored.toDouble(), scale) == ScaledText(expected.toString(), scale);
    }
    if (type == QLatin1String("datetime")) {
        // The first ten characters are the date, as in "2021-12-02"; a time of day in the dump is
        // not compared.
        return stored.toString() == expected.toString().left(10);
    }
    if (type == QLatin1String("ole") || type == QLatin1String("binary")) {
        // The dump carries bytes as Base64, since JSON has no type for them.
        return stored.toByteArray() == QByteArray::fromBase64(expected.toString().toLatin1());
    }
    return stored.toString() == expected.toString();
}

// How the tables of a data file differ from the dump (those named, or all), value by value and row by row in
// the order of the dump; rows beyond the dump's may be allowed. Empty when they do not.
QString DumpDifference(const QString& path, const QJsonObject& tables, const QStringList& only,
                       bool moreRows) {
    // The connection has a name of its own, so it does not replace a connection the program has
    // open on the same file.
    const QString connection = QStringLiteral("dump");
    QString difference;
    {
        // The inner block ends the life of the database object and the queries before
        // removeDatabase is called; Qt requires that nothing uses a connection any more when it is
        // removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Opened for reading only, so the comparison cannot change the file it judges.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            return QStringLiteral("%1 cannot be opened").arg(path);
        }
        for (auto table = tables.constBegin(); difference.isEmpty() && table != tables.constEnd(); ++table) {
            if (!only.isEmpty() && !only.contains(table.key())) {
                continue;
            }
            const QJsonArray columns = table.value().toObject().value(QLatin1String("columns")).toArray();
            const QJsonArray rows = table.value().toObject().value(QLatin1String("rows")).toArray();
            QStringList names;
            for (const QJsonValue& column : columns) {
                names << column.toObject().value(QLatin1String("name")).toString();
            }
            QSqlQuery query(db);
            // The rowid gives the rows in a fixed order; without ORDER BY, SQL promises none, and
            // rows are matched with the dump's by position.
            if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                .arg(names.join(QStringLiteral(", ")), table.key()))) {
                difference = QStringLiteral("%1 cannot be read").arg(table.key());
            }
            qsizetype row = 0;
            // The order of the conditions matters: once all rows of the dump are matched, no
            // further row is fetched, so that the check after the loop can still find a surplus
            // one with next().
            while (difference.isEmpty() && row < rows.size() && query.next()) {
                const QJsonArray expected = rows.at(row).toArray();
                // A row the file holds beyond the dump's has a key of its own.
                if (moreRows && query.value(0) != expected.at(0).toVariant()) {
                    continue;
                }
                for (qsizetype i = 0; difference.isEmpty() && i < columns.size(); ++i) {
                    QString why;
                    if (!SameValue(columns.at(i).toObject(), expected.at(i), query.value(static_cast<int>(i)),
                                   &why)) {
                        difference = QStringLiteral("%1 row %2: %3").arg(table.key()).arg(row).arg(why);
                    }
                }
                ++row;
            }
            // Too few rows are a difference in either mode; a row left over is one only when no
            // additional rows are allowed.
            if (difference.isEmpty() && (row != rows.size() || (!moreRows && query.next()))) {
                difference = QStringLiteral("%1 holds another number of rows than %2")
                                 .arg(table.key())
                                 .arg(rows.size());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return difference;
}

// Runs the legacy file generator of the shared tools with a Python prelude that changes what it writes.
QString MakeLegacyFile(const TTestFolder& folder, const QString& name, const QString& change,
                       const QStringList& household = {QStringLiteral("--products"), QStringLiteral("20"),
                                                       QStringLiteral("--recipes"), QStringLiteral("5")}) {
    const QString path = folder.FilePath(name);
    // The prelude runs after mkjet is imported and before its main function, so it can replace
    // functions of the module. Python started with -c keeps the remaining words in sys.argv from
    // index 1 on, which is where main finds the options.
    const QString script =
        QStringLiteral("import sys\nsys.path.insert(0, %1)\nimport mkjet\n%2\nmkjet.main(sys.argv[1:])\n")
            .arg(QStringLiteral("'%1/tools/jet'").arg(SharedDir), change);
    QProcess python;
    // The template is expected beside the test program. The options in "household" come last and
    // replace the default sizes as a whole, so a caller giving its own must name every size it
    // cares about.
    python.start(
        QStringLiteral("python3"),
        QStringList{QStringLiteral("-c"), script, QStringLiteral("--template"),
                    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Template.000")),
                    QStringLiteral("--out"), path} +
            household);
    // Waits up to two minutes. Without the file the test has no input, so a failure ends the run
    // and shows what the generator printed.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        qFatal("mkjet.py failed: %s", python.readAllStandardError().constData());
    }
    return path;
}

// Cancels after a given number of steps.
class TCancelAfter : public TProgress {
public:
    // Each reported step lowers the count: with 10, the tenth step makes Cancelled() true, and it
    // stays true, as the count never rises again. An object therefore serves a single conversion.
    explicit TCancelAfter(int steps) : m_left(steps) {}
    void SetStepCount(int) override {}
    void StepProgress() override { --m_left; }
    bool Cancelled() const override { return m_left <= 0; }

private:
    int m_left;
};

// The files of a folder (to show that nothing was left behind).
QStringList FilesOf(const QString& folder) {
    // Hidden files are included so that a temporary file whose name starts with a dot is noticed
    // as well. Folders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// How the texts of an upgraded file differ from the dump's tblLanguage: a cell may hold the dump's text or,
// where the upgrade words a stock text otherwise, the text of this program's template. Empty when none
// differs otherwise.
QString LanguageDifference(TfrmData& upgraded, TfrmData& fresh, const QJsonObject& table) {
    const QJsonArray columns = table.value(QLatin1String("columns")).toArray();
    const QJsonArray rows = table.value(QLatin1String("rows")).toArray();
    QStringList names;
    for (const QJsonValue& column : columns) {
        names << column.toObject().value(QLatin1String("name")).toString();
    }
    const QString sql = QStringLiteral("SELECT %1 FROM tblLanguage WHERE Language_Seq = :seq")
                            .arg(names.join(QStringLiteral(", ")));
    for (const QJsonValue& rowValue : rows) {
        const QJsonArray expected = rowValue.toArray();
        // The number of the text is found by the column's name, because the order of columns is
        // whatever the dump has.
        const QVariantMap key = {
            {QStringLiteral(":seq"), expected.at(names.indexOf(QStringLiteral("Language_Seq"))).toVariant()}};
        QSqlQuery stored(upgraded.Database());
        QSqlQuery stock(fresh.Database());
        // A query that fails and a row that is no longer there are reported alike. The template is
        // queried too, but a missing row in it is no difference.
        if (!upgraded.OpenQuery(stored, sql, key) || !stored.next() || !fresh.OpenQuery(stock, sql, key)) {
            return QStringLiteral("text %1 is gone").arg(key.first().toInt());
        }
        const bool inTemplate = stock.next();
        // If the dump has wording A and the template wording B, both A and B pass and anything
        // else is reported. For a text the template does not have, A alone passes.
        for (int i = 0; i < names.size(); ++i) {
            QString why;
            if (!SameValue(columns.at(i).toObject(), expected.at(i), stored.value(i), &why) &&
                !(inTemplate && stored.value(i).toString() == stock.value(i).toString())) {
                return QStringLiteral("text %1: %2").arg(key.first().toInt()).arg(why);
            }
        }
    }
    return QString();
}

} // namespace

// The tests convert either ready files from the shared folder or files made on the spot by
// MakeLegacyFile. Each works in a temporary folder of its own, so the presence or absence of files
// there tells what a conversion left behind.
class TestLegacy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A skip in initTestCase skips every test of the class, so none of them has to look for
        // the shared files itself.
        if (!QFileInfo::exists(SharedDir + QStringLiteral("/data/legacy"))) {
            QSKIP("The legacy files and the Jet files are not at hand.");
        }
        m_context = std::make_unique<TAppContext>();
        // The checks search the messages for English words, so the language must not depend on the
        // machine's locale.
        Global().LanguageNumber = 1;
    }
    void everyTableEqualsTheDump_data();
    void everyTableEqualsTheDump();
    void deletedKeysAreNeverGivenAgain();
    void readsFilesOfTheJetEngine_data();
    void readsFilesOfTheJetEngine();
    void refused_data();
    void refused();
    void refusesUnknownColumns();
    void anExistingFileIsReplacedOnlyWhenAsked();
    void cancellingLeavesNothing();
    void cutAndFlippedFilesAreRefusedOrConverted();
    void aReaderThatRunsWildIsStopped();
    void theToolConvertsAndNamesLegacyFiles();

private:
    std::unique_ptr<TAppContext> m_context; // the messages are English
};

void TestLegacy::everyTableEqualsTheDump_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("version 3") << QStringLiteral("household-v3.dat");
    QTest::newRow("version 1, edge cases") << QStringLiteral("household-v1-edge.dat");
}

void TestLegacy::everyTableEqualsTheDump() {
    QFETCH(QString, file);
    const TTestFolder folder;
    const QString legacy = LegacyData(file);
    // Taken before the conversion and compared right after it, which shows that reading left the
    // legacy file byte for byte as it was.
    const QByteArray hash = FileHash(legacy);
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    QString error;
    QCOMPARE(ConvertLegacyFile(legacy, target, false, nullptr, &error), TConvertOutcome::Converted);
    QCOMPARE(FileHash(legacy), hash);

    // The dump lies beside the legacy file under the same name with .json added.
    const QJsonObject tables =
        ReadDump(legacy + QStringLiteral(".json")).value(QLatin1String("tables")).toObject();
    // With no tables the comparison would have nothing to do and would report no difference.
    QVERIFY(!tables.isEmpty());
    // An empty list of names means all tables, and no additional rows are allowed: straight after
    // the conversion the file must match the dump exactly.
    const QString difference = DumpDifference(target, tables, {}, false);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Opened by the program, the file is brought to this program's data version.
    TTestDatabase opened;
    QVERIFY(OpenDataFile(opened.Data(), target));
    QVERIFY(UpgradeDatabase(opened.Data()));
    QCOMPARE(opened.Data().DataVersion(), CurrentDataVersion);
    // The upgrade adds the texts this program needs and keeps every row the legacy file holds; of its texts
    // it changes only the stock wordings this program words otherwise (its captions' Alt letters, "kcal"),
    // to those of this program.
    QStringList kept = tables.keys();
    // Two tables are taken out of the strict comparison: tblSystem holds the data version, which
    // the upgrade raises, and tblLanguage is compared by LanguageDifference below, where two
    // wordings are allowed.
    kept.removeAll(QStringLiteral("tblSystem"));
    kept.removeAll(QStringLiteral("tblLanguage"));
    const QString changed = DumpDifference(target, tables, kept, true);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // A new database made from the template supplies the wordings the upgrade may have put in
    // place of the old ones.
    TTestDatabase stock;
    const QString reworded = LanguageDifference(opened.Data(), stock.Data(),
                                                tables.value(QLatin1String("tblLanguage")).toObject());
    QVERIFY2(reworded.isEmpty(), qPrintable(reworded));
}

// A key deleted in the legacy program must stay used up after the conversion. SQLite by itself
// goes on from the largest key present, so the counter has to come across along with the rows.
void TestLegacy::deletedKeysAreNeverGivenAgain() {
    const TTestFolder folder;
    const QString legacy = LegacyData(QStringLiteral("household-v1-edge.dat"));
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    QString error;
    QCOMPARE(ConvertLegacyFile(legacy, target, false, nullptr, &error), TConvertOutcome::Converted);
    const QJsonObject tables =
        ReadDump(legacy + QStringLiteral(".json")).value(QLatin1String("tables")).toObject();
    int checked = 0;
    for (const QString& table : {QStringLiteral("tblProduct"), QStringLiteral("tblRecipe")}) {
        const QJsonArray deleted =
            tables.value(table).toObject().value(QLatin1String("deleted_rows")).toArray();
        // Without deleted rows in the dump, the largest key would remain 0 and any new key would
        // pass.
        QVERIFY(!deleted.isEmpty());
        qint64 largest = 0;
        for (const QJsonValue& row : deleted) {
            largest = qMax(largest, row.toArray().at(0).toInteger());
        }
        // Adds a row without naming a key, so the data file chooses it. If the deleted rows had
        // the keys 7 and 12, the largest key afterwards must be 13 or more.
        RunOnFile(target, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("keys"));
        db.setDatabaseName(target);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT MAX(Seq) FROM %1").arg(table)) && query.next());
        QVERIFY2(query.value(0).toLongLong() > largest, qPrintable(table));
        // Query and database object are replaced by empty ones before the connection is removed,
        // as it must not be in use then. The name "keys" is needed again for the second table.
        query = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("keys"));
        ++checked;
    }
    QCOMPARE(checked, 2);
}

// Files that Microsoft's engine wrote, read through: every row of every table, the dates from their own
// day numbers (also those before 1900 and in the year 9999).
void TestLegacy::readsFilesOfTheJetEngine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("dates"); // of the second column, row by row
    // The list may be empty, as for Northwind; then the number of rows is all that is checked of
    // the table.
    QTest::newRow("Northwind") << JetData(QStringLiteral("nwind-jet4.mdb")) << QStringLiteral("Order Details")
                               << 2155 << QStringList();
    QTest::newRow("odd dates") << JetData(QStringLiteral("DateTestDatabase.mdb"))
                               << QStringLiteral("DateTest") << 6
                               << QStringList{QStringLiteral("2021-12-02"), QStringLiteral("9999-01-01"),
                                              QStringLiteral("1898-01-01"), QStringLiteral("0632-01-01"),
                                              QStringLiteral("2021-12-02"), QStringLiteral("2021-12-02")};
}

void TestLegacy::readsFilesOfTheJetEngine() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(QStringList, dates);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    TLegacyTables tables;
    QString error;
    // Calls the reader directly and not the conversion, which refuses these files because they are
    // no household's, as refused_data shows.
    QCOMPARE(ReadLegacyTables(
                 input.readAll(), file, {}, [](qint64, qint64) { return true; }, &tables, &error),
             TReadOutcome::Read);
    // Checks that none of the tables found in the file was left out, before one of them is looked
    // at more closely.
    QCOMPARE(tables.Tables.size(), tables.Present.size());
    const auto read = std::find_if(tables.Tables.cbegin(), tables.Tables.cend(),
                                   [&table](const TLegacyTable& one) { return one.Name == table; });
    QVERIFY(read != tables.Tables.cend());
    // Has to hold before the loop, which reaches into the rows by index.
    QCOMPARE(read->Rows.size(), rows);
    for (qsizetype i = 0; i < dates.size(); ++i) {
        QCOMPARE(read->Rows.at(i).at(1).toString(), dates.at(i));
    }
}

void TestLegacy::refused_data() {
    // "reason" is a part of the message, not the whole of it. It tells the cases apart: a file of
    // the right format with foreign tables, an older format, a protected file, a file of another
    // kind, and a path that leads to no file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    const QString notDiet = QStringLiteral("is not a data file of the diet calculator");
    QTest::newRow("Northwind, Jet 4")
        << JetData(QStringLiteral("nwind-jet4.mdb")) << QStringLiteral("none of its tables");
    QTest::newRow("Northwind, Jet 3") << JetData(QStringLiteral("nwind-jet3.mdb")) << QStringLiteral("Jet 3");
    QTest::newRow("password-protected") << JetData(QStringLiteral("password-database.mdb")) << notDiet;
    QTest::newRow("odd dates") << JetData(QStringLiteral("DateTestDatabase.mdb")) << notDiet;
    QTest::newRow("no Jet file") << LegacyData(QStringLiteral("household-v3.dat.json")) << notDiet;
    QTest::newRow("missing") << LegacyData(QStringLiteral("no such file.dat"))
                             << QStringLiteral("no such file");
    // The path here is the folder itself, and the message must name it.
    QTest::newRow("folder") << LegacyData(QString()) << QStringLiteral("legacy");
}

void TestLegacy::refused() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const TTestFolder folder;
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    // Listed before the conversion so that the comparison at the end catches a half-written target
    // as well as any temporary file.
    const QStringList before = FilesOf(folder.Path());
    QString error;
    QCOMPARE(ConvertLegacyFile(file, target, false, nullptr, &error), TConvertOutcome::Refused);
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(FilesOf(folder.Path()), before);
}

void TestLegacy::refusesUnknownColumns() {
    const TTestFolder folder;
    // The prelude keeps the original functions under names of their own and puts wrappers in their
    // place. One adds a column to tblProduct, the other sets the data version in tblSystem to 4
    // before the file is built. Without the saved names the wrappers would call themselves.
    const QString newer =
        MakeLegacyFile(folder, QStringLiteral("newer.dat"),
                       QStringLiteral("schema = mkjet.schema\n"
                                      "def more(version):\n"
                                      "    tables = schema(version)\n"
                                      "    tables['tblProduct'].append(('Product_Barcode', 'text20'))\n"
                                      "    return tables\n"
                                      "mkjet.schema = more\n"
                                      "database = mkjet.Household.database\n"
                                      "def newer(self):\n"
                                      "    self.rows['tblSystem'][0]['System_Data'] = 4\n"
                                      "    return database(self)\n"
                                      "mkjet.Household.database = newer"));
    // Takes tblRecipe out of the schema just before the file is built, so the result is a proper
    // Jet file that lacks one table.
    const QString noRecipes = MakeLegacyFile(folder, QStringLiteral("norecipes.dat"),
                                             QStringLiteral("database = mkjet.Household.database\n"
                                                            "def fewer(self):\n"
                                                            "    del self.schema['tblRecipe']\n"
                                                            "    return database(self)\n"
                                                            "mkjet.Household.database = fewer"));
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    QString error;
    QCOMPARE(ConvertLegacyFile(newer, target, false, nullptr, &error), TConvertOutcome::Refused);
    // The message must give both the version and the column, so the user learns why the file
    // cannot be converted and what would be lost.
    QVERIFY2(error.contains(QLatin1String("data version 4")) &&
                 error.contains(QLatin1String("tblProduct.Product_Barcode")),
             qPrintable(error));
    QCOMPARE(ConvertLegacyFile(noRecipes, target, false, nullptr, &error), TConvertOutcome::Refused);
    QVERIFY2(error.contains(QLatin1String("the table tblRecipe is missing")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(target));
}

void TestLegacy::anExistingFileIsReplacedOnlyWhenAsked() {
    const TTestFolder folder;
    const QString legacy = LegacyData(QStringLiteral("household-v1-edge.dat"));
    // The target starts with a few bytes that are no data file, so it is easy to tell whether it
    // was touched.
    const QString target = folder.WriteFile(QStringLiteral("converted.dat"), QByteArrayLiteral("kept"));
    QString error;
    QCOMPARE(ConvertLegacyFile(legacy, target, false, nullptr, &error), TConvertOutcome::Refused);
    QVERIFY2(error.contains(QLatin1String("already exists")), qPrintable(error));
    // After the refusal the old content must be there unchanged, not merely a file of that name.
    QCOMPARE(FileHash(target), QCryptographicHash::hash("kept", QCryptographicHash::Sha256));
    QCOMPARE(ConvertLegacyFile(legacy, target, true, nullptr, &error), TConvertOutcome::Converted);
    // The replaced file must have lost the look of a Jet file and pass the check of the program's
    // own data files, which returns an empty message when it finds nothing to object to.
    QCOMPARE(JetHeaderOfFile(target), TJetHeader::None);
    QVERIFY(CheckDataFileHeader(target).isEmpty());
    // Never in place of the legacy file itself.
    QCOMPARE(ConvertLegacyFile(target, target, true, nullptr, &error), TConvertOutcome::Refused);
}

void TestLegacy::cancellingLeavesNothing() {
    const TTestFolder folder;
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    const QStringList before = FilesOf(folder.Path());
    // Cancelled while reading, and while writing.
    for (int steps : {10, 2000}) {
        // Made anew in each round, as the count of the one before is used up.
        TCancelAfter progress(steps);
        QString error;
        // A cancelled conversion has an outcome of its own and is not reported as refused; the
        // folder must look as it did before in both rounds.
        QCOMPARE(ConvertLegacyFile(LegacyData(QStringLiteral("household-v1-edge.dat")), target, false,
                                   &progress, &error),
                 TConvertOutcome::Cancelled);
        QCOMPARE(FilesOf(folder.Path()), before);
    }
}

// Cut at every page and with bytes changed at many places, a file is converted or refused with a reason;
// whatever happens, nothing is left of a refused conversion.
void TestLegacy::cutAndFlippedFilesAreRefusedOrConverted() {
    const TTestFolder folder;
    QFile file(LegacyData(QStringLiteral("household-v1-edge.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // The variants are made one at a time: the reader's process is a copy of this one.
    const auto variant = [&whole](int i) {
        constexpr int Flipped = 300;
        // The first 300 variants have the full length and up to eight changed bytes; a place may
        // be hit twice or get the value it had. The seed depends on i alone, so a failing number
        // gives the same bytes again.
        if (i < Flipped) {
            QRandomGenerator random(33 + i);
            QByteArray changed = whole;
            for (int j = 0; j < 8; ++j) {
                changed[random.bounded(changed.size())] = static_cast<char>(random.bounded(256));
            }
            return changed;
        }
        // From 300 on the file is cut, in turn at a multiple of 4096 and 1000 bytes further: 300
        // gives length 0, 301 gives 1000, 302 gives 4096, 303 gives 5096. Lengths that reach the
        // end of the file give an empty array, which ends the loop below.
        const qsizetype length = qsizetype{(i - Flipped) / 2} * 4096 + ((i - Flipped) % 2) * 1000;
        return length < whole.size() ? whole.left(length) : QByteArray();
    };
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    for (int i = 0;; ++i) {
        const QByteArray bytes = variant(i);
        // Variant 300 is empty too, but it is a case of its own, the empty file. Only an empty
        // variant after it means that the cuts have run past the end.
        if (bytes.isEmpty() && i > 300) {
            break;
        }
        const QString legacy = folder.WriteFile(QStringLiteral("legacy.dat"), bytes);
        QString error;
        const TConvertOutcome outcome = ConvertLegacyFile(legacy, target, true, nullptr, &error);
        // No progress object is passed, so there is nobody who could cancel.
        QVERIFY(outcome != TConvertOutcome::Cancelled);
        // A message is there exactly when the file is refused; a converted one must not leave a
        // warning in "error".
        QCOMPARE(outcome == TConvertOutcome::Refused, !error.isEmpty());
        QCOMPARE(QFileInfo::exists(target), outcome == TConvertOutcome::Converted);
        // Removed after each round, so that the check for the target speaks of the variant just
        // tried and not of an earlier one.
        QFile::remove(target);
    }
}

// One changed byte in the properties of a small household's catalogue sends libmdb into a loop that eats
// memory: the reader's process is stopped, the program tells that the file is damaged.
void TestLegacy::aReaderThatRunsWildIsStopped() {
    const TTestFolder folder;
    // The seed and every size are given, because the byte changed below is found by its position,
    // and the generator has to lay out the file the same way each time.
    const QString path = MakeLegacyFile(
        folder, QStringLiteral("small.dat"), QString(),
        {QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--products"), QStringLiteral("4"),
         QStringLiteral("--recipes"), QStringLiteral("2"), QStringLiteral("--persons"), QStringLiteral("1"),
         QStringLiteral("--days"), QStringLiteral("2"), QStringLiteral("--pictures"), QStringLiteral("0.5"),
         QStringLiteral("--edge")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    constexpr qsizetype Changed = 318221;
    // Makes sure the position lies inside the file before the byte is read.
    QVERIFY(bytes.size() > Changed);
    // If the generator or its template changes, another byte will be at this position. The test
    // then stops here instead of damaging a place that does not cause the loop; a new position has
    // to be found in that case.
    QCOMPARE(int(bytes.at(Changed)), 10);
    bytes[Changed] = 0;
    const QString legacy = folder.WriteFile(QStringLiteral("wild.dat"), bytes);
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    QString error;
    QCOMPARE(ConvertLegacyFile(legacy, target, false, nullptr, &error), TConvertOutcome::Refused);
    // The words tell this case from an ordinary refusal: the reader did not give up by itself but
    // was ended from outside.
    QVERIFY2(error.contains(QLatin1String("was stopped")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(target));
}

// cibarium-cli convert, and info and check on a legacy file.
void TestLegacy::theToolConvertsAndNamesLegacyFiles() {
    const TTestFolder folder;
    const QString legacy = LegacyData(QStringLiteral("household-v1-edge.dat"));
    const QString target = folder.FilePath(QStringLiteral("converted.dat"));
    // Runs the tool inside this process with its two streams led into strings. They are flushed
    // before the strings are joined, because a text stream may still hold back what was written.
    // The result is the exit code: 0 for success, 1 for a refusal.
    const auto run = [](const QStringList& words, QString* output) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int code = RunCli(words, outStream, errStream);
        outStream.flush();
        errStream.flush();
        *output = out + err;
        return code;
    };
    // Given with every command, as the output is searched for English words.
    const QString english = QStringLiteral("--language=en");
    QString output;
    // The three conversions build on one another: the first creates the target, the second finds
    // it there and points to the option, the third replaces it with that option. The commands
    // after them work on this target.
    QCOMPARE(run({QStringLiteral("convert"), english, legacy, target}, &output), 0);
    QVERIFY2(output.contains(QLatin1String("Converted")), qPrintable(output));
    QCOMPARE(run({QStringLiteral("convert"), english, legacy, target}, &output), 1);
    QVERIFY2(output.contains(QLatin1String("--overwrite")), qPrintable(output));
    QCOMPARE(
        run({QStringLiteral("convert"), english, legacy, target, QStringLiteral("--overwrite")}, &output), 0);
    QCOMPARE(run({QStringLiteral("info"), english, QStringLiteral("--file"), target}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("Data version: %1").arg(CurrentDataVersion)), qPrintable(output));
    // The number belongs to the shared legacy file and has to be changed along with it.
    QVERIFY2(output.contains(QLatin1String("Products: 200")), qPrintable(output));
    // Recalculated by this program from the products and measures it carried, no recipe changes.
    QCOMPARE(run({QStringLiteral("recalc"), english, QStringLiteral("--file"), target}, &output), 0);
    QVERIFY2(output.contains(QLatin1String("Recipes changed: 0")), qPrintable(output));
    QCOMPARE(run({QStringLiteral("convert"), english, JetData(QStringLiteral("nwind-jet3.mdb")),
                  folder.FilePath(QStringLiteral("northwind.dat"))},
                 &output),
             1);
    QVERIFY2(output.contains(QLatin1String("Jet 3")), qPrintable(output));
    // Both commands must recognise the legacy file and name it as a Jet database, with exit code
    // 1, instead of treating it as a damaged data file.
    for (const QString& command : {QStringLiteral("info"), QStringLiteral("check")}) {
        QCOMPARE(run({command, english, QStringLiteral("--file"), legacy}, &output), 1);
        QVERIFY2(output.contains(QLatin1String("is a Jet database")), qPrintable(output));
    }
}

// A main function without a graphical interface, as no window is opened. It still creates the
// application object, which MakeLegacyFile needs to find the folder of the test program.
QTEST_GUILESS_MAIN(TestLegacy)
#include "tst_legacy.moc"
