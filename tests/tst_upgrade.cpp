// Bringing data files of older versions, and files made by other installations, to the current version.

#include "TestSupport.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/LoadLanguage.h"
#include "data/TTransaction.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// A text made up for the tests. Finding it again after an upgrade proves that the hint was kept;
// finding another proves that it was replaced.
const QString OldPeopleHint = QStringLiteral("Old hint");

// Makes an open template look like a file of an older version.
void MakeVersion(TfrmData& data, int version, bool withRow393) {
    // System_Data holds the data version that the upgrade goes by. Setting it alone would leave a
    // file that claims to be old but has the new tables, hence the steps below.
    QVERIFY(data.RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = %1").arg(version)));
    QVERIFY(data.RunSQL(
        QStringLiteral("UPDATE tblLanguage SET Language_Long_Text_1 = :text WHERE Language_Seq = 373"),
        {{QStringLiteral(":text"), OldPeopleHint}}));
    if (!withRow393) {
        QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 393")));
    }
    // The blocks take away what newer versions brought, newest first. Version 5 goes through this
    // block only; version 4 and lower go through both.
    if (version < 6) {
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblProductMeasure")));
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblNutrient")));
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblProductNutrient")));
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblPersonTarget")));
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblDieticianReportTarget")));
        // Each entry is the rest of an ALTER TABLE statement, because SQLite drops one column per
        // statement.
        for (const char* drop : {"tblRecipeProduct DROP COLUMN RecipeProduct_ProductMeasure_Seq",
                                 "tblRecipeProduct DROP COLUMN RecipeProduct_ProductMeasure_Qty",
                                 "tblCalendar DROP COLUMN Calendar_ProductMeasure_Seq",
                                 "tblCalendar DROP COLUMN Calendar_ProductMeasure_Qty",
                                 "tblDayCycle DROP COLUMN DayCycle_ProductMeasure_Seq",
                                 "tblDayCycle DROP COLUMN DayCycle_ProductMeasure_Qty",
                                 "tblProduct DROP COLUMN Product_Description",
                                 "tblProduct DROP COLUMN Product_Bought_By",
                                 "tblProduct DROP COLUMN Product_Pack_Size",
                                 "tblProduct DROP COLUMN Product_Not_Bought",
                                 "tblShopping DROP COLUMN Shopping_Need_Text",
                                 "tblShopping DROP COLUMN Shopping_At_Home",
                                 "tblShoppingHeader DROP COLUMN ShoppingHeader_Not_Bought",
                                 "tblPerson DROP COLUMN Person_Norms",
                                 "tblPerson DROP COLUMN Person_Birth_Date"}) {
            QVERIFY(data.RunSQL(QStringLiteral("ALTER TABLE %1").arg(QLatin1String(drop))));
        }
    }
    if (version < 5) {
        QVERIFY(data.RunSQL(QStringLiteral("DROP TABLE tblWeekReport")));
        // The index goes before the columns, since SQLite refuses to drop a column that an index
        // uses.
        QVERIFY(data.RunSQL(QStringLiteral("DROP INDEX idxProduct_Source")));
        for (const char* drop :
             {"tblPerson DROP COLUMN Person_Energy_Target", "tblProduct DROP COLUMN Product_Source",
              "tblProduct DROP COLUMN Product_Source_Id",
              "tblDieticianReport DROP COLUMN DieticianReport_Energy_Target"}) {
            QVERIFY(data.RunSQL(QStringLiteral("ALTER TABLE %1").arg(QLatin1String(drop))));
        }
    }
}

// Every table with its columns, and every index, of a file.
QStringList Schema(const QSqlDatabase& db) {
    // Gives the structure as lines in a fixed order, so two files can be compared as plain lists.
    // Indexes come before tables, both by name, and columns in their order within the table. An
    // index is listed by its name alone.
    QStringList schema;
    QSqlQuery query(db);
    // Names beginning with sqlite_ belong to SQLite itself, such as the indexes it makes for
    // unique columns, and are left out.
    query.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index') AND "
                              "name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    while (query.next()) {
        const QString name = query.value(1).toString();
        schema << query.value(0).toString() + QLatin1Char(' ') + name;
        if (query.value(0).toString() == QLatin1String("table")) {
            // A query of its own, because the outer one is still being read and would lose its
            // place if it ran another statement.
            QSqlQuery columns(db);
            columns.exec(
                QStringLiteral("SELECT name, type, dflt_value FROM pragma_table_info('%1')").arg(name));
            while (columns.next()) {
                // The three values are filled in by one call, so a percent sign and digit inside a
                // default value is not taken for a further place to fill.
                schema << QStringLiteral("  %1 %2 %3")
                              .arg(columns.value(0).toString(), columns.value(1).toString(),
                                   columns.value(2).toString());
            }
        }
    }
    return schema;
}

