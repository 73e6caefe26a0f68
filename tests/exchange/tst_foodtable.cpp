// Food composition tables: reading the USDA database and delimited files, and storing their foods in the
// catalogue.

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/LanguageTexts.h"
#include "base/UserSettings.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/FoodNames.h"
#include "exchange/FoodTable.h"
#include "exchange/TFoodTableImport.h"
#include "exchange/UsdaTable.h"
#include "model/InputLimits.h"
#include "model/NameKey.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString UsdaFolder() {
    return QStringLiteral(CIBARIUM_USDA_DIR);
}

TFoodTable ReadUsda() {
    TFoodTable table;
    QString error;
    if (!ReadUsdaTable(UsdaFolder(), &table, &error)) {
        // The message goes through "%s" because it may hold a percent sign, which qFatal would
        // otherwise take as the start of a format.
        qFatal("%s", qPrintable(error));
    }
    return table;
}

// The four values of every food of ABBREV.txt by its key, read plainly from the file.
QHash<QString, QStringList> AbbrevValues() {
    QFile file(QDir(UsdaFolder()).filePath(QStringLiteral("ABBREV.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("ABBREV.txt cannot be read");
    }
    QHash<QString, QStringList> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArrayList fields = line.split('^');
        // Index 7 is the last one used. Index 6 is ash and is left out, so each list holds energy,
        // protein, fat and carbohydrate in the order in which usdaWholeTable selects them.
        if (fields.size() > 8) {
            const QString key = QString::fromLatin1(fields.at(0)).remove(QLatin1Char('~'));
            values.insert(key, {QString::fromLatin1(fields.at(3)), QString::fromLatin1(fields.at(4)),
                                QString::fromLatin1(fields.at(5)), QString::fromLatin1(fields.at(7))});
        }
    }
    return values;
}

// A case that does not care about the counts leaves out the result and gets a throwaway one. The
// error pointer is handed on as it is, so it may reach Run as null.
bool Import(TfrmData& data, const TFoodTable& table, bool update, TFoodImportResult* result = nullptr,
            QString* error = nullptr) {
    TFoodImportResult ignored;
    return TFoodTableImport(data).Run(table, update, result != nullptr ? result : &ignored, error);
}

// Fat and carbohydrate keep their defaults, so the protein alone decides whether the four values
// are possible.
TFoodRecord Food(const QString& id, const QString& name, double kcal, double protein,
                 const QString& group = {}) {
    TFoodRecord food;
    food.SourceId = id;
    food.Name = name;
    food.Group = group;
    food.KcalPer100g = kcal;
    food.ProteinPer100g = Currency::FromValue(protein);
    return food;
}

// A recipe of 100 g of one product, cooked weight 100 g, stored with 0 kcal per 100 g.
int AddRecipe(TTestDatabase& db, int productSeq) {
    TfrmData& data = db.Data();
    // The recipe starts with 0 kcal on purpose: a value that later equals that of its product can
    // only come from a recalculation by the import.
    if (!data.RunSQL(
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_Group_Seq, Recipe_Kcal_Per100g, "
                           "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g, "
                           "Recipe_People, Recipe_Cooked_Weight) VALUES ('Plain', 0, 0, 0, 0, 0, 1, 100)"))) {
        qFatal("recipe not added");
    }
    // The recipe was inserted just before this, so the highest Seq is its own.
    const int recipe = db.Value(QStringLiteral("SELECT MAX(Seq) FROM tblRecipe")).toInt();
    if (!data.RunSQL(QStringLiteral(
                         "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                         "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, "
                         "RecipeProduct_KCal, RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, "
                         "RecipeProduct_Language_Seq) VALUES (%1, %2, 5, 100, 100, 0, 0, 0, 0, 0)")
                         .arg(recipe)
                         .arg(productSeq))) {
        qFatal("ingredient not added");
    }
    return recipe;
}

// A line of ABBREV.txt: the key, the short description and the four values, the other fields empty.
QByteArray AbbrevLine(const char* key, const char* name, const char* kcal, const char* protein,
                      const char* fat, const char* carbo) {
    // The eight fields written out and the 45 separators after them make 53 fields. Water and ash
    // have fixed values, so a case varies only what it tests. Starting with a QByteArray makes
    // each + join bytes; two plain char pointers could not be added.
    return QByteArray("~") + key + "~^~" + name + "~^15.87^" + kcal + '^' + protein + '^' + fat + "^2.11^" +
           carbo + QByteArray(45, '^') + "\r\n";
}

// A line of FOOD_DES.txt.
QByteArray FoodLine(const char* key, const char* group, const char* name) {
    // The line has 14 fields, of which only the key, the group code and the name differ between
    // foods.
    return QByteArray("~") + key + "~^~" + group + "~^~" + name + "~^~~^~~^~~^~Y~^~~^0^~~^6.25^4^9^4\r\n";
}

// The four files of a small USDA folder: two groups, four foods (09500 only in ABBREV, between two
// described ones, as SR28 has one) and their household measures.
QMap<QString, QByteArray> SmallUsdaFiles() {
    // The files refer to each other: the group codes of FOOD_DES must be in FD_GROUP, and the keys
    // of ABBREV in FOOD_DES, with the one exception of 09500. Replacing one file therefore can
    // make the reader complain about another.
    return {{QStringLiteral("FD_GROUP.txt"),
             "~0100~^~Dairy and Egg Products~\r\n~0900~^~Fruits and Fruit Juices~\r\n"},
            {QStringLiteral("FOOD_DES.txt"), FoodLine("01001", "0100", "Butter, salted") +
                                                 FoodLine("09003", "0900", "Apples, raw, with skin") +
                                                 FoodLine("09004", "0900", "Apples, raw, without skin")},
            {QStringLiteral("ABBREV.txt"),
             AbbrevLine("01001", "BUTTER,WITH SALT", "717", "0.85", "81.11", "0.06") +
                 AbbrevLine("09003", "APPLES,RAW,WITH SKIN", "52", "0.26", "0.17", "13.81") +
                 AbbrevLine("09500", "APPLES,DRIED", "243", "0.93", "0.32", "65.89") +
                 AbbrevLine("09004", "APPLES,RAW,WO/ SKIN", "48", "0.27", "0.13", "11.96")},
            {QStringLiteral("WEIGHT.txt"), "~01001~^1^1^~tbsp~^14.2^^\r\n~09003~^1^1^~medium~^182^^\r\n"}};
}

// Writes the small USDA folder into a folder of the test folder, one file replaced by `bytes` when named.
QString WriteUsdaFolder(const TTestFolder& folder, const QString& name = {}, const QByteArray& bytes = {}) {
    const QString path = folder.FilePath(QStringLiteral("usda"));
    QDir().mkpath(path);
    QMap<QString, QByteArray> files = SmallUsdaFiles();
    if (!name.isEmpty()) {
        // insert replaces the entry of the same name, so the folder still gets all four files,
        // three of them sound.
        files.insert(name, bytes);
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile out(QDir(path).filePath(file.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.value()) != file.value().size()) {
            qFatal("The USDA file cannot be written");
        }
    }
    return path;
}

// utf16() gives the units in the byte order of the machine, which is low byte first on the usual
// processors. Two bytes go into the result for each unit of the text.
QByteArray Utf16(const QString& text, bool bigEndian, bool byteOrderMark) {
    QByteArray bytes = byteOrderMark ? QByteArray("\xFF\xFE") : QByteArray();
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The mark is swapped along with the text: FF FE becomes FE FF, which is how a big-endian file
    // announces itself.
    if (bigEndian) {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
    }
    return bytes;
}

// The mapping of "name=1,protein=2,..." (columns from 1, in the words of the command-line tool).
TFoodColumnMapping MappingOf(const QString& words) {
    // The place of a word in this list is the index into Columns, so the list must keep the order
    // of the fields in TFoodColumnMapping. A new field or another order there has to be followed
    // here.
    static const QStringList fields = {QStringLiteral("name"),   QStringLiteral("group"),
                                       QStringLiteral("energy"), QStringLiteral("protein"),
                                       QStringLiteral("fat"),    QStringLiteral("carbohydrate"),
                                       QStringLiteral("piece"),  QStringLiteral("key")};
    TFoodColumnMapping mapping;
    for (const QString& pair : words.split(QLatin1Char(','))) {
        // "protein=2" puts 1 at the index of protein, since written columns count from 1 and
        // stored ones from 0. The word has to be in the list: indexOf gives -1 for another one,
        // which is no place in Columns.
        mapping.Columns[fields.indexOf(pair.section(QLatin1Char('='), 0, 0))] =
            pair.section(QLatin1Char('='), 1).toInt() - 1;
    }
    return mapping;
}

} // namespace

