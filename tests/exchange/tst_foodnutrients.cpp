// The nutrients of food composition tables beside energy, protein, fat and carbohydrate: what the USDA
// database and delimited files give is stored, what they leave blank stays not measured, and what no food
// can hold is refused with nothing stored.

#include "TestSupport.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/TFoodTableImport.h"
#include "exchange/UsdaTable.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductNutrients.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTest>

namespace {

// The folder is fixed at build time and may be absent on a machine, so a case asks IsUsdaFolder
// first and skips itself before the readers below are called.
QString UsdaFolder() {
    return QStringLiteral(CIBARIUM_USDA_DIR);
}

// The nutrient fields of ABBREV.txt (counted from 1, as its documentation counts them) and their tag names
// in NUTR_DEF.txt.
const QList<std::pair<int, const char*>> AbbrevNutrients = {
    {3, "WATER"},   {7, "ASH"},     {9, "FIBTG"},     {10, "SUGAR"},  {11, "CA"},    {12, "FE"},
    {13, "MG"},     {14, "P"},      {15, "K"},        {16, "NA"},     {17, "ZN"},    {18, "CU"},
    {19, "MN"},     {20, "SE"},     {21, "VITC"},     {22, "THIA"},   {23, "RIBF"},  {24, "NIA"},
    {25, "PANTAC"}, {26, "VITB6A"}, {27, "FOL"},      {28, "FOLAC"},  {29, "FOLFD"}, {30, "FOLDFE"},
    {31, "CHOLN"},  {32, "VITB12"}, {34, "VITA_RAE"}, {35, "RETOL"},  {36, "CARTA"}, {37, "CARTB"},
    {38, "CRYPX"},  {39, "LYCPN"},  {40, "LUT+ZEA"},  {41, "TOCPHA"}, {42, "VITD"},  {44, "VITK1"},
    {45, "FASAT"},  {46, "FAMS"},   {47, "FAPU"},     {48, "CHOLE"}};

// Every filled nutrient field of every food, by the food's key and the tag name, read plainly from the file.
QHash<QString, QHash<QString, double>> AbbrevNutrientValues() {
    // The expected values are parsed here without ReadUsdaTable, so a mistake in that reader
    // cannot hide itself by appearing on both sides of the comparison.
    QFile file(QDir(UsdaFolder()).filePath(QStringLiteral("ABBREV.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        // QVERIFY cannot be used in a function that returns a value, so the helpers end the whole
        // run with qFatal when their input cannot be read.
        qFatal("ABBREV.txt cannot be read");
    }
    QHash<QString, QHash<QString, double>> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArrayList fields = line.split('^');
        // Field 48 is the last one needed. The check also drops the empty piece that split leaves
        // after the final line end.
        if (fields.size() < 48) {
            continue;
        }
        // Keys are written between tildes, as in ~01001~, and the catalogue stores them bare. The
        // entry is made even if no nutrient is filled, so the size of the result counts the foods.
        QHash<QString, double>& food = values[QString::fromLatin1(fields.at(0)).remove(QLatin1Char('~'))];
        for (const auto& [field, code] : AbbrevNutrients) {
            // An empty field is left out while a written 0 goes in, which keeps "not measured"
            // apart from "contains none". The field numbers count from 1: FIBTG is 9 and is read
            // at index 8.
            if (!fields.at(field - 1).isEmpty()) {
                food.insert(QLatin1String(code), fields.at(field - 1).toDouble());
            }
        }
    }
    return values;
}

// The stored nutrients of every product by its source key and the nutrient's code.
QHash<QString, QHash<QString, double>> StoredNutrients(TTestDatabase& db) {
    QSqlQuery rows(db.Data().Database());
    if (!rows.exec(
            QStringLiteral("SELECT p.Product_Source_Id, n.Nutrient_Code, v.ProductNutrient_Per100g FROM "
                           "tblProductNutrient v JOIN tblProduct p ON p.Seq = "
                           "v.ProductNutrient_Product_Seq JOIN tblNutrient n ON n.Seq = "
                           "v.ProductNutrient_Nutrient_Seq"))) {
        qFatal("the nutrients cannot be read");
    }
    QHash<QString, QHash<QString, double>> values;
    while (rows.next()) {
        values[rows.value(0).toString()].insert(rows.value(1).toString(), rows.value(2).toDouble());
    }
    return values;
}

// The tests name nutrients by code, while the stored values refer to rows of tblNutrient; looking
// the number up keeps the tests free of fixed row numbers.
int NutrientSeq(TTestDatabase& db, const char* code) {
    return db
        .Value(QStringLiteral("SELECT Seq FROM tblNutrient WHERE Nutrient_Code = :code"),
               {{QStringLiteral(":code"), QLatin1String(code)}})
        .toInt();
}

// Energy is set to a plain 100 kcal and the other main values stay at their defaults, so a refusal
// in these tests comes from the nutrients.
TFoodRecord Food(const QString& id, const QString& name, const QList<TFoodNutrient>& nutrients) {
    TFoodRecord food;
    food.SourceId = id;
    food.Name = name;
    food.KcalPer100g = 100;
    food.Nutrients = nutrients;
    return food;
}

// The first text is the release, the second the part shared by releases of one table. The codes
// say which nutrients the table has columns for, which decides whether a value missing from a food
// is removed or left alone at an update.
TFoodTable Table(const QStringList& codes, const QList<TFoodRecord>& foods) {
    return {QStringLiteral("Test table 2"), QStringLiteral("Test table"), foods, codes};
}

bool Import(TTestDatabase& db, const TFoodTable& table, bool update, QString* error = nullptr) {
    TFoodImportResult result;
    QString ignored;
    return TFoodTableImport(db.Data()).Run(table, update, &result, error != nullptr ? error : &ignored);
}

TNutrientValues ProductValues(TTestDatabase& db, int seq) {
    TProductNutrients nutrients;
    if (!nutrients.Load(db.Data(), seq)) {
        qFatal("the product's nutrients cannot be read");
    }
    return nutrients.Values;
}

} // namespace

// Each case opens its own data file as a local, so there is no shared state and no order between
// them. Foods come from the USDA folder, a delimited file or records built by hand, pass through
// the import, and are compared with the stored rows.
class TestFoodNutrients : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usdaNutrientsAsAbbrev();
    void newerReleaseReplacesValues();
    void delimitedNutrientColumns();
    void refusedValuesStoreNothing_data();
    void refusedValuesStoreNothing();
    void mappingRemembersNutrients();
};

