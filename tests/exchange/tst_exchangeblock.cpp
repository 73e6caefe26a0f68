// What exchange files carry beyond their counted records: each product's other nutrients, household
// measures, full description and source.

#include "ExchangeFixture.h"
#include "LogCapture.h"
#include "THousehold.h"
#include "base/ItemKinds.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TFileHandler.h"
#include "model/TMeasure.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProduct.h"
#include "model/TProductTable.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

namespace {

// A file that cannot be opened reads as empty bytes, so the failure shows up in the caller: an
// empty file has no header text, and TFormatReader::Read() returns false for it.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads an exchange file by the rules of its format alone (tags, the header, the file kind, the count and
// the layout of each record) and stops after the counted records, as readers of the format do.
class TFormatReader {
public:
    explicit TFormatReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // False when the counted records cannot be read.
    bool Read() {
        if (Text() != "Cibarium Version 1.0") {
            return false;
        }
        // A failed read gives 0 here and clears m_ok, so the count that follows is 0 too, the loop
        // is not entered and the method returns false at its end.
        const qint64 kind = Integer();
        const qint64 count = Integer();
        for (qint64 i = 0; i < count && m_ok; ++i) {
            // Each record starts by repeating the kind from the header, so a slip of even one byte
            // in an earlier record tends to be caught here instead of being read on as data.
            const qint64 record = Integer();
            if (record != kind) {
                return false;
            }
            kind == 1 ? Product() : kind == 2 ? Recipe() : Row();
        }
        return m_ok;
    }
    // Where the counted records end.
    qsizetype End() const { return m_at; }
    // The names of the products read, in the order of the file.
    const QByteArrayList& Products() const { return m_products; }

private:
    // Every read ends up here. The first request that runs past the end clears m_ok and leaves the
    // position where it was, and from then on each call returns empty bytes, so callers can read
    // several fields in a row and look at m_ok afterwards.
    QByteArray Take(qsizetype size) {
        if (!m_ok || size < 0 || m_at + size > m_bytes.size()) {
            m_ok = false;
            return {};
        }
        m_at += size;
        return m_bytes.mid(m_at - size, size);
    }
    char Byte() {
        const QByteArray byte = Take(1);
        return byte.isEmpty() ? '\0' : byte.at(0);
    }
    // The cast to unsigned lets tags be compared as 0 to 255 whether or not char is signed on the
    // platform.
    quint8 Tag() { return static_cast<quint8>(Byte()); }
    // The tag gives the width: 2, 3 and 4 stand before 1, 2 and 4 bytes, signed and little endian.
    // The bytes 03 2C 01, for example, read as 0x012C, which is 300.
    qint64 Integer() {
        switch (Tag()) {
        case 2:
            return static_cast<qint8>(Byte());
        case 3:
            // A failed Take() returns no bytes; padding it to full width keeps the conversion from
            // reading beyond the array, and m_ok already records the failure.
            return qFromLittleEndian<qint16>(Take(2).leftJustified(2, 0).constData());
        case 4:
            return qFromLittleEndian<qint32>(Take(4).leftJustified(4, 0).constData());
        default:
            m_ok = false;
            return 0;
        }
    }
    // Tag 6 is followed by a length of one byte, tag 12 by a length of four bytes, little endian.
    // Any other tag fails the whole reading.
    QByteArray Text() {
        switch (Tag()) {
        case 6:
            // Without the cast a length above 127 could come out negative where char is signed,
            // and Take() would refuse it.
            return Take(static_cast<quint8>(Byte()));
        case 12:
            return Take(qFromLittleEndian<quint32>(Take(4).leftJustified(4, 0).constData()));
        default:
            m_ok = false;
            return {};
        }
    }
    // The content of numbers with a fraction does not matter to the reader, only that the tag is
    // right and the bytes are there. A wrong tag clears m_ok first, so Take() then skips nothing.
    void Value(quint8 tag, qsizetype size) {
        m_ok = m_ok && Tag() == tag;
        Take(size);
    }
    void Float() { Value(5, 10); }
    void Fixed() { Value(16, 8); }
    // The order and number of these calls are the layout itself. The same layout is used for a
    // product of its own, an ingredient of a recipe and a product in a menu row, so a change here
    // affects all three kinds of file.
    void Product() {
        m_products.append(Text());
        Text();
        Float();
        Fixed();
        Fixed();
        Fixed();
        Integer();
        Integer();
        Fixed();
    }
    void Recipe() {
        Text();
        Text();
        for (int i = 0; i < 4; ++i) {
            Fixed();
        }
        Text();
        Integer();
        Integer();
        const qint64 ingredients = Integer();
        // The check of m_ok ends the loop at the first bad ingredient, so a nonsensical count
        // cannot keep it running past the end of the data.
        for (qint64 i = 0; i < ingredients && m_ok; ++i) {
            // An ingredient holds a complete product record, led by the product kind 1, before its
            // own amounts.
            m_ok = m_ok && Integer() == 1;
            Product();
            Integer();
            for (int j = 0; j < 6; ++j) {
                Fixed();
            }
            Integer();
        }
    }
    void Row() {
        Integer();
        const qint64 item = Integer();
        // An item that is neither 1 nor 2 is first read as a recipe and then fails the reading on
        // the next line, whatever that attempt gave.
        item == 1 ? Product() : Recipe();
        m_ok = m_ok && (item == 1 || item == 2);
        Integer();
        Integer();
        Fixed();
        Integer();
        Integer();
        Integer();
    }

