// The food table import window: choosing a file, mapping its columns, the preview and the run.

#include "GuiTestSupport.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "data/LoadLanguage.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/UsdaTable.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uFoodImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Each test tells from this index whether a click on Next moved on: Open ends on page 1 with the
// columns, two more clicks reach 3, and the click there runs the import and closes the window. A
// refused choice leaves the index at 1.
int Page(QWidget* window) {
    return Find<QStackedWidget>(window, "ntePages")->currentIndex();
}

// Chooses the nutrient of a code in the box of a column of the nutrient grid.
void ChooseNutrient(QWidget* window, int column, const QString& code) {
    // The boxes of the nutrient grid are named by column counted from 1, so column 2 is
    // cboNutrient2. The text made by qPrintable lives until the end of this statement, long enough
    // for the search by name.
    auto* box = Find<QComboBox>(window, qPrintable(QStringLiteral("cboNutrient%1").arg(column)));
    const int index = box->findData(code);
    // findData gives -1 for a code the box does not offer. The first entry is refused too, so a
    // passing choice is a nutrient entry further down. A failure here returns from this helper
    // only; the test that called it runs on.
    QVERIFY(index > 0);
    box->setCurrentIndex(index);
}

// A table of foods with nutrients beside their names, some not measured.
const QByteArray BranTable = "Name;Fibre [g];Sodium [mg];Vitamin C [mg]\n"
                             "Wheat bran;42,8;2;\n"
                             "Oats;10,6;;0\n";

// A semicolon-separated table with Polish names and the energy in kJ.
const QByteArray PolishTable = "Kod;Nazwa;Grupa;Energia [kJ];Białko;Tłuszcz;Węglowodany\r\n"
                               "P1;Masło ekstra;Tłuszcze;3074;0,7;82,5;0,7\r\n"
                               "P2;Jabłko;Owoce;209,3;0,4;0,4;12,1\r\n";

} // namespace

// Every case drives a real window by the object names of its controls, with a new data file behind
// it. Answers to dialogs are queued in a TPresetAnswers before the click that asks for them, as a
// modal question would otherwise leave the test waiting. What the run stored is then read back
// with SQL.
class TestFoodImportWindow : public QObject {
    Q_OBJECT

    TAppContext m_context;
    // Made anew by init and dropped by cleanup around each test function and each data row, so the
    // counts and joined texts below can be read from whole tables without a filter.
    std::unique_ptr<TTestDatabase> m_db;

    // Chooses the file through the file dialog and goes on to the columns page.
    static void Open(QWidget* window, TPresetAnswers& answers, const QString& path) {
        // The name has to be queued before the click on cmdSelectFile, since the answer is taken
        // while that click is handled.
        answers.AddFileName(path);
        Click(window, "cmdSelectFile");
        Click(window, "cmdNext");
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_db = std::make_unique<TTestDatabase>(QStringLiteral("foods.dat")); }
    // The windows are locals of the test functions and are gone by now, so no window outlives the
    // data file it works on.
    void cleanup() { m_db.reset(); }

