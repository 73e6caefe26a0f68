/*
 * Fills a test database step by step until every kind of report has data to print. The order
 * matters: the keys returned by the first inserts link the recipe's ingredients and the calendar
 * items to their products, and the menu and shopping list are worked out from those rows at the
 * end. A step that reports failure stops the whole program through qFatal, so a test never runs on
 * a half-filled database. Tests may call the refill and language methods again after they change
 * rows or settings.
 */
#include "ReportFixture.h"

#include "data/LoadLanguage.h"
#include "data/TRunResult.h"
#include "data/TSharedLists.h"
#include "model/ShoppingList.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"

#include <QStringList>

// A Monday, so the days of its week are this date plus 0 to 6.
const QDate TReportFixture::MenuDate(2026, 3, 9);
// The bold switch stands inside its own braces, so it ends with the word "Boil"; \par splits the
// text into two paragraphs.
const QString TReportFixture::Instructions =
    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Boil} the carrots for 20 minutes."
                   "\\par Season to taste.\\par}");

namespace {

// A measure key and its word key are stored side by side in ingredient rows and calendar items, so
// change them as a pair.
constexpr int GramsMeasure = 5;
constexpr int MillilitresMeasure = 8;
constexpr int GramsWord = 241;
constexpr int MillilitresWord = 251;

} // namespace

TReportFixture::TReportFixture() {
    m_db.AddProductTables({"Cereals", "Drinks", "Vegetables"});
    m_db.AddGroups({"Soups"});
    // The last argument is the product's table, counted from 1 in the order given above: Porridge
    // goes to Cereals, juice and milk to Drinks, Carrot to Vegetables.
    const int porridge = m_db.AddProduct(QStringLiteral("Porridge"), 100, 10, 5, 10, GramsMeasure, 0, 1, 1);
    const int juice = m_db.AddProduct(QStringLiteral("Apple juice"), 50, 0, 0, 12.5, GramsMeasure, 0, 1, 2);
    // The 1.03 is the weight of one millilitre in grams, which the product list prints as 103
    // grams for 100 ml.
    const int milk =
        m_db.AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8, MillilitresMeasure, 0, 1.03, 2);
    const int carrot = m_db.AddProduct(QStringLiteral("Carrot"), 41, 0.9, 0.2, 9.6, GramsMeasure, 0, 1, 3);

    // 4 portions of 200 g at 150 kcal per 100 g: 300 kcal a portion.
    m_recipe = AddRecipe(QStringLiteral("Carrot soup"), 4, 800, 150, 2.5, 1.25, 10, Instructions);
    // The name :qty stands twice in the statement, so quantity and weight get the same number.
    const QString ingredient = QStringLiteral(
        "INSERT INTO tblRecipeProduct (RecipeProduct_Recipe_Seq, RecipeProduct_Product_Seq, "
        "RecipeProduct_Measure_Seq, RecipeProduct_Qty, RecipeProduct_Weight, RecipeProduct_KCal, "
        "RecipeProduct_Protein, RecipeProduct_Fat, RecipeProduct_Carbo, RecipeProduct_Language_Seq) "
        "VALUES (:recipe, :product, :measure, :qty, :qty, :kcal, :protein, :fat, :carbo, :word)");
    // The figures are the carrot's values per 100 g times 4: 41 x 4 = 164 kcal, 0.9 x 4 = 3.6 g of
    // protein.
    Insert(ingredient, {{QStringLiteral(":recipe"), m_recipe},
                        {QStringLiteral(":product"), carrot},
                        {QStringLiteral(":measure"), GramsMeasure},
                        {QStringLiteral(":qty"), 400},
                        {QStringLiteral(":kcal"), 164},
                        {QStringLiteral(":protein"), 3.6},
                        {QStringLiteral(":fat"), 0.8},
                        {QStringLiteral(":carbo"), 38.4},
                        {QStringLiteral(":word"), GramsWord}});
    // Milk's values times 2: 64 x 2 = 128 kcal, 3.3 x 2 = 6.6 g of protein.
    Insert(ingredient, {{QStringLiteral(":recipe"), m_recipe},
                        {QStringLiteral(":product"), milk},
                        {QStringLiteral(":measure"), MillilitresMeasure},
                        {QStringLiteral(":qty"), 200},
                        {QStringLiteral(":kcal"), 128},
                        {QStringLiteral(":protein"), 6.6},
                        {QStringLiteral(":fat"), 7.2},
                        {QStringLiteral(":carbo"), 9.6},
                        {QStringLiteral(":word"), MillilitresWord}});

    // Height 180, weight 90, a man of medium frame on diet variant 2: protein 64 to 80 g, BMI 27.78.
    TDietician adam;
    adam.Name = QStringLiteral("Adam");
    adam.Age = 35;
    adam.Height = 180;
    adam.Weight = 90;
    adam.Gender = 2;
    adam.Body = 2;
    adam.Optimal = 2;
    adam.Dieting = 1;
    adam.Activity = 2;
    adam.Work = 1;
    // Works from the fields set above, so it comes after them and before the save.
    adam.Calculate();
    // The || stops at the first failure, so the advice is prepared only for a person who was
    // stored.
    if (!adam.SavePerson(m_db.Data()) || !adam.PrepareReport(m_db.Data())) {
        qFatal("Cannot store the person");
    }
    m_person = adam.Seq;
    // Without a WHERE the flag is set on every person stored so far; it must be set before
    // Persons() loads them below.
    Insert(QStringLiteral("UPDATE tblPerson SET Person_People = 1"));

    // His day: 300 g of porridge for breakfast and 200 g of apple juice for lunch.
    for (const auto& [product, meal, qty] : {std::tuple{porridge, 1, 300}, std::tuple{juice, 3, 200}}) {
        m_db.AddCalendarItem({.Person = m_person,
                              .Day = DayNumber(MenuDate),
                              .Type = 3,
                              .Seq = product,
                              .MealType = meal,
                              .Qty = double(qty),
                              .Measure = GramsMeasure,
                              .Language = GramsWord});
    }
    PrepareMenu();

    if (!Persons().LoadFromDatabase(m_db.Data())) {
        qFatal("Cannot load the persons");
    }
    TShoppingRequest request;
    request.Count = 1;
    request.DaysOrWeeks = ShoppingDays;
    request.StartDate = MenuDate;
    request.StartDateText = QStringLiteral("09/03/2026");
    request.PeopleText = QStringLiteral("for selected people");
    if (!PrepareShoppingList(m_db.Data(), request)) {
        qFatal("Cannot prepare the shopping list");
    }
    // Each fixture starts in English, whatever language the test before it loaded.
    SetLanguage(1);
}

