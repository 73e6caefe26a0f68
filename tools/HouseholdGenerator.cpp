/*
 * Fills a database with a made-up household: product tables, products with nutrients, recipes,
 * persons, menus and the cycle settings. GenerateHousehold runs one TGenerator, whose steps follow
 * each other inside a single transaction and stop at the first that fails. The order matters,
 * because a step reads keys that earlier steps stored: products need the tables, recipes need the
 * products, and menus need persons, recipes and products. Every draw comes from one random engine
 * started from the given seed, so adding, removing or moving a draw changes everything drawn after
 * it.
 */
#include "HouseholdGenerator.h"

#include "base/Currency.h"
#include "base/ItemKinds.h"
#include "base/QuantityWords.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/TMealMenu.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Measures of the shipped template.
constexpr int Pieces = 1;
// These numbers are stored as measure keys in products, recipes and menus, so they have to agree
// with the keys in the database being filled.
constexpr int Cups = 2;
constexpr int Tablespoons = 3;
constexpr int Teaspoons = 4;
constexpr int Grams = 5;
constexpr int Slices = 6;
constexpr int Kilograms = 7;
constexpr int Millilitres = 8;
constexpr int ToTaste = 9;
constexpr int Packets = 10;

// Used in order for the tables that are added; when these ten run out, the new tables get numbered
// names.
const QStringList ExtraTables = {QStringLiteral("Frozen foods"),
                                 QStringLiteral("Ready meals"),
                                 QStringLiteral("Canned foods"),
                                 QStringLiteral("Breakfast cereals"),
                                 QStringLiteral("Herbs"),
                                 QStringLiteral("Mushrooms"),
                                 QStringLiteral("Baby food"),
                                 QStringLiteral("Dietary supplements"),
                                 QStringLiteral("Soups and stocks"),
                                 QStringLiteral("Pickles")};

// 50 foods, 16 qualifiers and 24 brands make 50 x 16 x 24 = 19200 different product names.
// Shortening one of these lists lowers the number of products that can be named.
const QStringList FoodWords = {
    QStringLiteral("Apple"),      QStringLiteral("Barley"),    QStringLiteral("Beans"),
    QStringLiteral("Beetroot"),   QStringLiteral("Bread"),     QStringLiteral("Broccoli"),
    QStringLiteral("Buckwheat"),  QStringLiteral("Butter"),    QStringLiteral("Cabbage"),
    QStringLiteral("Carrot"),     QStringLiteral("Cheese"),    QStringLiteral("Chicken"),
    QStringLiteral("Chocolate"),  QStringLiteral("Cod"),       QStringLiteral("Cream"),
    QStringLiteral("Cucumber"),   QStringLiteral("Dumplings"), QStringLiteral("Flour"),
    QStringLiteral("Groats"),     QStringLiteral("Ham"),       QStringLiteral("Herring"),
    QStringLiteral("Honey"),      QStringLiteral("Juice"),     QStringLiteral("Kefir"),
    QStringLiteral("Lentils"),    QStringLiteral("Mackerel"),  QStringLiteral("Milk"),
    QStringLiteral("Mushrooms"),  QStringLiteral("Noodles"),   QStringLiteral("Oats"),
    QStringLiteral("Onion"),      QStringLiteral("Pasta"),     QStringLiteral("Pear"),
    QStringLiteral("Peas"),       QStringLiteral("Pepper"),    QStringLiteral("Plum"),
    QStringLiteral("Pork"),       QStringLiteral("Potato"),    QStringLiteral("Rice"),
    QStringLiteral("Rolls"),      QStringLiteral("Sausage"),   QStringLiteral("Spinach"),
    QStringLiteral("Strawberry"), QStringLiteral("Sugar"),     QStringLiteral("Tomato"),
    QStringLiteral("Turkey"),     QStringLiteral("Twaróg"),    QStringLiteral("Walnuts"),
    QStringLiteral("Yoghurt"),    QStringLiteral("Żurek")};