// The names of a table's columns.
QStringList Columns(const QSqlDatabase& db, const QString& table) {
    QStringList names;
    // Qt gives an empty record for a table that does not exist, so the result is then an empty
    // list.
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i) {
        names << record.fieldName(i);
    }
    return names;
}

QString LongText1(TfrmData& data, int seq) {
    QSqlQuery query(data.Database());
    query.exec(
        QStringLiteral("SELECT Language_Long_Text_1 FROM tblLanguage WHERE Language_Seq = %1").arg(seq));
    // A missing row and a row without text both give an empty string. Tests that need to tell them
    // apart have to count rows.
    return query.next() ? query.value(0).toString() : QString();
}

// Every row of tblLanguage that holds a text, as "number|section|texts...".
QMap<int, QString> TextRows(const QSqlDatabase& db) {
    // The map sorts by number, so its last key is the highest number that has a text.
    QMap<int, QString> rows;
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT * FROM tblLanguage ORDER BY Language_Seq"));
    while (query.next()) {
        QStringList cells;
        bool hasText = false;
        for (int i = 0; i < query.record().count(); ++i) {
            cells << query.value(i).toString();
            // The first two columns are the number and the section, so a text counts from the
            // third on. A row with just those two is left out, as if it were missing.
            hasText = hasText || (i >= 2 && !query.value(i).toString().isEmpty());
        }
        if (hasText) {
            rows.insert(query.value(0).toInt(), cells.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// The language texts of a file, read on a connection of their own.
QMap<int, QString> TextRowsOfFile(const QString& path) {
    QMap<int, QString> rows;
    // The connection has a name of its own, so it does not disturb the one that the data object
    // uses.
    const QString connection = QStringLiteral("texts-of-file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // A file that cannot be opened gives an empty map, and a check for a certain number then
        // fails in the test.
        if (db.open()) {
            rows = TextRows(db);
        }
    }
    // Comes after the block, when the connection object is gone; Qt warns about a connection that
    // is still in use.
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The texts that files made before the texts were corrected still hold.
struct TOldText {
    int Seq;
    // The name of the column to overwrite. It is put into the statement as text, because SQL
    // cannot bind a column name as a value.
    const char* Column;
    // UTF-8, as the Polish texts need; it has to be read with fromUtf8.
    const char* Text;
};
// One entry for each column, so a number with two old texts, such as 313, stands here twice.
// Misspellings such as "stoped" are part of the data and have to stay as they are.
const TOldText OldTexts[] = {
    {313, "Language_Text_1", "Variant 3: balanced"},
    {313, "Language_Text_2", "Wariant 3: zrównoważony"},
    {40, "Language_Long_Text_2",
     "Lista przepisów pokazuje każdą potrawę z liczbą porcji oraz zawartością białka, tłuszczu, węglowodanów "
     "i "
     "wartością energetyczną na porcję lub na 100 gramów. Kliknij nagłówek kolumny, aby posortować listę, "
     "wybierz "
     "grupę przepisów, aby ją zawęzić, lub wpisz początek nazwy, aby znaleźć przepis."},
    {25, "Language_Text_1", "100 mililitres weights:"},
    {129, "Language_Long_Text_1", "All ready. Press Finish button to start exporting data."},
    {138, "Language_Text_1", "Each weights:"},
    {148, "Language_Text_1", "One portion weights:"},
    {210, "Language_Long_Text_1", "All ready. Press Finish button to start importing data."},
    {373, "Language_Long_Text_1",
     "Enter details for each person in the household and the program will calculate dietary intake. "
     "Calculated quantities are for people that have stoped growing. Please note, this information is only "
     "a guide and must not be used as recommendation. If you have any illnesses you must contact your "
     "Doctor."},
    {388, "Language_Text_1", " cm heigh is:"},
    {393, "Language_Long_Text_1",
     "Protein, Fat and Carbohydrates requirements per Kg of your recommended weight are:"},
    {415, "Language_Text_1", "Per Kg of IBW:"},
    {419, "Language_Text_1", "kCal"},
    {549, "Language_Text_1", "Week from %1 to %2"},
    {549, "Language_Text_2", "Tydzień od %1 do %2"},
    // Captions whose Alt letter another control of their window took.
    {3, "Language_Text_1", "Cale&ndar"},
    {3, "Language_Text_2", "&Kalendarz"},
    {369, "Language_Text_1", "&Welcome"},
    {480, "Language_Text_2", "E&dycja"},
    {546, "Language_Text_1", "&Day"},
};

} // namespace

// Each test ages or damages a copy of the template, runs UpgradeDatabase and looks at the result
// in three places: the rows of the file, the settings and texts in memory, and the file's bytes.
// The bytes are hashed while the file is closed, so that what was written is in it.
class TestUpgrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test and every data row gets a new folder, a new context and a new copy of the
    // template, already open. A test that needs another state changes this copy.
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_context = std::make_unique<TAppContext>();
        // Borrowed from the context, which owns the data object.
        m_data = &m_context->Data();
        m_path = m_folder->CopyTemplate(QStringLiteral("old.dat"));
        QVERIFY(OpenDataFile(*m_data, m_path));
    }
    void cleanup() {
        // The context goes before the folder, since it may still hold a file in that folder open.
        m_context.reset();
        m_folder.reset();
    }

    // The rows differ in two ways besides the number: whether row 393 is there already, and
    // whether the hint of row 373 is to be replaced. The hint is replaced for versions 0 and 1 and
    // kept from version 2 on.
    void oldVersionsReachTheCurrentOneOnce_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("withRow393");
        QTest::addColumn<bool>("newHint");
        QTest::newRow("version 0") << 0 << false << true;
        QTest::newRow("version 1") << 1 << false << true;
        // The row that the upgrade would add exists already. The count below has to stay at one,
        // so it may be neither added twice nor make the upgrade fail.
        QTest::newRow("version 1 that already has row 393") << 1 << true << true;
        // From here on the old hint counts as the file's own text and has to survive.
        QTest::newRow("version 2") << 2 << true << false;
        QTest::newRow("version 3") << 3 << true << false;
        QTest::newRow("version 4") << 4 << true << false;
        QTest::newRow("version 5") << 5 << true << false;
    }
    void oldVersionsReachTheCurrentOneOnce() {
        QFETCH(int, version);
        QFETCH(bool, withRow393);
        QFETCH(bool, newHint);
        MakeVersion(*m_data, version, withRow393);
        // A file of an older version lacks what later versions added, and still opens.
        m_data->CloseDatabase();
        // Opened again before the upgrade, so the data object starts from the aged structure and
        // not from what it read out of the full template.
        QVERIFY(OpenDataFile(*m_data, m_path));
        // Set against the value in the file, so that finding it true afterwards shows that the
        // settings were read again.
        Global().UseKcal = false;

        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), CurrentDataVersion);
        // Version 5 added the energy target and the origin of imported foods.
        QVERIFY(Columns(m_data->Database(), QStringLiteral("tblPerson"))
                    .contains(QStringLiteral("Person_Energy_Target")));
        const QStringList productColumns = Columns(m_data->Database(), QStringLiteral("tblProduct"));
        QVERIFY(productColumns.contains(QStringLiteral("Product_Source")));
        QVERIFY(productColumns.contains(QStringLiteral("Product_Source_Id")));
        // It now holds every table, column and index that a new file holds.
        {
            const QString fresh = m_folder->CopyTemplate(QStringLiteral("fresh.dat"));
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fresh"));
            other.setDatabaseName(fresh);
            QVERIFY(other.open());
            // Compares types and default values along with the names, so a column that the upgrade
            // adds with another default than the template has fails here.
            QCOMPARE(Schema(m_data->Database()), Schema(other));
            // And the definitions of the nutrients a new file holds.
            const QString definitions = QStringLiteral("SELECT * FROM tblNutrient ORDER BY Seq");
            QSqlQuery upgradedRows(m_data->Database());
            QSqlQuery freshRows(other);
            QVERIFY(upgradedRows.exec(definitions) && freshRows.exec(definitions));
            int rows = 0;
            // Both results are read in step, which works because both are ordered by Seq. Each row
            // of the new file needs its partner, with equal values in every column.
            while (freshRows.next()) {
                QVERIFY(upgradedRows.next());
                for (int i = 0; i < freshRows.record().count(); ++i) {
                    QCOMPARE(upgradedRows.value(i), freshRows.value(i));
                }
                ++rows;
            }
            // The upgraded file may have no row beyond those of the new one.
            QVERIFY(!upgradedRows.next());
            // Two empty tables would pass the loop without a comparison, so at least one row is
            // required.
            QVERIFY(rows > 0);
            other.close();
        }
        // The queries and the connection object ended with the block above, as Qt asks before a
        // connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("fresh"));
        // Exactly one row, in the right section: none would mean that it was not added, two that
        // it was added over an existing one.
        QCOMPARE(
            m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblLanguage WHERE Language_Seq = 393 "
                                               "AND Language_Section = 'DIETICIAN'")),
            1);
        if (newHint) {
            QVERIFY(LongText1(*m_data, 373).startsWith(QStringLiteral("Enter details for each person")));
            // The new hint has to be the corrected one, with "stopped", and not the text with
            // "stoped" that older files hold.
            QVERIFY(LongText1(*m_data, 373).contains(QStringLiteral("people that have stopped growing")));
        } else {
            QCOMPARE(LongText1(*m_data, 373), OldPeopleHint);
        }
        // The settings and the texts were read again.
        QVERIFY(Global().UseKcal);
        QVERIFY(!LanguageText(393).isEmpty());
        // The text in memory and the text in the file have to agree, whether the hint was replaced
        // or kept.
        QCOMPARE(LanguageText(373), LongText1(*m_data, 373));

        // A second opening changes nothing.
        m_data->CloseDatabase();
        // Taken after closing. SQLite counts changes in the file's header, so even a write that
        // leaves the rows as they were would show up in the hash.
        const QByteArray upgraded = FileHash(m_path);
        QVERIFY(OpenDataFile(*m_data, m_path));
        // Returns true again although nothing is left to do.
        QVERIFY(UpgradeDatabase(*m_data));
        m_data->CloseDatabase();
        QCOMPARE(FileHash(m_path), upgraded);
    }

    // A file made by another installation from an older template: it lacks the texts added since, holds
    // the data version labels without text and the English texts with their old mistakes, and may hold
    // texts of its own. Afterwards it holds every text of the template; its own texts stay.
    void aFileMadeElsewhereGetsTheTextsOfThisProgram() {
        // Taken before the copy is changed, so it serves as the state that the upgrade has to
        // reach.
        const QMap<int, QString> templateTexts = TextRows(m_data->Database());
        // Numbers from 394 are deleted below and 440 is looked at later. A template ending earlier
        // would make those steps prove nothing.
        QVERIFY(templateTexts.lastKey() >= 441);
        QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = 3")));
        // Leaves a gap from 394 on, into which the other installation's own texts are put further
        // down.
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq >= 394")));
        // These rows stay but hold no text in either column, so the upgrade has to fill existing
        // rows as well as add missing ones.
        QVERIFY(m_data->RunSQL(
            QStringLiteral("UPDATE tblLanguage SET Language_Text_1 = NULL, Language_Text_2 = NULL "
                           "WHERE Language_Seq IN (347, 351)")));
        for (const TOldText& old : OldTexts) {
            // The column name is put into the statement, while the text is bound, so quotes and
            // Polish letters need no special treatment.
            QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblLanguage SET %1 = :text WHERE Language_Seq = %2")
                                       .arg(QLatin1String(old.Column))
                                       .arg(old.Seq),
                                   {{QStringLiteral(":text"), QString::fromUtf8(old.Text)}}));
        }
        // Texts of the other installation: one where this program has a text, one where it has none.
        QVERIFY(m_data->RunSQL(QStringLiteral(
            "INSERT INTO tblLanguage (Language_Seq, Language_Section, Language_Text_1, Language_Text_2) "
            "VALUES (395, 'OWN', 'Our own text', 'Nasz tekst'), (600, 'OWN', 'Later text', NULL)")));
        // Loads the poorer texts into memory first. Text 440 is empty after that, so finding it
        // later proves that the texts were loaded again.
        QVERIFY(LoadLanguage(1));
        QVERIFY(LanguageText(440).isEmpty());

        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), CurrentDataVersion);
        QMap<int, QString> expected = templateTexts;
        // Insert replaces the template's text under 395, because the file's own text has to win.
        // The cells are number, section, then six text columns: the English text stands third, the
        // Polish one fifth, and NULL gives an empty cell.
        expected.insert(395, QStringLiteral("395|OWN|Our own text||Nasz tekst|||"));
        // The template's texts need not reach this number; a row that this program does not know
        // has to stay too.
        expected.insert(600, QStringLiteral("600|OWN|Later text|||||"));
        const QMap<int, QString> upgraded = TextRows(m_data->Database());
        for (auto row = expected.cbegin(); row != expected.cend(); ++row) {
            // Compared one by one, so a failure shows the text concerned. A number missing from
            // the upgraded file gives an empty string here.
            QCOMPARE(upgraded.value(row.key()), row.value());
        }
        // The loop checks the expected rows alone; the equal size rules out further ones.
        QCOMPARE(upgraded.size(), expected.size());
        // The texts in use were read again.
        QVERIFY(!LanguageText(440).isEmpty());
        // The text has a place for the version number, which is filled in here as a window would
        // do it.
        QCOMPARE(LanguageText(514).arg(CurrentDataVersion),
                 QStringLiteral("Data version %1").arg(CurrentDataVersion));
        // One of the old texts in use again, now in its corrected wording: "weigh" where the old
        // one had "weights".
        QCOMPARE(LanguageText(25), QStringLiteral("100 millilitres weigh:"));
    }

    // The version number gives no reason to upgrade here, so this shows that missing texts are
    // looked for apart from it. Text 138 gets a wording that is corrected in older files, but here
    // it must stay.
    void aFileOfTheCurrentVersionGetsTheTextsItLacks() {
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 440")));
        QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblLanguage SET Language_Text_1 = 'Each weights:' "
                                              "WHERE Language_Seq = 138")));
        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), CurrentDataVersion);
        // Checked in the file first and then in memory, since adding a text and loading it again
        // are two steps.
        QVERIFY(!LongText1(*m_data, 440).isEmpty());
        QVERIFY(!LanguageText(440).isEmpty());
        // Texts that a file of this version holds are its own.
        QCOMPARE(LanguageText(138), QStringLiteral("Each weights:"));
    }

    // The texts in use are read again from the file that was upgraded, not from another open one.
    void theTextsInUseComeFromTheUpgradedFile() {
        // Both open files lack text 440, and only the second one is upgraded. Had the texts been
        // read from the first, 440 would still be empty at the end.
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 440")));
        const QString otherPath = m_folder->CopyTemplate(QStringLiteral("other.dat"));
        // A second data object with a file of its own, while m_data keeps the first file open.
        TfrmData other;
        QString reason;
        QVERIFY2(other.OpenFile(otherPath, &reason), qPrintable(reason));
        QVERIFY(other.RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 440")));
        QVERIFY(UpgradeDatabase(other));
        QVERIFY(!LongText1(other, 440).isEmpty());
        QVERIFY(!LanguageText(440).isEmpty());
    }

    // The upgrade is written whole or not at all.
    void aFailedUpgradeLeavesTheFileAsItWas() {
        QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = 1")));
        // Removes a whole range, so the upgrade has other rows to add besides the one that will be
        // refused. Those must not stay behind either.
        QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq >= 393")));
        m_data->CloseDatabase();
        // The hash is taken before the trigger is made and with the file closed, so it stands for
        // the aged file alone.
        const QByteArray before = FileHash(m_path);
        QVERIFY(OpenDataFile(*m_data, m_path));
        // A rule of this connection only (the file does not keep it) refuses a text the upgrade adds.
        QVERIFY(m_data->RunSQL(QStringLiteral(
            "CREATE TEMP TRIGGER refuse_text BEFORE INSERT ON tblLanguage WHEN NEW.Language_Seq = 440 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QVERIFY(!UpgradeDatabase(*m_data));
        // Still 1, so the next opening would try the upgrade again from the start.
        QCOMPARE(m_data->DataVersion(), 1);
        // Closing ends the connection and its temporary trigger with it, leaving the file to be
        // compared.
        m_data->CloseDatabase();
        QCOMPARE(FileHash(m_path), before);
    }

    void currentAndNewerFilesAreNotTouched_data() {
        QTest::addColumn<int>("version");
        QTest::newRow("current version") << CurrentDataVersion;
        // One above the current version, so the row stays a newer file when the current number is
        // raised.
        QTest::newRow("newer version") << CurrentDataVersion + 1;
    }
    void currentAndNewerFilesAreNotTouched() {
        QFETCH(int, version);
        QVERIFY(m_data->RunSQL(QStringLiteral("UPDATE tblSystem SET System_Data = %1").arg(version)));
        if (version > CurrentDataVersion) {
            // A newer file is not completed either: its texts are its program's.
            QVERIFY(m_data->RunSQL(QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = 440")));
        }
        m_data->CloseDatabase();
        // Taken after the changes that prepare the file, so a difference later can come only from
        // opening it or from the upgrade.
        const QByteArray before = FileHash(m_path);
        TPresetAnswers answers;
        if (version > CurrentDataVersion) {
            answers.AddAnswer(mrOk); // the notice that the file is not changed
        }
        QVERIFY(OpenDataFile(*m_data, m_path));
        // The upgrade reports success for both files although it changes neither, so true does not
        // mean that something was written.
        QVERIFY(UpgradeDatabase(*m_data));
        QCOMPARE(m_data->DataVersion(), version);
        m_data->CloseDatabase();
        QCOMPARE(FileHash(m_path), before);
    }

    // A file of a newer data version opens for reading; opening says that nothing in it is changed, naming
    // both versions, and every write is refused with those words.
    void aNewerFileIsReadButNeverChanged() {
        QVERIFY(m_data->RunSQL(
            QStringLiteral("UPDATE tblSystem SET System_Data = %1").arg(CurrentDataVersion + 1)));
        // The notice belongs to opening a file, so the file is closed after its number was raised
        // and opened again below.
        m_data->CloseDatabase();
        const QByteArray before = FileHash(m_path);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        QVERIFY(OpenDataFile(*m_data, m_path));
        QCOMPARE(answers.Messages().size(), 1);
        const QString notice = answers.Messages().first().Text;
        QVERIFY2(notice.contains(QString::number(CurrentDataVersion + 1)) &&
                     notice.contains(QString::number(CurrentDataVersion)),
                 qPrintable(notice));
        // The same words are kept as the reason for later refusals, so the notice read here serves
        // as the expected text further down.
        QCOMPARE(m_data->WriteRefusal(), notice);

        // Reading works as usual; the same count is made again inside the reading transaction.
        QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
        QVERIFY(!m_data->RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Soups')")));
        // The refusal comes with the notice as its error, not with a message of the database.
        QCOMPARE(m_data->LastError(), notice);
        {
            TTransaction transaction(*m_data);
            // A transaction of the default kind writes, so it does not become active and leaves
            // the notice as the last error.
            QVERIFY(!transaction.IsActive());
            QCOMPARE(m_data->LastError(), notice);
        }
        {
            // A reader (an export) still gets its one consistent view, and nothing written under it.
            TTransaction reading(*m_data, TTransactionKind::Read);
            QVERIFY(reading.IsActive());
            QCOMPARE(m_data->GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblMeasure")), 10);
            // Started while the reader is active, so an open reading transaction must not open a
            // way to write.
            TTransaction change(*m_data);
            QVERIFY(!change.IsActive());
        }
        QSqlQuery direct(m_data->Database());
        // This query goes straight to the connection, past RunSQL and its check. It is refused
        // too, so the connection itself has to reject writes.
        QVERIFY(!direct.exec(QStringLiteral("DELETE FROM tblMeasure")));
        m_data->CloseDatabase();
        // After all the refused writes the file is the same byte for byte.
        QCOMPARE(FileHash(m_path), before);
    }

    // The template that the build makes is of the current version and already holds every text.
    void theTemplateNeedsNoUpgrade() {
        // init opened a plain copy; it is closed so that the same data object can open the one
        // with samples.
        m_data->CloseDatabase();
        const QString shipped = m_folder->CopyTemplateWithSamples(QStringLiteral("shipped.dat"));
        // Read through a separate connection before the hash is taken, so the comparison covers
        // just the opening and the upgrade.
        const QMap<int, QString> texts = TextRowsOfFile(shipped);
        const QByteArray before = FileHash(shipped);
        QVERIFY(OpenDataFile(*m_data, shipped));
        QCOMPARE(m_data->DataVersion(), CurrentDataVersion);
        QVERIFY(UpgradeDatabase(*m_data));
        m_data->CloseDatabase();
        QCOMPARE(FileHash(shipped), before);
        // Two texts that older files can lack: 347 is among the labels without text, and 514 names
        // the data version.
        QVERIFY(texts.contains(347));
        QVERIFY(texts.contains(514));
    }

private:
    std::unique_ptr<TTestFolder> m_folder;
    std::unique_ptr<TAppContext> m_context;
    // Points into m_context and is valid from init until cleanup; it must not be deleted here.
    TfrmData* m_data = nullptr;
    QString m_path;
};

// No window is opened in these tests, so an application object without a user interface is enough;
// the one notice is answered through TPresetAnswers.
QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
