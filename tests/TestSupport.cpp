/*
 * Gives test cases a private folder, data files made from the built template, and an open data
 * module on top of them. A test database copies the template with its catalogue emptied, then
 * opens that file through the stored path or, when the environment asks for the server, has the
 * test server copy it and opens the household there. Helpers that edit a file directly use a named
 * SQLite connection of their own and remove it before they return. The database folder and the
 * stored path are shared by the whole program, so the folder object comes first and resets both
 * when it goes.
 */
#include "TestSupport.h"

#include "TestServer.h"

#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "base/UserSettings.h"
#include "data/DataFileFinder.h"
#include "data/TBusyWait.h"
#include "data/TRunResult.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

TTestFolder::TTestFolder() {
    // Test mode moves Qt's standard locations away from the user's own, so it is switched on
    // before a path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    // The remembered data file is a setting of this test alone: test programs run side by side.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FilePath(QStringLiteral("settings")));
    // Tests run in the locale of their environment: the suite is run under several.
    QLocale::setDefault(QLocale::system());
    // The temporary directory creates only itself; the Database folder below it has to be made
    // here.
    QDir().mkpath(DatabaseFolder());
    Paths::SetDatabaseFolder(DatabaseFolder());
    SaveDatabaseName(QString());
}

TTestFolder::~TTestFolder() {
    // The body of a destructor runs before the members are destroyed, so both settings are reset
    // while the temporary directory still exists.
    Paths::SetDatabaseFolder(QString());
    SaveDatabaseName(QString());
}

void UseShortBusyTimeout() {
    // Needs a living TTestFolder: its constructor chose the place where the settings are written.
    UserSettings().setValue(QLatin1String(TBusyWait::TimeoutSetting), 300);
}

QString LocaleNumbers(const QString& text) {
    QString result = text;
    const QString point = QLocale().decimalPoint();
    // Goes from the end to the start, so a decimal point longer than one character cannot shift
    // places still to be visited. The bounds keep a neighbour on both sides, and a text of fewer
    // than three characters comes back as it is. Each dot between digits counts: "1.2.3" becomes
    // "1,2,3" under a comma locale.
    for (qsizetype i = result.size() - 2; i > 0; --i) {
        if (result.at(i) == QLatin1Char('.') && result.at(i - 1).isDigit() && result.at(i + 1).isDigit()) {
            result.replace(i, 1, point);
        }
    }
    return result;
}

TShoppingRequest ShoppingRequestOf(double count, int daysOrWeeks) {
    TShoppingRequest request;
    request.Count = count;
    request.DaysOrWeeks = daysOrWeeks;
    request.StartDate = DateOfDayNumber(38000);
    // Written by hand, not formatted from StartDate: whoever changes the day number must change
    // this text with it.
    request.StartDateText = QStringLiteral("14/01/2004");
    request.PeopleText = QStringLiteral("for selected people");
    return request;
}

QString TTestFolder::DatabaseFolder() const {
    return m_dir.filePath(QStringLiteral("Database"));
}

QString TTestFolder::FilePath(const QString& name) const {
    // Only joins the names; nothing is created, so the result may well name a file that does not
    // exist.
    return m_dir.filePath(name);
}

QString TTestFolder::CopyTemplate(const QString& name) const {
    const QString target = CopyTemplateWithSamples(name);
    const QString connection = QStringLiteral("empty-catalogue");
    {
        // The inner block ends the life of the connection object and its query before
        // removeDatabase, which must not meet a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(target);
        if (!db.open()) {
            qFatal("Cannot open %s", qPrintable(target));
        }
        QSqlQuery query(db);
        // The measures are not in this list: products refer to them by fixed keys, such as 5.
        for (const char* table : {"tblProduct", "tblProductTable", "tblGroup", "tblRecipe",
                                  "tblRecipeProduct", "tblPerson", "tblCalendar", "tblDayCycle"}) {
            if (!query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)))) {
                qFatal("Cannot empty %s", table);
            }
        }
        // SQLite keeps the last key given out per table here. Without its row a table starts again
        // at 1; tblMeasure keeps its row because its records stay.
        query.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name <> 'tblMeasure'"));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return target;
}

QString TTestFolder::CopyTemplateWithSamples(const QString& name) const {
    const QString target = FilePath(name);
    // QFile::copy refuses to overwrite, so a copy left under the same name goes first.
    QFile::remove(target);
    if (!QFile::copy(Paths::TemplateFile(), target)) {
        qFatal("Cannot copy %s", qPrintable(Paths::TemplateFile()));
    }
    // A copy inherits the permissions of its source, and a read-only template would make a data
    // file that cannot be written.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString TTestFolder::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = FilePath(name);
    QFile file(path);
    // A partial write counts as a failure too. The file is closed when the object leaves its
    // scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        qFatal("Cannot write %s", qPrintable(path));
    }
    return path;
}

bool OpenDataFile(TfrmData& data, const QString& path) {
    // OpenDatabase is given no path, so the path must be stored before the call.
    SaveDatabaseName(path);
    return OpenDatabase(data);
}