const QStringList Qualifiers = {
    QStringLiteral("raw"),        QStringLiteral("cooked"),  QStringLiteral("dried"),
    QStringLiteral("frozen"),     QStringLiteral("canned"),  QStringLiteral("smoked"),
    QStringLiteral("organic"),    QStringLiteral("low-fat"), QStringLiteral("light"),
    QStringLiteral("wholegrain"), QStringLiteral("baked"),   QStringLiteral("fresh"),
    QStringLiteral("roasted"),    QStringLiteral("pickled"), QStringLiteral("sweetened"),
    QStringLiteral("with herbs")};

const QStringList Brands = {
    QStringLiteral("Green Valley"), QStringLiteral("Mlekovita"),  QStringLiteral("Sunny Farm"),
    QStringLiteral("Hortex"),       QStringLiteral("Old Mill"),   QStringLiteral("Łowicz"),
    QStringLiteral("Nordic"),       QStringLiteral("Bio Planet"), QStringLiteral("Home Style"),
    QStringLiteral("Kraina"),       QStringLiteral("Mountain"),   QStringLiteral("Baltic"),
    QStringLiteral("Golden Field"), QStringLiteral("Piątnica"),   QStringLiteral("Orchard"),
    QStringLiteral("Riverside"),    QStringLiteral("Tradition"),  QStringLiteral("Family Table"),
    QStringLiteral("Daily"),        QStringLiteral("Market"),     QStringLiteral("Premium"),
    QStringLiteral("Harvest"),      QStringLiteral("Village"),    QStringLiteral("Crystal")};

const QStringList DishWords = {
    QStringLiteral("Casserole"), QStringLiteral("Salad"),    QStringLiteral("Soup"),
    QStringLiteral("Stew"),      QStringLiteral("Pancakes"), QStringLiteral("Pie"),
    QStringLiteral("Risotto"),   QStringLiteral("Goulash"),  QStringLiteral("Omelette"),
    QStringLiteral("Porridge"),  QStringLiteral("Cutlets"),  QStringLiteral("Bake"),
    QStringLiteral("Pierogi"),   QStringLiteral("Curry"),    QStringLiteral("Smoothie"),
    QStringLiteral("Cake")};

const QStringList Styles = {QStringLiteral("Grandma's"), QStringLiteral("Quick"),   QStringLiteral("Sunday"),
                            QStringLiteral("Summer"),    QStringLiteral("Winter"),  QStringLiteral("Spicy"),
                            QStringLiteral("Light"),     QStringLiteral("Festive"), QStringLiteral("Country"),
                            QStringLiteral("Children's")};

const QStringList PersonNames = {QStringLiteral("Anna"), QStringLiteral("Piotr"), QStringLiteral("Zofia"),
                                 QStringLiteral("Jan"),  QStringLiteral("Maria"), QStringLiteral("Tomasz"),
                                 QStringLiteral("Ewa"),  QStringLiteral("Marek")};

// %1 takes the recipe's name and %2 the minutes. The text is read as Latin-1, so other characters
// would need RTF escapes here.
const char* const InstructionsRtf =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue128;}"
    "\\pard\\qc\\b\\fs28 %1\\b0\\par\\pard\\ql\\fs20 Wash and prepare all the ingredients. Cut the "
    "vegetables "
    "into small pieces.\\par\\tab Heat the oil in a large pan, add the onion and fry it gently until golden. "
    "Add the remaining ingredients one by one, stirring all the time.\\par\\tab Season to taste, cover and "
    "cook on a low heat for about %2 minutes.\\par\\cf1\\i Serve hot with fresh bread or boiled potatoes."
    "\\i0\\cf0\\par}";

