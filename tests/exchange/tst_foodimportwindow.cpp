// The food table import window: choosing a file, mapping its columns, the preview and the run.

#include "GuiTestSupport.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/UsdaTable.h"
#include "ui/common/UiServices.h"
#include "ui/exchange/uFoodImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

namespace {

int Page(QWidget* window) {
    return Find<QStackedWidget>(window, "ntePages")->currentIndex();
}

// A semicolon-separated table with Polish names and the energy in kJ.
const QByteArray PolishTable = "Kod;Nazwa;Grupa;Energia [kJ];Białko;Tłuszcz;Węglowodany\r\n"
                               "P1;Masło ekstra;Tłuszcze;3074;0,7;82,5;0,7\r\n"
                               "P2;Jabłko;Owoce;209,3;0,4;0,4;12,1\r\n";

} // namespace

class TestFoodImportWindow : public QObject {
    Q_OBJECT

    TAppContext m_context;
    std::unique_ptr<TTestDatabase> m_db;

    // Chooses the file through the file dialog and goes on to the columns page.
    static void Open(QWidget* window, TPresetAnswers& answers, const QString& path) {
        answers.AddFileName(path);
        Click(window, "cmdSelectFile");
        Click(window, "cmdNext");
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() { m_db = std::make_unique<TTestDatabase>(QStringLiteral("foods.dat")); }
    void cleanup() { m_db.reset(); }

    void delimitedFileThroughMapping() {
        const QString path = m_db->Folder().WriteFile(QStringLiteral("tabela.csv"), PolishTable);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        QCOMPARE(Page(&window), 1);
        QVERIFY(!Find<QWidget>(&window, "panMapping")->isHidden());
        Choose(&window, "cboName", QStringLiteral("2: Nazwa"));
        Choose(&window, "cboGroup", QStringLiteral("3: Grupa"));
        Choose(&window, "cboEnergy", QStringLiteral("4: Energia [kJ]"));
        Choose(&window, "cboProtein", QStringLiteral("5: Białko"));
        Choose(&window, "cboFat", QStringLiteral("6: Tłuszcz"));
        Choose(&window, "cboCarbo", QStringLiteral("7: Węglowodany"));
        Choose(&window, "cboSourceId", QStringLiteral("1: Kod"));
        Click(&window, "chkEnergyKj");
        // The preview shows the first rows under the fields their columns give.
        auto* preview = Find<QTableWidget>(&window, "grdPreview");
        QCOMPARE(preview->rowCount(), 2);
        QCOMPARE(preview->item(1, 1)->text(), QStringLiteral("Jabłko"));
        QCOMPARE(preview->horizontalHeaderItem(1)->text(), LanguageTextPlain(574).remove(QLatin1Char(':')));
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 2);
        Click(&window, "cmdNext");
        QCOMPARE(Page(&window), 3);
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(588).arg(2).arg(0).arg(0));
        QCOMPARE(
            m_db->Value(QStringLiteral(
                            "SELECT group_concat(Product_Name || '=' || round(Product_Kcal_Per100g, 1) "
                            "|| '@' || Product_Source, ';') FROM (SELECT * FROM tblProduct ORDER BY Seq)"))
                .toString(),
            QStringLiteral("Masło ekstra=734.2@tabela;Jabłko=50.0@tabela"));

        // The next file of the same layout comes with the same columns chosen.
        const QString next = m_db->Folder().WriteFile(QStringLiteral("inna.csv"), PolishTable);
        TfrmFoodImport again;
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
        QVERIFY(ReadDelimitedFile(path, 1252, &file, &error));
        TFoodColumnMapping remembered;
        remembered[TFoodField::Name] = 0;
        remembered.Nutrients = {{QStringLiteral("FIBTG"), 1}, {QStringLiteral("NA"), 2}};
        SaveFoodMapping(FoodLayoutKey(file), remembered);
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, path);
        QCOMPARE(Find<QTableWidget>(&window, "grdPreview")->horizontalHeaderItem(1)->text(),
                 QStringLiteral("FIBTG"));
        Choose(&window, "cboProtein", QStringLiteral("3: Sodium"));
        Click(&window, "cmdNext");
        Click(&window, "cmdNext");
        answers.AddAnswer(mrOk);
        Click(&window, "cmdNext");
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT group_concat(n.Nutrient_Code || '=' || "
                                            "v.ProductNutrient_Per100g) FROM tblProductNutrient v JOIN "
                                            "tblNutrient n ON n.Seq = v.ProductNutrient_Nutrient_Seq"))
                     .toString(),
                 QStringLiteral("FIBTG=42.8"));
        TFoodColumnMapping saved;
        QVERIFY(LoadFoodMapping(FoodLayoutKey(file), &saved));
        QCOMPARE(saved.Nutrients, (QMap<QString, int>{{QStringLiteral("FIBTG"), 1}}));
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
        QCOMPARE(answers.Messages().first().Text, LanguageText(568));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
    }

    // A CSV file in a folder of the USDA tables is read as the CSV file it is.
    void delimitedFileInUsdaFolder() {
        const QString folder = m_db->Folder().FilePath(QStringLiteral("sr28"));
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"FOOD_DES.txt", "FD_GROUP.txt", "ABBREV.txt"}) {
            QFile file(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile csv(QDir(folder).filePath(QStringLiteral("tabela.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly) && csv.write(PolishTable) == PolishTable.size());
        csv.close();
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, csv.fileName());
        QCOMPARE(Page(&window), 1);
        QVERIFY(!Find<QWidget>(&window, "panMapping")->isHidden());
        QCOMPARE(Find<QComboBox>(&window, "cboName")->count(), 8);
    }

    void usdaFolderNeedsNoMapping() {
        const QString folder = QStringLiteral(CIBARIUM_USDA_DIR);
        if (!IsUsdaFolder(folder)) {
            QSKIP("The USDA food database is not at hand.");
        }
        TPresetAnswers answers;
        TfrmFoodImport window;
        Open(&window, answers, QDir(folder).filePath(QStringLiteral("WEIGHT.txt")));
        QCOMPARE(Page(&window), 1);
        QVERIFY(Find<QWidget>(&window, "panMapping")->isHidden());
        QCOMPARE(Find<QLabel>(&window, "lblColumns")->text(), LanguageText(589).arg(8790).arg(25));
        QCOMPARE(Find<QTableWidget>(&window, "grdPreview")->item(0, 0)->text(),
                 QStringLiteral("Butter, salted"));
    }
};

QTEST_MAIN(TestFoodImportWindow)
#include "tst_foodimportwindow.moc"
