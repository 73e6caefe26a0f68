// The product, group and person editors, the About window, and the main window's delete commands.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "data/LoadLanguage.h"
#include "data/TSharedLists.h"
#include "model/InputLimits.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"
#include "ui/catalogue/uEdit.h"
#include "ui/catalogue/uList.h"
#include "ui/catalogue/uProduct.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/UiServices.h"
#include "ui/main/uAbout.h"
#include "ui/main/uMain.h"
#include "ui/people/uPerson.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

namespace {

// Saves a one-person recipe holding each product in the list with the same fixed amounts, and
// returns the row number that the save gave it. A product is tied to the recipe by its number
// alone, since each ingredient gets the same placeholder name "p".
int SaveRecipeOf(TfrmData& data, const QList<int>& products, const QString& name) {
    TRecipe recipe;
    recipe.Name = name;
    recipe.People = 1;
    for (int seq : products) {
        auto ingredient = std::make_unique<TRecipeProduct>();
        ingredient->SetValues(seq, QStringLiteral("p"), Currency::FromWhole(1), Currency::FromWhole(10),
                              Currency::FromWhole(10), Currency::FromWhole(10), 100, 0, 0,
                              Currency::FromWhole(100), 5);
        // The list takes ownership of the ingredient, so the pointer must not be used after this
        // line.
        recipe.Ingredients.Add(std::move(ingredient));
    }
    // The totals are worked out from the ingredients, so this has to come after the last Add and
    // before the save, or the row would be stored without them.
    recipe.CalculateTotals();
    // QVERIFY cannot be used here, because it expands to a plain return and this function returns
    // an int. qFatal ends the whole run instead, so no case goes on with a recipe that was not
    // stored.
    if (!recipe.Save(data)) {
        qFatal("cannot save recipe");
    }
    return recipe.Seq;
}

// A person of 170 cm (80 kg unless told) on the first diet variant: 70 kg recommended, 158 to 219 g of fat
// (2.25 and 3.125 g a kilogram, shown as 2.3 and 3.1).
int SaveOverweightPerson(TfrmData& data, int weight = 80) {
    // The fields are set by hand, without the editor, so a case starts from a known stored person.
    // The fat targets follow from 70 kg: 2.25 x 70 = 157.5 is stored as 158 and 3.125 x 70 =
    // 218.75 as 219.
    TDietician person;
    person.Name = QStringLiteral("Ann");
    person.Age = 40;
    person.Height = 170;
    person.Weight = weight;
    person.Gender = 2;
    person.Body = 2;
    person.Optimal = 1;
    // Fills in the targets from the fields above. It must run after the last of them is set and
    // before the save, because the cases compare the stored targets with the editor's.
    person.Calculate();
    if (!person.SavePerson(data)) {
        qFatal("cannot save the person");
    }
    return person.Seq;
}

} // namespace