// Loads the texts first and then runs both list queries again, so rows added since the last
// refresh appear in the lists too.
void TReportFixture::SetLanguage(int language) {
    if (!LoadLanguage(language)) {
        qFatal("Cannot load language %d", language);
    }
    m_db.Data().RefreshDataSet(m_db.Data().Lists().qryProduct);
    m_db.Data().RefreshDataSet(m_db.Data().Lists().qryRecipe);
}

// The fixed 1 is the recipe's group, the "Soups" added by the constructor.
int TReportFixture::AddRecipe(const QString& name, int people, int cookedWeight, double kcal, double protein,
                              double fat, double carbo, const QString& instructions) {
    return m_db.AddRecipe({name, people, cookedWeight, kcal, protein, fat, carbo, 1, instructions});
}

// Both keys are looked up inside the INSERT. A product name or nutrient code that matches nothing
// selects no row, so nothing is stored.
void TReportFixture::SetNutrient(const QString& product, const QString& code, double per100g) {
    Insert(
        QStringLiteral("INSERT INTO tblProductNutrient (ProductNutrient_Product_Seq, "
                       "ProductNutrient_Nutrient_Seq, ProductNutrient_Per100g) SELECT p.Seq, n.Seq, :value "
                       "FROM tblProduct p, tblNutrient n WHERE p.Product_Name = :product AND "
                       "n.Nutrient_Code = :code"),
        {{QStringLiteral(":value"), per100g},
         {QStringLiteral(":product"), product},
         {QStringLiteral(":code"), code}});
}

// Reads the day back from the calendar, so changed items or settings reach the report tables only
// after another call.
void TReportFixture::PrepareMenu() {
    TMealMenuList menu;
    menu.Person.Seq = m_person;
    menu.Person.Person_Name = QStringLiteral("Adam");
    if (!menu.LoadMenu(m_db.Data(), DayNumber(MenuDate))) {
        qFatal("Cannot load the menu");
    }
    menu.CalculateTotals();
    menu.CalculateRatios();
    if (!menu.PrepareMenuReport(m_db.Data())) {
        qFatal("Cannot prepare the menu report");
    }
}

// The returned key has a meaning only after an INSERT; callers ignore it for other statements.
int TReportFixture::Insert(const QString& sql, const QVariantMap& params) {
    TRunResult result;
    if (!m_db.Data().RunSQL(sql, params, &result)) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(result.Error));
    }
    return static_cast<int>(result.LastInsertId);
}

QString PlainLines(const QString& documentText) {
    QStringList lines;
    for (const QString& line : documentText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            lines << trimmed;
        }
    }
    return lines.join(QLatin1Char('\n'));
}