// Most cases build a small table or file and import it into a data file of their own. Two data
// files are shared: one supplies message texts for the whole run, the other holds the imported
// USDA database and is filled by the first case that asks. Cases that change or count rows must
// not use the shared ones.
class TestFoodTable : public QObject {
    Q_OBJECT

    // The language texts of the messages, for the cases that read files without a data file of their own.
    std::unique_ptr<TTestDatabase> m_texts;
    // The USDA database imported once, for the cases that only read it.
    std::unique_ptr<TTestDatabase> m_usda;
    // The import of 8790 foods runs at the first call, and later calls return the same data file.
    // A caller must have checked IsUsdaFolder before, because ReadUsda ends the whole run when the
    // folder cannot be read.
    TTestDatabase& Usda() {
        if (!m_usda) {
            m_usda = std::make_unique<TTestDatabase>(QStringLiteral("usda.dat"));
            if (!Import(m_usda->Data(), ReadUsda(), false)) {
                qFatal("The USDA import failed");
            }
        }
        return *m_usda;
    }

private Q_SLOTS:
    // A mapping written out reads back as the same mapping; what cannot be one is refused with the pair.
    void writtenColumns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // empty: read
        QTest::newRow("fields and nutrients")
            << QStringLiteral("name=2,group=1,energy=5,FIBTG=9,NA=10") << QString();
        QTest::newRow("every field") << QStringLiteral(
                                            "name=1,group=2,energy=3,protein=4,fat=5,carbohydrate=6,"
                                            "piece=7,key=8")
                                     << QString();
        // FIBRE is neither a field word nor one of the two codes offered, FIBTG and NA, so the
        // pair is refused and quoted whole.
        QTest::newRow("an unknown nutrient") << QStringLiteral("name=1,FIBRE=2") << QStringLiteral("FIBRE=2");
        // Written columns count from 1, so 0 names no column and must not slip through as index
        // -1.
        QTest::newRow("column 0") << QStringLiteral("name=0") << QStringLiteral("name=0");
        QTest::newRow("no column") << QStringLiteral("name") << QStringLiteral("name");
        // Both columns are fine by themselves; the doubt is which one gives sodium, so the message
        // names the code and not a pair.
        QTest::newRow("a nutrient twice") << QStringLiteral("name=1,NA=2,NA=3") << QStringLiteral("\"NA\"");
        QTest::newRow("a column for two") << QStringLiteral("name=1,FIBTG=1") << QStringLiteral("Column 1");
    }
    // A text that reads is written out again by FoodColumnsText and read a second time. Comparing
    // the two mappings and not the two texts leaves the writer free to choose the order of the
    // pairs.
    void writtenColumns() {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        const QStringList codes = {QStringLiteral("FIBTG"), QStringLiteral("NA")};
        TFoodColumnMapping mapping;
        QString error;
        const bool read = ParseFoodColumns(text, codes, &mapping, &error);
        QCOMPARE(read, refused.isEmpty());
        if (!read) {
            QVERIFY2(error.contains(refused), qPrintable(error));
            return;
        }
        TFoodColumnMapping again;
        QVERIFY(ParseFoodColumns(FoodColumnsText(mapping), codes, &again, &error));
        QCOMPARE(again.Columns, mapping.Columns);
        QCOMPARE(again.Nutrients, mapping.Nutrients);
        // The number of pairs must match as well, so that the writer neither drops a pair nor
        // writes one for a field without a column.
        QCOMPARE(FoodColumnsText(mapping).split(QLatin1Char(',')).size(),
                 text.split(QLatin1Char(',')).size());
    }

    void initTestCase() { m_texts = std::make_unique<TTestDatabase>(QStringLiteral("texts.dat")); }
    // The shared data files are released while the application still exists, and not at the
    // destruction of the test object.
    void cleanupTestCase() {
        m_usda.reset();
        m_texts.reset();
    }
    void numbers_data();
    void numbers();
    void shortNames_data();
    void shortNames();
    void namesDifferWithinTable();
    void householdMeasures_data();
    void householdMeasures();
    void delimitedFields();
    void usdaFoods_data();
    void usdaFoods();
    void usdaWholeTable();
    void usdaHouseholdMeasures();
    void usdaNamesTellFoodsApart();
    void tapWaterNeedsNoBuying_data();
    void tapWaterNeedsNoBuying();
    void newerReleaseUpdatesSameFoods();
    void sameNameUpdatedOnlyWhenAsked();
    void cancelStoresNothing();
    void refusedFoodStoresNothing();
    void delimitedFile_data();
    void delimitedFile();
    void badNumberNamesRowAndColumn();
    void mappingRememberedPerLayout();
    void longKeysStayWithinLimit();
    void usdaSmallFolder();
    void usdaDamaged_data();
    void usdaDamaged();
    void delimitedRefused_data();
    void delimitedRefused();
    void controlCharactersTidied();
    void fewLayoutsRemembered();
};

void TestFoodTable::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "13.81" << true << 13.81;
    QTest::newRow("comma") << "0,85" << true << 0.85;
    // Blanks around the number are dropped, and the one between 1 and 234 is taken as a mark of
    // thousands, which gives 1234.5.
    QTest::newRow("blanks") << " 1 234,5 " << true << 1234.5;
    QTest::newRow("no whole part") << ".5" << true << 0.5;
    // An empty cell is a valid number and gives 0. Whether blank means zero or not measured is a
    // question for the caller, as the nutrient columns show.
    QTest::newRow("empty") << "" << true << 0.0;
    // With both a point and a comma it is not certain which one marks the decimals, so the text is
    // refused instead of guessed at.
    QTest::newRow("two separators") << "1.234,5" << false << 0.0;
    // A blank inside is allowed only before a group of three digits. "1 2" could be two numbers in
    // one cell and must not become 12.
    QTest::newRow("blank inside") << "1 2" << false << 0.0;
    QTest::newRow("blank in the decimals") << "1,2 5" << false << 0.0;
    QTest::newRow("two blanks") << "1  234" << false << 0.0;
    QTest::newRow("word") << "tr" << false << 0.0;
}

void TestFoodTable::numbers() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starting from -1 shows that a successful read really writes the value: for the empty text,
    // an untouched variable would differ from the expected 0.
    long double read = -1;
    QCOMPARE(ParseFoodNumber(text, &read), ok);
    if (ok) {
        QCOMPARE(static_cast<double>(read), value);
    }
}

void TestFoodTable::shortNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // The name has exactly 22 characters, so a name that just fills the limit stays whole and gets
    // no mark.
    QTest::newRow("fits") << "Apples, raw, with skin" << 22 << "Apples, raw, with skin";
    // The mark takes one of the 20 characters. The remaining 19 would end inside "skin", so the
    // cut goes back to the blank before it and leaves 17 characters and the mark.
    QTest::newRow("cut at a blank") << "Apples, raw, with skin" << 20 << "Apples, raw, with…";
    // Of 12 characters 11 are left for text, which is just "Apples, raw". The comma after it does
    // not stay before the mark.
    QTest::newRow("comma dropped") << "Apples, raw, with skin" << 12 << "Apples, raw…";
    // The 17 characters beside the mark end exactly after "with", and a blank follows in the name,
    // so the word is complete and must not be dropped.
    QTest::newRow("whole word before the cut") << "Apples, raw, with skin" << 18 << "Apples, raw, with…";
    // Without a blank to go back to, the word itself is cut: five letters and the mark make six.
    QTest::newRow("no blank") << "Pumpernickel" << 6 << "Pumpe…";
    QTest::newRow("room for the mark only") << "Pumpernickel" << 1 << "…";
    QTest::newRow("no room") << "Pumpernickel" << 0 << "";
    // A limit below zero can arise when the room for a name is what a long key leaves: 50 - 60 - 3
    // is -13. The result is empty, as for zero.
    QTest::newRow("below no room") << "Pumpernickel" << -13 << "";
}

void TestFoodTable::shortNames() {
    QFETCH(QString, name);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    const QString shortened = ShortenFoodName(name, limit);
    QCOMPARE(shortened, expected);
    // The limit covers the mark as well. max is needed for the negative row, where the size of the
    // empty result is still 0.
    QVERIFY(shortened.size() <= std::max(limit, 0));
}

