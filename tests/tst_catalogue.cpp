// Measures, product tables, recipe groups and products.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "base/TGlobalState.h"
#include "model/InputLimits.h"
#include "model/NameCheck.h"
#include "model/PictureFile.h"
#include "model/TMeasure.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Checks names, measures, product tables, recipe groups and products against a real SQLite
// database that init() makes anew for each test and each data row. Slots ending in _data feed rows
// to the slot of the same name. The helpers above the test class turn doubles into Currency, store
// a recipe built from saved products, and count the progress that a save reports. The later tests
// follow one path: products are added, a recipe copies their figures, a product is saved again,
// and the recipe rows are read back with plain SQL. The measure list, the global state and the
// progress factory are shared by the whole process, so a change to them outlasts the test object
// that made it.
Currency C(double value) {
    return Currency::FromValue(value);
}

// A recipe of the given products, 100 g each, saved.
int SaveRecipe(TfrmData& data, const QString& name, const QList<int>& products) {
    TRecipe recipe;
    recipe.Name = name;
    recipe.People = 2;
    for (int product : products) {
        TProduct p;
        p.Load(data, product);
        // The ingredient takes its own copy of the product's figures, so a later change of the
        // product reaches the recipe only through a recalculation. Several tests below depend on
        // that. The last two arguments are the quantity and the key of the measure, here 100 and
        // 5.
        auto ingredient = std::make_unique<TRecipeProduct>();
        ingredient->SetValues(product, p.Name, p.SpecificGravity, p.CarboPer100g, p.FatPer100g,
                              p.ProteinPer100g, p.KcalPer100g, p.EachGrams, 0, C(100), 5);
        recipe.Ingredients.Add(std::move(ingredient));
    }
    // Totals and ratios are worked out before the save, so that the stored row holds finished
    // figures. The test that compares two ways of saving repeats these two calls in the same
    // order.
    recipe.CalculateTotals();
    recipe.CalculateRatios();
    recipe.InstructionsStream = "{\\rtf1 Boil it.}";
    // QVERIFY cannot be used here, because it leaves the function with a bare return and this one
    // returns an int. A failed save therefore ends the whole run.
    if (!recipe.Save(data)) {
        qFatal("cannot save recipe");
    }
    return recipe.Seq;
}

// Records the progress a task reports.
struct TRecordedProgress {
    // Gets one entry for each progress object the factory makes, so its size tells how many were
    // asked for.
    QList<QString> Titles;
    // Summed over the progress objects that share this record, not kept for each one.
    int Steps = 0;
};

// Writes into a record owned by the test, because the progress object itself is handed over to the
// code that is saving and is gone when the test looks at the result. The record must outlive it.
class TRecordingProgress : public TProgress {
public:
    explicit TRecordingProgress(TRecordedProgress& record) : m_record(record) {}
    // The announced number is ignored, so that a test counts the steps really made.
    void SetStepCount(int) override {}
    void StepProgress() override { ++m_record.Steps; }

private:
    TRecordedProgress& m_record;
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration. It calls init() and cleanup() around each data row too, so rows cannot see each
// other's data.
class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new database starts its keys at 1, which the tests with fixed keys rely on. measureLookups
    // expects English names straight after a test that leaves the language at 2, so making the
    // test database also has to bring the language and the measures back.
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    // The old database is destroyed here rather than by the assignment in init(), which would
    // build the new one while the old one still existed. Qt Test also calls this after a failed
    // test.
    void cleanup() { m_db.reset(); }