// How SR28 fills each nutrient: the share of its foods that have a value (per mille) and the value that 95 of
// 100 of those foods stay under (in the nutrient's unit), as read off its ABBREV.txt. A product holds a
// nutrient as often as SR28's foods do, a value up to that one.
struct TNutrientDensity {
    // Compared with Nutrient_Code exactly, including upper and lower case.
    const char* Code;
    int PerMille;
    double Typical;
};
// A code that the database's nutrient table doesn't have is simply not used, and a nutrient of the
// database that is not listed here gets no values.
constexpr TNutrientDensity NutrientDensities[] = {
    {"WATER", 1000, 92.3},  {"ASH", 963, 4.3},     {"FIBTG", 932, 9.4},    {"SUGAR", 792, 42.31},
    {"CA", 960, 306},       {"FE", 984, 9},        {"MG", 916, 122},       {"P", 934, 406},
    {"K", 952, 629},        {"NA", 991, 972},      {"ZN", 920, 7.09},      {"CU", 857, 0.627},
    {"MN", 754, 1.82},      {"SE", 807, 43.2},     {"VITC", 907, 38.7},    {"THIA", 928, 0.76},
    {"RIBF", 930, 0.8},     {"NIA", 928, 10.1},    {"PANTAC", 745, 1.5},   {"VITB6A", 897, 0.861},
    {"FOL", 857, 201},      {"FOLAC", 768, 84},    {"FOLFD", 799, 98},     {"FOLDFE", 766, 262},
    {"CHOLN", 543, 112.9},  {"VITB12", 864, 5},    {"VITA_RAE", 825, 436}, {"RETOL", 795, 255},
    {"CARTA", 629, 36},     {"CARTB", 640, 760},   {"CRYPX", 628, 18},     {"LYCPN", 625, 54},
    {"LUT+ZEA", 623, 672},  {"TOCPHA", 671, 5.19}, {"VITD", 629, 3.2},     {"VITK1", 595, 50.4},
    {"FASAT", 960, 12.931}, {"FAMS", 924, 14.151}, {"FAPU", 924, 9.516},   {"CHOLE", 953, 111}};

// Meant for one run: m_products is appended to and never cleared, so a second run on the same
// object would hold products twice.
class TGenerator {
public:
    TGenerator(TfrmData& data, const THouseholdSize& size)
        : m_data(data), m_size(size), m_random(size.Seed) {}

    // The && chain keeps the order of the steps, and the commit is reached only when all of them
    // have succeeded. The caller's error text is written only on failure.
    bool Run(QString* error) {
        TTransaction transaction(m_data);
        const bool done = transaction.IsActive() && AddProductTables() && AddProducts() && AddNutrients() &&
                          AddRecipes() && AddPersons() && AddMenus() && SetCycle() && transaction.Commit();
        // Some steps fail without leaving a text in m_error, such as a list that cannot be
        // reloaded; the general sentence covers those.
        if (!done) {
            *error = m_error.isEmpty() ? QStringLiteral("The household could not be stored.") : m_error;
        }
        return done;
    }

private:
    // Gives 0 to count - 1, so Pick(4) is 0, 1, 2 or 3. The count must be above zero, since it is
    // the divisor.
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    // Both ends are included: Between(85, 115) is 85 + Pick(31), which is 85 to 115.
    int Between(int low, int high) { return low + Pick(high - low + 1); }
    // Returns a reference into the list, not a copy, so the list must stay alive and unchanged
    // while the result is in use. It must not be empty either.
    template <typename List> const auto& Any(const List& list) {
        return list.at(Pick(static_cast<int>(list.size())));
    }