void TestFoodTable::namesDifferWithinTable() {
    // The two long foods share this whole beginning and differ only in the last word, so cutting
    // at the end would give both the same name and lose what tells them apart.
    const QString longName =
        QStringLiteral("Beef, chuck, arm pot roast, separable lean and fat, trimmed to 1/8\" fat");
    QList<TFoodRecord> foods = {Food(QStringLiteral("13001"), longName + QStringLiteral(", raw"), 1, 0),
                                Food(QStringLiteral("13002"), longName + QStringLiteral(", cooked"), 1, 0),
                                Food(QStringLiteral("13003"), QStringLiteral("Beef, raw"), 1, 0),
                                Food(QStringLiteral("13004"), QStringLiteral("BEEF, RAW"), 1, 0)};
    // The list is changed in place: names are shortened or given their key, and a full text that
    // was shortened moves to Description.
    MakeFoodNamesFit(foods, 50);
    // A long name keeps the food and its state; the full text stays beside it.
    QCOMPARE(foods.at(0).Name, QStringLiteral("Beef, chuck, arm pot roast, raw"));
    QCOMPARE(foods.at(1).Name, QStringLiteral("Beef, chuck, arm pot roast, cooked"));
    QCOMPARE(foods.at(1).Description, longName + QStringLiteral(", cooked"));
    // Names that differ only in letter case meet in the data file too.
    QCOMPARE(foods.at(2).Name, QStringLiteral("Beef, raw (13003)"));
    // Both foods of the clash get their key, not just the second, so neither name depends on which
    // of them came first.
    QCOMPARE(foods.at(3).Name, QStringLiteral("BEEF, RAW (13004)"));
}

void TestFoodTable::householdMeasures_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<double>("millilitres");
    QTest::addColumn<bool>("egg");
    QTest::addColumn<THouseholdPiece>("piece");
    const THouseholdPiece none = THouseholdPiece::None;
    const THouseholdPiece part = THouseholdPiece::Part;
    const THouseholdPiece whole = THouseholdPiece::Whole;
    QTest::newRow("cup") << "cup" << 236.5882 << false << none;
    QTest::newRow("cup chopped") << "cup, chopped or diced" << 236.5882 << false << none;
    // The note in brackets says what a cup is and is no second measure; the volume stays that of
    // one cup, which is 8 times 29.5735 ml.
    QTest::newRow("cup with a note") << "cup (8 fl oz)" << 236.5882 << false << none;
    QTest::newRow("tbsp") << "tbsp" << 14.7868 << false << none;
    QTest::newRow("tablespoon") << "tablespoon" << 14.7868 << false << none;
    QTest::newRow("tsp") << "tsp" << 4.9289 << false << none;
    QTest::newRow("fl oz") << "fl oz" << 29.5735 << false << none;
    // 0 stands for no volume. An ounce alone is a weight, so it must not be taken for the fluid
    // ounce of the row above and lead to a wrong density.
    QTest::newRow("oz is a weight") << "oz" << 0.0 << false << none;
    QTest::newRow("slice") << "slice, large (1/4\" thick)" << 0.0 << false << part;
    // The description also holds "medium", which by itself means a whole piece, as a later row
    // shows. Here it only gives the size of a slice, so the result stays Part.
    QTest::newRow("medium slice") << "slice, medium (1/8\" thick)" << 0.0 << false << part;
    QTest::newRow("rings") << "rings" << 0.0 << false << part;
    QTest::newRow("wedge") << "wedge" << 0.0 << false << part;
    QTest::newRow("piece") << "piece, cooked, excluding refuse" << 0.0 << false << whole;
    QTest::newRow("item") << "item" << 0.0 << false << whole;
    QTest::newRow("fruit") << "fruit without refuse" << 0.0 << false << whole;
    QTest::newRow("whole") << "whole" << 0.0 << false << whole;
    QTest::newRow("medium") << "medium (3\" dia)" << 0.0 << false << whole;
    QTest::newRow("large is a size") << "large" << 0.0 << false << none;
    // The same word as in the row before gives another result through the egg flag: a large egg is
    // one whole egg, while "large" beside other foods does not say what is large.
    QTest::newRow("a large egg") << "large" << 0.0 << true << whole;
    // The word has to match as a whole. A comparison of beginnings would find "cup" in "cupcake"
    // and give it a volume.
    QTest::newRow("cupcake") << "cupcake" << 0.0 << false << none;
}

void TestFoodTable::householdMeasures() {
    QFETCH(QString, description);
    QFETCH(double, millilitres);
    QFETCH(bool, egg);
    QFETCH(THouseholdPiece, piece);
    // The volumes are exact to more places than the table writes, so they are rounded to four
    // decimals first: a cup compares as 236.5882.
    QCOMPARE(std::round(static_cast<double>(HouseholdVolume(description)) * 10000) / 10000, millilitres);
    QCOMPARE(HouseholdPiece(description, egg), piece);
}

void TestFoodTable::delimitedFields() {
    QList<QStringList> rows;
    QList<int> lines;
    QString error;
    // One text holds the hard cases together: a doubled quote inside a quoted field, a separator
    // inside quotes, an empty line and a separator at the end of a line.
    QVERIFY(SplitDelimited(QStringLiteral("Name;kJ\r\n\"Ser \"\"Gouda\"\"; tłusty\";1490\r\n\r\nMasło;\n"),
                           QLatin1Char(';'), &rows, &lines, &error));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(lines, (QList<int>{1, 2, 4}));
    QCOMPARE(rows.at(0), (QStringList{QStringLiteral("Name"), QStringLiteral("kJ")}));
    QCOMPARE(rows.at(1), (QStringList{QStringLiteral("Ser \"Gouda\"; tłusty"), QStringLiteral("1490")}));
    // The separator at the end of the line opens a second field, which is empty. Without it the
    // row would seem to be one column short.
    QCOMPARE(rows.at(2), (QStringList{QStringLiteral("Masło"), QString()}));
}

void TestFoodTable::usdaFoods_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<double>("kcal");
    QTest::addColumn<double>("protein");
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("carbo");
    QTest::addColumn<int>("measure");    // 1 pieces, 5 grams
    QTest::addColumn<int>("eachGrams");  // from the first whole piece, else the first slice, ring or wedge
    QTest::addColumn<double>("gravity"); // grams of the first cup, tbsp, tsp or fl oz over its millilitres
    // Values from ABBREV.txt, household weights from WEIGHT.txt.
    QTest::newRow("butter") << "01001"
                            << "Butter, salted"
                            << "Dairy and Egg Products" << 717.0 << 0.85 << 81.11 << 0.06 << 5 << 0
                            << 0.9603; // 1 tbsp = 14.2 g
    QTest::newRow("apple") << "09003"
                           << "Apples, raw, with skin"
                           << "Fruits and Fruit Juices" << 52.0 << 0.26 << 0.17 << 13.81 << 1 << 182
                           << 0.5283; // medium 182 g; 1 cup chopped = 125 g
    QTest::newRow("cooked rice") << "20045"
                                 << "Rice, white, long-grain, regular, enriched, cooked"
                                 << "Cereal Grains and Pasta" << 130.0 << 2.69 << 0.28 << 28.17 << 5 << 0
                                 << 0.6678; // 1 cup = 158 g
    QTest::newRow("whole milk") << "01077"
                                << "Milk, whole, 3.25% milkfat, with added vitamin D"
                                << "Dairy and Egg Products" << 61.0 << 3.15 << 3.25 << 4.80 << 5 << 0
                                << 1.0313; // 1 cup = 244 g
    // WEIGHT.txt gives several whole sizes for an egg, and the first one counts, so a piece weighs
    // 50 g and not the 44 g of a medium one.
    QTest::newRow("egg") << "01123"
                         << "Egg, whole, raw, fresh"
                         << "Dairy and Egg Products" << 143.0 << 12.56 << 9.51 << 0.72 << 1 << 50
                         << 1.0271; // large 50 g (before medium 44 g); 1 cup = 243 g
    QTest::newRow("white bread") << "18069"
                                 << "Bread, white"
                                 << "Baked Products" << 266.0 << 8.85 << 3.33 << 49.42 << 1 << 29
                                 << 0.1902; // slice 29 g; 1 cup crumbs = 45 g
    // The large slice does not decide the piece, because a whole onion is listed too. White bread
    // above has no whole piece and falls back to its slice.
    QTest::newRow("onion") << "11282"
                           << "Onions, raw"
                           << "Vegetables and Vegetable Products" << 40.0 << 1.1 << 0.1 << 9.34 << 1 << 110
                           << 0.6763; // medium 110 g, not a large slice of 38 g; 1 cup chopped = 160 g
    // The amount of the measure counts as well: 75 g belong to half a cup, or 118.2941 ml, which
    // gives 0.6340. Taking the 75 g for a full cup would halve the result.
    QTest::newRow("potato") << "11352"
                            << "Potatoes, flesh and skin, raw"
                            << "Vegetables and Vegetable Products" << 77.0 << 2.05 << 0.09 << 17.49 << 5 << 0
                            << 0.6340; // 0.5 cup = 75 g
    // Neither an ounce nor a fillet has a volume, so there is nothing to divide by and the gravity
    // stays at 1.
    QTest::newRow("salmon") << "15076"
                            << "Fish, salmon, Atlantic, wild, raw"
                            << "Finfish and Shellfish Products" << 142.0 << 19.84 << 6.34 << 0.0 << 5 << 0
                            << 1.0; // only oz and fillet
    QTest::newRow("salt") << "02047"
                          << "Salt, table"
                          << "Spices and Herbs" << 0.0 << 0.0 << 0.0 << 0.0 << 5 << 0
                          << 1.2173; // 1 tsp = 6 g
    QTest::newRow("water") << "14555"
                           << "Water, bottled, generic"
                           << "Beverages" << 0.0 << 0.0 << 0.0 << 0.0 << 5 << 0 << 1.0009; // 1 fl oz = 29.6 g
    QTest::newRow("chicken breast") << "05064"
                                    << "Chicken, breast, meat only, cooked, roasted"
                                    << "Poultry Products" << 165.0 << 31.02 << 3.57 << 0.0 << 5 << 0
                                    << 0.5917; // 1 cup chopped = 140 g
    QTest::newRow("only in ABBREV") << "33879"
                                    << "BABYFOOD,FINGER SNACKS,GERB,GRADUAT"
                                    << "Baby Foods" << 513.0 << 8.26 << 27.76 << 57.61 << 5 << 0 << 1.0;
}

