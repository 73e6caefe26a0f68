// Data files: copying the template, opening another file and creating a new one from the main window, and
// what the main window shows after an import.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "data/CopyDataFile.h"
#include "data/DataFileFinder.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeRecord.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "ui/common/UiServices.h"
#include "ui/main/uMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>

namespace {

// Random contents make it likely that a lost, repeated or swapped block shows up in a comparison,
// which uniform bytes would hide.
QByteArray RandomBytes(int size) {
    // The bytes need no initial value because the loop writes each of them, with bounded(256)
    // giving 0 to 255.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the shared product list that the window works with, not the file, so it also shows whether
// the list was loaded again after a change of file.
QStringList ProductNames(TfrmData& data) {
    return Names(data.Lists().qryProduct, QStringLiteral("Product_Name"));
}

// The cells of every row of every table of a data file: the names of the sample catalogue (which follow the
// language the file was made under) apart from all other cells.
struct TFileCells {
    // Entries have the form "column=value", for example "Product_Name=Apple".
    QStringList Names;
    QStringList Values;
};

// Sorting the tables by name and the rows by rowid gives two files with the same rows the same
// order of cells, so their lists can be compared as a whole.
TFileCells ReadCells(const QString& path) {
    static const QStringList nameColumns = {QStringLiteral("ProductTable_Name"), QStringLiteral("Group_Name"),
                                            QStringLiteral("Product_Name"), QStringLiteral("Recipe_Name"),
                                            QStringLiteral("Recipe_Cooking_Instructions")};
    TFileCells cells;
    const QString connection = QStringLiteral("cells");
    {
        // A connection of its own, opened read-only, since the program may have the same file
        // open. The block destroys the queries and the handle before removeDatabase is called.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            qFatal("Cannot open %s", qPrintable(path));
        }
        QSqlQuery tables(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                         db);
        while (tables.next()) {
            // A table name cannot be a bound value, so it is put into the text; it comes from the
            // file's own table list.
            QSqlQuery rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tables.value(0).toString()),
                           db);
            while (rows.next()) {
                const QSqlRecord record = rows.record();
                for (int i = 0; i < record.count(); ++i) {
                    // NULL turns into empty text here, so a NULL and an empty string look the same
                    // in the lists.
                    const QString cell = record.fieldName(i) + QLatin1Char('=') + rows.value(i).toString();
                    (nameColumns.contains(record.fieldName(i)) ? cells.Names : cells.Values) << cell;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return cells;
}

} // namespace

// Each case works on a real main window over a database of its own. It presets the answers to the
// dialogs, triggers a menu action as a user would, and then checks with ExpectOpen which file the
// program has ended up with.
class TestDataFiles : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    // Runs once, before the first init, so the services are in place when the first window is
    // made.
    void initTestCase() { InstallUiServices(); }

    void init() {
        // The order matters: the product and the person are stored before the window is made on
        // the same data module. They also mark this file, so that cases can tell by "Home-made
        // quince" and "Ann" whether it is the one shown.
        m_db = std::make_unique<THousehold>(QStringLiteral("first.dat"));
        m_db->AddProduct(QStringLiteral("Home-made quince"), 52, 0.3, 0.2, 13.8);
        m_db->AddPerson({.Name = "Ann"});
        m_window = std::make_unique<TfrmMain>(m_db->Data());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(ProductNames(m_db->Data()).contains(QStringLiteral("Home-made quince")));
    }
    void cleanup() {
        // The window goes first because it was built on the data module that m_db holds. The
        // program folder is reset for the case that replaces it.
        m_window.reset();
        m_db.reset();
        Paths::SetProgramFolder(QString());
    }

    // The sizes aim at the edges of a copy made in blocks: nothing at all, 2056 bytes, 196608
    // bytes, and 100001 bytes, an odd number that no even block size divides.
    void copiesWholeFilesOfAnySize_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("two small blocks") << 2 * 1028;
        QTest::newRow("three large blocks") << 3 * 64 * 1024;
        QTest::newRow("uneven") << 100001;
    }
    void copiesWholeFilesOfAnySize() {
        QFETCH(int, size);
        const QByteArray bytes = RandomBytes(size);
        const QString source = m_db->Folder().WriteFile(QStringLiteral("source.bin"), bytes);
        // The target already holds other text, so the copy must replace it. In the row with size 0
        // the old text has to disappear although there is nothing to write.
        const QString target = m_db->Folder().WriteFile(QStringLiteral("target.bin"), "old contents");
        QString error;
        QVERIFY2(CopyDataFile(source, target, &error), qPrintable(error));
        QCOMPARE(FileBytes(target), bytes);
    }