    // Always returns false, so that callers can write "return Fail(query)" or put it after ||.
    bool Fail(const QSqlQuery& query) {
        m_error = query.lastError().text();
        return false;
    }
    // The query passed in is replaced by one on this household's connection; a default-constructed
    // QSqlQuery would belong to Qt's default connection.
    bool Prepare(QSqlQuery& query, const QString& sql) {
        query = QSqlQuery(m_data.Database());
        return query.prepare(sql) || Fail(query);
    }
    bool Exec(QSqlQuery& query) { return query.exec() || Fail(query); }
    // A query that fails gives an empty list, just as a table without rows does, and leaves
    // m_error alone.
    QList<int> Keys(const QString& sql) {
        QList<int> keys;
        QSqlQuery query(m_data.Database());
        if (query.exec(sql)) {
            while (query.next()) {
                keys.append(query.value(0).toInt());
            }
        }
        return keys;
    }
    // The table's name goes into the SQL as it stands, because a name cannot be bound as a value;
    // pass fixed names only.
    int Count(const QString& table) {
        return static_cast<int>(m_data.GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }

    // Tops the tables up to the wanted number instead of adding that many. With 12 there and 15
    // wanted, i runs from 12 to 14 and takes the first three extra names; with 25 wanted, i = 22
    // is past the ten names and becomes "Product table 23".
    bool AddProductTables() {
        QSqlQuery insert;
        if (!Prepare(insert,
                     QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (:name)"))) {
            return false;
        }
        const int existing = Count(QStringLiteral("tblProductTable"));
        for (int i = existing; i < m_size.ProductTables; ++i) {
            insert.bindValue(QStringLiteral(":name"),
                             ExtraTables.value(i - existing, QStringLiteral("Product table %1").arg(i + 1)));
            if (!Exec(insert)) {
                return false;
            }
        }
        // Reads the keys of all the tables, those that were there before included, so new products
        // spread over both. The program's own list is then reloaded to know the new ones.
        m_tables = Keys(QStringLiteral("SELECT Seq FROM tblProductTable"));
        return ProductTableList().LoadFromDatabase(m_data);
    }

    bool AddProducts() {
        QSet<QString> names;
        QSqlQuery existing(m_data.Database());
        if (!existing.exec(QStringLiteral("SELECT Product_Name FROM tblProduct"))) {
            return Fail(existing);
        }
        // The names already stored count as taken, so a new product never gets the exact name of
        // an old one.
        while (existing.next()) {
            names.insert(existing.value(0).toString());
        }
        QSqlQuery insert;
        if (!Prepare(insert,
                     QStringLiteral(
                         "INSERT INTO tblProduct (Product_Name, Product_Table_Seq, Product_Kcal_Per100g, "
                         "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                         "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity) VALUES "
                         "(:name, :table, :kcal, :protein, :fat, :carbo, :measure, :each, :gravity)"))) {
            return false;
        }
        // A catalogue larger than half the names of food, kind and brand names packs too (as a shop does).
        const bool packs = m_size.Products > FoodWords.size() * Qualifiers.size() * Brands.size() / 2;
        // Like the tables, products are topped up: the count is read once, before the first
        // insert, and a database that already has enough gets none.
        for (int i = Count(QStringLiteral("tblProduct")); i < m_size.Products; ++i) {
            QString name;
            // Draws again until the name is free. The loop ends only while unused names remain,
            // and it slows down as they run out, which is why packs are added well before that
            // point.
            do {
                name = QStringLiteral("%1, %2, %3").arg(Any(FoodWords), Any(Qualifiers), Any(Brands));
                // Packs come in above 19200 / 2 = 9600 products. The 200 sizes, from 25 g to 5000
                // g, multiply the possible names to 3840000.
                if (packs) {
                    name += QStringLiteral(", %1 g").arg(Between(1, 200) * 25);
                }
            } while (names.contains(name));
            names.insert(name);
            // Grams of protein, fat and carbohydrate in 100 g, and the energy they give.
            const int protein = Pick(30);
            // Protein is at most 29 and protein with fat at most 59, and the next line keeps all
            // three within 94. With the tenths added when they are stored, up to 0.9 each, the sum
            // stays at or below 96.7 g, under the 100 g it is part of.
            const int fat = Pick(std::max(1, 60 - protein));
            const int carbo = Pick(std::max(1, 95 - protein - fat));
            // 4 kcal for a gram of protein or carbohydrate and 9 for a gram of fat: 10 g, 20 g and
            // 5 g give 40 + 80 + 45 = 165, plus up to 0.9. The tenths stored with the three values
            // below are not counted in it.
            const double kcal = 4.0 * protein + 9.0 * fat + 4.0 * carbo + Pick(10) / 10.0;
            // Grams stand here three times, so three products in ten on average are measured in
            // grams and one in ten in each of the others.
            static constexpr std::array measures = {Grams, Grams,  Grams,   Pieces,    Millilitres,
                                                    Cups,  Slices, Packets, Kilograms, Tablespoons};
            const int measure = Any(measures);
            insert.bindValue(QStringLiteral(":name"), name);
            insert.bindValue(QStringLiteral(":table"), Any(m_tables));
            insert.bindValue(QStringLiteral(":kcal"), kcal);
            insert.bindValue(QStringLiteral(":protein"), protein + Pick(10) / 10.0);
            insert.bindValue(QStringLiteral(":fat"), fat + Pick(10) / 10.0);
            insert.bindValue(QStringLiteral(":carbo"), carbo + Pick(10) / 10.0);
            insert.bindValue(QStringLiteral(":measure"), measure);
            // Only pieces, slices and packets get a weight for one of them, 10 to 400 g; the other
            // measures store 0.
            insert.bindValue(QStringLiteral(":each"),
                             measure == Pieces || measure == Slices || measure == Packets ? Between(10, 400)
                                                                                          : 0);
            insert.bindValue(QStringLiteral(":gravity"), Between(85, 115) / 100.0);
            if (!Exec(insert)) {
                return false;
            }
        }
        // Reads the whole catalogue back, not just the new products, because the keys are given by
        // the database and the nutrients, recipes and menus draw on every product.
        QSqlQuery query(m_data.Database());
        if (!query.exec(QStringLiteral("SELECT Seq, Product_Measure_Seq FROM tblProduct"))) {
            return Fail(query);
        }
        while (query.next()) {
            m_products.push_back({query.value(0).toInt(), query.value(1).toInt()});
        }
        return true;
    }

    // Every product's nutrients at SR28's density.
    bool AddNutrients() {
        QSqlQuery nutrients(m_data.Database());
        if (!nutrients.exec(QStringLiteral("SELECT Seq, Nutrient_Code FROM tblNutrient"))) {
            return Fail(nutrients);
        }
        // Pairs each nutrient's key with its density once, so the codes are not compared again for
        // every product. The pointers lead into the constant table above and stay valid.
        std::vector<std::pair<int, const TNutrientDensity*>> defined;
        while (nutrients.next()) {
            const QString code = nutrients.value(1).toString();
            for (const TNutrientDensity& density : NutrientDensities) {
                if (code == QLatin1String(density.Code)) {
                    defined.push_back({nutrients.value(0).toInt(), &density});
                }
            }
        }
        QSqlQuery insert;
        if (!Prepare(insert, QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                                            "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) VALUES "
                                            "(?, ?, ?)"))) {
            return false;
        }
        for (const auto& [product, measure] : m_products) {
            for (const auto& [nutrient, density] : defined) {
                // The draw is 0 to 999, so a share of 1000 never skips and one of 543 keeps the
                // draws 0 to 542. A skipped nutrient gets no row at all, which differs from a
                // stored 0.
                if (Pick(1000) >= density->PerMille) {
                    continue;
                }
                insert.bindValue(0, product);
                insert.bindValue(1, nutrient);
                // Takes 0 to 1000 thousandths of the typical value and rounds to three decimals:
                // for 92.3 and a draw of 333, 30735.9 becomes 30736 and then 30.736.
                insert.bindValue(2, std::round(density->Typical * Pick(1001)) / 1000);
                if (!Exec(insert)) {
                    return false;
                }
            }
        }
        return true;
    }