void TestFoodTable::usdaFoods() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(double, kcal);
    QFETCH(double, protein);
    QFETCH(double, fat);
    QFETCH(double, carbo);
    QFETCH(int, measure);
    QFETCH(int, eachGrams);
    QFETCH(double, gravity);
    QSqlQuery row(Usda().Data().Database());
    // The LEFT JOIN still gives a row for a food without a group, so a missing group fails at the
    // comparison of its name and not as a missing food.
    QVERIFY(row.prepare(
        QStringLiteral("SELECT Product_Name, ProductTable_Name, Product_Kcal_Per100g, "
                       "Product_Protein_Per100g, Product_Fat_Per100g, "
                       "Product_Carbo_Per100g, Product_Measure_Seq, Product_Each_Grams, "
                       "Product_Specific_Gravity, Product_Source "
                       "FROM tblProduct LEFT JOIN tblProductTable ON tblProductTable.Seq = Product_Table_Seq "
                       "WHERE Product_Source_Id = ?")));
    row.addBindValue(key);
    QVERIFY(row.exec() && row.next());
    QCOMPARE(row.value(0).toString(), name);
    QCOMPARE(row.value(1).toString(), group);
    QCOMPARE(row.value(2).toDouble(), kcal);
    QCOMPARE(row.value(3).toDouble(), protein);
    QCOMPARE(row.value(4).toDouble(), fat);
    QCOMPARE(row.value(5).toDouble(), carbo);
    QCOMPARE(row.value(6).toInt(), measure);
    QCOMPARE(row.value(7).toInt(), eachGrams);
    QCOMPARE(row.value(8).toDouble(), gravity);
    QCOMPARE(row.value(9).toString(), QStringLiteral("USDA SR28"));
    // A second row would mean that one key of the source was stored as two foods.
    QVERIFY(!row.next());
}

void TestFoodTable::usdaWholeTable() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    // The counts below need a data file that was empty before the import, so the shared one is not
    // used here.
    TTestDatabase db;
    TFoodImportResult result;
    QVERIFY(Import(db.Data(), ReadUsda(), false, &result));
    QCOMPARE(result.Added, 8790);
    QCOMPARE(result.TablesAdded, 25);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 8790);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")).toInt(), 25);
    // Names are compared without letter case, as the catalogue does: 8790 different ones mean that
    // no food hides another in a search by name.
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(DISTINCT lower(Product_Name)) FROM tblProduct")).toInt(),
             8790);
    // The longest name fills the limit exactly. A smaller maximum would mean that names are cut
    // more than needed, a larger one that the limit was missed.
    QCOMPARE(db.Value(QStringLiteral("SELECT MAX(length(Product_Name)) FROM tblProduct")).toInt(),
             MaxNameLength);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct WHERE Product_Table_Seq NOT IN "
                                     "(SELECT Seq FROM tblProductTable)"))
                 .toInt(),
             0);
    // Every food's four values as the source gives them.
    const QHash<QString, QStringList> source = AbbrevValues();
    QCOMPARE(source.size(), 8790);
    QSqlQuery rows(db.Data().Database());
    QVERIFY(
        rows.exec(QStringLiteral("SELECT Product_Source_Id, Product_Kcal_Per100g, Product_Protein_Per100g, "
                                 "Product_Fat_Per100g, Product_Carbo_Per100g FROM tblProduct")));
    int compared = 0;
    while (rows.next()) {
        // An unknown key gives an empty list here, which the size check catches before its items
        // are read.
        const QStringList expected = source.value(rows.value(0).toString());
        QCOMPARE(expected.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows.value(i + 1).toDouble(), expected.at(i).toDouble());
        }
        ++compared;
    }
    // Together with the size of the source this shows that all foods were compared and that the
    // query did not end early.
    QCOMPARE(compared, 8790);
}

