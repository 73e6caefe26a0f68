#pragma once

#include <QString>
#include <QTemporaryDir>

#include "data/dmData.h"
#include "model/ShoppingList.h"
#include "model/TAppContext.h"

#include <memory>

// A private folder for one test case: the Database folder points into it, the user's settings are the
// test settings, and the locale is the one of the environment.
class TTestFolder {
public:
    TTestFolder();
    ~TTestFolder();

    QString Path() const { return m_dir.path(); }
    QString DatabaseFolder() const;
    QString FilePath(const QString& name) const;
    // A copy of the built template under the given name (in the test folder, not the Database folder), with
    // the sample catalogue taken out and the keys starting again at 1, so that tests build their own data.
    QString CopyTemplate(const QString& name) const;
    // A copy of the template as it ships, sample catalogue included.
    QString CopyTemplateWithSamples(const QString& name) const;
    // Writes raw bytes to a file of the test folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// Another program's lock is waited for a short while only (for the test cases that meet one on purpose);
// the setting lasts as long as the test folder.
void UseShortBusyTimeout();

// Opens a data file through the stored path, as the program does at start-up.
bool OpenDataFile(TfrmData& data, const QString& path);

// Adds a product with the given name to a data file that is not open.
void AddProductToFile(const QString& path, const QString& name);

// The text with every decimal point between two digits written as the current locale writes it, so that
// "1 : 0.5 : 4" reads "1 : 0,5 : 4" under a Polish locale (for texts typed into controls and expected back).
QString LocaleNumbers(const QString& text);
// Runs a statement on a data file that is not open (to make files of other kinds); stops the test when the
// statement fails.
void RunOnFile(const QString& path, const QString& statement);
// Overwrites the first page of a table's rows in a data file that is not open, as a failing disk might.
void DamageTable(const QString& path, const QString& table);

// A shopping request from day 38000 (14 January 2004, day 1 of the 7-day cycle) for the given count of days
// or weeks, with the heading texts the page would give.
TShoppingRequest ShoppingRequestOf(double count, int daysOrWeeks);

// A child object by name; stops the test when there is none.
template <typename T> T* FindChild(const QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("No child named %s", name);
    }
    return found;
}

// The SHA-256 of a file's bytes (to show that a file was not written).
QByteArray FileHash(const QString& path);

// An open copy of the template with its lists loaded, for tests of the business objects; the test case's own
// application context (program state, data module and lists) lives as long as it. With the environment's
// CIBARIUM_TEST_ENGINE=server the copy is a household on the test server (TestServer.h), and Path() names
// the file it was copied from.
class TTestDatabase {
public:
    explicit TTestDatabase(const QString& name = QStringLiteral("test.dat"));
    ~TTestDatabase();

    TfrmData& Data() { return m_context.Data(); }
    const TTestFolder& Folder() const { return m_folder; }
    QString Path() const { return m_path; }
    // Whether the tests' households are on the test server.
    static bool OnServer();

    // Adds a product row directly and returns its key.
    int AddProduct(const QString& name, double kcal, double protein, double fat, double carbo,
                   int measureSeq = 5, int eachGrams = 0, double specificGravity = 1, int tableSeq = 0);
    // Runs a statement that adds a row and returns the row's key; a statement the file refuses stops the test
    // with the statement and the database's words.
    int Insert(const QString& sql, const QVariantMap& params = {});
    // A single value of a statement (for checks).
    QVariant Value(const QString& sql, const QVariantMap& params = {});

private:
    TTestFolder m_folder;
    TAppContext m_context;
    QString m_path;
};