    // A quantity of a product in its own measure or in grams, as a cook would write it.
    void IngredientQuantity(int productMeasure, int* measure, double* qty) {
        // One draw in four gives grams and one a spoon measure; the other two fall through to the
        // product's own measure. Both results are set on every path.
        switch (Pick(4)) {
        case 0:
            *measure = Grams;
            *qty = 10.0 * Between(1, 50);
            return;
        // Adds either 0 or the difference between the two constants, so the measure is teaspoons
        // or tablespoons, with 0.5 to 3 of them in halves.
        case 1:
            *measure = Teaspoons + Pick(2) * (Tablespoons - Teaspoons);
            *qty = Between(1, 6) / 2.0;
            return;
        default:
            break;
        }
        *measure = productMeasure;
        // The steps suit the unit: 10 to 500 g in fives, 25 to 500 ml in twenty-fives, 0.25 to 2
        // kg in quarters, and 0.5 to 4 of anything else in halves.
        switch (productMeasure) {
        case Grams:
            *qty = 5.0 * Between(2, 100);
            return;
        case Millilitres:
            *qty = 25.0 * Between(1, 20);
            return;
        case Kilograms:
            *qty = Between(1, 8) / 4.0;
            return;
        default:
            *qty = Between(1, 8) / 2.0;
            return;
        }
    }