// Every food keeps the household measures of WEIGHT.txt (the first of a name) in their order, with their
// amounts and weights.
void TestFoodTable::usdaHouseholdMeasures() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    QFile file(QDir(UsdaFolder()).filePath(QStringLiteral("WEIGHT.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QHash<QString, QStringList> expected; // by food: "amount|name|grams" in the order of the file
    QSet<QString> seen;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields =
            QString::fromLatin1(line.trimmed()).remove(QLatin1Char('~')).split(QLatin1Char('^'));
        // A line of WEIGHT.txt has 7 fields, of which the key, amount, name and grams are used.
        // The check also skips the empty piece after the last line end.
        if (fields.size() != 7) {
            continue;
        }
        const QString name = fields.at(3).trimmed();
        // Food and name in small letters form the key, so a name repeated for one food, even in
        // other letter case, counts once and its first weight stays, while other foods may use the
        // same name.
        const QString key = fields.at(0) + QLatin1Char('|') + name.toLower();
        if (!seen.contains(key)) {
            seen.insert(key);
            // Both sides are turned into text by the same number formatting, so 1 and 1.0 compare
            // equal and a difference shows up readably in the test output.
            expected[fields.at(0)].append(QStringLiteral("%1|%2|%3")
                                              .arg(fields.at(2).toDouble())
                                              .arg(name)
                                              .arg(fields.at(4).toDouble()));
        }
    }
    QSqlQuery rows(Usda().Data().Database());
    QVERIFY(rows.exec(QStringLiteral(
        "SELECT p.Product_Source_Id, m.ProductMeasure_Amount, m.ProductMeasure_Name, m.ProductMeasure_Grams "
        "FROM tblProductMeasure m INNER JOIN tblProduct p ON p.Seq = m.ProductMeasure_Product_Seq "
        "ORDER BY p.Seq, m.ProductMeasure_Order")));
    QHash<QString, QStringList> stored;
    while (rows.next()) {
        stored[rows.value(0).toString()].append(QStringLiteral("%1|%2|%3")
                                                    .arg(rows.value(1).toDouble())
                                                    .arg(rows.value(2).toString())
                                                    .arg(rows.value(3).toDouble()));
    }
    // The loop below goes over the expected foods only; equal sizes show that no other food was
    // given measures.
    QCOMPARE(stored.size(), expected.size());
    for (auto food = expected.cbegin(); food != expected.cend(); ++food) {
        QCOMPARE(stored.value(food.key()), food.value());
    }
    // One of them, as the product editor shows it.
    QCOMPARE(stored.value(QStringLiteral("11282")).first(), QStringLiteral("1|cup, chopped|160"));
}

// Over the whole table: the names differ, and every word of a food's state in its description is in its name;
// a shortened name keeps the whole description beside it, stored with the product.
void TestFoodTable::usdaNamesTellFoodsApart() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    // These words tell apart foods that otherwise share a name, and mixing them up would give a
    // person the values of another food. A shortened name may lose other words but none of these.
    static const QStringList stateWords = {"raw",    "cooked",  "boiled",    "fried",        "roasted",
                                           "baked",  "braised", "stewed",    "grilled",      "dried",
                                           "canned", "frozen",  "with skin", "without skin", "meat only"};
    const auto states = [](const QString& text) {
        QStringList found;
        for (const QString& words : stateWords) {
            // escape turns the blank of "with skin" into an escaped one, which is then replaced by
            // a pattern for any run of non-word characters, so a comma or several blanks between
            // the two words do not hide them.
            QString pattern =
                QRegularExpression::escape(words).replace(QStringLiteral("\\ "), QStringLiteral("\\W+"));
            // A letter on either side rules a match out; without these borders "raw" would be
            // found in "strawberries". \p{L} covers letters beyond ASCII too.
            if (text.contains(QRegularExpression(QStringLiteral("(^|[^\\p{L}])") + pattern +
                                                     QStringLiteral("($|[^\\p{L}])"),
                                                 QRegularExpression::CaseInsensitiveOption))) {
                found << words;
            }
        }
        return found;
    };
    TFoodTable table = ReadUsda();
    QCOMPARE(table.Foods.size(), 8790);
    // The full names are kept by key before MakeFoodNamesFit changes the records in place, as they
    // are what the results are judged against.
    QHash<QString, QString> full;
    for (const TFoodRecord& food : std::as_const(table.Foods)) {
        full.insert(food.SourceId, food.Name);
    }
    MakeFoodNamesFit(table.Foods, MaxNameLength);
    QSet<QString> names;
    int shortened = 0;
    for (const TFoodRecord& food : std::as_const(table.Foods)) {
        const QString description = full.value(food.SourceId);
        QVERIFY2(food.Name.size() <= MaxNameLength, qPrintable(food.Name));
        // NameKey gives the form in which names are compared, so two spellings with the same key
        // count as a clash even if their texts differ.
        QVERIFY2(!names.contains(NameKey(food.Name)), qPrintable(food.Name));
        names.insert(NameKey(food.Name));
        // An empty description means that the name was not shortened, and then the name itself
        // must be the full text.
        QCOMPARE(food.Description.isEmpty() ? food.Name : food.Description, description);
        QVERIFY2(states(food.Name) == states(description), qPrintable(description + " -> " + food.Name));
        shortened += food.Description.isEmpty() ? 0 : 1;
    }
    // The lower bound shows that the checks in the loop met thousands of shortened names and did
    // not pass merely because everything fitted.
    QVERIFY(shortened > 4000);
    // The other checks work on records in memory; this one looks into the shared data file, to see
    // that the same names and descriptions were stored by the import. Column 0 asks for the name,
    // another number for the description.
    const auto stored = [this](const char* key, int column) {
        return Usda()
            .Value(QStringLiteral("SELECT %1 FROM tblProduct WHERE Product_Source_Id = :key")
                       .arg(column == 0 ? QStringLiteral("Product_Name")
                                        : QStringLiteral("Product_Description")),
                   {{QStringLiteral(":key"), QString::fromLatin1(key)}})
            .toString();
    };
    // The name of 05058 is shortened, as the check below shows, so its full text must have been
    // stored beside it.
    QCOMPARE(stored("05058", 1), full.value(QStringLiteral("05058")));
    QCOMPARE(stored("05057", 0), QStringLiteral("Chicken, broilers or fryers, breast, raw"));
    QCOMPARE(stored("05058", 0), QStringLiteral("Chicken, breast, cooked, fried, batter"));
    // A name that fits keeps no second copy of itself.
    QCOMPARE(stored("01001", 1), QString());
}

// Tap water itself is imported as needing no buying; what is rinsed or brewed with it is bought.
void TestFoodTable::tapWaterNeedsNoBuying_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("notBought");
    QTest::newRow("tap water") << "14411" << 1;
    QTest::newRow("well water") << "14412" << 1;
    // The description mentions tap water, but the food is peas. A search for the words alone would
    // mark it as not bought and leave it off a shopping list.
    QTest::newRow("peas rinsed in tap water") << "11311" << 0;
    QTest::newRow("coffee brewed with tap water") << "14209" << 0;
}
void TestFoodTable::tapWaterNeedsNoBuying() {
    if (!IsUsdaFolder(UsdaFolder())) {
        QSKIP("The USDA food database is not at hand.");
    }
    QFETCH(QString, key);
    QFETCH(int, notBought);
    QCOMPARE(
        Usda()
            .Value(QStringLiteral("SELECT Product_Not_Bought FROM tblProduct WHERE Product_Source_Id = :key"),
                   {{QStringLiteral(":key"), key}})
            .toInt(),
        notBought);
}