// Each case opens a real editor on a fresh household database, types into its widgets by object
// name, presses its buttons, and then checks the dialog result, the messages and the stored rows.
// Answers to message boxes and file dialogs are queued in a TPresetAnswers before the click that
// needs them, and the messages it collected are compared afterwards. Functions ending in _data
// supply the rows that Qt Test feeds to the case of the same name, with init and cleanup run
// around every row. Cases that load another language load language 1 again when they finish.
class TestEditors : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    // Qt Test runs this once, before the first case, so the services are in place before any
    // window is built.
    void initTestCase() { InstallUiServices(); }

    // Runs before every case and every data row. The three tables are added in this order to a new
    // database, and cases rely on it: list position 1 is Fruit, position 2 is Vegetables, and the
    // row renamed as number 2 is Fruit.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("editors.dat"));
        m_db->AddProductTables({"Dairy", "Fruit", "Vegetables"});
    }
    // Runs after every case, also after a failed one. The windows are locals of the case, so they
    // are gone by the time the database is dropped.
    void cleanup() { m_db.reset(); }

    // The position counts from 0 in the list of product tables, so 2 picks the third, Vegetables.
    // A position of -1 means that no table is proposed, and the editor falls back to the first,
    // Dairy.
    void newProductTakesTheProposedTable_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("table");
        QTest::newRow("third entry") << 2 << "Vegetables";
        QTest::newRow("no filter: the first") << -1 << "Dairy";
    }
    void newProductTakesTheProposedTable() {
        QFETCH(int, position);
        QFETCH(QString, table);
        TfrmProduct window;
        // A first argument of 0 asks for a new product; any other number names the row to edit.
        // The second argument is the list position of the proposed table.
        window.Prepare(0, position);
        QCOMPARE(Find<QComboBox>(&window, "cboProductTable")->currentText(), table);
        // The combo box text and the product's own table number are checked separately, because
        // the box could show the right table while the product still held another number.
        QCOMPARE(window.Product().TableSeq, ProductTableList().FindByName(table)->Seq);
        QCOMPARE(Find<QLineEdit>(&window, "txtProduct_Protein")->text(), QStringLiteral("0"));
    }

    // The first measure in the list differs between the languages, and in neither is it grams. A
    // window that simply took the first entry would fail in both rows.
    void newProductIsWeighedInGrams_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English: Cups come first") << 1;
        QTest::newRow("Polish: Do smaku comes first") << 2;
    }
    void newProductIsWeighedInGrams() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        // The measures are read again after the language has changed, so that the list carries the
        // names and order of that language before the window fills its combo box from it.
        QVERIFY(MeasureList().LoadFromDatabase(m_db->Data()));
        TfrmProduct window;
        window.Prepare(0, -1);
        QCOMPARE(window.Product().Measure.Seq, MeasureGrams);
        QCOMPARE(Find<QComboBox>(&window, "cboMeasure")->currentText(),
                 MeasureList().FindBySeq(MeasureGrams)->FullName());
        QVERIFY(LoadLanguage(1));
        QVERIFY(MeasureList().LoadFromDatabase(m_db->Data()));
    }

    // Each row gives one value outside its range, the measure that makes its edit usable, and the
    // upper limit that the message must quote. The lower limit is 0 in every row. The limits
    // differ by field: 100 for protein and fat, 1000 for energy and for the weight of 100 ml, and
    // 100000 for the grams of one piece.
    void productValuesOutsideTheirLimitsAreRefused_data() {
        QTest::addColumn<int>("measure");
        QTest::addColumn<QByteArray>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("field"); // the text that names the field, 0 for the energy unit
        QTest::addColumn<QString>("max");
        QTest::newRow("negative protein")
            << MeasureGrams << QByteArray("txtProduct_Protein") << "-1" << 17 << "100";
        QTest::newRow("120 g of fat in 100 g")
            << MeasureGrams << QByteArray("txtProduct_Fat") << "120" << 18 << "100";
        QTest::newRow("negative energy")
            << MeasureGrams << QByteArray("txtProduct_Kcal") << "-5" << 0 << "1000";
        QTest::newRow("a piece of 200 kg")
            << 1 << QByteArray("txtProduct_Each_Grams") << "200000" << 138 << "100000";
        QTest::newRow("negative weight of 100 ml")
            << 8 << QByteArray("txtProduct_Specific_Gravity") << "-3" << 25 << "1000";
    }
    void productValuesOutsideTheirLimitsAreRefused() {
        QFETCH(int, measure);
        QFETCH(QByteArray, edit);
        QFETCH(QString, typed);
        QFETCH(int, field);
        QFETCH(QString, max);
        // The expected message is built from the same language text as the program's, with the
        // field, the lower limit and the upper limit filled in. Energy has no field text of its
        // own here, so 0 stands for text 419. For 120 g of fat the arguments are the name of field
        // 18, "0" and "100".
        const QString message = LanguageText(422).arg(field == 0 ? LanguageText(419) : FieldName(field),
                                                      QStringLiteral("0"), max);
        TPresetAnswers answers;
        // The answer is queued before the click, because the message box opens inside click() and
        // the case gets control back only once it has been answered.
        answers.AddAnswer(mrOk);
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        auto* measures = Find<QComboBox>(&window, "cboMeasure");
        // The measure is found by its full name and not by a fixed index, since the order of the
        // entries depends on the language. It is chosen before typing because the edits for a
        // piece and for 100 ml belong to different measure pages.
        measures->setCurrentIndex(measures->findText(MeasureList().FindBySeq(measure)->FullName()));
        // A valid name keeps the blank-name message out of the way, so the one message counted
        // below must come from the value.
        Type(Find<QLineEdit>(&window, "txtProduct_Name"), QStringLiteral("Kiwi"));
        Type(Find<QLineEdit>(&window, edit.constData()), typed);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        // The result is still 0, so the save did not close the window as accepted. The focus check
        // below shows that the user is taken back to the edit at fault, and the row count that
        // nothing was stored.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, message);
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(&window, edit.constData()));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
    }

    // Both energy units are tried, because in kilojoules the stored 52.3 kcal is converted for
    // display, and converting the shown number back would not give 52.3 again.
    void savingAProductUnchangedKeepsEveryStoredValue_data() {
        QTest::addColumn<bool>("kcal");
        QTest::newRow("kilocalories") << true;
        QTest::newRow("kilojoules") << false;
    }
    void savingAProductUnchangedKeepsEveryStoredValue() {
        QFETCH(bool, kcal);
        // The unit is set before the window is prepared, as the window shows the energy in the
        // unit it finds here.
        Global().UseKcal = kcal;
        // An imported name far beyond the edit's 50 characters, and values with more decimals than shown.
        const QString name = QStringLiteral(" Long") + QString(10000, QLatin1Char('n'));
        const int seq = m_db->AddProduct(name, 52.3, 3.4567, 0.125, 13.8001, 8, 0, 1.0345, 1);
        // Joins the stored columns into one string, so a single comparison covers them all and a
        // change in any decimal, or in the blank that starts the name, shows up.
        const QString row = QStringLiteral(
            "SELECT Product_Name || '|' || Product_Kcal_Per100g || '|' || Product_Protein_Per100g || '|' || "
            "Product_Fat_Per100g || '|' || Product_Carbo_Per100g || '|' || Product_Specific_Gravity || '|' "
            "|| "
            "Product_Measure_Seq || '|' || Product_Table_Seq FROM tblProduct");
        const QString before = m_db->Value(row).toString();
        TPresetAnswers answers;
        TfrmProduct window;
        window.Prepare(seq, -1);
        Show(window);
        // Moving the focus into the protein edit and out again runs whatever the edit does on
        // leaving, without a change. If it wrote back the number it shows, the stored 3.4567 would
        // lose decimals.
        Find<QLineEdit>(&window, "txtProduct_Protein")->setFocus();
        Find<QLineEdit>(&window, "txtProduct_Specific_Gravity")->setFocus();
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        // The name is 10005 characters long and starts with a blank, yet the save goes through. A
        // name that was not touched is neither refused for its length nor trimmed.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(row).toString(), before);
        Global().UseKcal = true;
    }

    // Typing two blanks before the name and one after it must store plain Kiwi. This applies to a
    // typed name; the case above shows that an untouched one keeps its blank.
    void productNamesAreTrimmed() {
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtProduct_Name"), QStringLiteral("  Kiwi "));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Name = 'Kiwi'"))
                     .toInt(),
                 1);
    }

    // The energy comes from 4 kcal per gram of protein and carbohydrate and 9 per gram of fat: 10
    // x 4 + 5 x 9 + 20 x 4 = 165. In kilojoules that is about 690.8, shown as 691, and the product
    // keeps the shown number converted back: 691 x 0.238846 is about 165.04 kcal, not exactly 165.
    void nutrientsGiveEnergyAndProportions_data() {
        QTest::addColumn<bool>("kcal");
        QTest::addColumn<QString>("energy");
        QTest::addColumn<double>("kept");
        QTest::newRow("kilocalories") << true << "165" << 165.0;
        QTest::newRow("kilojoules") << false << "691" << 691 * 0.23884589662749593962;
    }
    void nutrientsGiveEnergyAndProportions() {
        QFETCH(bool, kcal);
        QFETCH(QString, energy);
        QFETCH(double, kept);
        Global().UseKcal = kcal;
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtProduct_Protein"), QStringLiteral("10"));
        Type(Find<QLineEdit>(&window, "txtProduct_Fat"), QStringLiteral("5"));
        Type(Find<QLineEdit>(&window, "txtProduct_Carbo"), QStringLiteral("20"));
        // Taking the focus to the name ends the editing of the last nutrient, so its value is
        // included in the energy read next.
        Find<QLineEdit>(&window, "txtProduct_Name")->setFocus();
        QCOMPARE(Find<QLineEdit>(&window, "txtProduct_Kcal")->text(), energy);
        QCOMPARE(window.Product().KcalPer100g, kept);
        // The proportions are relative to protein: 10 / 10 = 1, 5 / 10 = 0.5 and 20 / 10 = 2.
        QCOMPARE(Find<QLabel>(&window, "lblProduct_Protein_Ratio")->text(), QStringLiteral("1"));
        QCOMPARE(Find<QLabel>(&window, "lblProduct_Fat_Ratio")->text(), LocaleNumbers(QStringLiteral("0.5")));
        QCOMPARE(Find<QLabel>(&window, "lblProduct_Carbo_Ratio")->text(), QStringLiteral("2"));
        QCOMPARE(Find<QLabel>(&window, "lblProduct")->text(), EnergyUnitText());
        Global().UseKcal = true;
    }

    // Choosing a measure switches the page below it, and each page writes its own field of the
    // product. Page 2 belongs to a volume and page 0 to a counted measure.
    void measureTypePagesAndTheirValues() {
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        auto* measures = Find<QComboBox>(&window, "cboMeasure");
        measures->setCurrentIndex(measures->findText(MeasureList().FindBySeq(2)->FullName())); // a volume
        QCOMPARE(Find<QStackedWidget>(&window, "nteMeasures")->currentIndex(), 2);
        // The edit asks for the weight of 100 ml in grams, while the product keeps grams per
        // millilitre: 103 / 100 = 1.03.
        Type(Find<QLineEdit>(&window, "txtProduct_Specific_Gravity"), QStringLiteral("103"));
        QCOMPARE(window.Product().SpecificGravity, Currency::FromValue(1.03));
        measures->setCurrentIndex(measures->findText(MeasureList().FindBySeq(1)->FullName())); // counted
        QCOMPARE(Find<QStackedWidget>(&window, "nteMeasures")->currentIndex(), 0);
        // The weight of one piece is kept in whole grams, so 52.6 is rounded to 53 and not cut to
        // 52.
        Type(Find<QLineEdit>(&window, "txtProduct_Each_Grams"), LocaleNumbers(QStringLiteral("52.6")));
        QCOMPARE(window.Product().EachGrams, 53);
    }

    // Follows a new product through to its row. Position 1 proposes Fruit, the typed 14.66 must
    // arrive with both decimals, and the specific gravity that nobody touched must be stored as 1.
    void savingANewProduct() {
        TPresetAnswers answers;
        TfrmProduct window;
        window.Prepare(0, 1);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtProduct_Name"), QStringLiteral("Kiwi"));
        // LocaleNumbers writes the number with the decimal sign of the running locale, as a user
        // would type it.
        Type(Find<QLineEdit>(&window, "txtProduct_Carbo"), LocaleNumbers(QStringLiteral("14.66")));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Name FROM tblProduct")).toString(),
                 QStringLiteral("Kiwi"));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Carbo_Per100g FROM tblProduct")).toDouble(),
                 14.66);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Specific_Gravity FROM tblProduct")).toDouble(),
                 1.0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct")).toInt(),
                 ProductTableList().FindByName(QStringLiteral("Fruit"))->Seq);
        // The number of the saved row is also left in the global state, where code outside the
        // editor can read it after the window closes.
        QCOMPARE(Global().LastSavedSeq, window.Product().Seq);
        QVERIFY(answers.Messages().isEmpty());
    }

    // The names are compared without regard to case and after trimming: both "apple" and "  apple
    // " clash with the stored Apple. A name made of blanks counts as empty and gets its own text,
    // 164 instead of 165.
    void productChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("text");
        QTest::newRow("blank name") << "   " << 164;
        QTest::newRow("name of another product") << "apple" << 165;
        QTest::newRow("name of another product, with blanks") << "  apple " << 165;
    }
    void productChecks() {
        QFETCH(QString, name);
        QFETCH(int, text);
        m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8);
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtProduct_Name"), name);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(text));
        // The one row left is the Apple added above, so the refused product was not stored.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
    }

    // A product may point to a table that no longer exists. The combo box then has no selection,
    // and saving must keep the stored 77 and not write the empty choice over it. Saving under its
    // own name also must not count as a clash with another product.
    void existingProductKeepsItsNameAndStoredTable() {
        const int seq = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8, 5, 0, 1, 77);
        TPresetAnswers answers;
        TfrmProduct window;
        window.Prepare(seq, -1);
        Show(window);
        QCOMPARE(Find<QLineEdit>(&window, "txtProduct_Name")->text(), QStringLiteral("Apple"));
        QCOMPARE(Find<QComboBox>(&window, "cboProductTable")->currentIndex(), -1); // table 77 does not exist
        QCOMPARE(window.Product().TableSeq, 77);
        QCOMPARE(Find<QLineEdit>(&window, "txtProduct_Kcal")->text(), QStringLiteral("52"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Table_Seq FROM tblProduct")).toInt(), 77);
    }

    void cancelChangesNothing() {
        const int seq = m_db->AddProduct(QStringLiteral("Apple"), 52, 0.3, 0.2, 13.8);
        // The hash is taken after Apple has been added, so it stands for the file as the editor
        // finds it. Comparing it at the end catches any write to the file, not just a changed
        // name.
        const QByteArray before = FileHash(m_db->Path());
        TfrmProduct window;
        window.Prepare(seq, -1);
        Show(window);
        Type(Find<QLineEdit>(&window, "txtProduct_Name"), QStringLiteral("Pear"));
        TPresetAnswers answers;
        answers.AddAnswer(mrYes); // discard the change
        Find<TPxFlatButton>(&window, "cmdCancel")->click();
        // The name was edited, so cancelling asks one question before the window closes.
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Name FROM tblProduct")).toString(),
                 QStringLiteral("Apple"));
        QCOMPARE(FileHash(m_db->Path()), before);
    }

    // The first file has a picture's extension but holds plain text, so the editor has to judge by
    // whether the content loads and not by the name. The second is a real 8 x 8 image written by
    // Qt.
    void pictures() {
        const QString notAPicture = m_db->Folder().WriteFile(QStringLiteral("notes.jpg"), "just text");
        const QString picture = m_db->Folder().FilePath(QStringLiteral("kiwi.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(picture));
        TPresetAnswers answers;
        // Each click on the picture button uses up one file name. The first gets notes.jpg, whose
        // refusal takes the OK, and the second gets kiwi.png, which needs no answer.
        answers.AddFileName(notAPicture);
        answers.AddAnswer(mrOk);
        answers.AddFileName(picture);
        TfrmProduct window;
        window.Prepare(0, -1);
        window.ShowPage(1);
        Find<TPxFlatButton>(&window, "cmdGetPicture")->click();
        QCOMPARE(answers.Messages().size(), 1); // not a picture: said, nothing taken
        QVERIFY(window.Product().ImageFile.isEmpty());
        Find<TPxFlatButton>(&window, "cmdGetPicture")->click();
        QCOMPARE(window.Product().ImageFile, picture);
        // The extension is kept with its dot, apart from the path, and clearing the picture has to
        // empty both.
        QCOMPARE(window.Product().GraphicExt, QStringLiteral(".png"));
        QVERIFY(!Find<QLabel>(&window, "imgProduct_Picture")->pixmap().isNull());
        Find<TPxFlatButton>(&window, "cmdClear")->click();
        QVERIFY(window.Product().ImageFile.isEmpty());
        QVERIFY(window.Product().GraphicExt.isEmpty());
    }

    // The key that opens page 1 goes with the language: Alt+P in English and Alt+C in Polish. The
    // third row makes sure that the Polish key has no effect in English, where the window stays on
    // page 0.
    void productPageKeys_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page");
        QTest::newRow("Alt+P, English") << 1 << int(Qt::Key_P) << 1;
        QTest::newRow("Alt+C, Polish") << 2 << int(Qt::Key_C) << 1;
        QTest::newRow("Alt+C, English does nothing") << 1 << int(Qt::Key_C) << 0;
    }
    void productPageKeys() {
        QFETCH(int, language);
        QFETCH(int, key);
        QFETCH(int, page);
        QVERIFY(LoadLanguage(language));
        TfrmProduct window;
        window.Prepare(0, -1);
        Show(window);
        Find<QLineEdit>(&window, "txtProduct_Name")->setFocus();
        // The key goes to the name edit, which has the focus, so the case also shows that Alt with
        // a letter reaches the window from inside a text field.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
        QCOMPARE(window.CurrentPage(), page);
        QVERIFY(LoadLanguage(1));
    }

    // The same dialog adds and renames groups of both kinds: number 0 adds a group, any other
    // number renames that row. The blocks destroy each dialog before the next step looks at the
    // shared list.
    void groupNames() {
        TPresetAnswers answers;
        {
            TfrmEdit edit(0, QString(), GroupKindProductTable);
            Type(Find<QLineEdit>(&edit, "txtName"), QStringLiteral(" Fish "));
            Find<TPxFlatButton>(&edit, "cmdSave")->click();
            QCOMPARE(edit.result(), int(QDialog::Accepted));
        }
        QVERIFY(ProductTableList().FindByName(QStringLiteral("Fish")) != nullptr); // without the blanks
        const int fish = ProductTableList().FindByName(QStringLiteral("Fish"))->Seq;
        {
            TfrmEdit edit(fish, QStringLiteral("Fish"), GroupKindProductTable);
            Type(Find<QLineEdit>(&edit, "txtName"), QStringLiteral("Seafood"));
            Find<TPxFlatButton>(&edit, "cmdSave")->click();
        }
        // Renaming must keep the row's number, because products refer to their table by number and
        // would otherwise lose it.
        QCOMPARE(ProductTableList().FindByName(QStringLiteral("Seafood"))->Seq, fish);
        answers.AddAnswer(mrOk);
        {
            TfrmEdit edit(0, QString(), GroupKindRecipeGroup);
            Type(Find<QLineEdit>(&edit, "txtName"), QStringLiteral("  "));
            Find<TPxFlatButton>(&edit, "cmdSave")->click();
            QCOMPARE(edit.result(), 0);
        }
        // One message in total means that adding Fish and renaming it raised none, and that the
        // blank recipe group raised the only one.
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblGroup")).toInt(), 0);
    }

    // A clash is found whatever the case or the surrounding blanks, both when adding and when
    // renaming. Row 2 is Fruit, the second table added in init. The two kinds have their own
    // messages, 426 for product groups and 427 for recipe groups.
    void groupNamesThatExistAreRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("seq"); // 0 new, else the row renamed
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("text");
        QTest::newRow("new product group of another case")
            << int(GroupKindProductTable) << 0 << "dairy" << 426;
        QTest::newRow("renaming to another's name with blanks")
            << int(GroupKindProductTable) << 2 << " Dairy" << 426;
        QTest::newRow("new recipe group") << int(GroupKindRecipeGroup) << 0 << "SOUPS" << 427;
    }
    void groupNamesThatExistAreRefused() {
        QFETCH(int, kind);
        QFETCH(int, seq);
        QFETCH(QString, name);
        QFETCH(int, text);
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Soups')")));
        // All names of each kind are joined into one string, taken after Soups is in place.
        // Comparing the strings before and after shows an added, renamed or removed group alike,
        // in either table.
        const QStringList before = {
            m_db->Value(QStringLiteral("SELECT group_concat(ProductTable_Name) FROM "
                                       "tblProductTable"))
                .toString(),
            m_db->Value(QStringLiteral("SELECT group_concat(Group_Name) FROM tblGroup")).toString()};
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmEdit edit(seq, seq == 0 ? QString() : QStringLiteral("Fruit"), kind);
        Type(Find<QLineEdit>(&edit, "txtName"), name);
        Find<TPxFlatButton>(&edit, "cmdSave")->click();
        QCOMPARE(edit.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(text));
        const QStringList after = {
            m_db->Value(QStringLiteral("SELECT group_concat(ProductTable_Name) FROM "
                                       "tblProductTable"))
                .toString(),
            m_db->Value(QStringLiteral("SELECT group_concat(Group_Name) FROM tblGroup")).toString()};
        QCOMPARE(after, before);
    }

    // The limit of 50 characters applies to a changed name. A stored name of 300, put in directly
    // by SQL, must be shown whole and saved again without complaint.
    void aLongGroupNameSavedUnchangedStays() {
        const QString name = QString(300, QLatin1Char('g'));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblProductTable SET ProductTable_Name = :name "
                                                   "WHERE ProductTable_Name = 'Fruit'"),
                                    {{QStringLiteral(":name"), name}}));
        const int seq = m_db->Value(QStringLiteral("SELECT Seq FROM tblProductTable WHERE length("
                                                   "ProductTable_Name) = 300"))
                            .toInt();
        TPresetAnswers answers;
        TfrmEdit edit(seq, name, GroupKindProductTable);
        QCOMPARE(Find<QLineEdit>(&edit, "txtName")->text(), name);
        Find<TPxFlatButton>(&edit, "cmdSave")->click();
        QCOMPARE(edit.result(), int(QDialog::Accepted));
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT ProductTable_Name FROM tblProductTable WHERE Seq = %1").arg(seq))
                .toString(),
            name);
        // A new name of that length is refused.
        answers.AddAnswer(mrOk);
        // Opens the same row again and changes just the last letter. The length is still 300, but
        // the name now differs from the stored one, so the limit applies and the message quotes
        // 50.
        TfrmEdit other(seq, name, GroupKindProductTable);
        Type(Find<QLineEdit>(&other, "txtName"), name.left(299) + QLatin1Char('h'));
        Find<TPxFlatButton>(&other, "cmdSave")->click();
        QCOMPARE(other.result(), 0);
        QCOMPARE(answers.Messages().first().Text, LanguageText(425).arg(50));
    }

    // The delete button acts on the kind of group that is shown and on its current row. No leaves
    // both groups in place, and Yes removes the current one from the grid and from the shared
    // list.
    void groupListDeletes() {
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Cakes'), ('Soups')")));
        TPresetAnswers answers;
        TfrmList window;
        window.ShowKind(GroupKindRecipeGroup);
        QCOMPARE(window.CurrentList().RecordCount(), 2);
        answers.AddAnswer(mrNo);
        Find<TPxFlatButton>(&window, "cmdDeleteRecipe")->click();
        QCOMPARE(window.CurrentList().RecordCount(), 2);
        // The question names the recipe group of the current row.
        const QString current = window.CurrentList().FieldByName(QStringLiteral("Name")).toString();
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY2(answers.Messages().first().Text.contains(QStringLiteral("recipe group “%1”").arg(current)),
                 qPrintable(answers.Messages().first().Text));
        answers.AddAnswer(mrYes);
        Find<TPxFlatButton>(&window, "cmdDeleteRecipe")->click();
        QCOMPARE(window.CurrentList().RecordCount(), 1);
        // The shared list must follow the deletion too, since other windows take their groups from
        // it and not from this grid.
        QCOMPARE(GroupList().Count(), 1);
        QCOMPARE(GroupList().At(0).Name, QStringLiteral("Soups"));
        // Switching the kind swaps the list behind the grid. The three rows are the tables from
        // init, untouched by the deletion of a recipe group.
        window.ShowKind(GroupKindProductTable);
        QCOMPARE(window.CurrentList().RecordCount(), 3);
    }

    // The person editor keeps its size from page to page, in either language.
    void thePersonEditorKeepsItsSize_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Polish") << 2;
    }
    void thePersonEditorKeepsItsSize() {
        QFETCH(int, language);
        QVERIFY(LoadLanguage(language));
        // A failed check returns from the case at once, so the language is put back by a guard
        // that also runs on that way out.
        const auto restore = qScopeGuard([] { QVERIFY(LoadLanguage(1)); });
        TPresetAnswers answers;
        TfrmPerson window;
        window.Prepare(0);
        Show(window);
        // Taken once the window is shown, as its final size is settled by then.
        const QSize size = window.size();
        // Every page has the room it asks for from the start.
        const auto* book = Find<QStackedWidget>(&window, "ntePages");
        for (int page = 0; page < book->count(); ++page) {
            QVERIFY(book->widget(page)->sizeHint().width() <= book->width());
        }
        // The editor starts on page 1, so this goes forward, back and forward again, to catch a
        // page that enlarges the window on its first visit as well as one that does so on a later
        // visit.
        for (const int page : {2, 1, 2}) {
            window.SelectPage(page);
            // Qt delays layout changes to the event loop. Without this the size would be compared
            // before a page change could affect it.
            QCoreApplication::processEvents();
            QCOMPARE(window.size(), size);
        }
    }

    // Fills in a new person as a user would and checks the targets that reach the database. The
    // boxes that are left alone must still give valid choices.
    void newPersonIsCalculatedAsTyped() {
        TPresetAnswers answers;
        TfrmPerson window;
        window.Prepare(0);
        Show(window);
        QCOMPARE(Find<QLineEdit>(&window, "txtAge")->text(), QStringLiteral("0"));
        for (const char* box :
             {"cboGender", "cboOptimal", "cboBody", "cboDieting", "cboActivity", "cboWork"}) {
            QCOMPARE(Find<QComboBox>(&window, box)->currentIndex(), 0);
        }
        Type(Find<QLineEdit>(&window, "txtPerson_Name"), QStringLiteral("Tom"));
        // Entries count from 0 in the box while the stored choices count from 1, so entry 1 is
        // stored as 2 and an untouched box as 1.
        Find<QComboBox>(&window, "cboGender")->setCurrentIndex(1);
        Find<QComboBox>(&window, "cboBody")->setCurrentIndex(1);
        Find<QComboBox>(&window, "cboOptimal")->setCurrentIndex(1);
        Type(Find<QLineEdit>(&window, "txtAge"), QStringLiteral("30"));
        Type(Find<QLineEdit>(&window, "txtHeight"), QStringLiteral("180"));
        Type(Find<QLineEdit>(&window, "txtWeight"), QStringLiteral("90"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        TDietician saved;
        // The person is read back through a separate object, so the comparison is with the stored
        // row and not with what the window holds. The window's own person has received its number
        // from the save.
        QVERIFY(saved.LoadPerson(m_db->Data(), window.Person().Seq));
        // The weight error of 10 is the 90 kg typed less the 80 kg recommended. The targets are
        // multiples of those 80 kg; protein, for example, runs from 0.8 x 80 = 64 to 1.0 x 80 =
        // 80.
        QCOMPARE((QList<int>{saved.ProteinMin, saved.ProteinMax, saved.FatMin, saved.FatMax, saved.CarbMin,
                             saved.CarbMax, saved.WeightError}),
                 (QList<int>{64, 80, 192, 272, 48, 64, 10}));
        QCOMPARE(saved.Dieting, 1); // the hidden boxes carry their first entry
        QVERIFY(answers.Messages().isEmpty());
    }

    // A factor multiplies the recommended weight and not the actual one: 1.2 x 70 = 84, where the
    // person's 100 kg would give 120. The label follows at once, and the same total is stored.
    void perKilogramChangesTheTotalSaved() {
        TfrmPerson window;
        window.Prepare(SaveOverweightPerson(m_db->Data(), 100));
        Show(window);
        window.SelectPage(2);
        Type(Find<QLineEdit>(&window, "txtProtein_Max_Kg"), LocaleNumbers(QStringLiteral("1.2")));
        QCOMPARE(Find<QLabel>(&window, "lblProtein_Max")->text(), QStringLiteral("84"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Protein_Max FROM tblPerson")).toInt(), 84);
    }

    // The factors are shown with one decimal but the targets come from finer ones. Reworking the
    // fat range from the shown 2.3 and 3.1 would give 161 and 217 in place of 158 and 219, so one
    // edit must leave the other five totals alone.
    void editingOneFactorChangesOnlyItsTarget() {
        const int seq = SaveOverweightPerson(m_db->Data());
        TPresetAnswers answers;
        TfrmPerson window;
        window.Prepare(seq);
        Show(window);
        window.SelectPage(2);
        Type(Find<QLineEdit>(&window, "txtProtein_Max_Kg"), LocaleNumbers(QStringLiteral("1.15")));
        // Moving to another factor ends the edit of the first and enters a second without changing
        // it, which must not touch that one's total either.
        Find<QLineEdit>(&window, "txtCarb_Min_Kg")->setFocus();
        QStringList totals;
        for (const char* name :
             {"lblProtein_Min", "lblProtein_Max", "lblFat_Min", "lblFat_Max", "lblCarb_Min", "lblCarb_Max"}) {
            totals << Find<QLabel>(&window, name)->text();
        }
        // 1.15 x 70 = 80.5 goes to 80; the other targets stay as calculated.
        QCOMPARE(totals, (QStringList{"70", "80", "158", "219", "35", "56"}));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        TDietician saved;
        QVERIFY(saved.LoadPerson(m_db->Data(), seq));
        QCOMPARE((QList<int>{saved.ProteinMin, saved.ProteinMax, saved.FatMin, saved.FatMax, saved.CarbMin,
                             saved.CarbMax}),
                 (QList<int>{70, 80, 158, 219, 35, 56}));
        QVERIFY(answers.Messages().isEmpty());
    }

    // The minimum of 3.2 x 70 = 224 g lies above the maximum of 219 g. The label still follows the
    // typing; it is the save that refuses, names the nutrient and returns the focus to the edit.
    void aMinimumAboveItsMaximumIsRefused() {
        const int seq = SaveOverweightPerson(m_db->Data());
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmPerson window;
        window.Prepare(seq);
        Show(window);
        window.SelectPage(2);
        Type(Find<QLineEdit>(&window, "txtFat_Min_Kg"), LocaleNumbers(QStringLiteral("3.2")));
        QCOMPARE(Find<QLabel>(&window, "lblFat_Min")->text(), QStringLiteral("224"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(421).arg(LanguageText(18)));
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(&window, "txtFat_Min_Kg"));
        // The stored minimum is still the 158 calculated when the person was saved, so the refused
        // save wrote nothing.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_Fat_Min FROM tblPerson")).toInt(), 158);
    }

    // The body mass index is the weight over the square of the height in metres: 70 / (1.65 x
    // 1.65) = 25.7117, shown as 25.7. The recommended weight is likewise rounded for display, from
    // 65.78 to 65.8.
    void adviceShowsOneDecimal() {
        TfrmPerson window;
        window.Prepare(0);
        Find<QComboBox>(&window, "cboGender")->setCurrentIndex(0);
        Find<QComboBox>(&window, "cboBody")->setCurrentIndex(0);
        Find<QComboBox>(&window, "cboOptimal")->setCurrentIndex(0);
        Find<TPxNumEdit>(&window, "txtAge")->SetAsFloat(30);
        Find<TPxNumEdit>(&window, "txtHeight")->SetAsFloat(165);
        Find<TPxNumEdit>(&window, "txtWeight")->SetAsFloat(70);
        // The window is never shown and the numbers are set by code, so the calculation is started
        // by hand once all the inputs are in.
        window.Recalculate();
        // 65.78 kg and a BMI of 25.7117.
        QCOMPARE(Find<QLabel>(&window, "lblRecommended_Weight")->text(),
                 LocaleNumbers(QStringLiteral("65.8 kg")));
        QCOMPARE(Find<QLabel>(&window, "lblBody_Mass_Index")->text(), LocaleNumbers(QStringLiteral("25.7")));
    }

    void captionsComeFromLanguageTexts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("energy");
        QTest::newRow("English") << 1 << "kcal";
        QTest::newRow("Polish") << 2 << "kcal";
    }
    void captionsComeFromLanguageTexts() {
        QFETCH(int, language);
        QFETCH(QString, energy);
        // The language is loaded before any window is built, because the captions are read right
        // after construction.
        QVERIFY(LoadLanguage(language));
        TfrmPerson person;
        QCOMPARE(Find<QLabel>(&person, "lblPerKg")->text(), LanguageText(415));
        QCOMPARE(Find<QLabel>(&person, "lblTotalAmount")->text(), LanguageText(416));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(Find<QLabel>(&person, qPrintable(QStringLiteral("lblMin%1").arg(i)))->text(),
                     LanguageText(417));
            QCOMPARE(Find<QLabel>(&person, qPrintable(QStringLiteral("lblMax%1").arg(i)))->text(),
                     LanguageText(418));
        }
        // An empty text would match an empty label in the checks above, so the texts themselves
        // must not be empty.
        for (int text : {415, 416, 417, 418}) {
            QVERIFY(!LanguageText(text).isEmpty());
        }
        TfrmProduct product;
        QCOMPARE(Find<QLabel>(&product, "lblProduct")->text(), energy);
        TfrmList groups;
        QCOMPARE(Find<TPxFlatButton>(&groups, "cmdClose")->text(), LanguageText(193));
        QVERIFY(LoadLanguage(1));
    }

    // Walks one new person through the checks in turn, so each message count includes the messages
    // before it. Saving the empty editor is refused first, then leaving the first page with too
    // low an age.
    void personChecksAndWarnings() {
        TPresetAnswers answers;
        TfrmPerson window;
        window.Prepare(0);
        Show(window);
        answers.AddAnswer(mrOk);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().last().Text, LanguageText(374));
        window.SelectPage(1); // the page shown: nothing
        QCOMPARE(answers.Messages().size(), 1);
        Type(Find<QLineEdit>(&window, "txtAge"), QStringLiteral("17"));
        answers.AddAnswer(mrOk);
        window.SelectPage(2);
        QCOMPARE(answers.Messages().size(), 2);
        QCOMPARE(answers.Messages().last().Text, LanguageText(390));
        // The refused change must leave the window on page 1, not just show the message.
        QCOMPARE(window.CurrentPage(), 1);
        window.SelectPage(1);
        // 18 is the lowest age accepted without a message: 17 stops the change of page, while 18
        // lets it pass and the count stays at 2.
        Type(Find<QLineEdit>(&window, "txtAge"), QStringLiteral("18"));
        window.SelectPage(2);
        QCOMPARE(answers.Messages().size(), 2);
    }

    void aboutShowsTheVersion() {
        TfrmAbout window;
        // The version is a string literal, joined with ".0" by the compiler, so the label must
        // show it with that last part added.
        QCOMPARE(Find<QLabel>(&window, "lblVersion")->text(), QStringLiteral(CIBARIUM_VERSION ".0"));
        QVERIFY(Find<QLabel>(&window, "Label3")->text().contains(TfrmAbout::WebAddress()));
    }

    // A product used in recipes takes two questions, an unused one takes one. On the second
    // question No keeps the product, while Escape, which comes back as mrCancel, still deletes it.
    // The unused row also shows that standing in the calendar and the day cycle does not bring up
    // the second question.
    void deletingAProduct_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("recipes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("used twice: Yes, Yes") << QList<int>{mrYes, mrYes} << 2 << true;
        QTest::newRow("used: Escape on the second question") << QList<int>{mrYes, mrCancel} << 2 << true;
        QTest::newRow("used: No on the second question") << QList<int>{mrYes, mrNo} << 2 << false;
        QTest::newRow("unused: one question") << QList<int>{mrYes} << 0 << true;
        QTest::newRow("No on the first question") << QList<int>{mrNo} << 2 << false;
    }
    void deletingAProduct() {
        QFETCH(QList<int>, answers);
        QFETCH(int, recipes);
        QFETCH(bool, deleted);
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8);
        const int egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1);
        // With 0 recipes neither is saved, and milk is then used just in the calendar and the day
        // cycle. Otherwise both recipes hold milk, one of them together with egg.
        if (recipes > 0) {
            SaveRecipeOf(m_db->Data(), {milk, egg}, QStringLiteral("Custard"));
            SaveRecipeOf(m_db->Data(), {milk}, QStringLiteral("Warm milk"));
        }
        m_db->AddCalendarItem({.Person = 1, .Day = 46000, .Type = 3, .Seq = milk});
        m_db->AddCycleItem({.Person = 1, .Day = 1, .Type = 3, .Seq = milk});
        TfrmMain window(m_db->Data());
        // The delete command works on the current row of the product list, so milk has to be made
        // current before the click.
        m_db->Data().Lists().qryProduct.Locate(QStringLiteral("Seq"), milk);
        TPresetAnswers preset;
        for (int answer : answers) {
            preset.AddAnswer(answer);
        }
        window.cmdDeleteProductClick();
        QCOMPARE(preset.PendingAnswers(), 0); // asked exactly as often as expected
        QVERIFY2(preset.Messages().first().Text.contains(QStringLiteral("product “Milk”")),
                 qPrintable(preset.Messages().first().Text));
        // One number serves all the counts below: the product and its calendar and cycle rows
        // either all go or all stay.
        const int left = deleted ? 0 : 1;
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Seq = %1").arg(milk)).toInt(),
            left);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(), left);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), left);
        if (deleted && recipes > 0) {
            // Custard now holds only its egg: 155 kcal over its cooked weight of 200 g.
            QCOMPARE(
                m_db->Value(QStringLiteral(
                                "SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Recipe_Name = 'Custard'"))
                    .toDouble(),
                77.5);
            QCOMPARE(
                m_db->Value(QStringLiteral(
                                "SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Product_Seq = %1")
                                .arg(milk))
                    .toInt(),
                0);
        }
        // The open product list must have been refreshed as well: egg is always there, and milk is
        // there if it was kept.
        QCOMPARE(m_db->Data().Lists().qryProduct.RecordCount(), 1 + left);
    }

    // The two deletions treat menus differently. A deleted recipe leaves its menu items standing,
    // while a deleted person takes along the calendar and day cycle rows that belong to them.
    void deletingARecipeAndAPerson() {
        const int milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8);
        const int recipe = SaveRecipeOf(m_db->Data(), {milk}, QStringLiteral("Warm milk"));
        m_db->AddPerson({.Name = "Ann"});
        m_db->AddCalendarItem({.Person = 1, .Day = 0, .Type = 2, .Seq = recipe});
        m_db->AddCycleItem({.Person = 1, .Day = 3, .Type = 2, .Seq = recipe});
        TfrmMain window(m_db->Data());
        TPresetAnswers preset;
        preset.AddAnswer(mrYes);
        preset.AddAnswer(mrYes); // the menus that name it will show an empty item
        window.cmdDeleteRecipeClick();
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 0);
        // The ingredient lines go with their recipe, or they would be left pointing to a row that
        // no longer exists.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(),
                 1); // menu items stay
        preset.AddAnswer(mrYes);
        window.cmdDeletePersonClick();
        // Each question names what it deletes.
        QCOMPARE(preset.Messages().size(), 3);
        QVERIFY2(preset.Messages().at(0).Text.contains(QStringLiteral("recipe “Warm milk”")),
                 qPrintable(preset.Messages().at(0).Text));
        QVERIFY2(preset.Messages().at(2).Text.contains(QStringLiteral("person “Ann”")),
                 qPrintable(preset.Messages().at(2).Text));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblPerson")).toInt(), 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")).toInt(), 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblDayCycle")).toInt(), 0);
        // The shared list of persons has to be empty too, not just the table.
        QCOMPARE(Persons().Count(), 0);
        // With no person left the command returns without asking, and no answer is queued for it.
        window.cmdDeletePersonClick(); // nothing left: no question
        QCOMPARE(preset.PendingAnswers(), 0);
    }

private:
    // The database of the running case, made in init and dropped in cleanup, so it is empty
    // outside a case.
    std::unique_ptr<THousehold> m_db;
};

// Supplies main with the application object that widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