    bool AddRecipes() {
        QSqlQuery recipe;
        QSqlQuery ingredient;
        if (!Prepare(recipe,
                     QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_Group_Seq, Recipe_People, "
                                    "Recipe_Cooking_Instructions) VALUES (:name, :group, :people, :text)")) ||
            !Prepare(ingredient,
                     QStringLiteral(
                         "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
                         "RecipeProduct_Measure_Seq, RecipeProduct_Qty) VALUES (:recipe, :product, "
                         ":measure, :qty)"))) {
            return false;
        }
        const QList<int> groups = Keys(QStringLiteral("SELECT Seq FROM tblGroup"));
        // Only the new recipes are collected here, as only they are calculated afterwards; recipes
        // that were there before keep their stored values.
        QList<int> added;
        for (int i = Count(QStringLiteral("tblRecipe")); i < m_size.Recipes; ++i) {
            // The running number at the end keeps the new names apart, since style, dish and food
            // alone can repeat.
            const QString name = QStringLiteral("%1 %2 with %3 %4")
                                     .arg(Any(Styles), Any(DishWords), Any(FoodWords).toLower())
                                     .arg(i);
            recipe.bindValue(QStringLiteral(":name"), name);
            // With no groups stored, the recipe gets group 0, because Any cannot draw from an
            // empty list.
            recipe.bindValue(QStringLiteral(":group"), groups.isEmpty() ? 0 : Any(groups));
            recipe.bindValue(QStringLiteral(":people"), Between(1, 8));
            // One recipe in three on average gets the long formatted text, the rest a short plain
            // one. The name must be put in first: each arg call fills the lowest marker left, so
            // the minutes then go to %2.
            recipe.bindValue(QStringLiteral(":text"),
                             Pick(3) == 0
                                 ? QString::fromLatin1(InstructionsRtf).arg(name).arg(Between(10, 90))
                                 : QStringLiteral("Mix everything and bake."));
            if (!Exec(recipe)) {
                return false;
            }
            // The ingredient rows refer to the recipe by this key, so it is read straight after
            // the insert.
            const int seq = recipe.lastInsertId().toInt();
            added.append(seq);
            QSet<int> used;
            // Counts draws, not ingredients: a product drawn again is passed over without a
            // replacement. Seven draws with one repeat give six ingredients, which can be fewer
            // than MinIngredients.
            for (int n = Between(m_size.MinIngredients, m_size.MaxIngredients); n > 0; --n) {
                const auto& [product, productMeasure] = Any(m_products);
                if (used.contains(product)) {
                    continue;
                }
                used.insert(product);
                int measure = Grams;
                double qty = 0;
                IngredientQuantity(productMeasure, &measure, &qty);
                // About one ingredient in 25 becomes "to taste", with a quantity of 1 in place of
                // the one just drawn.
                if (Pick(25) == 0) {
                    measure = ToTaste;
                    qty = 1;
                }
                ingredient.bindValue(QStringLiteral(":recipe"), seq);
                ingredient.bindValue(QStringLiteral(":product"), product);
                ingredient.bindValue(QStringLiteral(":measure"), measure);
                ingredient.bindValue(QStringLiteral(":qty"), qty);
                if (!Exec(ingredient)) {
                    return false;
                }
            }
        }
        m_recipes = Keys(QStringLiteral("SELECT Seq FROM tblRecipe"));
        // The measures are loaded before the recipes are calculated; if that fails, the
        // calculation is skipped and the run ends.
        return MeasureList().LoadFromDatabase(m_data) && CalculateRecipes(added);
    }

    // Lets the program compute what it would have stored for each new recipe: the ingredients' weights and
    // values, the cooked weight a little under the raw one, and the values per 100 g and per portion.
    bool CalculateRecipes(const QList<int>& seqs) {
        for (int seq : seqs) {
            TRecipe recipe;
            if (!recipe.Load(m_data, seq)) {
                m_error = QStringLiteral("Recipe %1 cannot be read.").arg(seq);
                return false;
            }
            for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
                // The quantity's text is brought up to date and the ingredient calculated before
                // the recipe's totals are made, as the totals add up the ingredients.
                recipe.Ingredients.At(i).UpdateQuantityText();
                recipe.Ingredients.At(i).Calculate();
            }
            recipe.CalculateTotals();
            // The total weight is known only after the first CalculateTotals, and the second one
            // works with the cooked weight set here. 800 g at 80 percent gives 640 g; the
            // whole-number division can reach 0 for a tiny recipe, so 1 is the least.
            recipe.CookedWeight = std::max(1, recipe.TotalWeight * Between(75, 100) / 100);
            recipe.CalculateTotals();
            recipe.RtfInstructions = true;
            if (!recipe.Save(m_data, &m_error, TImageSave::KeepStored)) {
                return false;
            }
        }
        return true;
    }

    // Unlike products and recipes, persons are not topped up: the wanted number is added to those
    // already stored.
    bool AddPersons() {
        for (int i = 0; i < m_size.Persons; ++i) {
            TDietician person;
            person.Name = PersonNames.value(i, QStringLiteral("Person %1").arg(i + 1));
            // The first two persons are adults of 30 to 60, all later ones 16 to 19. Gender
            // alternates between 1 and 2, starting with 1.
            const bool child = i >= 2;
            person.Gender = i % 2 == 0 ? 1 : 2;
            person.Age = child ? Between(16, 19) : Between(30, 60);
            person.Height = child ? Between(150, 185) : Between(158, 192);
            // Follows the height, so the pair stays plausible: at 170 cm the weight is 55 to 95
            // kg.
            person.Weight = person.Height - 100 + Between(-15, 25);
            person.Body = Between(1, 3);
            person.Optimal = Between(1, 4);
            person.Activity = Between(1, 3);
            person.Work = Between(1, 3);
            // Works from the fields set above, so it has to come after them and before the person
            // is saved.
            person.Calculate();
            if (!person.SavePerson(m_data, &m_error)) {
                return false;
            }
        }
        // Sets the value for every stored person, not only the new ones, and then reloads the
        // program's list of persons.
        return m_data.RunSQL(QStringLiteral("UPDATE tblPerson SET Person_People = 1")) &&
               Persons().LoadFromDatabase(m_data);
    }

    bool AddMenus() {
        QSqlQuery cycle;
        QSqlQuery calendar;
        // Both statements use the same placeholder names, with :key for the cycle day or the
        // calendar date, so that AddDay can fill either table. A placeholder renamed in one must
        // be renamed in the other and in AddDay.
        if (!Prepare(cycle,
                     QStringLiteral("INSERT INTO tblDayCycle (Person_Seq, DayCycle_No, DayCycle_Type, "
                                    "DayCycle_Seq, DayCycle_MealType, DayCycle_Qty, DayCycle_ServeOrGrams, "
                                    "DayCycle_Measure_Seq, DayCycle_Language_Seq) VALUES (:person, :key, "
                                    ":type, :seq, :meal, :qty, :serve, :measure, :language)")) ||
            !Prepare(calendar,
                     QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, "
                                    "Calendar_Seq, Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams, "
                                    "Calendar_Measure_Seq, Calendar_Language_Seq) VALUES (:person, :key, "
                                    ":type, :seq, :meal, :qty, :serve, :measure, :language)"))) {
            return false;
        }
        const int today = DayNumber(m_size.Today);
        // Centres the calendar on today. For one year, 365 / 2 is 182, so the menus run from 182
        // days before today to 182 days after it; lastDay itself is left out.
        const int firstDay = today - 365 * m_size.CalendarYears / 2;
        const int lastDay = firstDay + 365 * m_size.CalendarYears;
        for (const int person : Keys(QStringLiteral("SELECT Seq FROM tblPerson"))) {
            for (int day = 1; day <= m_size.CycleDays; ++day) {
                if (!AddDay(cycle, person, day)) {
                    return false;
                }
            }
            for (int day = firstDay; day < lastDay; ++day) {
                // Each person gets a calendar menu on every third day. Adding the person's key
                // shifts the pattern, so persons with neighbouring keys have theirs on different
                // days. The cycle above has no such gaps.
                if ((day + person) % 3 == 0 && !AddDay(calendar, person, day)) {
                    return false;
                }
            }
        }
        return true;
    }

    // A day's menu: breakfast, second breakfast, lunch, tea, dinner and a snack, a recipe or a product each.
    bool AddDay(QSqlQuery& insert, int person, int key) {
        for (int i = 0; i < m_size.ItemsPerDay; ++i) {
            // Two items in three on average are recipes. A recipe keeps measure 0 and a product
            // keeps serve 0.
            const bool recipe = Pick(3) != 0;
            int measure = 0;
            int serve = 0;
            double qty = 0;
            int seq = 0;
            if (recipe) {
                seq = Any(m_recipes);
                serve = Pick(4) == 0 ? 2 : RecipeInPortions;
                // The quantity depends on how the recipe is served: 0.5 to 2 when in portions,
                // otherwise 50 to 400 in steps of 50.
                qty = serve == RecipeInPortions ? Between(1, 4) / 2.0 : 50.0 * Between(1, 8);
            } else {
                const auto& [product, productMeasure] = Any(m_products);
                seq = product;
                IngredientQuantity(productMeasure, &measure, &qty);
            }
            insert.bindValue(QStringLiteral(":person"), person);
            insert.bindValue(QStringLiteral(":key"), key);
            insert.bindValue(QStringLiteral(":type"), recipe ? ItemKindRecipe : ItemKindProduct);
            insert.bindValue(QStringLiteral(":seq"), seq);
            // Spreads the items evenly over meals 1 to 6 in rising order. Six items give one each,
            // twelve give two each, and three give meals 1, 3 and 5.
            insert.bindValue(QStringLiteral(":meal"), i * 6 / m_size.ItemsPerDay + 1);
            insert.bindValue(QStringLiteral(":qty"), qty);
            insert.bindValue(QStringLiteral(":serve"), serve);
            insert.bindValue(QStringLiteral(":measure"), measure);
            // Chosen from the final kind, measure, serving and quantity, so it has to follow the
            // draws above.
            insert.bindValue(QStringLiteral(":language"),
                             QuantityTextNumber(recipe ? ItemKindRecipe : ItemKindProduct, measure, serve,
                                                Currency::FromValue(qty)));
            if (!Exec(insert)) {
                return false;
            }
        }
        return true;
    }

    // On a Wednesday the start lies 2 + 140 = 142 days back, on a Monday. As 140 divides by 7, 14
    // and 28, the Monday of the current week is again day 1 in a cycle of any of these lengths.
    bool SetCycle() {
        // Day 1 of the cycle falls on a Monday a while ago.
        const QDate start = m_size.Today.addDays(-(m_size.Today.dayOfWeek() - 1) - 7 * 20);
        // Any length other than 7 or 14 days is stored as code 2.
        const int code = m_size.CycleDays == 7 ? 0 : m_size.CycleDays == 14 ? 1 : 2;
        // The settings are read back last, so that the open data object works with the new cycle
        // and not the one it had before.
        return m_data.WriteSystemValue(QStringLiteral("System_Cycle"), code) &&
               m_data.WriteSystemValue(QStringLiteral("System_CycleStart"), start.toString(Qt::ISODate)) &&
               m_data.ReadSystem();
    }

    // Belongs to the caller and must outlive the generator.
    TfrmData& m_data;
    const THouseholdSize m_size;
    std::mt19937 m_random;
    // Empty as long as no step has recorded a reason.
    QString m_error;
    QList<int> m_tables;
    QList<int> m_recipes;
    // Holds the measure next to the key so that a quantity can be drawn without another query.
    std::vector<std::pair<int, int>> m_products; // key and measure
};

} // namespace

// The error pointer must be valid, as it is written through without a check when a step fails. On
// success its text is left as it was.
bool GenerateHousehold(TfrmData& data, const THouseholdSize& size, QString* error) {
    return TGenerator(data, size).Run(error);
}