void TestFoodTable::newerReleaseUpdatesSameFoods() {
    TTestDatabase db;
    // "Table 1" is the release and "Table " the beginning it shares with "Table 2". Food A1 of
    // both releases counts as one food because of that shared part and the key.
    TFoodTable older{QStringLiteral("Table 1"),
                     QStringLiteral("Table "),
                     {Food(QStringLiteral("A1"), QStringLiteral("Curd"), 100, 10, QStringLiteral("Dairy"))}};
    QVERIFY(Import(db.Data(), older, false));
    const int seq = db.Value(QStringLiteral("SELECT Seq FROM tblProduct")).toInt();
    const int recipe = AddRecipe(db, seq);
    // The next release renames the food and changes its values.
    TFoodTable newer{
        QStringLiteral("Table 2"),
        QStringLiteral("Table "),
        {Food(QStringLiteral("A1"), QStringLiteral("Curd cheese"), 120, 12, QStringLiteral("Dairy"))}};
    TFoodImportResult result;
    // Without the update flag the known food is counted as kept, and its 100 kcal stay although
    // the new release says 120.
    QVERIFY(Import(db.Data(), newer, false, &result));
    QCOMPARE(result.Kept, 1);
    QCOMPARE(db.Value(QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct")).toDouble(), 100.0);
    // The second run on the same table updates the row. The name follows the release as well,
    // since the food was found by its key and not by its name.
    QVERIFY(Import(db.Data(), newer, true, &result));
    QCOMPARE(result.Updated, 1);
    QCOMPARE(result.Added, 0);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
    QCOMPARE(
        db.Value(QStringLiteral("SELECT Product_Name || '|' || Product_Source || '|' || Product_Kcal_Per100g "
                                "FROM tblProduct WHERE Seq = %1")
                     .arg(seq))
            .toString(),
        QStringLiteral("Curd cheese|Table 2|120.0"));
    // The recipe was stored with 0 kcal and consists of 100 g of this product at a cooked weight
    // of 100 g. It must now show the same 120, so an update reaches the recipes that use the
    // product.
    QCOMPARE(db.Value(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = %1").arg(recipe))
                 .toDouble(),
             120.0);
    // Another table's food of the same key is another food.
    TFoodTable other{QStringLiteral("Other"),
                     QStringLiteral("Other"),
                     {Food(QStringLiteral("A1"), QStringLiteral("Kefir"), 60, 3)}};
    // Key and update flag are the same as before, but the table is another one, so A1 is added as
    // a new food and does not overwrite the cheese.
    QVERIFY(Import(db.Data(), other, true, &result));
    QCOMPARE(result.Added, 1);
}

void TestFoodTable::sameNameUpdatedOnlyWhenAsked() {
    TTestDatabase db;
    const int butter = db.AddProduct(QStringLiteral("Masło"), 700, 1, 80, 0);
    const int recipe = AddRecipe(db, butter);
    // The recipe is brought in line with the 700 kcal of the butter, so that its later change to
    // 735 comes from the update.
    QVERIFY(db.Data().RunSQL(QStringLiteral("UPDATE tblRecipe SET Recipe_Kcal_Per100g = 700")));
    // The record has no key, which leaves the name to find the product by, and the small m shows
    // that letter case does not matter.
    const TFoodTable table{
        QStringLiteral("NCEZ"), QStringLiteral("NCEZ"), {Food(QString(), QStringLiteral("masło"), 735, 0.7)}};
    TFoodImportResult result;
    QVERIFY(Import(db.Data(), table, false, &result));
    QCOMPARE(result.Kept, 1);
    QCOMPARE(db.Value(QStringLiteral("SELECT Product_Kcal_Per100g FROM tblProduct")).toDouble(), 700.0);
    // Keeping a food means leaving it untouched: its origin is not filled in either, or it would
    // seem to have its values from the table.
    QVERIFY(db.Value(QStringLiteral("SELECT Product_Source FROM tblProduct")).isNull());

    QVERIFY(Import(db.Data(), table, true, &result));
    QCOMPARE(result.Updated, 1);
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
    // The catalogue's own spelling stays; values, origin and the recipe follow the table.
    QCOMPARE(
        db.Value(QStringLiteral("SELECT Product_Name || '|' || Product_Source || '|' || Product_Kcal_Per100g "
                                "FROM tblProduct"))
            .toString(),
        QStringLiteral("Masło|NCEZ|735.0"));
    QCOMPARE(db.Value(QStringLiteral("SELECT Recipe_Kcal_Per100g FROM tblRecipe WHERE Seq = %1").arg(recipe))
                 .toDouble(),
             735.0);
}

void TestFoodTable::cancelStoresNothing() {
    TTestDatabase db;
    db.AddProduct(QStringLiteral("Kept"), 100, 1, 1, 1);
    TFoodTable table{QStringLiteral("T"), QStringLiteral("T"), {}};
    // The foods fall into three groups, so that an import stopped halfway would leave both
    // products and groups behind if it did not undo them.
    for (int i = 0; i < 50; ++i) {
        table.Foods.append(Food(QString::number(i), QStringLiteral("Food %1").arg(i), 100, 1,
                                QStringLiteral("Group %1").arg(i % 3)));
    }
    // The hash is taken after the product is added and before the import, so it covers just the
    // state that the cancelled run has to leave.
    const QByteArray before = FileHash(db.Path());
    TFoodTableImport import(db.Data());
    int calls = 0;
    import.SetProgress([&calls](int done, int) {
        // Returning false asks the import to stop. The call for food 30 is the first to do so, and
        // exactly 30 calls show that progress is reported once per food and that none follows the
        // refusal.
        ++calls;
    return done < 30;
});
TFoodImportResult result;
QString error;
QVERIFY(!import.Run(table, false, &result, &error));
QCOMPARE(calls, 30);
QCOMPARE(error, LanguageText(571));
// The foods handled before the stop are not reported as added, as none of them stayed.
QCOMPARE(result.Added, 0);
QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 1);
QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProductTable")).toInt(), 0);
// The file must be the same byte for byte. That is stronger than equal counts, which would miss a
// changed value or an altered setting.
QCOMPARE(FileHash(db.Path()), before);
}

void TestFoodTable::refusedFoodStoresNothing() {
    TTestDatabase db;
    // The possible food comes first, so an import that stored foods one by one without undoing
    // them would leave it behind. The second claims 120 g of protein in 100 g.
    TFoodTable table{QStringLiteral("T"),
                     QStringLiteral("T"),
                     {Food(QStringLiteral("1"), QStringLiteral("Good"), 100, 1),
                      Food(QStringLiteral("2"), QStringLiteral("Impossible"), 100, 120)}};
    QString error;
    QVERIFY(!Import(db.Data(), table, false, nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("Impossible")), qPrintable(error));
    QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
}

void TestFoodTable::delimitedFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The same text is written in six encodings, and its Polish letters show whether each was
    // recognised. The last cell of the first food is blank, to cover a food without a piece
    // weight.
    const QString text =
        QStringLiteral("Kod\tNazwa\tGrupa\tEnergia [kJ]\tBiałko\tTłuszcz\tWęglowodany\tSztuka [g]\r\n"
                       "P1\tMasło ekstra\tTłuszcze\t3074\t0,7\t82,5\t0,7\t\r\n"
                       "P2\tJabłko\tOwoce\t209,3\t0,4\t0,4\t12,1\t180\r\n"
                       "P3\tChleb żytni\tPieczywo\t1013\t5,6\t1,7\t48,3\t35\r\n");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray windows1250;
    // The result is checked because letters without a place in Windows-1250 would spoil the row
    // and make the failure look like one of the reader.
    QVERIFY(EncodeWindows1250(text, &windows1250));
    QTest::newRow("Windows-1250") << windows1250;
    QTest::newRow("UTF-16 with a byte order mark") << Utf16(text, false, true);
    // Nothing at the start of these bytes tells the encoding, so the reader has to find it from
    // the content.
    QTest::newRow("UTF-16 without a byte order mark") << Utf16(text, false, false);
    QTest::newRow("UTF-16 big endian") << Utf16(text, true, true);
}

void TestFoodTable::delimitedFile() {
    QFETCH(QByteArray, bytes);
    TTestDatabase db;
    const QString path = db.Folder().WriteFile(QStringLiteral("foods.tsv"), bytes);
    TDelimitedFile file;
    QString error;
    // Code page 1250 is what the Windows-1250 row needs for its Polish letters. The Unicode rows
    // get it too and must not be spoiled by it.
    QVERIFY(ReadDelimitedFile(path, 1250, &file, &error));
    // The separator is found by the reader and is not given to it; the decimal commas in the rows
    // must not be taken for it.
    QCOMPARE(file.Separator, QLatin1Char('\t'));
    TFoodColumnMapping mapping;
    mapping[TFoodField::SourceId] = 0;
    mapping[TFoodField::Name] = 1;
    mapping[TFoodField::Group] = 2;
    mapping[TFoodField::Energy] = 3;
    mapping[TFoodField::Protein] = 4;
    mapping[TFoodField::Fat] = 5;
    mapping[TFoodField::Carbo] = 6;
    mapping[TFoodField::EachGrams] = 7;
    mapping.EnergyInKj = true;
    TFoodTable table{QStringLiteral("foods"), QStringLiteral("foods"), {}};
    QVERIFY2(MapFoodRows(file, mapping, &table, &error), qPrintable(error));
    QVERIFY(Import(db.Data(), table, false, nullptr, &error));
    // Groups are created in the order in which the foods first name them, and Seq keeps that
    // order.
    QCOMPARE(db.Value(QStringLiteral("SELECT group_concat(ProductTable_Name, '|') FROM "
                                     "(SELECT ProductTable_Name FROM tblProductTable ORDER BY Seq)"))
                 .toString(),
             QStringLiteral("Tłuszcze|Owoce|Pieczywo"));
    QSqlQuery rows(db.Data().Database());
    QVERIFY(rows.exec(QStringLiteral("SELECT Product_Name, Product_Kcal_Per100g, Product_Fat_Per100g, "
                                     "Product_Measure_Seq, Product_Each_Grams, Product_Source_Id "
                                     "FROM tblProduct ORDER BY Seq")));
    // kJ / 4.1868 kcal
    const QList<QVariantList> expected = {
        {QStringLiteral("Masło ekstra"), 734.212, 82.5, 5, 0, QStringLiteral("P1")},
        {QStringLiteral("Jabłko"), 49.990, 0.4, 1, 180, QStringLiteral("P2")},
        {QStringLiteral("Chleb żytni"), 241.951, 1.7, 1, 35, QStringLiteral("P3")}};
    for (const QVariantList& food : expected) {
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toString(), food.at(0).toString());
        // The division by 4.1868 leaves many decimals, so the energy is compared after rounding to
        // three: 1013 kJ gives 241.951 kcal.
        QCOMPARE(std::round(rows.value(1).toDouble() * 1000) / 1000, food.at(1).toDouble());
        QCOMPARE(rows.value(2).toDouble(), food.at(2).toDouble());
        // A food with a piece weight is measured in pieces, which is 1, as the 180 g apple shows.
        // The blank cell of the first food leaves it at grams, which is 5.
        QCOMPARE(rows.value(3).toInt(), food.at(3).toInt());
        QCOMPARE(rows.value(4).toInt(), food.at(4).toInt());
        QCOMPARE(rows.value(5).toString(), food.at(5).toString());
    }
    QVERIFY(!rows.next());
}