    void delimitedFileThroughMapping() {
        const QString path = m_db->Folder().WriteFile(QStringLiteral("tabela.csv"), PolishTable);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        QCOMPARE(Page(&window), 1);
        QVERIFY(!Find<QWidget>(&window, "panMapping")->isHidden());
        // The choices read "number: heading" with the number counted from 1. The fields are chosen
        // in another order than the columns stand in the file: Kod is column 1 but is given to the
        // source key last.
        Choose(&window, "cboName", QStringLiteral("2: Nazwa"));
        Choose(&window, "cboGroup", QStringLiteral("3: Grupa"));
        Choose(&window, "cboEnergy", QStringLiteral("4: Energia [kJ]"));
        Choose(&window, "cboProtein", QStringLiteral("5: Białko"));
        Choose(&window, "cboFat", QStringLiteral("6: Tłuszcz"));
        Choose(&window, "cboCarbo", QStringLiteral("7: Węglowodany"));
        Choose(&window, "cboSourceId", QStringLiteral("1: Kod"));
        // The energy column is in kJ, so the stored values are divided by 4.1868: 3074 becomes
        // 734.2 kcal and 209,3 becomes 50.0, which the query after the run expects.
        Click(&window, "chkEnergyKj");
        // The preview shows the first rows under the fields their columns give.
        auto* preview = Find<QTableWidget>(&window, "grdPreview");
        QCOMPARE(preview->rowCount(), 2);
        // The preview keeps the column order of the file and leaves out the heading row, so item
        // (1, 1) is the second food under the second column, Nazwa.
        QCOMPARE(preview->item(1, 1)->text(), QStringLiteral("Jabłko"));
        QCOMPARE(preview->horizontalHeaderItem(1)->text(), LanguageTextPlain(574).remove(QLatin1Char(':')));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 2);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 3);
        // The run ends with a message box, so its answer must be waiting before the last click on
        // Next. The size check below shows that this report was the single message of the whole
        // walk.
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(588).arg(2).arg(0).arg(0));
        // The part after @ is the origin of the food, here the file name tabela.csv without its
        // extension. Ordering by Seq inside the subquery puts the foods in the order they were
        // stored.
        QCOMPARE(
            m_db->Value(QStringLiteral(
                            "SELECT group_concat(Product_Name || '=' || round(Product_Kcal_Per100g, 1) "
                            "|| '@' || Product_Source, ';') FROM (SELECT * FROM tblProduct ORDER BY Seq)"))
                .toString(),
            QStringLiteral("Masło ekstra=734.2@tabela;Jabłko=50.0@tabela"));

        // The next file of the same layout comes with the same columns chosen.
        const QString next = m_db->Folder().WriteFile(QStringLiteral("inna.csv"), PolishTable);
        TfrmFoodImport again;
        // A second window and a file of another name are used, so the choices can come neither
        // from the state of the first window nor from the file name, but from what was remembered
        // for the headings.
        Open(&again, answers, next);
        QCOMPARE(Find<QComboBox>(&again, "cboName")->currentText(), QStringLiteral("2: Nazwa"));
        QCOMPARE(Find<QComboBox>(&again, "cboEnergy")->currentText(), QStringLiteral("4: Energia [kJ]"));
        QVERIFY(Find<QCheckBox>(&again, "chkEnergyKj")->isChecked());
    }

    // Nutrient columns remembered for a layout (the command-line tool names them) stay through the window
    // and give their nutrients; a column chosen here for a field gives that field instead.
    void rememberedNutrientColumnsStay() {
        const QString path =
            m_db->Folder().WriteFile(QStringLiteral("bran.csv"), "Name;Fibre;Sodium\nWheat bran;42,8;2\n");
        TDelimitedFile file;
        QString error;
        // The test reads the file itself to get the same layout key that the window works out, and
        // saves the mapping under it before the window opens.
        QVERIFY(ReadDelimitedFile(path, 1252, &file, &error));
        TFoodColumnMapping remembered;
        remembered[TFoodField::Name] = 0;
        // Columns in a mapping count from 0, while the window shows them from 1: index 2 here is
        // the choice "3: Sodium" made below.
        remembered.Nutrients = {{QStringLiteral("FIBTG"), 1}, {QStringLiteral("NA"), 2}};
        SaveFoodMapping(FoodLayoutKey(file), remembered);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        QCOMPARE(Find<QTableWidget>(&window, "grdPreview")->horizontalHeaderItem(1)->text(),
                 QStringLiteral("FIBTG"));
        // Sodium was remembered as the nutrient NA. Giving the column to protein takes it from NA,
        // as one column gives one thing; the saved mapping at the end therefore holds FIBTG alone.
        Choose(&window, "cboProtein", QStringLiteral("3: Sodium"));
        Click(&window, "cmdNext");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // 42,8 is stored as 42.8 under FIBTG. The 2 of the sodium column went to protein, so no NA
        // row may appear here.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT group_concat(n.Nutrient_Code || '=' || "
                                            "v.ProductNutrient_Per100g) FROM tblProductNutrient v JOIN "
                                            "tblNutrient n ON n.Seq = v.ProductNutrient_Nutrient_Seq"))
                     .toString(),
                 QStringLiteral("FIBTG=42.8"));
        TFoodColumnMapping saved;
        QVERIFY(LoadFoodMapping(FoodLayoutKey(file), &saved));
        QCOMPARE(saved.Nutrients, (QMap<QString, int>{{QStringLiteral("FIBTG"), 1}}));
    }

    // Any column gives a nutrient through the grid, in either language; the mapping is the one the
    // command-line tool takes, remembered for the layout.
    void nutrientColumnsThroughTheGrid_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void nutrientColumnsThroughTheGrid() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        // The guard puts the English texts back even when a failed check returns early; later
        // cases compare messages with English words.
        const auto restore = qScopeGuard([] { LoadLanguage(1); });
        const QString path = m_db->Folder().WriteFile(QStringLiteral("bran.csv"), BranTable);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        QVERIFY(!Find<QWidget>(&window, "panNutrients")->isHidden());
        QCOMPARE(Find<QTableWidget>(&window, "grdNutrientColumns")->rowCount(), 4);
        Choose(&window, "cboName", QStringLiteral("1: Name"));
        // The name's column gives no nutrient.
        QVERIFY(!Find<QComboBox>(&window, "cboNutrient1")->isEnabled());
        // Columns count from 1 here: 2 is Fibre, 3 Sodium and 4 Vitamin C. The header check below
        // counts from 0, so VITC stands at index 3.
        ChooseNutrient(&window, 2, QStringLiteral("FIBTG"));
        ChooseNutrient(&window, 3, QStringLiteral("NA"));
        ChooseNutrient(&window, 4, QStringLiteral("VITC"));
        QCOMPARE(Find<QTableWidget>(&window, "grdPreview")->horizontalHeaderItem(3)->text(),
                 QStringLiteral("VITC"));
        Click(&window, "cmdNext");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // A blank cell is not measured; a zero is.
        QCOMPARE(m_db
                     ->Value(QStringLiteral(
                         "SELECT group_concat(x, ';') FROM (SELECT p.Product_Name || ' ' || "
                         "n.Nutrient_Code || '=' || v.ProductNutrient_Per100g AS x FROM "
                         "tblProductNutrient v JOIN tblNutrient n ON n.Seq = v.ProductNutrient_Nutrient_Seq "
                         "JOIN tblProduct p ON p.Seq = v.ProductNutrient_Product_Seq ORDER BY x)"))
                     .toString(),
                 QStringLiteral("Oats FIBTG=10.6;Oats VITC=0.0;Wheat bran FIBTG=42.8;Wheat bran NA=2.0"));
        TDelimitedFile file;
        QString error;
        QVERIFY(ReadDelimitedFile(path, 1252, &file, &error));
        TFoodColumnMapping saved;
        QVERIFY(LoadFoodMapping(FoodLayoutKey(file), &saved));
        TFoodColumnMapping given;
        // The written form counts columns from 1 and the mapping from 0, so name=1 and FIBTG=2
        // must come out as the 0 and 1 the window saved. Equal maps show that both ways of
        // choosing columns lead to one stored form.
        QVERIFY2(ParseFoodColumns(QStringLiteral("name=1,FIBTG=2,NA=3,VITC=4"),
                                  {QStringLiteral("FIBTG"), QStringLiteral("NA"), QStringLiteral("VITC")},
                                  &given, &error),
                 qPrintable(error));
        QCOMPARE(saved.Columns, given.Columns);
        QCOMPARE(saved.Nutrients, given.Nutrients);

        // The next file of the layout comes with the nutrients chosen.
        TfrmFoodImport again;
        Open(&again, answers, m_db->Folder().WriteFile(QStringLiteral("bran2.csv"), BranTable));
        QCOMPARE(Find<QComboBox>(&again, "cboNutrient3")->currentData().toString(), QStringLiteral("NA"));
    }

    // Columns 2 and 4 both claim FIBTG. The choice itself is allowed; the click on Next refuses it
    // with a message naming both columns, keeps the page and stores nothing.
    void aNutrientFromTwoColumnsStaysOnColumns() {
        const QString path = m_db->Folder().WriteFile(QStringLiteral("bran.csv"), BranTable);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        Choose(&window, "cboName", QStringLiteral("1: Name"));
        ChooseNutrient(&window, 2, QStringLiteral("FIBTG"));
        ChooseNutrient(&window, 4, QStringLiteral("FIBTG"));
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 1);
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY2(answers.Messages().first().Text.contains(QStringLiteral("2 and 4")),
                 qPrintable(answers.Messages().first().Text));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
    }

    void noNameColumnStaysOnColumns() {
        const QString path = m_db->Folder().WriteFile(QStringLiteral("bez.csv"), PolishTable);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 1);
        QCOMPARE(answers.Messages().size(), 1);
        // The same text comes from MapFoodRows when a mapping has no name column, so a person
        // reads the same words whichever way the mapping was made.
        QCOMPARE(answers.Messages().first().Text, LanguageText(568));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
    }

    // A CSV file in a folder of the USDA tables is read as the CSV file it is.
    void delimitedFileInUsdaFolder() {
        const QString folder = m_db->Folder().FilePath(QStringLiteral("sr28"));
        QVERIFY(QDir().mkpath(folder));
        // Three empty files are enough to give the folder the names of the USDA tables. They hold
        // no foods, so the mapping page can appear only if the chosen CSV file itself was read.
        for (const char* name : {"FOOD_DES.txt", "FD_GROUP.txt", "ABBREV.txt"}) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile csv(QDir(folder).filePath(QStringLiteral("tabela.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly) && csv.write(PolishTable) == PolishTable.size());
        // Closing writes out what is still buffered, so the window finds the whole table on disk.
        csv.close();
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, csv.fileName());
        QCOMPARE(Page(&window), 1);
        QVERIFY(!Find<QWidget>(&window, "panMapping")->isHidden());
        // The table has 7 columns, and the box offers one entry more than that.
        QCOMPARE(Find<QComboBox>(&window, "cboName")->count(), 8);
    }

    void usdaFolderNeedsNoMapping() {
        const QString folder = QStringLiteral(CIBARIUM_USDA_DIR);
        if (!IsUsdaFolder(folder)) {
            QSKIP("The USDA food database is not at hand.");
        }
        TPresetAnswers answers;
        TfrmFoodImport window;
        // One file of the folder stands for the whole database: WEIGHT.txt is chosen, yet the
        // label counts 8790 foods in 25 groups and the preview starts with the first food.
        Open(&window, answers, QDir(folder).filePath(QStringLiteral("WEIGHT.txt")));
        QCOMPARE(Page(&window), 1);
        QVERIFY(Find<QWidget>(&window, "panMapping")->isHidden());
        QCOMPARE(Find<QLabel>(&window, "lblColumns")->text(), LanguageText(589).arg(8790).arg(25));
        QCOMPARE(Find<QTableWidget>(&window, "grdPreview")->item(0, 0)->text(),
                 QStringLiteral("Butter, salted"));
    }
};

// QTEST_MAIN sets up the QApplication that widgets need. The class with Q_OBJECT is declared in
// this source file, so the moc output has to be included below it.
QTEST_MAIN(TestFoodImportWindow)
#include "tst_foodimportwindow.moc"