void AddProductToFile(const QString& path, const QString& name) {
    const QString connection = QStringLiteral("AddProductToFile");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // The order matters: the statement can be prepared only once the connection is open.
        if (!db.open() ||
            !query.prepare(QStringLiteral("INSERT INTO tblProduct (Product_Name, Product_Measure_Seq, "
                                          "Product_Table_Seq) VALUES (:name, 5, 0)"))) {
            qFatal("Cannot write to %s", qPrintable(path));
        }
        query.bindValue(QStringLiteral(":name"), name);
        if (!query.exec()) {
            qFatal("Cannot add a product to %s", qPrintable(path));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

void RunOnFile(const QString& path, const QString& statement) {
    const QString connection = QStringLiteral("RunOnFile");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // The temporary query dies at the end of this condition, before the connection it uses.
        if (!db.open() || !QSqlQuery(db).exec(statement)) {
            qFatal("Cannot run \"%s\" on %s", qPrintable(statement), qPrintable(path));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

void DamageTable(const QString& path, const QString& table) {
    const QString connection = QStringLiteral("DamageTable");
    // Both stay 0 when the reading below fails, and the check before the write then stops the
    // test.
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("PRAGMA page_size")) && query.next()) {
            pageSize = query.value(0).toLongLong();
        }
        if (query.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table)) &&
            query.next()) {
            rootPage = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    QFile file(path);
    // SQLite counts pages from 1, so page 5 of 4096 bytes starts at byte 16384. A root page of 0
    // means that no such table was found, and page 1 is refused because it holds the file header
    // and the schema. Exactly one page is overwritten.
    if (pageSize <= 0 || rootPage <= 1 || !file.open(QIODevice::ReadWrite) ||
        !file.seek((rootPage - 1) * pageSize) || file.write(QByteArray(pageSize, '\x5A')) != pageSize) {
        qFatal("Cannot damage %s in %s", qPrintable(table), qPrintable(path));
    }
}

QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file gives an empty array, which equals no real hash, as those have 32
        // bytes.
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TTestDatabase::TTestDatabase(const QString& name) {
    m_path = m_folder.CopyTemplate(name);
    Global().LanguageNumber = 1;
    if (OnServer()) {
        // The household goes to the test server, and the test works on it there.
        QString why;
        TTestServer* server = TTestServer::Get(&why);
        if (server == nullptr) {
            qFatal("%s", qPrintable(why));
        }
        QString error;
        // Here the stored path is left alone; m_path only names the file the household was copied
        // from.
        if (!Data().OpenServer(server->CopyOfFile(m_path).Server, &error)) {
            qFatal("Cannot open the household on the test server: %s", qPrintable(error));
        }
    } else if (!OpenDataFile(Data(), m_path)) {
        qFatal("Cannot open %s", qPrintable(m_path));
    }
    // Comes last because the measures are read from whichever household was just opened.
    MeasureList().LoadFromDatabase(Data());
}

bool TTestDatabase::OnServer() {
    // Unset or any other value means that the tests work on plain files.
    return qEnvironmentVariable("CIBARIUM_TEST_ENGINE") == QLatin1String("server");
}

// Members go in reverse order: the context with its data module first, the folder with the files
// last.
TTestDatabase::~TTestDatabase() = default;

int TTestDatabase::AddProduct(const QString& name, double kcal, double protein, double fat, double carbo,
                              int measureSeq, int eachGrams, double specificGravity, int tableSeq) {
    return Insert(
        QStringLiteral(
            "INSERT INTO tblProduct (Product_Name, Product_Kcal_Per100g, Product_Protein_Per100g, "
            "Product_Fat_Per100g, Product_Carbo_Per100g, Product_Measure_Seq, Product_Each_Grams, "
            "Product_Specific_Gravity, Product_Table_Seq) VALUES (:name, :kcal, :protein, :fat, :carbo, "
            ":measure, :each, :gravity, :table)"),
        {{QStringLiteral(":name"), name},
         {QStringLiteral(":kcal"), kcal},
         {QStringLiteral(":protein"), protein},
         {QStringLiteral(":fat"), fat},
         {QStringLiteral(":carbo"), carbo},
         {QStringLiteral(":measure"), measureSeq},
         {QStringLiteral(":each"), eachGrams},
         {QStringLiteral(":gravity"), specificGravity},
         {QStringLiteral(":table"), tableSeq}});
}

int TTestDatabase::Insert(const QString& sql, const QVariantMap& params) {
    TRunResult result;
    if (!Data().RunSQL(sql, params, &result)) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(result.Error));
    }
    return static_cast<int>(result.LastInsertId);
}

QVariant TTestDatabase::Value(const QString& sql, const QVariantMap& params) {
    QSqlQuery query(Data().Database());
    if (!Data().OpenQuery(query, sql, params) || !query.next()) {
        // A failed statement and a result without rows look the same to the caller: an invalid
        // value, which reads as 0 or as empty.
        return {};
    }
    return query.value(0);
}