void TestFoodTable::badNumberNamesRowAndColumn() {
    TTestDatabase db;
    const TTestFolder& folder = db.Folder();
    const QString path = folder.WriteFile(QStringLiteral("foods.csv"), "Name,Protein\nCurd,12\nMilk,tr\n");
    TDelimitedFile file;
    QString error;
    QVERIFY(ReadDelimitedFile(path, 1252, &file, &error));
    TFoodColumnMapping mapping;
    TFoodTable table;
    // The mapping is still empty, so the missing name column is reported before any row is looked
    // at, although the file has a bad number as well.
    QVERIFY(!MapFoodRows(file, mapping, &table, &error));
    QCOMPARE(error, LanguageText(568));
    mapping[TFoodField::Name] = 0;
    mapping[TFoodField::Protein] = 1;
    QVERIFY(!MapFoodRows(file, mapping, &table, &error));
    // Rows are counted with the heading as row 1, so the milk stands in row 3. The message quotes
    // the column by its heading and the cell as written, which lets a person find it in the file.
    QCOMPARE(error, LanguageText(569).arg(3).arg(QStringLiteral("Protein"), QStringLiteral("tr")));
}

void TestFoodTable::mappingRememberedPerLayout() {
    TTestDatabase db;
    const TTestFolder& folder = db.Folder();
    TDelimitedFile first;
    TDelimitedFile sameLayout;
    TDelimitedFile otherLayout;
    QString error;
    QVERIFY(
        ReadDelimitedFile(folder.WriteFile(QStringLiteral("a.csv"), "Name;kJ\nA;1\n"), 1252, &first, &error));
    // This file differs from the first in its name and its rows but has the same headings, which
    // is what makes it the same layout.
    QVERIFY(ReadDelimitedFile(folder.WriteFile(QStringLiteral("b.csv"), "Name;kJ\nB;2\nC;3\n"), 1252,
                              &sameLayout, &error));
    QVERIFY(ReadDelimitedFile(folder.WriteFile(QStringLiteral("c.csv"), "Name;kcal\nA;1\n"), 1252,
                              &otherLayout, &error));
    TFoodColumnMapping mapping;
    mapping[TFoodField::Name] = 0;
    mapping[TFoodField::Energy] = 1;
    mapping.EnergyInKj = true;
    SaveFoodMapping(FoodLayoutKey(first), mapping);
    TFoodColumnMapping remembered;
    QVERIFY(LoadFoodMapping(FoodLayoutKey(sameLayout), &remembered));
    QCOMPARE(remembered.Columns, mapping.Columns);
    QVERIFY(remembered.EnergyInKj);
    // One changed heading, kcal for kJ, makes another layout. If it were taken for the same one,
    // the kJ setting would be applied to energy that is already in kcal.
    QVERIFY(!LoadFoodMapping(FoodLayoutKey(otherLayout), &remembered));
}

// A key too long for the room beside a name gives way to the food's place; no name is ever longer than the
// limit.
void TestFoodTable::longKeysStayWithinLimit() {
    // With the digit added the key has 61 characters and needs 64 with its blank and brackets,
    // more than the whole limit of 50.
    const QString key(60, QLatin1Char('K'));
    QList<TFoodRecord> foods = {Food(key + QLatin1Char('1'), QStringLiteral("Apple"), 1, 0),
                                Food(key + QLatin1Char('2'), QStringLiteral("Apple"), 1, 0),
                                Food(QString(47, QLatin1Char('7')), QString(80, QLatin1Char('x')), 1, 0),
                                Food(QString(47, QLatin1Char('8')), QString(80, QLatin1Char('x')), 1, 0)};
    MakeFoodNamesFit(foods, 50);
    QSet<QString> names;
    for (const TFoodRecord& food : std::as_const(foods)) {
        QVERIFY2(food.Name.size() <= 50, qPrintable(food.Name));
        names.insert(food.Name.toLower());
    }
    // The names are gathered in small letters, so four entries mean that they differ even where
    // letter case does not count.
    QCOMPARE(names.size(), 4);
}

// The small folder reads whole, the food missing alone from FOOD_DES by its short description.
void TestFoodTable::usdaSmallFolder() {
    TTestFolder folder;
    TFoodTable table;
    QString error;
    QVERIFY2(ReadUsdaTable(WriteUsdaFolder(folder), &table, &error), qPrintable(error));
    QCOMPARE(table.Foods.size(), 4);
    // Index 2 follows the order of ABBREV.txt, where 09500 stands between the two described
    // apples. FOOD_DES.txt has no line for it, so the short description becomes its name.
    QCOMPARE(table.Foods.at(2).Name, QStringLiteral("APPLES,DRIED"));
    QCOMPARE(table.Foods.at(2).Group, QStringLiteral("Fruits and Fruit Juices"));
    QCOMPARE(table.Foods.at(3).CarboPer100g, Currency::FromValue(11.96L));
    // The measure "medium" of WEIGHT.txt means a whole piece, so its 182 g become the weight of
    // one apple.
    QCOMPARE(table.Foods.at(1).EachGrams, 182);
}

void TestFoodTable::usdaDamaged_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line"); // of the damage, 0 for a refusal of the whole file
    QTest::addColumn<QString>("words");
    const QMap<QString, QByteArray> files = SmallUsdaFiles();
    const QByteArray abbrev = files.value(QStringLiteral("ABBREV.txt"));
    QTest::newRow("ABBREV cut inside a number")
        << "ABBREV.txt" << abbrev.left(abbrev.indexOf("11.96") + 2) << 4 << "";
    QTest::newRow("FOOD_DES cut short")
        << "FOOD_DES.txt" << FoodLine("01001", "0100", "Butter, salted") << 2 << "FOOD_DES.txt";
    QByteArray shifted = files.value(QStringLiteral("FOOD_DES.txt"));
    // Without the separator the name and the next field run together, and the line has one field
    // too few.
    shifted.replace("Apples, raw, with skin~^", "Apples, raw, with skin~");
    QTest::newRow("FOOD_DES without a ^") << "FOOD_DES.txt" << shifted << 2 << "";
    QTest::newRow("empty ABBREV") << "ABBREV.txt" << QByteArray() << 0 << "holds no foods";
    QTest::newRow("group not in FD_GROUP")
        << "FD_GROUP.txt" << QByteArray("~0100~^~Dairy and Egg Products~\r\n") << 2 << "0900";
    // All the text of the line seems to be there, but without a line end it cannot be told from
    // one cut off, so it is refused.
    QTest::newRow("last line without its end")
        << "FD_GROUP.txt" << QByteArray("~0100~^~Dairy and Egg Products~\r\n~0900~^~Fruits~") << 2 << "";
    // 1e30 reads as a number but fits no integer type, so it has to be refused before it is
    // converted.
    QTest::newRow("WEIGHT sequence of 1e30")
        << "WEIGHT.txt" << QByteArray("~01001~^1^1^~tbsp~^14.2^^\r\n~09003~^1e30^1^~medium~^182^^\r\n") << 2
        << "Seq";
    QTest::newRow("WEIGHT of 6 fields")
        << "WEIGHT.txt" << QByteArray("~01001~^1^1^~tbsp~^14.2^\r\n") << 1 << "7";
    QTest::newRow("ABBREV protein of 150")
        << "ABBREV.txt" << AbbrevLine("01001", "BUTTER", "717", "150", "1", "0") << 1 << "Protein_g";
    // Each value is possible by itself, being no more than 100. Only their sum of 300 g in 100 g
    // of food is not, so the sum needs a check of its own.
    QTest::newRow("ABBREV of 300 g in 100 g")
        << "ABBREV.txt" << AbbrevLine("01001", "BUTTER", "717", "100", "100", "100") << 1 << "300";
    QTest::newRow("UTF-16 FD_GROUP") << "FD_GROUP.txt"
                                     << Utf16(
                                            QString::fromLatin1(files.value(QStringLiteral("FD_GROUP.txt"))),
                                            false, true)
                                     << 0 << "UTF-16";
}

// A damaged file is refused by its name and the line of the damage; nothing is read.
void TestFoodTable::usdaDamaged() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, words);
    TTestFolder folder;
    const QString usda = WriteUsdaFolder(folder, file, bytes);
    TFoodTable table;
    QString error;
    QVERIFY(!ReadUsdaTable(usda, &table, &error));
    // The message names the file in which the damage was noticed. That is the replaced file except
    // in two rows: a missing group shows in FOOD_DES.txt and a missing description in ABBREV.txt.
    const QString damaged =
        line > 0 && file == QLatin1String("FD_GROUP.txt") && words == QLatin1String("0900")
            ? QStringLiteral("FOOD_DES.txt")
        : line > 0 && words == QLatin1String("FOOD_DES.txt") ? QStringLiteral("ABBREV.txt")
                                                             : file;
    if (line > 0) {
        // The message must begin with the path and the line, written with the separators of the
        // platform as a person sees them elsewhere. What follows may explain the damage.
        QVERIFY2(error.startsWith(
                     LanguageText(567).arg(QDir::toNativeSeparators(QDir(usda).filePath(damaged))).arg(line)),
                 qPrintable(error));
    } else {
        QVERIFY2(error.contains(QDir::toNativeSeparators(QDir(usda).filePath(file))), qPrintable(error));
    }
    QVERIFY2(error.contains(words), qPrintable(error));
}

