// The recipe editor, the ingredient editor and saving a recipe under another name.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "controls/PxComboBox.h"
#include "controls/PxFlatButton.h"
#include "controls/PxNumEdit.h"
#include "model/InputLimits.h"
#include "model/TMeasure.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"
#include "ui/common/UiServices.h"
#include "ui/recipes/uRecipe.h"
#include "ui/recipes/uRecipeProduct.h"
#include "ui/recipes/uSaveRecipeAs.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

// Picks a product in the ingredient editor as a user does (the box finds it and locates it).
void ChooseProduct(QWidget& window, const QString& name) {
    auto* products = Find<TPxComboBox>(&window, "cboProducts");
    products->setCurrentIndex(products->findText(name));
    // Setting the index from code is not a user's choice, so the signal is emitted by hand. It
    // comes after the index, so that whoever handles it finds the new product already current.
    Q_EMIT products->Locate();
}

// Goes from the measure's Seq to its name and from there to its place in the box. The box offers
// only measures that suit the chosen product, so ChooseProduct has to run first; the Seq must
// exist in the measure list, as the result is used without a null check.
void ChooseMeasure(QWidget& window, int measureSeq) {
    auto* measures = Find<QComboBox>(&window, "cboMeasure");
    measures->setCurrentIndex(measures->findText(MeasureList().FindBySeq(measureSeq)->Name));
}

// Adds an ingredient through the ingredient editor.
void AddThroughEditor(TRecipe& recipe, const QString& product, const QString& quantity, int measureSeq = 0) {
    // The editor is never shown or run modally: the click on Save sets its result, and Apply then
    // carries that result into the recipe. Without the Apply the recipe would stay as it was.
    TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
    window.Prepare(nullptr);
    ChooseProduct(window, product);
    // With 0 the measure stays the one the editor picked for the product, such as pieces for eggs
    // and grams for flour.
    if (measureSeq > 0) {
        ChooseMeasure(window, measureSeq);
    }
    Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), LocaleNumbers(quantity));
    Find<TPxFlatButton>(&window, "cmdSave")->click();
    // A QVERIFY would only leave this helper and let the calling test go on with an incomplete
    // recipe, so a failure ends the whole run instead.
    if (!window.Apply(window.result())) {
        qFatal("ingredient not added");
    }
}

} // namespace

// The tests drive the real windows through their object names, so renaming a control in a window
// breaks them at run time and not at compile time. Messages are answered by a TPresetAnswers
// object, which also records them, and modal windows by a WhenModal callback set up before the
// command that opens them.
class TestRecipeEditor : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