    // The target may not be emptied before the source is known to be readable, otherwise a failed
    // copy would destroy a good file.
    void aFailedCopyLeavesTheTargetAlone() {
        const QString target = m_db->Folder().WriteFile(QStringLiteral("target.bin"), "old contents");
        QString error;
        QVERIFY(!CopyDataFile(m_db->Folder().FilePath(QStringLiteral("missing.bin")), target, &error));
        QVERIFY(error.contains(QStringLiteral("missing.bin")));
        QCOMPARE(FileBytes(target), QByteArray("old contents"));

        const QString source = m_db->Folder().WriteFile(QStringLiteral("source.bin"), "new");
        // The folders of this path do not exist, so the copy has to fail on the target side
        // although the source is fine.
        const QString unreachable = m_db->Folder().FilePath(QStringLiteral("no/such/folder/target.bin"));
        QVERIFY(!CopyDataFile(source, unreachable, &error));
        QVERIFY(!QFile::exists(unreachable));
    }

    void createsANewFileFromTheTemplate() {
        // Filled in beforehand so that the check further down means something: a menu copied from
        // the previous file must be dropped when another file is opened.
        MenuState().CopiedMenu = std::make_unique<TMealMenuList>();
        const QString path = m_db->Folder().FilePath(QStringLiteral("new.dat"));
        TPresetAnswers answers;
        answers.AddFileName(path);
        Trigger("CreateNewDietCalculator1");

        QCOMPARE(answers.Messages().size(), 0); // a new name asks nothing
        QCOMPARE(answers.FileRequests().size(), 1);
        const TOpenFileRequest& request = answers.FileRequests().first();
        QVERIFY(request.Save);
        // The title is the menu text without the & that marks its shortcut key.
        QCOMPARE(request.Title, LanguageText(289).remove(QLatin1Char('&')));
        QCOMPARE(request.Folder, Paths::DatabaseFolder());
        QCOMPARE(request.Filter, LanguageText(150));

        ExpectOpen(path);
        QVERIFY(!ProductNames(m_db->Data()).contains(QStringLiteral("Home-made quince")));
        // Guards the comparison that follows, which would also hold for two empty lists.
        QVERIFY(TemplateProductCount() > 0);
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), TemplateProductCount());
        // Ann belongs to the previous file, so both the list of persons and the box in the window
        // must have been emptied.
        QCOMPARE(Persons().Count(), 0);
        QCOMPARE(Find<QComboBox>(m_window.get(), "cboPerson")->count(), 0);
        QVERIFY(!MenuState().CopiedMenu);
        QCOMPARE(m_window->CurrentPage(), PageWelcome);
    }

    // A new file's sample catalogue carries the names of the language the program speaks; both catalogues
    // hold the same rows with the same values.
    void aNewFileHasTheCatalogueOfTheLanguage() {
        // Puts language 1 back even when a check leaves the function early, since later cases
        // compare with its texts.
        const auto restore = qScopeGuard([] { LoadLanguage(1); });
        const struct {
            int Language;
            QStringList Names;
        } cases[] = {
            {1,
             {QStringLiteral("Apple"), QStringLiteral("Fruit"), QStringLiteral("Breakfasts"),
              QStringLiteral("Scrambled eggs")}},
            {2,
             {QStringLiteral("Jabłko"), QStringLiteral("Owoce"), QStringLiteral("Śniadania"),
              QStringLiteral("Jajecznica")}},
        };
        QList<TFileCells> files;
        for (const auto& [language, names] : cases) {
            // The language has to change before the action runs, because the catalogue is chosen
            // when the file is made.
            QVERIFY(LoadLanguage(language));
            const QString path = m_db->Folder().FilePath(QStringLiteral("new%1.dat").arg(language));
            TPresetAnswers answers;
            answers.AddFileName(path);
            Trigger("CreateNewDietCalculator1");
            ExpectOpen(path);
            QVERIFY(ProductNames(m_db->Data()).contains(names.at(0)));
            files << ReadCells(path);
            for (const QString& name : names) {
                // The equals sign makes this a match of the whole cell: "=Apple" fits
                // "Product_Name=Apple" but would not fit "Product_Name=Green Apple". In which of
                // the name columns the text stands does not matter.
                QVERIFY2(std::ranges::any_of(files.last().Names,
                                             [&](const QString& cell) { return cell.endsWith(u'=' + name); }),
                         qPrintable(name));
            }
        }
        // Apart from the names the two files must agree cell by cell and in the same order. For
        // the names only the number has to agree, while the texts have to differ.
        QCOMPARE(files.at(1).Values, files.at(0).Values);
        QCOMPARE(files.at(1).Names.size(), files.at(0).Names.size());
        QVERIFY(files.at(1).Names != files.at(0).Names);
        // Two names of the first language are looked for in the second file, to catch a catalogue
        // that was only partly translated.
        QVERIFY(!files.at(1).Names.contains(QStringLiteral("Product_Name=Apple")));
        QVERIFY(!files.at(1).Names.contains(QStringLiteral("Recipe_Name=Greek salad")));
    }

    // Of these answers only mrNo keeps the existing file; mrCancel has the same effect as mrYes.
    void replacingAFileAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no keeps both files") << int(mrNo) << false;
        QTest::newRow("yes replaces") << int(mrYes) << true;
        QTest::newRow("escape replaces") << int(mrCancel) << true;
    }
    void replacingAFileAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        const QString existing = m_db->Folder().CopyTemplate(QStringLiteral("existing.dat"));
        // The extra product makes the file differ from the template, so that the hashes can tell a
        // replaced file from one that was kept.
        AddProductToFile(existing, QStringLiteral("Pear"));
        const QByteArray before = FileHash(existing);
        const QByteArray openBefore = FileHash(m_db->Path());
        TPresetAnswers answers;
        answers.AddFileName(existing);
        answers.AddAnswer(answer);
        Trigger("CreateNewDietCalculator1");

        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(
            QStringLiteral("“%1”").arg(QDir::toNativeSeparators(existing))));
        QCOMPARE(answers.Messages().first().Icon, mtConfirmation);
        if (replaced) {
            // The hash is equal even though the new file is already open, so opening it must not
            // write to it.
            QCOMPARE(FileHash(existing), FileHash(Paths::TemplateFile()));
            ExpectOpen(existing);
        } else {
            QCOMPARE(FileHash(existing), before);
            // After No, neither the file that was spared nor the open one may have changed.
            QCOMPARE(FileHash(m_db->Path()), openBefore);
            ExpectOpen(m_db->Path());
            QVERIFY(ProductNames(m_db->Data()).contains(QStringLiteral("Home-made quince")));
        }
    }

    void aTemplateThatCannotBeCopiedKeepsTheOpenFile() {
        // An empty folder as program folder takes the template away. It is set only now because
        // init has already made its database, and cleanup puts the setting back.
        const QTemporaryDir emptyProgramFolder;
        Paths::SetProgramFolder(emptyProgramFolder.path());
        const QString path = m_db->Folder().FilePath(QStringLiteral("new.dat"));
        TPresetAnswers answers;
        answers.AddFileName(path);
        answers.AddAnswer(mrOk);
        Trigger("CreateNewDietCalculator1");

        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("Template.000")));
        // The failed copy must not leave a partial file under the new name.
        QVERIFY(!QFile::exists(path));
        ExpectOpen(m_db->Path());
        QVERIFY(ProductNames(m_db->Data()).contains(QStringLiteral("Home-made quince")));
    }

    // Pear marks the second file as the quince marks the first, and the lists are compared
    // exactly, so a product left over from the other file would be noticed.
    void switchesToAnotherFileAndBack() {
        const QString second = m_db->Folder().CopyTemplate(QStringLiteral("second.dat"));
        AddProductToFile(second, QStringLiteral("Pear"));
        MenuState().CopiedMenu = std::make_unique<TMealMenuList>();
        {
            // Each switch has its own answers in its own block, so the first object is gone before
            // the second is made.
            TPresetAnswers answers;
            answers.AddFileName(second);
            Trigger("OpenDietCalculator1");
            QCOMPARE(answers.Messages().size(), 0);
            const TOpenFileRequest& request = answers.FileRequests().first();
            QVERIFY(!request.Save);
            QCOMPARE(request.Title, LanguageText(288).remove(QLatin1Char('&')));
            QCOMPARE(request.Folder, Paths::DatabaseFolder());
        }
        ExpectOpen(second);
        QCOMPARE(ProductNames(m_db->Data()), QStringList{QStringLiteral("Pear")});
        QCOMPARE(Persons().Count(), 0);
        QVERIFY(!MenuState().CopiedMenu);

        {
            TPresetAnswers answers;
            answers.AddFileName(m_db->Path());
            Trigger("OpenDietCalculator1");
        }
        ExpectOpen(m_db->Path());
        QCOMPARE(ProductNames(m_db->Data()), QStringList{QStringLiteral("Home-made quince")});
        // Ann comes back from the first file, so switching away emptied only the lists and not the
        // stored data.
        QCOMPARE(Persons().Count(), 1);
        QCOMPARE(Find<QComboBox>(m_window.get(), "cboPerson")->currentText(), QStringLiteral("Ann"));
    }

    // An empty name stands for a cancelled dialog. The first one serves the open action and the
    // second the create action, and neither may lead to a message or a change of file.
    void cancellingTheDialogChangesNothing() {
        TPresetAnswers answers;
        answers.AddFileName(QString());
        answers.AddFileName(QString());
        Trigger("OpenDietCalculator1");
        Trigger("CreateNewDietCalculator1");
        QCOMPARE(answers.Messages().size(), 0);
        ExpectOpen(m_db->Path());
    }

    // The reason is a part of the message the user must see; for the missing column it is the name
    // of that column.
    void aBrokenFileIsRefusedAndThePreviousOneReopened_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a data file") << "random"
                                         << "not a Cibarium data file";
        QTest::newRow("a damaged table") << "damaged"
                                         << "damaged";
        QTest::newRow("a missing column") << "column"
                                          << "Product_Specific_Gravity";
    }
    void aBrokenFileIsRefusedAndThePreviousOneReopened() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Another data file in the Database folder must not be opened in place of the chosen one.
        QDir().mkpath(Paths::DatabaseFolder());
        QFile::copy(Paths::TemplateFile(), QDir(Paths::DatabaseFolder()).filePath(QStringLiteral("a.dat")));
        QString broken;
        if (kind == QLatin1String("random")) {
            broken = m_db->Folder().WriteFile(QStringLiteral("broken.dat"), RandomBytes(5000));
        } else {
            broken = m_db->Folder().CopyTemplateWithSamples(QStringLiteral("broken.dat"));
            if (kind == QLatin1String("damaged")) {
                DamageTable(broken, QStringLiteral("tblProduct"));
            } else {
                RunOnFile(broken,
                          QStringLiteral("ALTER TABLE tblProduct DROP COLUMN Product_Specific_Gravity"));
            }
        }
        const QByteArray brokenBefore = FileHash(broken);
        TPresetAnswers answers;
        answers.AddFileName(broken);
        answers.AddAnswer(mrNo); // do not locate another file
        answers.AddAnswer(mrOk); // told that the previous file is open again
        Trigger("OpenDietCalculator1");

        // The first message gives the reason and offers to locate another file; after No, the
        // second one names the file that was opened again.
        QCOMPARE(answers.Messages().size(), 2);
        QVERIFY(answers.Messages().at(0).Text.contains(QStringLiteral("locate")));
        QVERIFY2(answers.Messages().at(0).Text.contains(reason), qPrintable(answers.Messages().at(0).Text));
        QVERIFY(answers.Messages().at(1).Text.contains(m_db->Path()));
        ExpectOpen(m_db->Path());
        QVERIFY(ProductNames(m_db->Data()).contains(QStringLiteral("Home-made quince")));
        QCOMPARE(FileHash(broken), brokenBefore);
    }

    // The first name answers the open dialog and the second the one that follows the Yes. Only one
    // message comes, because with a good file located there is no return to the previous one to
    // report.
    void aLocatedFileReplacesTheBrokenChoice() {
        const QString broken = m_db->Folder().WriteFile(QStringLiteral("broken.dat"), "not a data file");
        const QString second = m_db->Folder().CopyTemplate(QStringLiteral("second.dat"));
        TPresetAnswers answers;
        answers.AddFileName(broken);
        answers.AddAnswer(mrYes);
        answers.AddFileName(second);
        Trigger("OpenDietCalculator1");
        QCOMPARE(answers.Messages().size(), 1);
        ExpectOpen(second);
    }

    void anImportShowsItsProductsAndTablesAtOnce() {
        TfrmData& data = m_db->Data();
        QVERIFY(data.RunSQL(
            QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES ('Preserves')")));
        // Links the products to the table just added, taking its Seq to be 1. Without the link the
        // export would have no reason to carry the table along.
        QVERIFY(data.RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = 1")));
        const QString file = m_db->Folder().FilePath(QStringLiteral("products.cbm"));
        QString error;
        QVERIFY2(TExchangeExport(data).Run(file, ExchangeProducts, 0, &error), qPrintable(error));
        // The rows are deleted after the export and both lists are loaded again, so that what the
        // window shows at the end can only come from the import.
        QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblProduct")));
        QVERIFY(data.RunSQL(QStringLiteral("DELETE FROM tblProductTable")));
        data.RefreshDataSet(data.Lists().qryProduct);
        QVERIFY(ProductTableList().LoadFromDatabase(m_db->Data()));

        TPresetAnswers answers;
        answers.AddFileName(file);
        answers.AddAnswer(mrOk); // the counts of what was imported
        // The import window is modal: drive it once it is up (file, duplicates, ready, finish).
        WhenModal([](QWidget* window) {
            QVERIFY(window != nullptr);
            Click(window, "cmdSelectFile");
            for (int page = 0; page < 3; ++page) {
                Click(window, "cmdNext");
            }
        });
        // Does not return until the modal window is closed, which is why the steps that drive it
        // had to be registered first.
        Trigger("Import1");

        QCOMPARE(ProductNames(data), QStringList{QStringLiteral("Home-made quince")});
        // isHidden tells only whether the button itself was hidden, while isVisible would also
        // depend on the widgets around it being shown.
        QVERIFY(!Find<QAbstractButton>(m_window.get(), "cmdEditProduct")->isHidden());
        const auto* tables = Find<QComboBox>(m_window.get(), "cboProductTable");
        // findText gives -1 when the text is not in the box.
        QVERIFY(tables->findText(QStringLiteral("Preserves")) >= 0);
    }

    // The group of a food becomes a product table: the one row of the file has to yield both the
    // product and an entry "Przetwory" in the box.
    void aFoodTableImportShowsItsFoodsAndTablesAtOnce() {
        const QString file = m_db->Folder().WriteFile(QStringLiteral("foods.csv"),
                                                      "Name,Group,kcal\nPigwa w syropie,Przetwory,210\n");
        TPresetAnswers answers;
        answers.AddFileName(file);
        answers.AddAnswer(mrOk);
        // File, columns, duplicates, ready, finish.
        WhenModal([](QWidget* window) {
            QVERIFY(window != nullptr);
            Click(window, "cmdSelectFile");
            Click(window, "cmdNext");
            // The boxes list the columns of the file by number, counted from 1, and heading.
            Choose(window, "cboName", QStringLiteral("1: Name"));
            Choose(window, "cboGroup", QStringLiteral("2: Group"));
            Choose(window, "cboEnergy", QStringLiteral("3: kcal"));
            // Starts at 1 because the first page was already left above. Three more clicks lead
            // through columns, duplicates and ready to the finish.
            for (int page = 1; page < 4; ++page) {
                Click(window, "cmdNext");
            }
        });
        Trigger("ImportFoods1");

        QVERIFY(ProductNames(m_db->Data()).contains(QStringLiteral("Pigwa w syropie")));
        const auto* tables = Find<QComboBox>(m_window.get(), "cboProductTable");
        QVERIFY(tables->findText(QStringLiteral("Przetwory")) >= 0);
    }

private:
    // The action runs within this call, dialogs included, so the answers must be preset before it.
    void Trigger(const char* action) { Find<QAction>(m_window.get(), action)->trigger(); }

    // The file is open, shown in the status bar and remembered for the next start.
    void ExpectOpen(const QString& path) {
        // A failed check in here returns only from this helper. The test counts as failed, but the
        // calling case goes on with its next line.
        QVERIFY(m_db->Data().IsConnected());
        QCOMPARE(Global().DatabaseName, path);
        QCOMPARE(m_db->Data().Database().databaseName(), path);
        // The status bar shows the path with a space in front.
        QCOMPARE(Find<QLabel>(m_window.get(), "lblStatus")->text(), QLatin1Char(' ') + path);
        QCOMPARE(StoredDatabaseName(), path);
    }

    // Counts in the file that is open, not in the template itself, so it stands for the template
    // only right after a new file was made from it. It asks the database directly and so gives an
    // independent figure to compare the list with.
    int TemplateProductCount() {
        return static_cast<int>(m_db->Data().GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM tblProduct")));
    }

    // Declared before the window and therefore destroyed after it, should cleanup not have
    // released them.
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TfrmMain> m_window;
};

// The cases use real widgets, so this needs a full QApplication.
QTEST_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