    void tidyNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tidy");
        QTest::newRow("plain") << "Milk"
                               << "Milk";
        QTest::newRow("blanks at the ends") << "  Milk "
                                            << "Milk";
        // Each line break character becomes one blank, so \r\n leaves two. The blank made from the
        // last \n then falls away with the trimming.
        QTest::newRow("line break") << "Whole\r\nmilk\n"
                                    << "Whole  milk";
        QTest::newRow("tab") << "Milk\t3.2%"
                             << "Milk 3.2%";
        // The escape character goes, while the printable rest of the sequence stays as ordinary
        // text.
        QTest::newRow("terminal escape") << "\x1b[31mMilk\x1b[0m"
                                         << "[31mMilk[0m";
        QTest::newRow("bell and delete") << "Mi\alk\x7f"
                                         << "Milk";
        // The length 5 is needed: without it the conversion would stop at the zero and the name
        // would be just "Mi".
        QTest::newRow("NUL") << QString::fromUtf16(u"Mi\0lk", 5) << "Milk";
        QTest::newRow("C1 control") << QString::fromUtf16(u"Mi\u0085lk") << "Milk";
        QTest::newRow("Polish letters") << "Żółć"
                                        << "Żółć";
    }

    void tidyNames() {
        QFETCH(QString, name);
        QFETCH(QString, tidy);
        QCOMPARE(TidyName(name), tidy);
        // Trimming alone gives the tidy name when there is nothing but outer blanks to remove, so
        // any other difference must come from a control character. A new row with line breaks only
        // at its ends would not fit this formula, because trimmed() removes those as well.
        QCOMPARE(HasControlCharacters(name), name.trimmed() != tidy);
        QVERIFY(!HasControlCharacters(TidyName(name)));
    }

    // The key of a measure stays the same in each language, but its name and its place in the list
    // do not: key 2 goes from "Cups" to "Szklanki", and the first place goes from it to "Do
    // smaku".
    void measuresFollowTheLanguage() {
        TMeasureList& measures = MeasureList();
        QCOMPARE(measures.Count(), 10);
        QCOMPARE(measures.At(0).Name, QStringLiteral("Cups")); // ordered by name
        QVERIFY(measures.FindBySeq(2) != nullptr);
        QCOMPARE(measures.FindBySeq(2)->Name, QStringLiteral("Cups"));
        QCOMPARE(measures.FindBySeq(2)->MeasureType, MeasureVolume);
        QCOMPARE(measures.FindBySeq(2)->Units, 250);
        TComboBoxTarget before;
        measures.FillComboBox(before);

        // Setting the number does not change names already loaded. The list has to be loaded again
        // afterwards, and the measures are looked up afresh instead of through pointers taken
        // before.
        Global().LanguageNumber = 2;
        QVERIFY(measures.LoadFromDatabase(m_db->Data()));
        QCOMPARE(measures.FindBySeq(2)->Name, QStringLiteral("Szklanki"));
        QVERIFY(measures.FindBySeq(2)->Hint.startsWith(QStringLiteral("szklanka")));
        QCOMPARE(measures.At(0).Name, QStringLiteral("Do smaku"));
        QCOMPARE(before.Items.first(), QStringLiteral("Cups")); // a filled box keeps its texts
    }

    void measureLookups() {
        const TMeasureList& measures = MeasureList();
        QVERIFY(measures.FindByName(QStringLiteral("Cups")) != nullptr);
        // Measure names are matched with regard to letter case, unlike the names checked by
        // CheckNameFree below.
        QVERIFY(measures.FindByName(QStringLiteral("cups")) == nullptr);
        QCOMPARE(measures.FindBySeq(99), nullptr);
        const TMeasure* cup = measures.FindBySeq(2);
        QCOMPARE(cup->FullName(), QStringLiteral("Cups (a cup holds 250 millilitres)"));
        QCOMPARE(measures.FindByFullName(cup->FullName()), cup);
        // The full name includes the hint in brackets, so the bare name does not match it.
        QCOMPARE(measures.FindByFullName(QStringLiteral("Cups")), nullptr);

        TMeasure copy;
        copy.Assign(cup);
        QCOMPARE(copy.Seq, 2);
        // Assigning null empties the measure. It held key 2 just before, so the zeros and empty
        // texts below cannot be left over from its construction.
        copy.Assign(nullptr);
        QCOMPARE(copy.Seq, 0);
        QVERIFY(copy.Name.isEmpty() && copy.Hint.isEmpty());
        QCOMPARE(copy.Units, 0);
    }

    void measuresOfAType() {
        TComboBoxTarget box;
        // Counted measures are offered together with the others: the box gets as many entries as
        // the whole list has measures.
        MeasureList().FillComboBoxOfType(MeasureCounted, box);
        QCOMPARE(box.Items.size(), 10);
        // The same box is filled again and again. The exact list of three shows that a fill
        // replaces the ten earlier entries instead of adding to them.
        MeasureList().FillComboBoxOfType(MeasureWeight, box);
        QCOMPARE(box.Items, (QStringList{QStringLiteral("Grams"), QStringLiteral("Kilograms"),
                                         QStringLiteral("To taste")}));
        // A type of 0 matches no measure, and the box still has to be emptied.
        MeasureList().FillComboBoxOfType(0, box);
        QVERIFY(box.Items.isEmpty());
        MeasureList().FillComboBoxFullNames(box);
        QCOMPARE(box.Items.size(), 10);
        QVERIFY(box.Items.contains(QStringLiteral("Cups (a cup holds 250 millilitres)")));
    }

    void productTablesAndGroups() {
        // Keys follow the order of insertion, so Vegetables gets 1 and the two Dairy rows 2 and 3,
        // while the lists are ordered by name. Mixing up a key with a position would therefore
        // show.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral(
            "INSERT INTO tblProductTable (ProductTable_Name) VALUES ('Vegetables'), ('Dairy'), ('Dairy')")));
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblGroup (Group_Name) VALUES ('Soups'), ('Cakes')")));
        TProductTableList tables;
        QVERIFY(tables.LoadFromDatabase(m_db->Data()));
        TComboBoxTarget box;
        tables.FillComboBox(box);
        QCOMPARE(box.Items, (QStringList{QStringLiteral("Dairy"), QStringLiteral("Dairy"),
                                         QStringLiteral("Vegetables")}));
        QCOMPARE(tables.FindByName(QStringLiteral("Dairy"))->Seq, 2); // the first of two equal names
        QCOMPARE(tables.FindBySeq(1)->Name, QStringLiteral("Vegetables"));
        QCOMPARE(tables.FindByName(QStringLiteral("dairy")), nullptr);
        TGroupList groups;
        QVERIFY(groups.LoadFromDatabase(m_db->Data()));
        QCOMPARE(groups.At(0).Name, QStringLiteral("Cakes"));
        QCOMPARE(groups.FindByName(QStringLiteral("Soups"))->Seq, 1);
    }

    void theNameRule_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // the name the object was loaded with
        QTest::addColumn<QString>("kept");   // empty when refused
        QTest::addColumn<int>("text");
        const QString fifty(50, QLatin1Char('n'));
        QTest::newRow("blanks at the ends go") << "  Kale "
                                               << ""
                                               << "Kale" << 0;
        QTest::newRow("only blanks") << "   "
                                     << ""
                                     << "" << 164;
        // The limit is applied after trimming: 52 characters come in, 50 remain and are accepted.
        QTest::newRow("50 characters and blanks") << " " + fifty + " "
                                                  << "" << fifty << 0;
        QTest::newRow("51 characters") << fifty + "n"
                                       << ""
                                       << "" << 425;
        // A stored name that is over the limit may stay if it is not touched, and it is then kept
        // exactly, with its leading blank. Otherwise such an object could not be saved without
        // being renamed.
        QTest::newRow("a long stored name unchanged") << " " + fifty + "n"
                                                      << " " + fifty + "n"
                                                      << " " + fifty + "n" << 0;
        QTest::newRow("a long stored name changed") << fifty + "m" << fifty + "n"
                                                    << "" << 425;
        // Being unchanged does not excuse an empty name, so the test for blanks has to come before
        // the exception for stored names.
        QTest::newRow("a stored name of blanks") << "  "
                                                 << "  "
                                                 << "" << 164;
    }
    void theNameRule() {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        QFETCH(int, text);
        QString error;
        // 164 is the number of the text to report for an empty name; the caller chooses it. On
        // success the trimmed name is written back through the pointer.
        QCOMPARE(CheckName(&name, stored, 164, &error), text == 0);
        if (text == 0) {
            QCOMPARE(name, kept);
            QVERIFY(error.isEmpty());
        } else {
            // Only text 425 has a place for the greatest length; the text for an empty name is
            // compared as it is.
            QCOMPARE(error, text == 425 ? LanguageText(text).arg(MaxNameLength) : LanguageText(text));
        }
    }

    // Every kind of name is taken as the data file compares names; the row being edited keeps its own.
    void namesInUse_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("itself"); // the row being edited is the one named "Kale"
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("text"); // the message; 0 for none
        // The kinds have their own texts for a taken name, while product tables and groups share
        // the one for an empty name.
        const struct {
            TNameKind Kind;
            const char* Table;
            int EmptyText;
            int TakenText;
        } kinds[] = {{TNameKind::Product, "tblProduct", 164, 165},
                     {TNameKind::Recipe, "tblRecipe", 170, 171},
                     {TNameKind::ProductTable, "tblProductTable", 394, 426},
                     {TNameKind::RecipeGroup, "tblGroup", 394, 427}};
        const int free = int(TNameVerdict::Free);
        const int refused = int(TNameVerdict::Refused);
        for (const auto& kind : kinds) {
            // Fills the columns kind and table, then returns the row so that each call below can
            // append name, itself, verdict and text. The order has to match that of the addColumn
            // calls. Four kinds with six calls make 24 rows.
            const auto row = [&kind](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", kind.Table, name) << int(kind.Kind) << kind.Table;
            };
            row("another name") << "Kohlrabi" << false << free << 0;
            row("the name in other letter case") << "kALE" << false << refused << kind.TakenText;
            row("the name with blanks") << "  Kale " << false << refused << kind.TakenText;
            row("its own name in other case") << " KALE" << true << free << 0;
            row("only blanks") << "   " << false << refused << kind.EmptyText;
            row("the file cannot be read") << "Kohlrabi" << false << int(TNameVerdict::ReadFailed) << 462;
        }
    }
    void namesInUse() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(bool, itself);
        QFETCH(int, verdict);
        QFETCH(int, text);
        const QString column = table == QLatin1String("tblGroup") ? QStringLiteral("Group_Name")
                               : table.startsWith(QLatin1String("tblProductT"))
                                   ? QStringLiteral("ProductTable_Name")
                                   : table.mid(3) + QStringLiteral("_Name");
        // Another row first, so that the row named "Kale" is not the first of its table.
        for (const char* stored : {"Leek", "Kale"}) {
            QVERIFY(
                m_db->Data().RunSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (:name)").arg(table, column),
                                    {{QStringLiteral(":name"), QLatin1String(stored)}}));
        }
        // The key must be read before the table is renamed below, since this query names the
        // table.
        const int kale =
            m_db->Value(QStringLiteral("SELECT Seq FROM %1 WHERE %2 = 'Kale'").arg(table, column)).toInt();
        // Renaming the table makes the lookup fail with a real database error, without any hook in
        // the code under test.
        if (text == 462) {
            QVERIFY(m_db->Data().RunSQL(QStringLiteral("ALTER TABLE %1 RENAME TO tblHidden").arg(table)));
        }
        const TNameKind nameKind = static_cast<TNameKind>(kind);
        // CheckNameFree may trim the name in place, so it gets a copy and the untouched name stays
        // at hand for the comparison.
        QString checked = name;
        QString error;
        // The key names the row left out of the search, so a row may keep its own name in another
        // letter case. Keys start at 1, so 0 leaves out no row.
        QCOMPARE(int(CheckNameFree(m_db->Data(), nameKind, &checked, QString(), itself ? kale : 0, &error)),
                 verdict);
        if (text == 0) {
            QVERIFY(error.isEmpty());
            QCOMPARE(checked, name.trimmed()); // stored without the blanks
        } else {
            // Only the beginning is compared, which leaves room for details after the text, such
            // as those of a failed read.
            QVERIFY2(error.startsWith(LanguageText(text)), qPrintable(error));
        }
        bool taken = false;
        // The result tells whether the table could be read, and the answer itself comes through
        // the last argument. After a failed read that stays false, so callers must look at the
        // result first.
        QCOMPARE(IsNameTaken(m_db->Data(), nameKind, name.trimmed(), itself ? kale : 0, &taken), text != 462);
        // A blank name is refused as empty, not as taken: no stored row has an empty name.
        QCOMPARE(taken, verdict == int(TNameVerdict::Refused) && !name.trimmed().isEmpty());
    }

    void productLimits_data() {
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<int>("each");
        QTest::addColumn<double>("gravity");
        QTest::addColumn<int>("field");
        // The limits themselves are allowed: 100 g of protein, 1000 kcal, a piece of 100000 g and
        // 10 g a millilitre.
        QTest::newRow("all at their limits") << 100.0 << 1000.0 << 100000 << 10.0 << int(TProductField::None);
        QTest::newRow("grams per millilitre 0 stand for 1")
            << 0.0 << 0.0 << 0 << 0.0 << int(TProductField::None);
        // Currency counts ten-thousandths, so 100.0001 is the smallest value above the limit.
        QTest::newRow("protein over 100 g") << 100.0001 << 0.0 << 0 << 1.0 << int(TProductField::Protein);
        QTest::newRow("negative energy") << 1.0 << -0.5 << 0 << 1.0 << int(TProductField::Kcal);
        QTest::newRow("piece over 100 kg") << 1.0 << 1.0 << 100001 << 1.0 << int(TProductField::EachGrams);
        QTest::newRow("over 10 g a millilitre")
            << 1.0 << 1.0 << 1 << 10.0001 << int(TProductField::SpecificGravity);
    }
    void productLimits() {
        QFETCH(double, protein);
        QFETCH(double, kcal);
        QFETCH(int, each);
        QFETCH(double, gravity);
        QFETCH(int, field);
        TProduct product;
        // Carbohydrate and fat are fixed at 1, well within their limits, so a refusal can come
        // only from the columns of the row.
        product.SetValues(0, 0, QString(), C(gravity), each, MeasureList().FindBySeq(MeasureGrams), C(1),
                          C(1), C(protein), kcal, QStringLiteral("Kale"));
        // Starts with a field that no row expects, so the comparison also proves that CheckValues
        // sets it, to None when the values are accepted.
        TProductField at = TProductField::Fat;
        QString error;
        QCOMPARE(product.CheckValues(&at, &error), field == int(TProductField::None));
        QCOMPARE(int(at), field);
        QCOMPARE(error.isEmpty(), field == int(TProductField::None));
    }

    // The first nutrient that is not zero, in the order protein, fat, carbohydrate, becomes 1 and
    // the others are divided by it. For fat 4 and carbohydrate 6 that gives 0 : 1 : 1.5. With
    // three zeros nothing is divided and the ratios stay 0.
    void proportion_data() {
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("fat");
        QTest::addColumn<double>("carbo");
        QTest::addColumn<double>("proteinRatio");
        QTest::addColumn<double>("fatRatio");
        QTest::addColumn<double>("carboRatio");
        QTest::newRow("protein first") << 10.0 << 5.0 << 20.0 << 1.0 << 0.5 << 2.0;
        QTest::newRow("two decimals") << 3.0 << 5.0 << 0.0 << 1.0 << 1.67 << 0.0;
        QTest::newRow("fat first") << 0.0 << 4.0 << 6.0 << 0.0 << 1.0 << 1.5;
        QTest::newRow("only carbohydrate") << 0.0 << 0.0 << 7.0 << 0.0 << 0.0 << 1.0;
        QTest::newRow("all zero") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // 1 / 8 is 0.125, exactly half way between two hundredths, and goes to the even one, 0.12.
        // Rounding halves up would give 0.13.
        QTest::newRow("half to even") << 8.0 << 1.0 << 0.0 << 1.0 << 0.12 << 0.0;
    }
    void proportion() {
        QFETCH(double, protein);
        QFETCH(double, fat);
        QFETCH(double, carbo);
        TProduct product;
        product.ProteinPer100g = C(protein);
        product.FatPer100g = C(fat);
        product.CarboPer100g = C(carbo);
        QFETCH(double, proteinRatio);
        QFETCH(double, fatRatio);
        QFETCH(double, carboRatio);
        product.CalculateRatios();
        QCOMPARE(product.ProteinRatio, proteinRatio);
        QCOMPARE(product.FatRatio, fatRatio);
        QCOMPARE(product.CarboRatio, carboRatio);
    }

    void energyFromNutrients() {
        TProduct product;
        product.ProteinPer100g = C(10);
        product.FatPer100g = C(5);
        product.CarboPer100g = C(20);
        product.CalculateKcal();
        // 10 g protein at 4 kcal, 5 g fat at 9 and 20 g carbohydrate at 4 make 40 + 45 + 80.
        QCOMPARE(product.KcalPer100g, 165.0);
        product.ProteinPer100g = C(0.1234);
        product.CalculateKcal();
        // 0.1234 g of protein gives 0.4936 kcal, so the energy must not be rounded to whole
        // numbers or two decimals.
        QCOMPARE(product.KcalPer100g, 0.4936 + 45 + 80);
    }

    void newProductSavedAndLoadedBack() {
        TProduct product;
        // The apostrophe and the quotation marks would upset SQL put together from plain text.
        // Table key 3 belongs to no stored product table, and the save accepts it all the same.
        product.SetValues(0, 3, QString(), Currency(), 60, MeasureList().FindBySeq(1), C(20.1234), C(5.5),
                          C(10.0001), 165.5, QStringLiteral("Ann's \"best\" rolls"));
        QVERIFY(product.Save(m_db->Data()));
        QVERIFY(product.Seq > 0);
        QCOMPARE(product.Seq,
                 static_cast<int>(m_db->Value(QStringLiteral("SELECT MAX(Seq) FROM tblProduct")).toInt()));
        QCOMPARE(Global().LastSavedSeq, product.Seq);
        // The object in memory is corrected too, not just the row, so it agrees with what a later
        // load returns.
        QCOMPARE(product.SpecificGravity, Currency::FromWhole(1)); // 0 is stored as 1

        TProduct loaded;
        QVERIFY(loaded.Load(m_db->Data(), product.Seq));
        QCOMPARE(loaded.Name, QStringLiteral("Ann's \"best\" rolls"));
        QCOMPARE(loaded.TableSeq, 3);
        // The raw count of ten-thousandths is compared, so that even a loss in the fourth decimal
        // would be seen: 10.0001 is 100001.
        QCOMPARE(loaded.ProteinPer100g.Raw(), qint64(100001));
        QCOMPARE(loaded.CarboPer100g.Raw(), qint64(201234));
        QCOMPARE(loaded.FatPer100g, C(5.5));
        QCOMPARE(loaded.KcalPer100g, 165.5);
        QCOMPARE(loaded.EachGrams, 60);
        QCOMPARE(loaded.Measure.Seq, 1);
        QCOMPARE(loaded.SpecificGravity, Currency::FromWhole(1));
    }

    void loadOfAMissingKey() {
        TProduct product;
        // Old values are put in first to show that a failed load empties the object instead of
        // leaving a mixture of two products.
        product.Name = QStringLiteral("old");
        product.ProteinPer100g = C(3);
        QVERIFY(!product.Load(m_db->Data(), 4711));
        QVERIFY(product.Name.isEmpty());
        QCOMPARE(product.ProteinPer100g, Currency());
        QCOMPARE(product.Measure.Seq, 0);
    }

    void pictureKeptThroughLoadAndSave() {
        // The length takes in 8 signature bytes, 14 of text and the zero that ends the literal.
        // Line breaks and a zero byte must therefore survive as binary data.
        const QByteArray picture("\x89PNG\r\n\x1a\n-picture-bytes", 23);
        TProduct product;
        product.Name = QStringLiteral("Pear");
        product.ImageFile = m_db->Folder().WriteFile(QStringLiteral("pear.png"), picture);
        product.GraphicExt = QStringLiteral(".png");
        QVERIFY(product.Save(m_db->Data()));
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT Product_Image FROM tblProduct WHERE Seq = %1").arg(product.Seq))
                .toByteArray(),
            picture);

        TProduct again;
        QVERIFY(again.Load(m_db->Data(), product.Seq));
        QVERIFY(again.ImageFile.isEmpty());
        // Load leaves ImageFile empty, and Save stores whatever file ImageFile names. The picture
        // has to be extracted in between, or the save would remove it, as the end of this test
        // shows.
        QVERIFY(again.ExtractImage(m_db->Data()));
        // The ending .png was stored with the product and gives the extracted file its name.
        QVERIFY(again.ImageFile.endsWith(QStringLiteral("/img.png")));
        QVERIFY(!again.ImageFile.startsWith(QCoreApplication::applicationDirPath()));
        QVERIFY(again.Save(m_db->Data()));
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT Product_Image FROM tblProduct WHERE Seq = %1").arg(product.Seq))
                .toByteArray(),
            picture);

        // An empty ImageFile means no picture: the column becomes NULL, not an empty blob.
        again.ImageFile.clear();
        QVERIFY(again.Save(m_db->Data()));
        QVERIFY(
            m_db->Value(
                    QStringLiteral("SELECT Product_Image FROM tblProduct WHERE Seq = %1").arg(product.Seq))
                .isNull());
    }

    void unreadablePictureWritesNothing() {
        const int seq = m_db->AddProduct(QStringLiteral("Plum"), 46, 0.7, 0.3, 11);
        TProduct product;
        QVERIFY(product.Load(m_db->Data(), seq));
        product.Name = QStringLiteral("Changed");
        // This file is never written, so reading it has to fail.
        product.ImageFile = m_db->Folder().FilePath(QStringLiteral("no-such-picture.jpg"));
        QString error;
        QVERIFY(!product.Save(m_db->Data(), &error));
        QVERIFY(error.contains(QStringLiteral("no-such-picture.jpg")));
        // The new name must not reach the row either: a save stores the product with its picture
        // or changes nothing.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Product_Name FROM tblProduct WHERE Seq = %1").arg(seq))
                     .toString(),
                 QStringLiteral("Plum"));

        TProduct fresh;
        fresh.Name = QStringLiteral("New");
        fresh.ImageFile = product.ImageFile;
        QVERIFY(!fresh.Save(m_db->Data()));
        // The key stays 0, so the object still counts as new. The single row left in the table is
        // Plum.
        QCOMPARE(fresh.Seq, 0);
        QCOMPARE(m_db->Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
    }

    void safeGraphicExt_data() {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << ".jpg"
                               << ".jpg";
        QTest::newRow("four letters") << ".jpeg"
                                      << ".jpeg";
        // At most four letters follow the point.
        QTest::newRow("too long") << ".tiffany"
                                  << ".tiff";
        // Points and slashes are dropped before the length is cut, which leaves the letters etcx
        // with one point in front.
        QTest::newRow("path in it") << "./../../etc/x"
                                    << ".etcx";
        QTest::newRow("separators dropped") << ".j/p\\g"
                                            << ".jpg";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only a point") << "."
                                      << "";
        QTest::newRow("no point") << "png"
                                  << ".png";
    }
    void safeGraphicExt() {
        QFETCH(QString, ext);
        QFETCH(QString, expected);
        QCOMPARE(SafeGraphicExt(ext), expected);
        // The scratch file name is built from the raw ending here, so it has to clean the ending
        // itself.
        QVERIFY(!ScratchPictureFile(ext).contains(QStringLiteral("..")));
    }

    void savingAProductRecalculatesExactlyItsRecipes() {
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75);
        const int sugar = m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100);
        const int withFlour = SaveRecipe(m_db->Data(), QStringLiteral("Bread"), {flour, sugar});
        const int withoutFlour = SaveRecipe(m_db->Data(), QStringLiteral("Syrup"), {sugar});
        const QByteArray picture("GIF89a-bytes");
        // SaveRecipe sets no picture, so one is written straight into the rows. The recalculation
        // must leave it alone, along with the cooking instructions.
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("UPDATE tblRecipe SET Recipe_Image = :image"),
                                    {{QStringLiteral(":image"), picture}}));
        // A stale value that only a recalculation would correct.
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = 1 WHERE Seq = %1").arg(withoutFlour)));

        TRecordedProgress record;
        // The factory is shared by the process and this one refers to a local record, so the
        // previous factory is put back before the record goes out of scope.
        const TProgressFactory previous = SetProgressFactory([&record](const QString& title, int stages) {
            record.Titles << title;
            Q_UNUSED(stages);
            return std::make_unique<TRecordingProgress>(record);
        });
        TProduct product;
        QVERIFY(product.Load(m_db->Data(), flour));
        // Bread stood at (350 + 400) / 2 = 375 kcal per 100 g before this change, so 475 below
        // cannot be the old figure.
        product.KcalPer100g = 550;
        QVERIFY(product.Save(m_db->Data()));
        SetProgressFactory(previous);

        // 100 g flour at 550 + 100 g sugar at 400 over 200 g.
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = %1").arg(withFlour))
                .toDouble(),
            475.0);
        // Syrup does not contain flour, so its wrong value of 1 must still be there. A
        // recalculation would have turned it into 400.
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = %1")
                                 .arg(withoutFlour))
                     .toDouble(),
                 1.0);
        QCOMPARE(
            m_db->Value(
                    QStringLiteral(
                        "SELECT RecipeProduct_KCal FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = %1 "
                        "AND RecipeProduct_Product_Seq = %2")
                        .arg(withFlour)
                        .arg(flour))
                .toDouble(),
            550.0);
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Recipe_Image FROM tblRecipe WHERE Seq = %1").arg(withFlour))
                .toByteArray(),
            picture);
        QCOMPARE(
            m_db->Value(QStringLiteral("SELECT Recipe_Cooking_Instructions FROM tblRecipe WHERE Seq = %1")
                            .arg(withFlour))
                .toString(),
            QStringLiteral("{\\rtf1 Boil it.}"));
        QCOMPARE(record.Titles.size(), 1);
        QCOMPARE(record.Steps, 2); // the query, then the one recipe
        // The recipe is stored during the same save, yet the last saved key has to be the
        // product's.
        QCOMPARE(Global().LastSavedSeq, flour);
    }

    void newProductRecalculatesNothing() {
        TRecordedProgress record;
        const TProgressFactory previous = SetProgressFactory([&record](const QString& title, int) {
            record.Titles << title;
            return std::make_unique<TRecordingProgress>(record);
        });
        TProduct product;
        product.Name = QStringLiteral("Kale");
        QVERIFY(product.Save(m_db->Data()));
        SetProgressFactory(previous);
        // No recipe can use a product that had no key until now, so not even a progress display is
        // asked for.
        QVERIFY(record.Titles.isEmpty());
    }

    // Saving a product stores each recipe that uses it as saving the recipe itself would: its values and
    // every ingredient row.
    void recipesOfASavedProductAreStoredAsTheirOwnSave_data() {
        QTest::addColumn<QString>("change"); // RECIPE, PRODUCT (the one saved), OTHER
        QTest::newRow("the product once") << QString();
        // This second flour row is inserted without nutrient figures, so both ways of saving have
        // to fill them in from the product.
        QTest::newRow("the product twice") << "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, "
                                              "RecipeProduct_Product_Seq, RecipeProduct_Measure_Seq, "
                                              "RecipeProduct_Qty) VALUES (RECIPE, PRODUCT, 5, 50)";
        // The measure is taken from the sugar row, not from the product being saved, so rows of
        // other products have to be treated alike as well.
        QTest::newRow("a row whose measure is gone")
            << "UPDATE tblRecipeProduct SET RecipeProduct_Measure_Seq = 999 WHERE RecipeProduct_Recipe_Seq = "
               "RECIPE AND RecipeProduct_Product_Seq = OTHER";
        QTest::newRow("no cooked weight")
            << "UPDATE tblRecipe SET Recipe_Cooked_Weight = 0 WHERE Seq = RECIPE";
    }
    void recipesOfASavedProductAreStoredAsTheirOwnSave() {
        QFETCH(QString, change);
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75);
        const int sugar = m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100);
        const int bread = SaveRecipe(m_db->Data(), QStringLiteral("Bread"), {flour, sugar});
        if (!change.isEmpty()) {
            // The replacement respects letter case, so the placeholders in capitals do not touch
            // names such as tblRecipeProduct.
            change.replace(QStringLiteral("RECIPE"), QString::number(bread))
                .replace(QStringLiteral("PRODUCT"), QString::number(flour))
                .replace(QStringLiteral("OTHER"), QString::number(sugar));
            QVERIFY(m_db->Data().RunSQL(change));
        }
        // The recipe's row and its ingredient rows, in an order of their values.
        const auto stored = [this, bread] {
            QList<QVariantList> rows;
            for (const QString& sql :
                 {QStringLiteral("SELECT * FROM tblRecipe WHERE Seq = %1"),
                  QStringLiteral(
                      "SELECT * FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = %1 ORDER BY "
                      "RecipeProduct_Product_Seq, RecipeProduct_Qty, RecipeProduct_Measure_Seq")}) {
                QSqlQuery query(m_db->Data().Database());
                if (!query.exec(sql.arg(bread))) {
                    // A failed query gives an empty list. Two failures would compare as equal,
                    // which is why the test ends by checking that the first list is not empty.
                    return QList<QVariantList>{};
                }
                while (query.next()) {
                    QVariantList values;
                    for (int i = 0; i < query.record().count(); ++i) {
                        values << query.value(i);
                    }
                    rows << values;
                }
            }
            return rows;
        };
        TProduct product;
        QVERIFY(product.Load(m_db->Data(), flour));
        product.ShowProgress = false;
        product.KcalPer100g = 360;
        product.ProteinPer100g = C(11);
        QVERIFY(product.Save(m_db->Data()));
        // Taken before the recipe is loaded and saved by itself, because that save writes the same
        // rows again.
        const QList<QVariantList> afterProductSave = stored();

        TRecipe recipe;
        QVERIFY(recipe.Load(m_db->Data(), bread));
        recipe.CalculateTotals();
        recipe.CalculateRatios();
        // KeepStored is passed because this test compares the calculated values and has not
        // extracted a picture for the recipe.
        QVERIFY(recipe.Save(m_db->Data(), nullptr, TImageSave::KeepStored));
        QCOMPARE(stored(), afterProductSave);
        QVERIFY(!afterProductSave.isEmpty());
    }

    void failedRecalculationLeavesTheProductAsItWas() {
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 350, 10, 1, 75);
        const int bread = SaveRecipe(m_db->Data(), QStringLiteral("Bread"), {flour});
        // Every write of the recipe's ingredient rows fails, whether they are stored again or updated.
        for (const char* write : {"INSERT", "UPDATE"}) {
            QVERIFY(
                m_db->Data().RunSQL(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON tblRecipeProduct "
                                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                        .arg(QLatin1String(write))));
        }
        TProduct product;
        QVERIFY(product.Load(m_db->Data(), flour));
        product.ShowProgress = false;
        product.KcalPer100g = 999;
        QVERIFY(!product.Save(m_db->Data()));
        // The product's own change has to be undone with the recipe's, so both belong to one
        // transaction: 350 comes back, not 999.
        QCOMPARE(
            m_db->Value(
                    QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct WHERE Seq = %1").arg(flour))
                .toDouble(),
            350.0);
        // The ingredient row is still there, even if the save had deleted it before the failing
        // insert.
        QCOMPARE(m_db->Value(QStringLiteral(
                                 "SELECT COUNT(*) FROM tblRecipeProduct WHERE RecipeProduct_Recipe_Seq = %1")
                                 .arg(bread))
                     .toInt(),
                 1);
    }

private:
    // Holds a database from init() to cleanup() and is null outside that span, so nothing may keep
    // a pointer into it from one test to the next.
    std::unique_ptr<TTestDatabase> m_db;
};

// Runs under a QCoreApplication, so no display is needed; applicationDirPath() above needs that
// object. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