private Q_SLOTS:
    // Runs once, ahead of the first init, so the services are in place before any window is built.
    void initTestCase() { InstallUiServices(); }

    // Runs before every test and every data row. The three products cover the three kinds of
    // measure, and the numbers in the tests below (50 g an egg, 1.03 g a millilitre of milk, 364
    // kcal in 100 g of flour) come from here.
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("recipes.dat"));
        m_db->AddGroups({"Desserts", "Soups"});
        m_db->AddProductTables({"Dairy"});
        // After the name come energy, protein, fat, carbohydrate, measure and piece weight. Milk
        // also gets its grams per millilitre and a product table, which makes it the one product
        // found when the list is filtered by table.
        m_milk = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 8, 0, 1.03, 1); // millilitres
        m_egg = m_db->AddProduct(QStringLiteral("Egg"), 155, 13, 11, 1.1, 1, 50);            // pieces of 50 g
        m_flour = m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76, 5);              // grams
    }
    void cleanup() { m_db.reset(); }

    void measuresOfferedByTheProductsMeasure_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("measures");
        QTest::addColumn<QString>("each");
        // Weight measures always (grams, kilograms, to taste), counted ones with a piece weight (pieces,
        // slices, packets), volume ones with grams per millilitre (cups, spoons, millilitres).
        QTest::newRow("piece weight: weight and counted measures") << "Egg" << 6 << "50";
        QTest::newRow("weight: weight measures") << "Flour" << 3 << "0";
        // The three weight measures are part of each count: 3 + 3 counted ones for the egg, 3
        // alone for flour, 3 + 4 volume ones for milk.
        QTest::newRow("volume: weight and volume measures") << "Milk" << 7 << "0";
    }
    void measuresOfferedByTheProductsMeasure() {
        QFETCH(QString, product);
        QFETCH(int, measures);
        QFETCH(QString, each);
        TRecipe recipe;
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        window.Prepare(nullptr);
        ChooseProduct(window, product);
        QCOMPARE(Find<QComboBox>(&window, "cboMeasure")->count(), measures);
        // Choosing a product already sets a quantity of 1, both in the editor's working copy and
        // in the box. The recipe itself is still untouched, since only Apply writes to it.
        QCOMPARE(window.EditCopy().Qty, Currency::FromWhole(1));
        QCOMPARE(Find<QLineEdit>(&window, "txtRecipeProduct_Qty")->text(), QStringLiteral("1"));
        QCOMPARE(Find<QLabel>(&window, "lblGrams_Each")->text(), each);
    }

    // A measure to taste takes no quantity: what was typed goes, the box takes no typing, and the ingredient
    // is one amount to taste that weighs nothing; another measure takes a quantity again.
    void aMeasureToTasteTakesNoQuantity() {
        TRecipe recipe;
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        window.Prepare(nullptr);
        ChooseProduct(window, QStringLiteral("Flour"));
        auto* quantity = Find<QLineEdit>(&window, "txtRecipeProduct_Qty");
        // A quantity is typed first so that there is something for the change of measure to clear.
        Type(quantity, QStringLiteral("150"));
        ChooseMeasure(window, MeasureToTaste);
        QVERIFY(!quantity->isEnabled());
        QVERIFY(quantity->text().isEmpty());
        // Going to grams and back shows that the lock follows the current measure and is not set
        // once for good.
        ChooseMeasure(window, MeasureGrams);
        QVERIFY(quantity->isEnabled());
        ChooseMeasure(window, MeasureToTaste);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QVERIFY(window.Apply(window.result()));
        const TRecipeProduct& flour = recipe.Ingredients.At(0);
        // The stored quantity is 1 although the box is empty, so the line does not fail the check
        // for a quantity of 0. The weight is 0, and the text shown is the measure's word alone,
        // without a number.
        QCOMPARE(flour.Qty, Currency::FromWhole(1));
        QCOMPARE(flour.Weight, 0);
        QCOMPARE(flour.QuantityText(), LanguageText(flour.LanguageSeq));
    }

    void ingredientChecks_data() {
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("text");
        QTest::newRow("no product") << false << "1" << 166;
        QTest::newRow("quantity 0") << true << "0" << 168;
    }
    void ingredientChecks() {
        QFETCH(bool, product);
        QFETCH(QString, quantity);
        QFETCH(int, text);
        TPresetAnswers answers;
        // Stands in for the user pressing OK on the one message that is expected.
        answers.AddAnswer(mrOk);
        TRecipe recipe;
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        window.Prepare(nullptr);
        if (product) {
            ChooseProduct(window, QStringLiteral("Flour"));
        }
        Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), quantity);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        // A result of 0 means that Save did not close the editor. The number of messages is
        // compared before first() is used, because a failed QCOMPARE leaves the test and first()
        // must not be called on an empty list.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(text));
    }

    void quantitiesOutsideTheirLimitsAreRefused_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("tooHeavy"); // else out of range
        QTest::newRow("negative") << "Flour" << MeasureGrams << "-2" << false;
        // This is beyond the weight limit too, but the range of the quantity, up to 100000, is
        // checked first, so the range message is the one expected.
        QTest::newRow("3,000,000 kg of flour") << "Flour" << 7 << "3000000" << false;
        QTest::newRow("2000 kg of flour") << "Flour" << 7 << "2000" << true;
        // 60,000 is within the range of the quantity, but at 50 g each the eggs weigh 3000 kg,
        // more than the 1000 kg allowed.
        QTest::newRow("60,000 eggs") << "Egg" << 1 << "60000" << true;
        QTest::newRow("1000 cups of milk") << "Milk" << 2 << "4000" << true;
    }
    void quantitiesOutsideTheirLimitsAreRefused() {
        QFETCH(QString, product);
        QFETCH(int, measure);
        QFETCH(QString, quantity);
        QFETCH(bool, tooHeavy);
        // Builds the full text the user should see. The weight message takes only the limit; the
        // range message takes the field's name, the lowest quantity, 0.0001 in the locale's
        // notation, and the highest.
        const QString message =
            tooHeavy ? LanguageText(423).arg(1000)
                     : LanguageText(422).arg(FieldName(137), LocaleNumbers(QStringLiteral("0.0001")),
                                             QStringLiteral("100000"));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TRecipe recipe;
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        window.Prepare(nullptr);
        ChooseProduct(window, product);
        ChooseMeasure(window, measure);
        Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), quantity);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, message);
        // Applying the result of a refused Save must report failure and add nothing.
        QVERIFY(!window.Apply(window.result()));
        QCOMPARE(recipe.Ingredients.Count(), 0);
    }

    void anAdjustmentBeyondTheLimitsIsRefused() {
        TRecipe recipe;
        recipe.People = 2;
        recipe.CookedWeight = 300;
        AddThroughEditor(recipe, QStringLiteral("Flour"), QStringLiteral("1"));
        AddThroughEditor(recipe, QStringLiteral("Egg"), QStringLiteral("30")); // 1500 g
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        // Given an existing ingredient, the editor changes that line instead of adding one, which
        // is what makes adjusting the rest of the recipe to it possible.
        window.Prepare(recipe.Ingredients.FindByName(QStringLiteral("Flour")));
        // From 1 g to 1000 g of flour is a factor of 1000. That makes 30,000 eggs, still a
        // quantity within its range, so it is the weight that stops the adjustment.
        Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), QStringLiteral("1000"));
        Find<TPxFlatButton>(&window, "cmdAdjustRecipe")->click();
        // A thousand times 30 eggs of 50 g would weigh 1500 kg.
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        // The ingredient being edited is fine by itself, so the message starts with the name of
        // the one that would become too heavy.
        QCOMPARE(answers.Messages().first().Text, QStringLiteral("Egg: ") + LanguageText(423).arg(1000));
        // The refusal is all or nothing: neither the other ingredient, nor the edited one, nor the
        // number of portions has moved.
        QCOMPARE(recipe.Ingredients.FindByName(QStringLiteral("Egg"))->Qty, Currency::FromWhole(30));
        QCOMPARE(recipe.Ingredients.FindByName(QStringLiteral("Flour"))->Qty, Currency::FromWhole(1));
        QCOMPARE(recipe.People, 2);
        QString error;
        // The same adjustment called without the window gives the same text through its error
        // argument and leaves the cooked weight alone as well.
        QVERIFY(!AdjustRecipe(recipe, 1, window.EditCopy(), &error));
        QCOMPARE(error, answers.Messages().first().Text);
        QCOMPARE(recipe.CookedWeight, 300);
    }

    void aProductAlreadyInTheRecipeOpensItsLine() {
        TRecipe recipe;
        AddThroughEditor(recipe, QStringLiteral("Flour"), QStringLiteral("200"));
        AddThroughEditor(recipe, QStringLiteral("Flour"), QStringLiteral("250"));
        // The second pass replaces the quantity of the line: the result is one line of 250 g, not
        // two lines and not 450 g.
        QCOMPARE(recipe.Ingredients.Count(), 1);
        QCOMPARE(recipe.Ingredients.At(0).Qty, Currency::FromWhole(250));
        QCOMPARE(recipe.Ingredients.At(0).Weight, 250);
    }

    void switchingTheFilterClearsTheChoice() {
        TRecipe recipe;
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        window.Prepare(nullptr);
        ChooseProduct(window, QStringLiteral("Egg"));
        Find<QRadioButton>(&window, "optFilterSelectProductTable")->click();
        auto* tables = Find<TPxComboBox>(&window, "cboProductTable");
        tables->setCurrentIndex(0);
        // As in ChooseProduct, the signal has to be emitted by hand once the index is set.
        Q_EMIT tables->Locate();
        QCOMPARE(Find<QComboBox>(&window, "cboProducts")->count(), 1); // only the dairy product
        // The egg is not in the chosen table. Nothing is selected in its place, and what depended
        // on it goes too: the list of measures is emptied and the quantity falls back to zero.
        QCOMPARE(Find<QComboBox>(&window, "cboProducts")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>(&window, "cboMeasure")->count(), 0);
        QCOMPARE(window.EditCopy().Qty, Currency());
    }

    void newRecipeThroughTheWindows() {
        // No answers are preset, so this object only records; the check further down relies on its
        // list staying empty.
        TPresetAnswers answers;
        TfrmRecipe window;
        // The first argument is the Seq of the recipe to open, 0 for a new one. The second selects
        // the group, here Soups; the tests that do not care about the group pass -1.
        window.Prepare(0, 1);
        window.show();
        QCOMPARE(Find<QComboBox>(&window, "cboGroup")->currentText(), QStringLiteral("Soups"));
        Type(Find<QLineEdit>(&window, "txtRecipe_Name"), QStringLiteral("Custard"));
        // Goes straight into the recipe the window is editing, without the window's own add
        // command.
        AddThroughEditor(window.Recipe(), QStringLiteral("Milk"), QStringLiteral("200"), 8); // 206 g
        AddThroughEditor(window.Recipe(), QStringLiteral("Egg"), QStringLiteral("3"));       // 150 g
        Type(Find<QLineEdit>(&window, "txtRecipe_People"), QStringLiteral("2"));
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(answers.Messages().isEmpty()); // the cooked weight became the sum without a question
        // The Seq is known only after saving. With it the stored row is checked: the cooked weight
        // is 206 + 150 = 356 g although none was typed, and the energy refers to that weight,
        // 364.34 * 100 / 356 = 102.3427 kcal after rounding to four decimals.
        const int seq = window.Recipe().Seq;
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Recipe_Cooked_Weight FROM tblRecipe WHERE Seq = %1").arg(seq))
                .toInt(),
            356);
        // 200 ml of milk at 1.03 weigh 206 g: 131.84 kcal; three eggs of 50 g: 232.5 kcal.
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = %1").arg(seq))
                .toDouble(),
            Currency::FromValue((131.84 + 232.5) * 100 / 356).ToDouble());
        QCOMPARE(m_db->Value(QStringLiteral(
                                 "SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = %1")
                                 .arg(seq))
                     .toInt(),
                 2);
        // The group is stored by its Seq, which is looked up by name here because it need not
        // equal the position passed to Prepare.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Group_Seq FROM tblRecipe WHERE Seq = %1").arg(seq))
                     .toInt(),
                 GroupList().FindByName(QStringLiteral("Soups"))->Seq);
    }

    void recipeChecksInTheirOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("people");
        QTest::addColumn<int>("text");
        // Both the name and the portions are wrong in this row; getting text 172 shows that the
        // portions are checked before the name.
        QTest::newRow("no portions first") << ""
                                           << "0" << 172;
        // A name of blanks alone counts as no name.
        QTest::newRow("blank name") << "  "
                                    << "2" << 170;
        // Differs from the stored name only in its capital letter, so names must be compared
        // without regard to case.
        QTest::newRow("name of another recipe") << "soup of the day"
                                                << "2" << 171;
    }
    void recipeChecksInTheirOrder() {
        QFETCH(QString, name);
        QFETCH(QString, people);
        QFETCH(int, text);
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name) VALUES ('Soup of the day')")));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmRecipe window;
        window.Prepare(0, -1);
        window.show();
        Type(Find<QLineEdit>(&window, "txtRecipe_Name"), name);
        Type(Find<QLineEdit>(&window, "txtRecipe_People"), people);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(text));
        // Only the recipe inserted above is there; the refused one was not stored.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 1);
    }

    void recipeAmountsOutsideTheirLimitsAreRefused_data() {
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("cooked");
        QTest::addColumn<int>("flourKg"); // two ingredients of this many kilograms
        QTest::addColumn<int>("text");    // 422 out of range, 424 too heavy
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("range");
        // The last three columns are the number of the text, the number of the field name and the
        // bounds that go into the text.
        QTest::newRow("1001 portions") << "1001"
                                       << "100" << 1 << 422 << 118 << "1 to 1000";
        // Fewer than 0 portions are treated like none: text 172 and not the range message, so
        // there are no bounds to fill in.
        QTest::newRow("negative portions") << "-4"
                                           << "100" << 1 << 172 << 0 << "";
        // The cooked weight is typed in grams, so this is 2,000,000 g against a limit of
        // 1,000,000. It is also far more than the 2 kg of ingredients, yet only the range message
        // may appear.
        QTest::newRow("2000 kg cooked") << "2"
                                        << "2000000" << 1 << 422 << 121 << "0 to 1000000";
        // 600 kg of flour and 12,000 eggs of 50 g, another 600 kg. Each line stays below 1000 kg
        // and passes the ingredient editor; only their sum is too heavy.
        QTest::newRow("1200 kg of ingredients") << "2"
                                                << "1000" << 600 << 424 << 0 << "";
    }
    void recipeAmountsOutsideTheirLimitsAreRefused() {
        QFETCH(QString, people);
        QFETCH(QString, cooked);
        QFETCH(int, flourKg);
        QFETCH(int, text);
        QFETCH(int, field);
        QFETCH(QString, range);
        QString message = LanguageText(text);
        // The placeholders differ by text: the range message needs field name, lower and upper
        // bound, the weight message only the limit, and text 172 none.
        if (text == 422) {
            const QStringList bounds = range.split(QStringLiteral(" to "));
            message = message.arg(FieldName(field), bounds.at(0), bounds.at(1));
        } else if (text == 424) {
            message = message.arg(1000);
        }
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmRecipe window;
        window.Prepare(0, -1);
        window.show();
        Type(Find<QLineEdit>(&window, "txtRecipe_Name"), QStringLiteral("Bread"));
        AddThroughEditor(window.Recipe(), QStringLiteral("Flour"), QString::number(flourKg), 7);
        // Twenty eggs weigh a kilogram, so this line weighs as much as the flour.
        AddThroughEditor(window.Recipe(), QStringLiteral("Egg"), QString::number(flourKg * 20)); // 50 g each
        Type(Find<QLineEdit>(&window, "txtRecipe_People"), people);
        Type(Find<QLineEdit>(&window, "txtRecipe_Cooked_Weight"), cooked);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, message);
        // A refusal brings page 1 to the front, and nothing reaches the table.
        QCOMPARE(window.CurrentPage(), 1);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 0);
    }

    void aLongRecipeNameSavedUnchangedStays() {
        TRecipe stored;
        // 306 characters with a leading blank, far beyond the 50 allowed for a new name. The
        // recipe is saved through the model, which does not apply the window's limit, to get such
        // a name into the database.
        stored.Name = QStringLiteral(" Bread") + QString(300, QLatin1Char('d'));
        stored.People = 2;
        AddThroughEditor(stored, QStringLiteral("Flour"), QStringLiteral("500"));
        stored.CalculateTotals();
        QVERIFY(stored.Save(m_db->Data()));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TfrmRecipe window;
        window.Prepare(stored.Seq, -1);
        window.show();
        QCOMPARE(Find<QLineEdit>(&window, "txtRecipe_Name")->text(), stored.Name);
        // Saved as a new recipe, a name of that length is refused.
        WhenModal<TfrmSaveRecipeAs>([](TfrmSaveRecipeAs* saveAs) {
            saveAs->findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
            QCOMPARE(saveAs->result(), 0);
            // The refused window stays open, and the click that opened it does not return until it
            // closes, so it is dismissed here.
            saveAs->reject();
        });
        Find<TPxFlatButton>(&window, "cmdSaveAsNewRecipe")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().first().Text, LanguageText(425).arg(50));
        // Saved under its own name the recipe is accepted: the length is not held against a name
        // that has not changed, and the leading blank is kept.
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Name FROM tblRecipe")).toString(), stored.Name);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 1);
    }

    void cookedWeightQuestions_data() {
        QTest::addColumn<QString>("cooked");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<bool>("saved");
        // Text 299 comes up when an ingredient was added but the cooked weight was left as it was.
        // Yes means going back to the weight, so nothing is saved; No saves with the old weight.
        QTest::newRow("ingredient added: Yes goes to the weight")
            << "" << false << QList<int>{mrYes} << QList<int>{299} << false;
        QTest::newRow("ingredient added: No saves")
            << "" << false << QList<int>{mrNo} << QList<int>{299} << true;
        // 350 g is exactly the weight of the ingredients, 200 g of flour and three eggs of 50 g,
        // so neither question applies.
        QTest::newRow("weight typed: no question") << "350" << true << QList<int>{} << QList<int>{} << true;
        // 500 g is more than the 350 g of ingredients, which brings up text 174. Here the answers
        // work the other way round: Yes saves and No goes back.
        QTest::newRow("heavier than its ingredients: No")
            << "500" << true << QList<int>{mrNo} << QList<int>{174} << false;
        QTest::newRow("heavier than its ingredients: Yes")
            << "500" << true << QList<int>{mrYes} << QList<int>{174} << true;
    }
    void cookedWeightQuestions() {
        QFETCH(QString, cooked);
        QFETCH(bool, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, asked);
        QFETCH(bool, saved);
        TRecipe stored;
        stored.Name = QStringLiteral("Bread");
        stored.People = 2;
        stored.CookedWeight = 200;
        AddThroughEditor(stored, QStringLiteral("Flour"), QStringLiteral("200"));
        QVERIFY(stored.Save(m_db->Data()));

        TPresetAnswers preset;
        AddAnswers(preset, answers);
        TfrmRecipe window;
        window.Prepare(stored.Seq, -1);
        window.show();
        window.ShowPage(1);
        // Three eggs through the window's own add command: 350 g in all.
        WhenModal<TfrmRecipeProduct>([](TfrmRecipeProduct* editor) {
            ChooseProduct(*editor, QStringLiteral("Egg"));
            Type(editor->findChild<QLineEdit*>(QStringLiteral("txtRecipeProduct_Qty")), QStringLiteral("3"));
            editor->findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
        });
        // Opens the ingredient editor modally and returns only when it is closed, so the callback
        // above has to be registered first.
        window.AddIngredient();
        QCOMPARE(window.Recipe().Ingredients.Count(), 2);
        // The egg was added last but stands in the first row, ahead of the flour.
        QCOMPARE(CellText(Find<QAbstractItemView>(&window, "grdRecipeProducts"), 0, 0),
                 QStringLiteral("Egg"));
        QCOMPARE(CellText(Find<QAbstractItemView>(&window, "grdRecipeProducts"), 1, 1),
                 QStringLiteral("200 ") + LanguageText(242));
        if (typed) {
            Type(Find<QLineEdit>(&window, "txtRecipe_Cooked_Weight"), cooked);
        }
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        // Turns the messages back into text numbers. Each message is compared with both texts,
        // adding its number on a match and 0 otherwise; the zeros are then removed, which leaves
        // the questions in the order they were asked.
        QList<int> texts;
        for (const TMessageRequest& request : preset.Messages()) {
            for (int text : {299, 174}) {
                texts << (request.Text == LanguageText(text) ? text : 0);
            }
        }
        texts.removeAll(0);
        QCOMPARE(texts, asked);
        QCOMPARE(window.result() == QDialog::Accepted, saved);
        // Without a save the database still holds the flour alone, even though the window already
        // lists two ingredients.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), saved ? 2 : 1);
        if (!saved) {
            QCOMPARE(window.CurrentPage(), 1);
        }
    }

    void adjustingThroughTheIngredientEditor() {
        TRecipe recipe;
        recipe.People = 4;
        recipe.CookedWeight = 900;
        AddThroughEditor(recipe, QStringLiteral("Flour"), QStringLiteral("200"));
        AddThroughEditor(recipe, QStringLiteral("Milk"), QStringLiteral("2.4"), 2); // cups
        AddThroughEditor(recipe, QStringLiteral("Egg"), QStringLiteral("7"));
        TfrmRecipeProduct window(TAppContext::Current().Data(), recipe);
        TRecipeProduct* flour = recipe.Ingredients.FindByName(QStringLiteral("Flour"));
        window.Prepare(flour);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The command is offered because the editor was opened on an ingredient that is already in
        // the recipe.
        QVERIFY(!Find<TPxFlatButton>(&window, "cmdAdjustRecipe")->isHidden());
        Type(Find<QLineEdit>(&window, "txtRecipeProduct_Qty"), QStringLiteral("300"));
        // Adjusting uses the change: it asks nothing about discarding it.
        TPresetAnswers answers;
        Find<TPxFlatButton>(&window, "cmdAdjustRecipe")->click();
        QVERIFY(answers.Messages().isEmpty());
        // Adjusting closes the editor with a result of its own, from which Apply knows to scale
        // the whole recipe and not just change this line.
        QCOMPARE(window.result(), IngredientAdjust);
        QVERIFY(window.Apply(window.result()));
        // The factor is 300 / 200 = 1.5. Milk goes from 2.4 to 3.6 cups, portions from 4 to 6 and
        // the cooked weight from 900 to 1350 g. Seven eggs would become 10.5 and end as 10, since
        // pieces stay whole.
        QCOMPARE(recipe.Ingredients.FindByName(QStringLiteral("Milk"))->Qty, Currency::FromValue(3.6));
        QCOMPARE(recipe.Ingredients.FindByName(QStringLiteral("Egg"))->Qty, Currency::FromWhole(10));
        QCOMPARE(recipe.Ingredients.FindByName(QStringLiteral("Flour"))->Qty, Currency::FromWhole(300));
        QCOMPARE(recipe.People, 6);
        QCOMPARE(recipe.CookedWeight, 1350);
    }

    void saveAsANewRecipeAndAsAProduct() {
        TRecipe stored;
        stored.Name = QStringLiteral("Bread");
        stored.People = 2;
        AddThroughEditor(stored, QStringLiteral("Flour"), QStringLiteral("500"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        stored.ImageFile = m_db->Folder().FilePath(QStringLiteral("bread.png"));
        stored.GraphicExt = QStringLiteral(".png");
        // The picture file has to exist before the recipe is saved, because saving is what takes
        // it into the database. Its single colour lets the product's copy be recognised later.
        QVERIFY(picture.save(stored.ImageFile));
        QVERIFY(stored.Save(m_db->Data()));
        TPresetAnswers answers;
        TfrmRecipe window;
        window.Prepare(stored.Seq, -1);
        window.show();

        // As a product: the recipe's values per 100 g in grams and its picture, in the product table
        // offered; the editor stays open and says where the product went.
        answers.AddAnswer(mrOk);
        WhenModal<TfrmSaveRecipeAs>([](TfrmSaveRecipeAs* saveAs) {
            QCOMPARE(saveAs->findChild<QComboBox*>(QStringLiteral("cboProductTable"))->currentText(),
                     ProductTableList().At(0).Name);
            // Page 0 saves as a recipe, page 1 as a product; the Save button acts on the page in
            // front.
            saveAs->ShowPage(1);
            Type(saveAs->findChild<QLineEdit*>(QStringLiteral("txtProduct_Name")),
                 QStringLiteral("Bread dough"));
            saveAs->findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
        });
        Find<TPxFlatButton>(&window, "cmdSaveAsNewRecipe")->click();
        QVERIFY(window.isVisible());
        TProduct product;
        QVERIFY(product.Load(
            m_db->Data(),
            static_cast<int>(
                m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Bread dough'"))
                    .toInt())));
        QCOMPARE(product.Measure.Seq, MeasureGrams);
        // Flour is the only ingredient, so the recipe's values per 100 g are those of flour
        // itself.
        QCOMPARE(product.KcalPer100g, 364.0);
        QCOMPARE(product.CarboPer100g, Currency::FromWhole(76));
        QCOMPARE(product.TableSeq, ProductTableList().At(0).Seq);
        QCOMPARE(product.GraphicExt, QStringLiteral(".png"));
        // Writes the stored picture to a file and sets ImageFile to it, so it has to come before
        // the colour is read. PNG loses nothing, which allows an exact comparison.
        QVERIFY(product.ExtractImage(m_db->Data()));
        QCOMPARE(QImage(product.ImageFile).pixelColor(0, 0), QColor(Qt::darkYellow));
        QCOMPARE(answers.Messages().size(), 1);
        QVERIFY(answers.Messages().first().Text.contains(ProductTableList().At(0).Name));

        // As a new recipe: both recipes are stored.
        WhenModal<TfrmSaveRecipeAs>([](TfrmSaveRecipeAs* saveAs) {
            Type(saveAs->findChild<QLineEdit*>(QStringLiteral("txtRecipe_Name")), QStringLiteral("Rolls"));
            saveAs->findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
        });
        Find<TPxFlatButton>(&window, "cmdSaveAsNewRecipe")->click();
        // Unlike saving as a product, this closes the recipe editor.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipe")).toInt(), 2);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblRecipeProduct")).toInt(), 2);
        // Still the one message from saving the product: storing the new recipe says nothing.
        QCOMPARE(answers.Messages().size(), 1);
    }

    void saveAsRefusesTheSameRecipeName() {
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("INSERT INTO tblRecipe (Recipe_Name) VALUES ('Bread')")));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TProduct product;
        // The name passed in is what the window proposes, so clicking Save at once tries to store
        // a second recipe called Bread.
        TfrmSaveRecipeAs window(QStringLiteral("Bread"), product);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().first().Text, LanguageText(171));
    }

    // Two ingredients that read alike (two products of one name in the same quantity): a command acts on the
    // ingredient of the current row.
    void theIngredientOfTheRowIsDeleted() {
        const int otherFlour = m_db->AddProduct(QStringLiteral("Flour"), 340, 12, 2, 70, 5);
        TRecipe stored;
        stored.Name = QStringLiteral("Bread");
        stored.People = 2;
        // The ingredients are built by hand because ChooseProduct looks a product up by name and
        // would find the same flour both times.
        for (int seq : {m_flour, otherFlour}) {
            TProduct product;
            QVERIFY(product.Load(m_db->Data(), seq));
            auto ingredient = std::make_unique<TRecipeProduct>();
            ingredient->SetValues(seq, product.Name, product.SpecificGravity, product.CarboPer100g,
                                  product.FatPer100g, product.ProteinPer100g, product.KcalPer100g, 0, 0,
                                  Currency::FromWhole(100), MeasureGrams);
            // Fills the text of the quantity column, which the rows compared below are read from.
            ingredient->UpdateQuantityText();
            stored.Ingredients.Add(std::move(ingredient));
        }
        QVERIFY(stored.Save(m_db->Data()));
        // Each pass opens the stored recipe afresh. The deletion is never saved, so the second
        // pass starts with both ingredients again.
        for (int row : {0, 1}) {
            TfrmRecipe window;
            QVERIFY(window.Prepare(stored.Seq, -1));
            window.show();
            window.ShowPage(1);
            auto* grid = Find<QTableView>(&window, "grdRecipeProducts");
            const QAbstractItemModel* rows = grid->model();
            QCOMPARE(rows->rowCount(), 2);
            // Makes sure that the two rows really show the same text in both columns; otherwise
            // the test would not prove that the command goes by the row.
            QCOMPARE(rows->index(0, 0).data(), rows->index(1, 0).data());
            QCOMPARE(rows->index(0, 1).data(), rows->index(1, 1).data());
            // The role gives the position of the row's ingredient in the recipe, the only thing
            // here that tells the two rows apart.
            const QVariant index = rows->index(row, 0).data(IngredientIndexRole);
            QVERIFY(index.isValid());
            // Read before the deletion, as the position is no longer valid afterwards.
            const int deleted = window.Recipe().Ingredients.At(index.toInt()).ProductSeq;
            grid->setCurrentIndex(rows->index(row, 1));
            // The key is handled by the grid with its current row, so both are set before Delete
            // is sent.
            grid->setFocus();
            TPresetAnswers answers;
            answers.AddAnswer(mrYes);
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(answers.Messages().size(), 1);
            QVERIFY(answers.Messages().first().Text.contains(QStringLiteral("“Flour”")));
            QCOMPARE(window.Recipe().Ingredients.Count(), 1);
            QCOMPARE(window.Recipe().Ingredients.At(0).ProductSeq, deleted == m_flour ? otherFlour : m_flour);
            QCOMPARE(rows->rowCount(), 1);
            // The remaining row must point to position 0, also when the first ingredient was the
            // one removed; an index left at 1 would lie outside the list.
            QCOMPARE(rows->index(0, 0).data(IngredientIndexRole), QVariant(0));
        }
    }

    // A recipe without ingredients lists no rows: no blank row to highlight, none for a command to act on.
    void aRecipeWithoutIngredientsListsNoRows() {
        TRecipe stored;
        stored.Name = QStringLiteral("Water");
        stored.People = 1;
        QVERIFY(stored.Save(m_db->Data()));
        TfrmRecipe window;
        QVERIFY(window.Prepare(stored.Seq, -1));
        window.show();
        window.ShowPage(1);
        auto* grid = Find<QTableView>(&window, "grdRecipeProducts");
        QCOMPARE(grid->model()->rowCount(), 0);
        // With no current row, a command finds no ingredient to work on.
        QVERIFY(!grid->currentIndex().isValid());
    }

    // A name that cannot be checked is not taken for free: the user is told the file could not be read.
    void aNameThatCannotBeCheckedIsRefused_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::newRow("new recipe") << 0 << "tblRecipe";
        QTest::newRow("new product") << 1 << "tblProduct";
    }
    void aNameThatCannotBeCheckedIsRefused() {
        QFETCH(int, page);
        QFETCH(QString, table);
        // Renaming the table makes the query for existing names fail. The database belongs to this
        // row alone, so nothing has to be renamed back.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE %1 RENAME TO tblHidden").arg(table)));
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        TProduct product;
        // The product needs a name and a measure of its own so that on page 1 the check of the
        // name is what stops the save.
        product.SetValues(0, 0, QString(), Currency::FromWhole(1), 0, MeasureList().FindBySeq(MeasureGrams),
                          Currency(), Currency(), Currency(), 0, QStringLiteral("Bread"));
        TfrmSaveRecipeAs window(QStringLiteral("Bread"), product);
        window.ShowPage(page);
        Find<TPxFlatButton>(&window, "cmdSave")->click();
        QCOMPARE(window.result(), 0);
        QCOMPARE(answers.Messages().size(), 1);
        // Only the start is compared, because more detail may follow the general text.
        QVERIFY(answers.Messages().first().Text.startsWith(LanguageText(462)));
        QCOMPARE(answers.Messages().first().Icon, mtError);
    }

private:
    std::unique_ptr<THousehold> m_db;
    // The Seq numbers of the products, assigned anew by init for each database.
    int m_milk = 0;
    int m_egg = 0;
    int m_flour = 0;
};

// Starts a QApplication, which the widgets need; QTEST_GUILESS_MAIN would not do here.
QTEST_MAIN(TestRecipeEditor)
#include "tst_recipeeditor.moc"
