// The calculated fields of the shared lists.

#include "TestSupport.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "data/LoadLanguage.h"
#include "data/TDataSet.h"
#include "data/TSharedLists.h"
#include "model/TMeasure.h"

#include <QTest>

// Checks the fields the lists calculate on top of the stored columns: ratios, amounts per portion,
// energy in either unit and composed texts. A test writes its rows into the new database from
// init(), refreshes or opens a list and reads the fields back. Language and energy unit come from
// the global state, so they are set before the list is read, and a later change of unit needs
// another refresh. The first test checks that this state and the lists belong to their context.
class TestLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // The state, the data module and the lists belong to the context that made them: one made within
    // another starts empty, and when it goes the enclosing one's are current again, untouched.
    void eachContextHasItsOwnStateAndLists() {
        const int measures = MeasureList().Count();
        // With no measures here, the empty list of the inner context could not be told from this
        // one.
        QVERIFY(measures > 0);
        TfrmData* const outer = frmData;
        QCOMPARE(outer, &m_db->Data());
        // Differs from the 1 a new context starts with and from the 3 set inside, so a value
        // leaking either way would show.
        Global().LanguageNumber = 2;
        Cursors().Push(Qt::WaitCursor);
        {
            // Current until the closing brace, where its destructor makes the enclosing context
            // current again.
            TAppContext inner;
            QCOMPARE(frmData, &inner.Data());
            QVERIFY(!frmData->IsConnected());
            QCOMPARE(&MeasureList(), &inner.Measures());
            QCOMPARE(MeasureList().Count(), 0);
            QCOMPARE(Global().LanguageNumber, 1);
            QCOMPARE(Cursors().Current(), int(Qt::WaitCursor)); // shown the same way as before
            Global().LanguageNumber = 3;
        }
        QCOMPARE(frmData, outer);
        QVERIFY(outer->IsConnected());
        QCOMPARE(MeasureList().Count(), measures);
        QCOMPARE(Global().LanguageNumber, 2);
        QCOMPARE(Cursors().Current(), int(Qt::WaitCursor));
    }

    void productFields() {
        m_db->AddProduct(QStringLiteral("Bean"), 165, 10, 5, 20, 5);
        TfrmData& data = m_db->Data();
        data.RefreshDataSet(data.Lists().qryProduct);
        TDataSet& products = data.Lists().qryProduct;
        QCOMPARE(products.RecordCount(), 1);
        // The ratios are relative to protein: with 10 protein, 5 fat and 20 carbohydrate they are
        // 10/10 = 1, 5/10 = 0.5 and 20/10 = 2.
        QCOMPARE(products.FieldByName(QStringLiteral("Protein_Ratio")).toDouble(), 1.0);
        QCOMPARE(products.FieldByName(QStringLiteral("Fat_Ratio")).toDouble(), 0.5);
        QCOMPARE(products.FieldByName(QStringLiteral("Carbo_Ratio")).toDouble(), 2.0);
        QCOMPARE(products.FieldByName(QStringLiteral("CalOrJul")).toString(), QStringLiteral("kcal"));
        QCOMPARE(products.DisplayText(0, QStringLiteral("CJ_Per100g")), QStringLiteral("165"));
        QCOMPARE(products.FieldByName(QStringLiteral("MeasureAdditionalText")).toString(),
                 QString()); // weight

        // The unit alone does not alter rows already calculated in this test; the refresh after it
        // does.
        Global().UseKcal = false;
        data.RefreshDataSet(products);
        QCOMPARE(products.FieldByName(QStringLiteral("CalOrJul")).toString(), QStringLiteral("kJ"));
        // 165 kcal at about 4.19 kJ each, rounded to a whole number.
        QCOMPARE(products.DisplayText(0, QStringLiteral("CJ_Per100g")), QStringLiteral("691"));
        // The stored column stays in kcal whatever the unit; only the CJ fields follow it.
        QCOMPARE(products.DisplayText(0, QStringLiteral("Product_Kcal_Per100g")), QStringLiteral("165"));
    }

    void measureSentence_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("expected");
        // Measure 2 is a volume, so the sentence takes the specific gravity: 100 ml at 1.03 weigh
        // 103 grams.
        QTest::newRow("volume, English") << 1 << 2 << "100ml weights 103 grams";
        QTest::newRow("volume, Polish") << 2 << 2 << "100ml waży 103 gramów";
        // Measure 1 is counted and takes the weight of one piece, 60 grams, without regard to the
        // specific gravity.
        QTest::newRow("counted, English") << 1 << 1 << "Each weights 60 grams";
        QTest::newRow("counted, Polish") << 2 << 1 << "Sztuka waży 60 gramów";
        // There is a sentence for languages 1 and 2 only; the third gets an empty text, not one in
        // another language.
        QTest::newRow("counted, third language") << 3 << 1 << "";
        QTest::newRow("weight") << 1 << 5 << "";
    }
    void measureSentence() {
        QFETCH(int, language);
        QFETCH(int, measure);
        QFETCH(QString, expected);
        // Both the piece weight of 60 and the specific gravity of 1.03 are given for each measure,
        // so a sentence built from the wrong one would show.
        m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, measure, 60, 1.03);
        Global().LanguageNumber = language;
        m_db->Data().RefreshDataSet(m_db->Data().Lists().qryProduct);
        QCOMPARE(
            m_db->Data().Lists().qryProduct.FieldByName(QStringLiteral("MeasureAdditionalText")).toString(),
            expected);
    }

    void recipeFields() {
        TfrmData& data = m_db->Data();
        QVERIFY(data.RunSQL(QStringLiteral(
            "INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight, Recipe_Kcal_Per100g, "
            "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g) VALUES "
            "('Stew', 4, 800, 150, 5.55, 2, 11.1), ('Zero', 0, 800, 150, 0, 3, 6)")));
        data.RefreshDataSet(data.Lists().qryRecipe);
        TDataSet& recipes = data.Lists().qryRecipe;
        QCOMPARE(recipes.RecordCount(), 2);
        QVERIFY(recipes.Locate(QStringLiteral("Recipe_Name"), QStringLiteral("Stew")));
        // 800 g for 4 people is 200 g a portion, so 150 kcal per 100 g gives 300 and 5.55 g of
        // protein gives 11.1.
        QCOMPARE(recipes.FieldByName(QStringLiteral("KCal_PerServe")).toDouble(), 300.0);
        QCOMPARE(recipes.FieldByName(QStringLiteral("Protein_PerServe")).toDouble(), 11.1);
        QCOMPARE(recipes.DisplayText(recipes.RecNo(), QStringLiteral("Protein_PerServe")),
                 LocaleNumbers(QStringLiteral("11.1")));
        QCOMPARE(recipes.FieldByName(QStringLiteral("Carbo_Ratio")).toDouble(), 2.0);
        QCOMPARE(recipes.FieldByName(QStringLiteral("CalOrJul")).toString(), QStringLiteral("kcal"));
        QVERIFY(recipes.Locate(QStringLiteral("Recipe_Name"), QStringLiteral("Zero")));
        // With no people there is no portion to divide by, and the amounts per portion are 0.
        QCOMPARE(recipes.FieldByName(QStringLiteral("KCal_PerServe")).toDouble(), 0.0);
        QCOMPARE(recipes.FieldByName(QStringLiteral("CJ_PerServe")).toDouble(), 0.0);
        QCOMPARE(recipes.FieldByName(QStringLiteral("Protein_Ratio")).toDouble(), 0.0);
        // Without protein the ratio is taken relative to fat: 6 / 3 = 2. The protein ratio itself
        // is 0.
        QCOMPARE(recipes.FieldByName(QStringLiteral("Carbo_Ratio")).toDouble(), 2.0);

        Global().UseKcal = false;
        data.RefreshDataSet(recipes);
        // The list was last on the other recipe, so the stew has to be found again.
        QVERIFY(recipes.Locate(QStringLiteral("Recipe_Name"), QStringLiteral("Stew")));
        // The same 300 kcal a portion and 150 kcal per 100 g as above, now in kJ.
        QCOMPARE(recipes.DisplayText(recipes.RecNo(), QStringLiteral("CJ_PerServe")), QStringLiteral("1256"));
        QCOMPARE(recipes.DisplayText(recipes.RecNo(), QStringLiteral("CJ_Per100g")), QStringLiteral("628"));
    }

    void shoppingAmount_data() {
        // The type chooses the form of the amount: 1 is whole pieces, 2 has up to two decimals, 3
        // has three, and 0 shows the text alone without its amount.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << 2 << 1.25 << "kg"
                                      << "1.25 kg";
        QTest::newRow("three decimals") << 3 << 1.125 << "L"
                                        << "1.125 L";
        // More decimals than the type shows are rounded away: 1.2346 becomes 1.23.
        QTest::newRow("four decimals shown with two") << 2 << 1.2346 << "kg"
                                                      << "1.23 kg";
        QTest::newRow("pieces with their word") << 1 << 14.0 << "slices"
                                                << "14 slices";
        // An empty unit leaves no trailing space after the number.
        QTest::newRow("pieces of a list without words") << 1 << 3.0 << ""
                                                        << "3";
        // Zero is written as "0 g", without decimals.
        QTest::newRow("nothing to buy") << 2 << 0.0 << "g"
                                        << "0 g";
        QTest::newRow("to taste") << 0 << 0.0 << "to taste"
                                  << "to taste";
    }
    void shoppingAmount() {
        QFETCH(int, type);
        QFETCH(double, amount);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        TfrmData& data = m_db->Data();
        // The table is stored before the product, which refers to it by key 1 in its last
        // argument. The shopping list reaches the name "Dairy" through that product.
        QVERIFY(
            data.RunSQL(QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES ('Dairy')")));
        const int product = m_db->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, 8, 0, 1.03, 1);
        // Amount, type and unit are bound as values, so one statement serves all the data rows.
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Buy_Qty, "
                                           "Shopping_Measure_Type, Shopping_Measure_Text) "
                                           "VALUES (:product, :amount, :type, :unit)"),
                            {{QStringLiteral(":product"), product},
                             {QStringLiteral(":amount"), amount},
                             {QStringLiteral(":type"), type},
                             {QStringLiteral(":unit"), unit}}));
        QVERIFY(data.Lists().qryShopping.Open(data.Database()));
        QCOMPARE(data.Lists().qryShopping.RecordCount(), 1);
        QCOMPARE(data.Lists().qryShopping.FieldByName(QStringLiteral("HowMuch")).toString(),
                 LocaleNumbers(expected));
        QCOMPARE(data.Lists().qryShopping.FieldByName(QStringLiteral("ProductTable_Name")).toString(),
                 QStringLiteral("Dairy"));
    }

    void personFields() {
        TfrmData& data = m_db->Data();
        // Ann has a range for each nutrient; Ben has only zeros, to see how a range that was never
        // set is shown.
        QVERIFY(data.RunSQL(QStringLiteral("INSERT INTO tblPerson (Person_Name, Person_Protein_Min, "
                                           "Person_Protein_Max, Person_Fat_Min, Person_Fat_Max, "
                                           "Person_Carb_Min, Person_Carb_Max) VALUES ('Ann', 64, 80, 192, "
                                           "272, 48, 64), ('Ben', 0, 0, 0, 0, 0, 0)")));
        // The text is first written to the table and then loaded, since the list takes its label
        // from the loaded language.
        QVERIFY(
            data.RunSQL(QStringLiteral("UPDATE tblLanguage SET Language_Text_1 = 'Recommended daily intake' "
                                       "WHERE Language_Seq = 214")));
        QVERIFY(LoadLanguage(1));
        // A list of its own, which gets its fields from SetUpPersonList before it is opened.
        TDataSet persons;
        SetUpPersonList(persons);
        data.RefreshDataSet(persons);
        QCOMPARE(persons.FieldByName(QStringLiteral("Person_Name")).toString(), QStringLiteral("Ann"));
        QCOMPARE(persons.FieldByName(QStringLiteral("Protein")).toString(), QStringLiteral("64-80"));
        QCOMPARE(persons.FieldByName(QStringLiteral("Fat")).toString(), QStringLiteral("192-272"));
        QCOMPARE(persons.FieldByName(QStringLiteral("Carbo")).toString(), QStringLiteral("48-64"));
        QCOMPARE(persons.FieldByName(QStringLiteral("Recoommended")).toString(),
                 QStringLiteral("Ann - Recommended daily intake:"));
        // Ben is the second row. A range of zeros shows as an empty text, not as "0-0".
        persons.SetRecNo(1);
        QCOMPARE(persons.FieldByName(QStringLiteral("Protein")).toString(), QString());
        QCOMPARE(persons.FieldByName(QStringLiteral("Carbo")).toString(), QString());
    }

private:
    // Replaced for every data row, so the changes a test makes to rows do not reach the next one.
    std::unique_ptr<TTestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