void TestFoodTable::delimitedRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("words"); // the row and the column the message names
    QTest::newRow("short row") << QByteArray("Name;Protein;Fat\nCurd;12;4\nMilk;3\n")
                               << "name=1,protein=2,fat=3"
                               << "Row 3 has 2 columns where the first row has 3: column 3 (\"Fat\")";
    // The open quote takes in all the text after it, up to the end of the file. The message names
    // row 2, where the quote begins, and not the last row, where its end is missed.
    QTest::newRow("quote never closed")
        << QByteArray("Name,Protein\n\"Curd,12\nMilk,3\nEggs,12\n") << "name=1,protein=2"
        << "Row 2, column 1: the quote";
    QTest::newRow("blank inside a number")
        << QByteArray("Name;Protein\nCurd;1 2\n") << "name=1,protein=2"
        << LanguageText(569).arg(2).arg(QStringLiteral("Protein"), QStringLiteral("1 2"));
    QTest::newRow("300 g in 100 g") << QByteArray("Name;Protein;Fat;Carbo\nStone;100;100;100\n")
                                    << "name=1,protein=2,fat=3,carbohydrate=4"
                                    << "Row 2: Protein, fat and carbohydrate add up to 300";
    QTest::newRow("protein of 150") << QByteArray("Name;Protein\nCurd;150\n") << "name=1,protein=2"
                                    << "Row 2, column \"Protein\": 150";
    QTest::newRow("energy of 1e30") << QByteArray("Name;kcal\nCurd;1e30\n") << "name=1,energy=2"
                                    << "Row 2, column \"kcal\"";
    QTest::newRow("piece of 1e30") << QByteArray("Name;Piece\nBread;1e30\n") << "name=1,piece=2"
                                   << "Row 2, column \"Piece\"";
    // The separator is found to be a semicolon, so the row written with commas is one single
    // column. It is refused, and is not stored as a food with a strange name and no energy.
    QTest::newRow("mixed separators")
        << QByteArray("Name;Energy;Protein\nApple;52;0,3\nMixed one,100,1\n") << "name=1,energy=2"
        << "Row 3 has 1 columns where the first row has 3";
    // The comma inside the unquoted name makes a third column. Accepting the row would read "raw"
    // as the energy.
    QTest::newRow("separator in a name") << QByteArray("Name,Energy\nApple, raw,52\n") << "name=1,energy=2"
                                         << "Row 2 has 3 columns where the first row has 2";
    // The cell is not empty in the file, but nothing is left of the name once the control
    // characters are gone.
    QTest::newRow("name of control characters")
        << QByteArray("Name;Protein\n\x1b\x07;3\n") << "name=1,protein=2"
        << "Row 2, column \"Name\"";
    QTest::newRow("one column for two fields") << QByteArray("Name;Group\nApple;Fruit\n") << "name=1,group=1"
                                               << "Column 1";
}

// What cannot be a food of the catalogue is refused by its row and column, before anything is stored.
void TestFoodTable::delimitedRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, columns);
    QFETCH(QString, words);
    TTestFolder folder;
    TDelimitedFile file;
    TFoodTable table;
    QString error;
    const bool read =
        ReadDelimitedFile(folder.WriteFile(QStringLiteral("foods.csv"), bytes), 1252, &file, &error);
    // Some rows are refused by the reader and others by the mapping, and it does not matter which.
    // MapFoodRows runs only after a successful read, so the file is complete when it is used and
    // error comes from the step that refused.
    QVERIFY(!read || !MapFoodRows(file, MappingOf(columns), &table, &error));
    QVERIFY2(error.contains(words), qPrintable(error));
}

// Control characters leave the names at the import; a name of nothing else, or a source with them, is
// refused and nothing is stored.
void TestFoodTable::controlCharactersTidied() {
    TTestDatabase db;
    TFoodTable table{QStringLiteral("T"),
                     QStringLiteral("T"),
                     {Food(QStringLiteral("1"), QStringLiteral("Red\x1b apple\x07\n"), 52, 0.3,
                           QStringLiteral("Fruit\nand juices")),
                      Food(QStringLiteral("2"), QString(QChar(0)) + QStringLiteral("Pear"), 57, 0.4)}};
    QString error;
    QVERIFY2(Import(db.Data(), table, false, nullptr, &error), qPrintable(error));
    // The escape and bell characters vanish without a trace, so "Red apple" keeps its one blank.
    QCOMPARE(db.Value(QStringLiteral("SELECT group_concat(Product_Name, '|') FROM (SELECT Product_Name FROM "
                                     "tblProduct ORDER BY Seq)"))
                 .toString(),
             QStringLiteral("Red apple|Pear"));
    // The line break stands between two words here, so it becomes a blank; dropping it would join
    // them to "Fruitand juices".
    QCOMPARE(db.Value(QStringLiteral("SELECT ProductTable_Name FROM tblProductTable")).toString(),
             QStringLiteral("Fruit and juices"));

    TTestDatabase empty;
    const TFoodTable nameless{QStringLiteral("T"),
                              QStringLiteral("T"),
                              {Food(QStringLiteral("3"), QStringLiteral("\x1b\x07"), 1, 0)}};
    // Nothing is left to call the food by, so the message names it by its key, "3".
    QVERIFY(!Import(empty.Data(), nameless, false, nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("\"3\"")), qPrintable(error));
    TFoodTable badSource = table;
    // The source is stored with each food of the table, so one with control characters is refused
    // and not tidied. The message shows it without the escape character, so printing it cannot
    // disturb a terminal.
    badSource.Source = QStringLiteral("NCEZ\x1b[2J");
    QVERIFY(!Import(empty.Data(), badSource, false, nullptr, &error));
    QVERIFY2(error.contains(QStringLiteral("NCEZ[2J")), qPrintable(error));
    // Neither of the two refused imports left a food behind; the second would have brought in
    // foods that the first data file accepted.
    QCOMPARE(empty.Value(QStringLiteral("SELECT COUNT(*) FROM tblProduct")).toInt(), 0);
}

// Only the layouts used most recently stay remembered.
void TestFoodTable::fewLayoutsRemembered() {
    TTestFolder folder;
    // Layouts remembered by earlier cases would take up places and shift which ones are dropped,
    // so the group is emptied first.
    UserSettings().remove(QStringLiteral("FoodTableLayouts"));
    TFoodColumnMapping mapping;
    mapping[TFoodField::Name] = 0;
    const auto layout = [](int i) { return QStringLiteral("layout%1").arg(i, 2, 10, QLatin1Char('0')); };
    // Five more layouts are saved than are kept, so layouts 1 to 5 are pushed out and 6 is the
    // oldest left when the loop ends.
    for (int i = 1; i <= MaxFoodLayouts + 5; ++i) {
        SaveFoodMapping(layout(i), mapping);
    }
    // The oldest kept is used again, so the next new one takes the place of the one after it.
    SaveFoodMapping(layout(6), mapping);
    // Saving 6 again made it recent, so 7 is now the oldest and has to give way to this new
    // layout. Were the order that of the first saving, 6 would be lost instead.
    SaveFoodMapping(layout(99), mapping);
    QSettings settings = UserSettings();
    settings.beginGroup(QStringLiteral("FoodTableLayouts"));
    // The groups in the settings are counted directly, as a dropped layout must leave the settings
    // too and not just fail to load.
    QCOMPARE(settings.childGroups().size(), MaxFoodLayouts);
    TFoodColumnMapping remembered;
    QVERIFY(!LoadFoodMapping(layout(5), &remembered));
    QVERIFY(!LoadFoodMapping(layout(7), &remembered));
    // These are the layout used again, the oldest one left untouched, the last of the loop and the
    // newest, which covers both ends of what is kept.
    for (const int kept : {6, 8, MaxFoodLayouts + 5, 99}) {
        QVERIFY2(LoadFoodMapping(layout(kept), &remembered), qPrintable(layout(kept)));
    }
}

QTEST_MAIN(TestFoodTable)
#include "tst_foodtable.moc"