void TestFoodNutrients::usdaNutrientsAsAbbrev() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    TTestDatabase db;
    TFoodTable table;
    QString error;
    QVERIFY2(ReadUsdaTable(UsdaFolder(), &table, &error), qPrintable(error));
    QVERIFY2(Import(db, table, false, &error), qPrintable(error));
    const QHash<QString, QHash<QString, double>> source = AbbrevNutrientValues();
    const QHash<QString, QHash<QString, double>> stored = StoredNutrients(db);
    // The size is checked first, since the loop below runs over this map and would pass without
    // comparing anything if it were empty.
    QCOMPARE(source.size(), 8790);
    qsizetype values = 0;
    for (auto food = source.cbegin(); food != source.cend(); ++food) {
        // Blank fields are not stored, filled ones (zero among them) are, with their value.
        QCOMPARE(stored.value(food.key()), food.value());
        values += food->size();
    }
    // The loop looks only at foods and codes known from the source. An equal total shows that no
    // further rows were stored beside them.
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProductNutrient")).toLongLong(), values);
    QVERIFY(values > 250000);
}

void TestFoodNutrients::newerReleaseReplacesValues() {
    TTestDatabase db;
    const QStringList codes = {QStringLiteral("FIBTG"), QStringLiteral("NA")};
    QVERIFY(Import(db,
                   Table(codes, {Food(QStringLiteral("1"), QStringLiteral("Oats"),
                                      {{QStringLiteral("FIBTG"), 10.6L, QStringLiteral("g")},
                                       {QStringLiteral("NA"), 2, QStringLiteral("mg")}})}),
                   false));
    // The import stored one food, so the query needs no condition. The number is kept because the
    // second import must change this row and not add another.
    const int seq = db.Value(QStringLiteral("SELECT Seq FROM tblProduct")).toInt();
    // A value the user gave besides, of a nutrient the table has no column for.
    QVERIFY(db.Data().RunSQL(QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                            "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) "
                                            "VALUES (%1, %2, 1.5)")
                                 .arg(seq)
                                 .arg(NutrientSeq(db, "VITC"))));
    // The newer release gives fibre in milligrams and no longer gives sodium.
    QVERIFY(Import(db,
                   Table(codes, {Food(QStringLiteral("1"), QStringLiteral("Oats"),
                                      {{QStringLiteral("FIBTG"), 10100, QStringLiteral("mg")}})}),
                   true));
    // 10100 mg arrives as 10.1 g, because amounts are converted to grams for FIBTG. NA is gone,
    // since the table lists it among its codes but the food no longer has it. VITC keeps its 1.5,
    // since the table has no such column.
    const TNutrientValues expected = {{NutrientSeq(db, "FIBTG"), Currency::FromValue(10.1L)},
                                      {NutrientSeq(db, "VITC"), Currency::FromValue(1.5L)}};
    QCOMPARE(ProductValues(db, seq), expected);
}