    QByteArray m_bytes;
    qsizetype m_at = 0;
    // Goes from true to false once and is not set back, so a reader serves for one pass over its
    // bytes.
    bool m_ok = true;
    QByteArrayList m_products;
};

// A block of the given text, framed as the program frames its blocks.
QByteArray Block(const QByteArray& text, quint16 version = 1) {
    // The frame is 4 bytes of signature, 2 of version and 4 of text length, then the text, then 32
    // bytes of SHA-256. The text {"products":[]} has 15 bytes, so its block has 10 + 15 + 32 = 57.
    QByteArray block("CBMX");
    char number[4];
    // The width written follows from the type of the argument: two bytes for the quint16 version,
    // four for the length, which is why the size is cast to quint32 below.
    qToLittleEndian(version, number);
    block.append(number, 2);
    qToLittleEndian(static_cast<quint32>(text.size()), number);
    block.append(number, 4);
    block += text;
    // The checksum covers the signature, version and length as well as the text, so it has to be
    // computed after all of them are in place.
    return block + QCryptographicHash::hash(block, QCryptographicHash::Sha256);
}

QStringList Rows(TfrmData& data, const QString& sql) {
    QSqlQuery query(data.Database());
    // The function returns a value, so QVERIFY cannot be used in it; a query that fails ends the
    // test program instead of passing for an empty result.
    if (!query.exec(sql)) {
        qFatal("Cannot read %s", qPrintable(sql));
    }
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        // The number of columns is not asked for: an index past the last column gives an invalid
        // value, which ends the row.
        for (int i = 0; query.value(i).isValid(); ++i) {
            cells << query.value(i).toString();
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// What the products hold beyond their records, by their names (to compare across data files).
QStringList ExtraRows(TfrmData& data) {
    // Three lists are joined: nutrients, measures, and one row for each product whether it has
    // extras or not, so a bare product shows as "Salt|-|-|-". Names and codes stand in for Seq
    // values, which may differ between two data files, and the sorting makes the lists comparable
    // as they are.
    return Rows(data,
                QStringLiteral("SELECT p.Product_Name, n.Nutrient_Code, v.ProductNutrient_Per100g FROM "
                               "tblProductNutrient v JOIN tblProduct p ON p.Seq = "
                               "v.ProductNutrient_Product_Seq JOIN tblNutrient n ON n.Seq = "
                               "v.ProductNutrient_Nutrient_Seq ORDER BY p.Product_Name, n.Nutrient_Code")) +
           Rows(data,
                QStringLiteral("SELECT p.Product_Name, m.ProductMeasure_Order, m.ProductMeasure_Name, "
                               "m.ProductMeasure_Amount, m.ProductMeasure_Grams FROM tblProductMeasure m "
                               "JOIN tblProduct p ON p.Seq = m.ProductMeasure_Product_Seq "
                               "ORDER BY p.Product_Name, m.ProductMeasure_Order")) +
           Rows(data, QStringLiteral("SELECT Product_Name, COALESCE(Product_Description, '-'), "
                                     "COALESCE(Product_Source, '-'), COALESCE(Product_Source_Id, '-') "
                                     "FROM tblProduct ORDER BY Product_Name"));
}

// The ingredients and, with `cycle`, the product rows of the menu cycle, each with its amount in grams and
// its household measure and quantity ("-" for none).
QStringList AmountRows(TfrmData& data, bool cycle) {
    // A row reads like "Onion soup|Onions, raw|...|220|medium|2". The join also asks that the
    // measure belong to the row's own product, so a reference to another product's measure shows
    // as "-" and fails the comparison. InGrams() relies on the name and quantity being columns 4
    // and 5.
    const QStringList ingredients =
        Rows(data, QStringLiteral(
                       "SELECT r.Recipe_Name, p.Product_Name, rp.RecipeProduct_Measure_Seq, "
                       "rp.RecipeProduct_Qty, COALESCE(m.ProductMeasure_Name, '-'), "
                       "rp.RecipeProduct_ProductMeasure_Qty FROM tblRecipeProduct rp JOIN tblRecipe r ON "
                       "r.Seq = rp.RecipeProduct_Recipe_Seq JOIN tblProduct p ON p.Seq = "
                       "rp.RecipeProduct_Product_Seq LEFT JOIN tblProductMeasure m ON m.Seq = "
                       "rp.RecipeProduct_ProductMeasure_Seq AND m.ProductMeasure_Product_Seq = p.Seq "
                       "ORDER BY r.Recipe_Name, p.Product_Name"));
    if (!cycle) {
        return ingredients;
    }
    // Only rows of type 3, the products, are added; a recipe on a cycle day has no row here.
    // Callers leave this part out for recipe files, since the receiving file then gets no menu
    // from them.
    return ingredients +
           Rows(data, QStringLiteral(
                          "SELECT d.DayCycle_No, p.Product_Name, d.DayCycle_Measure_Seq, d.DayCycle_Qty, "
                          "COALESCE(m.ProductMeasure_Name, '-'), d.DayCycle_ProductMeasure_Qty FROM "
                          "tblDayCycle d JOIN tblProduct p ON p.Seq = d.DayCycle_Seq AND "
                          "d.DayCycle_Type = 3 LEFT JOIN tblProductMeasure m ON m.Seq = "
                          "d.DayCycle_ProductMeasure_Seq AND m.ProductMeasure_Product_Seq = p.Seq "
                          "ORDER BY d.DayCycle_No, p.Product_Name"));
}

// The rows as they read with every amount in grams alone.
QStringList InGrams(QStringList rows) {
    // Only the measure name and its quantity are replaced; the amount in column 3 stays.
    // "...|220|medium|2" becomes "...|220|-|0", the form AmountRows() gives a row without a
    // household measure. Product and recipe names must not contain the separator.
    for (QString& row : rows) {
        QStringList cells = row.split(QLatin1Char('|'));
        cells[4] = QStringLiteral("-");
        cells[5] = QStringLiteral("0");
        row = cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Each test starts from the source household built by init(), exports it, and imports either into
// the same file or into a new one. After OpenFreshFile() the same m_db gives access to the new
// file, so whatever is expected from the source has to be read before that call.
class TestExchangeBlock : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<THousehold> m_db;
    // These numbers are keys in source.dat and say nothing about rows of a file opened later in a
    // test.
    int m_kale = 0;
    int m_flour = 0;
    int m_person = 0;

    TfrmData& Data() { return m_db->Data(); }

    QString Export(int kind, const QString& name) {
        const QString path = m_db->Folder().FilePath(name);
        QString error;
        if (!TExchangeExport(Data()).Run(path, kind, m_person, &error)) {
            qFatal("Export failed: %s", qPrintable(error));
        }
        return path;
    }
    // On failure the message is the one Run() set; on success it is replaced by the importer's
    // closing text, so one argument serves tests of either outcome. Tests that import a menu cycle
    // pass the person who is to receive it.
    bool Import(const QString& path, bool update, QString* message, int person = 0) {
        TExchangeImport importer(Data());
        const bool ok = importer.Run(path, {update, person}, message);
        if (ok) {
            *message = importer.DoneMessage();
        }
        return ok;
    }
    // Gives a product nutrients (by code), household measures, a description and a source.
    void GiveExtras(int seq, const QMap<QString, double>& nutrients, const QList<TProductMeasure>& measures,
                    const QString& description, const QString& source, const QString& sourceId) {
        // The definitions turn nutrient codes into the keys of this data file.
        TNutrientDefinitions definitions;
        QVERIFY(definitions.Load(Data()));
        TProduct product;
        QVERIFY(product.Load(Data(), seq));
        product.ShowProgress = false;
        // Values are added to those the product was loaded with. A code given with 0 becomes a
        // stored zero, while a code left out stays unmeasured. The code must be one the
        // definitions contain, because the result of the lookup is used directly.
        for (auto value = nutrients.cbegin(); value != nutrients.cend(); ++value) {
            product.Nutrients.Values.insert(definitions.FindByCode(value.key())->Seq,
                                            Currency::FromValue(*value));
        }
        // Unlike the nutrients, the measures are replaced as a whole, so an empty list takes away
        // what the product had.
        product.Measures.Items = measures;
        QString error;
        QVERIFY2(product.Save(Data(), &error), qPrintable(error));
        // These columns are written after Save(), so nothing that Save() puts in the row can
        // replace them.
        QVERIFY(
            Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Description = :d, Product_Source = "
                                         ":s, Product_Source_Id = :i WHERE Seq = :seq"),
                          {{QStringLiteral(":d"), description},
                           {QStringLiteral(":s"), source},
                           {QStringLiteral(":i"), sourceId},
                           {QStringLiteral(":seq"), seq}}));
    }
    // Puts an amount of a recipe's or a cycle day's product in its household measure of that name.
    void InMeasure(const QString& table, const QString& owner, int ownerSeq, int product, const QString& name,
                   double qty) {
        // The two tables name their columns differently: a recipe ingredient has a column for its
        // product, while a menu row keeps the product's key in DayCycle_Seq.
        const QString prefix = table == QLatin1String("tblRecipeProduct") ? QStringLiteral("RecipeProduct")
                                                                          : QStringLiteral("DayCycle");
        const QString productColumn = table == QLatin1String("tblRecipeProduct")
                                          ? QStringLiteral("RecipeProduct_Product_Seq")
                                          : QStringLiteral("DayCycle_Seq");
        // Only the reference and the quantity are set; the amount in grams stays as it was. The
        // caller therefore has to choose a quantity that agrees with it, such as 2 of 110 g for
        // 220 g.
        QVERIFY(Data().RunSQL(
            QStringLiteral("UPDATE %1 SET %2_ProductMeasure_Seq = (SELECT Seq FROM tblProductMeasure WHERE "
                           "ProductMeasure_Product_Seq = :product AND ProductMeasure_Name = :name), "
                           "%2_ProductMeasure_Qty = :qty WHERE %3 = :owner AND %4 = :product")
                .arg(table, prefix, owner, productColumn),
            {{QStringLiteral(":product"), product},
             {QStringLiteral(":name"), name},
             {QStringLiteral(":qty"), qty},
             {QStringLiteral(":owner"), ownerSeq}}));
    }
    // An onion soup of 2 "medium" onions and 1.5 "cup, chopped" of kale (on cycle day 3), and 1 medium onion
    // on cycle day 2: in grams as the records give them, in household measures as the data file keeps them.
    void GiveHouseholdAmounts() {
        const int onion =
            m_db->AddProduct(QStringLiteral("Onions, raw"), 40, 1.1, 0.1, 9.3, MeasureGrams, 0, 1, 0);
        // "medium" is the second measure, so an import that simply took a product's first measure
        // would give different rows.
        GiveExtras(onion, {},
                   {{0, QStringLiteral("slice, large"), Currency::FromWhole(1), Currency::FromWhole(38)},
                    {0, QStringLiteral("medium"), Currency::FromWhole(1), Currency::FromWhole(110)}},
                   QString(), QString(), QString());
        const int soup = m_db->AddRecipe({QStringLiteral("Onion soup"), 2, 320});
        // The grams match the measures set below: 2 onions of 110 g are 220 g, and 1.5 cups of 67
        // g are 100.5 g. An import refuses a household amount that disagrees with its record.
        m_db->AddIngredient({soup, onion, MeasureGrams, 220, 220});
        m_db->AddIngredient({soup, m_kale, MeasureGrams, 100.5, 100.5});
        InMeasure(QStringLiteral("tblRecipeProduct"), QStringLiteral("RecipeProduct_Recipe_Seq"), soup, onion,
                  QStringLiteral("medium"), 2);
        InMeasure(QStringLiteral("tblRecipeProduct"), QStringLiteral("RecipeProduct_Recipe_Seq"), soup,
                  m_kale, QStringLiteral("cup, chopped"), 1.5);
        // Day 2 already holds 50 g of kale from init(), which stays in grams, so the cycle has
        // rows with and without a household measure on the same day.
        m_db->AddCycleItem({m_person, 2, ItemKindProduct, onion, 2, 110, 0, MeasureGrams});
        m_db->AddCycleItem({m_person, 3, ItemKindRecipe, soup, 3, 1, 1, 0});
        InMeasure(QStringLiteral("tblDayCycle"), QStringLiteral("DayCycle_No"), 2, onion,
                  QStringLiteral("medium"), 1);
    }
    // The records of an export of a kind, the same with and without what goes beyond them.
    void CheckRecordsStay(int kind) {
        const QByteArray with = ReadBytes(Export(kind, QStringLiteral("with.cbm")));
        // The first export has to come before this call, since it is the one that carries the
        // extras. Ingredients and menu rows keep their references to the deleted measures, and the
        // second export is still expected to end with its records.
        TakeExtras();
        const QByteArray without = ReadBytes(Export(kind, QStringLiteral("without.cbm")));
        TFormatReader reader(with);
        QVERIFY(reader.Read());
        // Proves that something does follow the records; otherwise the comparisons below would
        // compare two plain files.
        QVERIFY(reader.End() < with.size());
        QCOMPARE(reader.End(), without.size());
        QCOMPARE(with.first(reader.End()), without);
        TFormatReader plain(without);
        QVERIFY(plain.Read());
        // With nothing beyond the records no block is written at all, not even an empty one.
        QCOMPARE(plain.End(), without.size());
        QCOMPARE(reader.Products(), plain.Products());
        // Guards against a reader that finds no products in either file, which would make the two
        // lists equal as well.
        QVERIFY(reader.Products().contains("Kale"));
    }
    // A file of an export of a kind with `block` after its records is refused as damaged, and nothing
    // changes.
    void CheckRefused(int kind, const QByteArray& block) {
        const QByteArray records = ReadBytes(Export(kind, QStringLiteral("plain.cbm")));
        // The export carries a block of its own, as the products have extras. Only its records are
        // kept, and the given block takes that place.
        TFormatReader reader(records);
        QVERIFY(reader.Read());
        const QString path =
            m_db->Folder().WriteFile(QStringLiteral("damaged.cbm"), records.first(reader.End()) + block);
        const QStringList before = AllRows(Data());
        QString message;
        const TLogCapture log;
        // Updating is switched on so that a block wrongly accepted would be free to change
        // products that are already there and show in the comparison of all rows.
        QVERIFY(!Import(path, true, &message, m_person));
        QVERIFY2(message.contains(InputErrorText()), qPrintable(message));
        // The message has to end its position with the offset where the records stop. For records
        // of 400 bytes it must contain " 400)", which places the damage at the block and not
        // inside a record.
        QVERIFY2(message.contains(QStringLiteral(" %1)").arg(reader.End())), qPrintable(message));
        QCOMPARE(AllRows(Data()), before);
    }
    // Takes every extra away again.
    void TakeExtras() {
        QVERIFY(Data().RunSQL(QStringLiteral("DELETE FROM tblProductNutrient")));
        QVERIFY(Data().RunSQL(QStringLiteral("DELETE FROM tblProductMeasure")));
        QVERIFY(
            Data().RunSQL(QStringLiteral("UPDATE tblProduct SET Product_Description = NULL, Product_Source = "
                                         "NULL, Product_Source_Id = NULL")));
    }

private Q_SLOTS:
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("source.dat"));
        // The test framework runs init() and cleanup() around every data row too, so no row sees
        // what another has changed.
        const int table = m_db->AddProductTables({QStringLiteral("Veg.")}).first();
        m_kale = m_db->AddProduct(QStringLiteral("Kale"), 49.5, 2.5, 0.7, 8.8, MeasureGrams, 0, 1, table);
        m_flour = m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76, MeasureGrams, 0, 1, table);
        // Salt has no extras and is in no recipe or menu row, so it travels with product files
        // alone. The tests of damaged blocks use it as their target.
        m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, MeasureGrams, 0, 1, table);
        // Vitamin C measured as none; sodium not measured.
        GiveExtras(
            m_kale, {{QStringLiteral("FIBTG"), 3.6}, {QStringLiteral("VITC"), 0}},
            {{0, QStringLiteral("cup, chopped"), Currency::FromWhole(1), Currency::FromWhole(67)},
             {0, QStringLiteral("leaves"), Currency::FromWhole(10), Currency::FromValue(35.5)}},
            QStringLiteral("Kale, raw, with the stems, a text longer than any name the catalogue keeps"),
            QStringLiteral("USDA SR28"), QStringLiteral("11233"));
        // Four decimals in 2.0001 make any rounding to fewer on the way visible. Flour has no
        // measures or description, so products with only some of the extras are covered.
        GiveExtras(m_flour, {{QStringLiteral("NA"), 2.0001}, {QStringLiteral("FIBTG"), 2.7}}, {}, QString(),
                   QStringLiteral("Mill"), QString());
        const int recipe = m_db->AddRecipe({QStringLiteral("Kale bread"), 2, 300});
        // The order matters to the tests that refer to ingredients by place: kale is at 1 and
        // flour at 2.
        m_db->AddIngredient({recipe, m_kale, MeasureGrams, 100, 100});
        m_db->AddIngredient({recipe, m_flour, MeasureGrams, 200, 200});
        m_person = m_db->AddPerson({.Name = QStringLiteral("Anna")});
        m_db->AddCycleItem({m_person, 1, ItemKindRecipe, recipe, 1, 1, 1, 0});
        m_db->AddCycleItem({m_person, 2, ItemKindProduct, m_kale, 2, 50, 0, MeasureGrams});
    }
    void cleanup() {
        // These lists are reached without m_db and so outlive it; left filled, they would carry
        // one test's tables and groups into the next test's data file.
        ProductTableList().Clear();
        GroupList().Clear();
        m_db.reset();
    }

    // The framework does not run a slot whose name ends in _data as a test. This one only supplies
    // the rows for the tests whose own _data slots call it.
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("products") << ExchangeProducts;
        QTest::newRow("recipes") << ExchangeRecipes;
        QTest::newRow("menu cycle") << ExchangeMenuCycle;
    }

    void everyValueTravels_data() { kinds_data(); }
    void everyValueTravels() {
        QFETCH(int, kind);
        // Has to be read before OpenFreshFile(), after which Data() shows the target.
        const QStringList extras = ExtraRows(Data());
        QVERIFY(extras.contains(QStringLiteral("Kale|VITC|0"))); // the measured zero is there to travel
        const QString file = Export(kind, QStringLiteral("with.cbm"));
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int person = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        QString message;
        QVERIFY2(Import(file, false, &message, person), qPrintable(message));
        // The salt of the product file has nothing beyond its record; the others travel only with theirs.
        QStringList expected = extras;
        // Recipe and menu files bring only the products they use, here kale and flour, so the
        // target has no row for salt at all.
        if (kind != ExchangeProducts) {
            expected.removeAll(QStringLiteral("Salt|-|-|-"));
        }
        QCOMPARE(ExtraRows(Data()), expected);
    }

    void theRecordsStayAsTheyWere_data() { kinds_data(); }
    void theRecordsStayAsTheyWere() {
        QFETCH(int, kind);
        CheckRecordsStay(kind);
    }

    void theRecordsOfHouseholdAmountsStayAsTheyWere_data() { kinds_data(); }
    void theRecordsOfHouseholdAmountsStayAsTheyWere() {
        QFETCH(int, kind);
        // Repeats the check with amounts that refer to household measures, which must not alter a
        // byte of the counted records either.
        GiveHouseholdAmounts();
        CheckRecordsStay(kind);
    }

    void householdAmountsTravel_data() {
        QTest::addColumn<int>("kind");
        // The onions are in the receiving file already, without measures, and stay as they are.
        QTest::addColumn<bool>("onionsThere");
        QTest::newRow("recipes") << ExchangeRecipes << false;
        QTest::newRow("menu cycle") << ExchangeMenuCycle << false;
        QTest::newRow("recipes, onions there") << ExchangeRecipes << true;
        QTest::newRow("menu cycle, onions there") << ExchangeMenuCycle << true;
    }
    void householdAmountsTravel() {
        QFETCH(int, kind);
        QFETCH(bool, onionsThere);
        GiveHouseholdAmounts();
        const bool cycle = kind == ExchangeMenuCycle;
        const QStringList amounts = AmountRows(Data(), cycle);
        // Makes sure that some amounts really are in household measures; if all were in grams, the
        // final comparison could pass without any of them having travelled.
        QVERIFY(amounts != InGrams(amounts));
        const QString file = Export(kind, QStringLiteral("household.cbm"));
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int person = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        if (onionsThere) {
            // Added here without measures and imported without updating. As AmountRows() finds a
            // measure through its product, the rows only match if these onions have a "medium"
            // after the import.
            m_db->AddProduct(QStringLiteral("Onions, raw"), 40, 1.1, 0.1, 9.3, MeasureGrams, 0, 1, 0);
        }
        QString message;
        QVERIFY2(Import(file, false, &message, person), qPrintable(message));
        QCOMPARE(AmountRows(Data(), cycle), amounts);
    }

    void aFileOfAmountsInGramsReadsAsBefore_data() {
        QTest::addColumn<bool>("products");
        QTest::newRow("no block") << false;
        QTest::newRow("a block of products alone") << true;
    }
    void aFileOfAmountsInGramsReadsAsBefore() {
        QFETCH(bool, products);
        GiveHouseholdAmounts();
        const QStringList amounts = AmountRows(Data(), true);
        const QByteArray whole = ReadBytes(Export(ExchangeMenuCycle, QStringLiteral("household.cbm")));
        TFormatReader reader(whole);
        QVERIFY(reader.Read());
        // Dropping the 10 bytes of frame before the text and the 32 of checksum after it leaves
        // the bare JSON.
        QJsonObject text = QJsonDocument::fromJson(whole.sliced(reader.End() + 10).chopped(32)).object();
        // Removing a key that is not there would do nothing, so this confirms that the export did
        // write household amounts before they are taken out.
        QVERIFY(text.contains(QStringLiteral("ingredients")));
        text.remove(QStringLiteral("ingredients"));
        text.remove(QStringLiteral("menuItems"));
        // The shortened text needs a frame of its own, because both its length and its checksum
        // have changed; Block() computes them anew.
        const QString path = m_db->Folder().WriteFile(
            QStringLiteral("older.cbm"),
            whole.first(reader.End()) + (products ? Block(QJsonDocument(text).toJson()) : QByteArray()));
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const int person = m_db->AddPerson({.Name = QStringLiteral("Carol")});
        QString message;
        QVERIFY2(Import(path, false, &message, person), qPrintable(message));
        // The expected rows keep the grams of the records and lose only the measures, also when
        // the block still gives the products those measures.
        QCOMPARE(AmountRows(Data(), true), InGrams(amounts));
    }

    void aFileWithoutTheBlockLeavesWhatProductsHave() {
        const QString with = Export(ExchangeProducts, QStringLiteral("with.cbm"));
        const QStringList extras = ExtraRows(Data());
        TakeExtras();
        const QString without = Export(ExchangeProducts, QStringLiteral("without.cbm"));
        // Differs from the kale of init() in both nutrient and description, so that keeping these
        // values and replacing them can be told apart.
        GiveExtras(m_kale, {{QStringLiteral("K"), 491}}, {}, QStringLiteral("Own"), QString(), QString());
        const QStringList own = ExtraRows(Data());
        QString message;
        QVERIFY2(Import(without, true, &message), qPrintable(message));
        // The absence of a block does not mean empty extras: even an updating import leaves the
        // product's own values alone.
        QCOMPARE(ExtraRows(Data()), own);
        TExchangeImport importer(Data());
        // The importer is used directly here because its Result() is needed after the run. The
        // block replaces and does not merge: nutrient K and the description "Own" must be gone for
        // the rows to equal the first ones.
        QVERIFY2(importer.Run(with, {true, 0}, &message), qPrintable(message));
        QCOMPARE(ExtraRows(Data()), extras);
        // Their records are as they were: what differs is beyond them.
        QCOMPARE(importer.Result().Products, (TImportCount{0, 2, 1}));
    }

    void anUnknownNutrientIsLeftOutAndTold() {
        const QByteArray records = ReadBytes(Export(ExchangeProducts, QStringLiteral("plain.cbm")));
        TFormatReader reader(records);
        QVERIFY(reader.Read());
        const QString path = m_db->Folder().WriteFile(
            QStringLiteral("unknown.cbm"),
            records.first(reader.End()) +
                Block(R"({"products":[{"name":"Salt","nutrients":{"XVITAMIN":5,"NA":38758}}]})"));
        QString message;
        QVERIFY2(Import(path, true, &message), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("XVITAMIN")), qPrintable(message));
        QVERIFY(ExtraRows(Data()).contains(QStringLiteral("Salt|NA|38758")));
        QVERIFY(!ExtraRows(Data()).join(QLatin1Char(' ')).contains(QStringLiteral("XVITAMIN")));
    }

    void aDamagedBlockChangesNothing_data() {
        QTest::addColumn<QByteArray>("block");
        const QByteArray good = Block(R"({"products":[{"name":"Salt","nutrients":{"NA":38758}}]})");
        QByteArray flipped = good;
        // Offset 20 lies in the text, which starts at 10, so the signature, version and length
        // stay right while the checksum no longer fits.
        flipped[20] = static_cast<char>(flipped.at(20) ^ 1);
        QTest::newRow("checksum") << flipped;
        QTest::newRow("cut short") << good.chopped(1);
        // Six bytes reach to the end of the version, so even the length is missing.
        QTest::newRow("its start only") << good.first(6);
        QTest::newRow("bytes after it") << good + QByteArray(1, '\0');
        // The size is given because these bytes are a tagged integer as the records use them, not
        // text; they do not begin with the block's signature.
        QTest::newRow("not a block") << QByteArray("\x02\x01", 2);
        // Framed and summed correctly, so the version number alone has to cause the refusal.
        QTest::newRow("later version") << Block(R"({"products":[]})", 2);
        // From here on the frame and checksum are right, and the refusal must come from reading or
        // checking the text.
        QTest::newRow("bad JSON") << Block(R"({"products":[{"name":"Salt",)");
        QTest::newRow("no list") << Block(R"({"products":{"name":"Salt"}})");
        QTest::newRow("negative") << Block(R"({"products":[{"name":"Salt","nutrients":{"NA":-1}}]})");
        // Goes over by the smallest step four decimals allow, so a comparison after rounding would
        // let it through.
        QTest::newRow("beyond the most")
            << Block(R"({"products":[{"name":"Salt","nutrients":{"VITC":3000.0001}}]})");
        QTest::newRow("more grams than 100 g hold")
            << Block(R"({"products":[{"name":"Salt","nutrients":{"FIBTG":101}}]})");
        QTest::newRow("text for a number")
            << Block(R"({"products":[{"name":"Salt","nutrients":{"NA":"38758"}}]})");
        QTest::newRow("measure of no weight")
            << Block(R"({"products":[{"name":"Salt","measures":[{"name":"pinch","amount":1,"grams":0}]}]})");
        // The names differ only in case, and still count as the same measure.
        QTest::newRow("measure twice")
            << Block(R"({"products":[{"name":"Salt","measures":[{"name":"pinch","amount":1,"grams":1},)"
                     R"({"name":"Pinch","amount":2,"grams":2}]}]})");
        // The records hold kale, flour and salt; a block may only speak of products that its own
        // file has a record for.
        QTest::newRow("a product of no record") << Block(R"({"products":[{"name":"Pepper","source":"x"}]})");
        QTest::newRow("a product twice")
            << Block(R"({"products":[{"name":"Salt","source":"x"},{"name":"Salt","source":"y"}]})");
        QTest::newRow("source too long")
            << Block(R"({"products":[{"name":"Salt","source":")" + QByteArray(101, 'x') + R"("}]})");
    }
    void aDamagedBlockChangesNothing() {
        QFETCH(QByteArray, block);
        CheckRefused(ExchangeProducts, block);
    }

    void aContradictoryAmountChangesNothing_data() {
        QTest::addColumn<QByteArray>("items");
        // The cycle's records: "Kale bread" of 100 g kale and 200 g flour on day 1, 50 g kale on day
        // 2; 1.4925 and 0.7463 cups of 67 g are those grams, to their rounding.
        const auto ingredient = [](const QByteArray& fields) { return "\"ingredients\":[{" + fields + "}]"; };
        const auto item = [](const QByteArray& fields) { return "\"menuItems\":[{" + fields + "}]"; };
        // Two cups would be 134 g where the record says 100 g.
        QTest::newRow("other grams") << ingredient(
            R"("recipe":"Kale bread","position":1,"product":"Kale","measure":"cup, chopped","quantity":2)");
        QTest::newRow("no such recipe") << ingredient(
            R"("recipe":"Pie","position":1,"product":"Kale","measure":"cup, chopped","quantity":1.4925)");
        QTest::newRow("beyond its ingredients") << ingredient(
            R"("recipe":"Kale bread","position":3,"product":"Kale","measure":"cup, chopped","quantity":1.4925)");
        // Place 2 of the bread is the flour, so the name and the place disagree.
        QTest::newRow("another product") << ingredient(
            R"("recipe":"Kale bread","position":2,"product":"Kale","measure":"cup, chopped","quantity":1)");
        // The data file does know "leaves" for kale, but the block lists only the cup, and the
        // block's own measures are what counts.
        QTest::newRow("a measure the block does not give") << ingredient(
            R"("recipe":"Kale bread","position":1,"product":"Kale","measure":"leaves","quantity":1)");
        QTest::newRow("place 0") << ingredient(
            R"("recipe":"Kale bread","position":0,"product":"Kale","measure":"cup, chopped","quantity":1.4925)");
        QTest::newRow("no quantity") << ingredient(
            R"("recipe":"Kale bread","position":1,"product":"Kale","measure":"cup, chopped","quantity":0)");
        QTest::newRow("no measure") << ingredient(
            R"("recipe":"Kale bread","position":1,"product":"Kale","measure":" ","quantity":1.4925)");
        // Valid taken alone, as 1.4925 x 67 = 99.9975, which rounds to 100 g. In the case below
        // only the repetition is wrong.
        const QByteArray fits =
            R"("recipe":"Kale bread","position":1,"product":"Kale","measure":"cup, chopped","quantity":1.4925)";
        QTest::newRow("twice") << ingredient(fits + "},{" + fits);
        QTest::newRow("not a list") << QByteArray(R"("ingredients":{})");
        // One cup is 67 g, while the menu row has 50 g.
        QTest::newRow("menu item of other grams")
            << item(R"("day":2,"position":1,"product":"Kale","measure":"cup, chopped","quantity":1)");
        // Day 1 does have a row at place 1, but it holds the bread and not a product.
        QTest::newRow("menu item of a recipe")
            << item(R"("day":1,"position":1,"product":"Kale","measure":"cup, chopped","quantity":0.7463)");
        QTest::newRow("menu item of no row")
            << item(R"("day":2,"position":2,"product":"Kale","measure":"cup, chopped","quantity":0.7463)");
        QTest::newRow("part of a day")
            << item(R"("day":1.5,"position":1,"product":"Kale","measure":"cup, chopped","quantity":0.7463)");
    }
    void aContradictoryAmountChangesNothing() {
        QFETCH(QByteArray, items);
        // The items follow the product list inside the same object, so the measure they refer to
        // is there and each refusal is due to the item itself.
        CheckRefused(ExchangeMenuCycle,
                     Block("{\"products\":[{\"name\":\"Kale\",\"measures\":[{\"name\":\"cup, chopped\","
                           "\"amount\":1,\"grams\":67}]}]," +
                           items + "}"));
    }

    void aBlockCutAnywhereChangesNothing() {
        const QByteArray whole = ReadBytes(Export(ExchangeRecipes, QStringLiteral("whole.cbm")));
        TFormatReader reader(whole);
        QVERIFY(reader.Read());
        QVERIFY(reader.End() < whole.size());
        // In an empty target any product or recipe written before the damage is noticed would show
        // as an added row.
        OpenFreshFile(*m_db, QStringLiteral("target.dat"));
        const QStringList before = AllRows(Data());
        const TLogCapture log;
        // Cut at the block's start the file is one without a block, which imports.
        for (qsizetype size = reader.End() + 1; size < whole.size(); ++size) {
            const QString path = m_db->Folder().WriteFile(QStringLiteral("cut.cbm"), whole.first(size));
            QString message;
            // The size is the failure text, since it is the only thing that tells one round of the
            // loop from another.
            QVERIFY2(!Import(path, false, &message), qPrintable(QString::number(size)));
            QCOMPARE(AllRows(Data()), before);
        }
    }
};

// Runs the tests with a core application and no GUI. The moc file has to be included below,
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExchangeBlock)
#include "tst_exchangeblock.moc"