void TestFoodNutrients::delimitedNutrientColumns() {
    TTestDatabase db;
    // Blank cells and zeros are mixed on purpose: Apple leaves vitamin C blank, Water leaves
    // sodium blank but gives 0 for fibre and vitamin C.
    const QString path = db.Folder().WriteFile(QStringLiteral("foods.csv"), "name;fibre;sodium;vitamin C\n"
                                                                            "Apple;2,4;1;\n"
                                                                            "Water;0;;0\n");
    TDelimitedFile file;
    QString error;
    QVERIFY2(ReadDelimitedFile(path, 1252, &file, &error), qPrintable(error));
    TFoodColumnMapping mapping;
    mapping[TFoodField::Name] = 0;
    mapping.Nutrients = {
        {QStringLiteral("FIBTG"), 1}, {QStringLiteral("NA"), 2}, {QStringLiteral("VITC"), 3}};
    TFoodTable table;
    QVERIFY2(MapFoodRows(file, mapping, &table, &error), qPrintable(error));
    QVERIFY2(Import(db, table, false, &error), qPrintable(error));
    const auto product = [&](const char* name) {
        return db
            .Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = :name"),
                   {{QStringLiteral(":name"), QLatin1String(name)}})
            .toInt();
    };
    const TNutrientValues apple = {{NutrientSeq(db, "FIBTG"), Currency::FromValue(2.4L)},
                                   {NutrientSeq(db, "NA"), Currency::FromWhole(1)}};
    // Currency() is zero. Water has two stored zeros and no entry for NA, so a comparison of the
    // whole maps fails both for a dropped zero and for a stored blank.
    const TNutrientValues water = {{NutrientSeq(db, "FIBTG"), Currency()},
                                   {NutrientSeq(db, "VITC"), Currency()}};
    QCOMPARE(ProductValues(db, product("Apple")), apple);
    QCOMPARE(ProductValues(db, product("Water")), water);
}

void TestFoodNutrients::refusedValuesStoreNothing_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("words");
    QTest::newRow("negative") << "FIBTG" << -1.0 << "g"
                              << "from 0 to 100";
    // 100500 mg is 100.5 g, just above what 100 g of food can hold. The large number shows that
    // the range is checked after the conversion to grams.
    QTest::newRow("more grams than 100 g hold") << "SUGAR" << 100500.0 << "mg"
                                                << "from 0 to 100";
    // 5 g lies within 0 to 100 g, so the general range lets it pass; it is the limit of the
    // nutrient itself that refuses it, and the message names the nutrient.
    QTest::newRow("beyond the plausible maximum") << "VITC" << 5.0 << "g"
                                                  << "Vitamin C";
    // IU measures an effect and not a weight, so there is no amount in milligrams or grams to
    // convert it to.
    QTest::newRow("not a unit of weight") << "VITD" << 400.0 << "IU"
                                          << "IU";
    QTest::newRow("unknown nutrient") << "XYZ" << 1.0 << "g"
                                      << "XYZ";
}

void TestFoodNutrients::refusedValuesStoreNothing() {
    QFETCH(QString, code);
    QFETCH(double, amount);
    QFETCH(QString, unit);
    QFETCH(QString, words);
    TTestDatabase db;
    // A valid import goes first, so the refused one meets an existing food that it could have
    // changed.
    QVERIFY(
        Import(db,
               Table({QStringLiteral("FIBTG")}, {Food(QStringLiteral("1"), QStringLiteral("Oats"),
                                                      {{QStringLiteral("FIBTG"), 10, QStringLiteral("g")}})}),
               false));
    // Rye has nothing wrong with it, but shares the table with the refused Oats. The count of 1
    // below shows that one bad food keeps out its neighbours too.
    const TFoodTable refused =
        Table({code}, {Food(QStringLiteral("1"), QStringLiteral("Oats"), {{code, amount, unit}}),
                       Food(QStringLiteral("2"), QStringLiteral("Rye"), {})});
    QString error;
    QVERIFY(!Import(db, refused, true, &error));
    QVERIFY2(error.contains(words), qPrintable(error));
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
    QCOMPARE(db.Value(QStringLiteral("SELECT ProductNutrient_Per100g FROM tblProductNutrient")).toDouble(),
             10.0);
}

void TestFoodNutrients::mappingRemembersNutrients() {
    // The data file supplies the language texts from which the message of CheckFoodMapping is
    // made.
    TTestDatabase texts;
    TFoodColumnMapping mapping;
    mapping[TFoodField::Name] = 0;
    // The plus sign in LUT+ZEA has to survive being written to the settings and read back, as
    // codes are not made of letters alone.
    mapping.Nutrients = {{QStringLiteral("FIBTG"), 4}, {QStringLiteral("LUT+ZEA"), 2}};
    SaveFoodMapping(QStringLiteral("layout"), mapping);
    TFoodColumnMapping read;
    QVERIFY(LoadFoodMapping(QStringLiteral("layout"), &read));
    QCOMPARE(read.Nutrients, mapping.Nutrients);
    // A column gives one field.
    mapping.Nutrients.insert(QStringLiteral("NA"), 0);
    QString error;
    QVERIFY(!CheckFoodMapping(mapping, &error));
    QVERIFY2(error.contains(QStringLiteral("NA")), qPrintable(error));
}

// No widgets are used, so the tests run with a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestFoodNutrients)
#include "tst_foodnutrients.moc"
