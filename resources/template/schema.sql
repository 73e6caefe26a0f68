-- Tables of a Cibarium data file.
-- Keys are AUTOINCREMENT so that a deleted key is never given to a new row (menus keep pointing at
-- deleted recipes by key). Amounts with four decimals are REAL values already rounded to ten-thousandths.
-- Dates are TEXT 'YYYY-MM-DD'; menu dates are whole day numbers counted from 30 December 1899.

CREATE TABLE tblSystem (
    System_UseCalories INTEGER DEFAULT 1,
    System_Cycle       INTEGER DEFAULT 0,
    System_CycleStart  TEXT,
    System_Tab         INTEGER DEFAULT 0,
    System_Data        INTEGER DEFAULT 4
);

CREATE TABLE tblLanguage (
    Language_Seq         INTEGER PRIMARY KEY,
    Language_Section     TEXT,
    Language_Text_1      TEXT,
    Language_Long_Text_1 TEXT,
    Language_Text_2      TEXT,
    Language_Long_Text_2 TEXT,
    Language_Text_3      TEXT,
    Language_Long_Text_3 TEXT
);

CREATE TABLE tblMeasure (
    Seq            INTEGER PRIMARY KEY AUTOINCREMENT,
    Measure_Name_1 TEXT,
    Measure_Name_2 TEXT,
    Measure_Name_3 TEXT,
    Measure_Hint_1 TEXT,
    Measure_Hint_2 TEXT,
    Measure_Hint_3 TEXT,
    Measure_Type   INTEGER DEFAULT 2,
    Measure_Units  INTEGER DEFAULT 1
);

CREATE TABLE tblProductTable (
    Seq               INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductTable_Name TEXT COLLATE NOCASE
);
CREATE INDEX idxProductTable_Name ON tblProductTable (ProductTable_Name);

CREATE TABLE tblProduct (
    Seq                      INTEGER PRIMARY KEY AUTOINCREMENT,
    Product_Table_Seq        INTEGER DEFAULT 0,
    Product_Name             TEXT COLLATE NOCASE,
    Product_Kcal_Per100g     REAL DEFAULT 0,
    Product_Protein_Per100g  REAL DEFAULT 0,
    Product_Fat_Per100g      REAL DEFAULT 0,
    Product_Carbo_Per100g    REAL DEFAULT 0,
    Product_Measure_Seq      INTEGER DEFAULT 0,
    Product_Each_Grams       INTEGER DEFAULT 0,
    Product_Image            BLOB,
    Product_Graphic_Ext      TEXT,
    Product_Specific_Gravity REAL DEFAULT 1,
    Product_Source           TEXT,
    Product_Source_Id        TEXT,
    Product_Description      TEXT,
    Product_Bought_By        INTEGER DEFAULT 0,
    Product_Pack_Size        REAL DEFAULT 0,
    Product_Not_Bought       INTEGER DEFAULT 0
);
CREATE INDEX idxProduct_Name ON tblProduct (Product_Name);
CREATE INDEX idxProduct_Table_Seq ON tblProduct (Product_Table_Seq);
CREATE INDEX idxProduct_Measure_Seq ON tblProduct (Product_Measure_Seq);
CREATE INDEX idxProduct_Source ON tblProduct (Product_Source, Product_Source_Id);

-- The household measures of a product: Amount of the measure weighs Grams ("1 cup, chopped = 160 g").
-- Ingredients and menu items that use one name it by its Seq and keep their quantity in grams as well.
CREATE TABLE tblProductMeasure (
    Seq                        INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductMeasure_Product_Seq INTEGER DEFAULT 0,
    ProductMeasure_Order       INTEGER DEFAULT 0,
    ProductMeasure_Amount      REAL DEFAULT 1,
    ProductMeasure_Name        TEXT,
    ProductMeasure_Grams       REAL DEFAULT 0
);
CREATE INDEX idxProductMeasure_Product_Seq ON tblProductMeasure (ProductMeasure_Product_Seq);

-- The nutrients beside energy, protein, fat and carbohydrate. Nutrient_Code is the INFOODS tag name
-- ("FIBTG"), Nutrient_Unit "g", "mg" or "µg" (what the values are in), Nutrient_Group 0 main, 1 to limit,
-- 2 vitamin, 3 mineral; Nutrient_Max_Per100g the most 100 g of any food plausibly holds, in its unit.
CREATE TABLE tblNutrient (
    Seq                  INTEGER PRIMARY KEY AUTOINCREMENT,
    Nutrient_Code        TEXT,
    Nutrient_Unit        TEXT,
    Nutrient_Name_1      TEXT,
    Nutrient_Name_2      TEXT,
    Nutrient_Decimals    INTEGER DEFAULT 1,
    Nutrient_Order       INTEGER DEFAULT 0,
    Nutrient_Group       INTEGER DEFAULT 0,
    Nutrient_Max_Per100g REAL DEFAULT 100
);
CREATE UNIQUE INDEX idxNutrient_Code ON tblNutrient (Nutrient_Code);

-- What 100 g of a product holds of a nutrient, in the nutrient's unit. A nutrient without a row is not
-- measured for the product; a row holding 0 is a measured zero.
CREATE TABLE tblProductNutrient (
    Seq                          INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductNutrient_Product_Seq  INTEGER DEFAULT 0,
    ProductNutrient_Nutrient_Seq INTEGER DEFAULT 0,
    ProductNutrient_Per100g      REAL DEFAULT 0
);
CREATE UNIQUE INDEX idxProductNutrient_Product_Seq ON tblProductNutrient (ProductNutrient_Product_Seq, ProductNutrient_Nutrient_Seq);
CREATE INDEX idxProductNutrient_Nutrient_Seq ON tblProductNutrient (ProductNutrient_Nutrient_Seq);

CREATE TABLE tblGroup (
    Seq        INTEGER PRIMARY KEY AUTOINCREMENT,
    Group_Name TEXT COLLATE NOCASE
);
CREATE INDEX idxGroup_Name ON tblGroup (Group_Name);

CREATE TABLE tblRecipe (
    Seq                         INTEGER PRIMARY KEY AUTOINCREMENT,
    Recipe_Name                 TEXT COLLATE NOCASE,
    Recipe_Kcal_Per100g         REAL DEFAULT 0,
    Recipe_Protein_Per100g      REAL DEFAULT 0,
    Recipe_Fat_Per100g          REAL DEFAULT 0,
    Recipe_Carbo_Per100g        REAL DEFAULT 0,
    Recipe_Cooking_Instructions TEXT,
    Recipe_Group_Seq            INTEGER DEFAULT 0,
    Recipe_People               INTEGER DEFAULT 0,
    Recipe_Cooked_Weight        INTEGER DEFAULT 0,
    Recipe_Image                BLOB,
    Recipe_Graphic_Ext          TEXT
);
CREATE INDEX idxRecipe_Name ON tblRecipe (Recipe_Name);
CREATE INDEX idxRecipe_Group_Seq ON tblRecipe (Recipe_Group_Seq);

-- Column order binds: rows are inserted in this order.
CREATE TABLE tblRecipeProduct (
    RecipeProduct_Recipe_Seq   INTEGER DEFAULT 0,
    RecipeProduct_Product_Seq  INTEGER DEFAULT 0,
    RecipeProduct_Measure_Seq  INTEGER DEFAULT 0,
    RecipeProduct_Qty          REAL DEFAULT 0,
    RecipeProduct_Weight       REAL DEFAULT 0,
    RecipeProduct_KCal         REAL DEFAULT 0,
    RecipeProduct_Protein      REAL DEFAULT 0,
    RecipeProduct_Fat          REAL DEFAULT 0,
    RecipeProduct_Carbo        REAL DEFAULT 0,
    RecipeProduct_Language_Seq INTEGER DEFAULT 0,
    RecipeProduct_ProductMeasure_Seq INTEGER DEFAULT 0,
    RecipeProduct_ProductMeasure_Qty REAL DEFAULT 0
);
CREATE INDEX idxRecipeProduct_Recipe_Seq ON tblRecipeProduct (RecipeProduct_Recipe_Seq);
CREATE INDEX idxRecipeProduct_Product_Seq ON tblRecipeProduct (RecipeProduct_Product_Seq);

CREATE TABLE tblPerson (
    Seq                       INTEGER PRIMARY KEY AUTOINCREMENT,
    Person_Name               TEXT COLLATE NOCASE,
    Person_People             INTEGER DEFAULT 0,
    Person_Age                REAL DEFAULT 0,
    Person_Height             REAL DEFAULT 0,
    Person_Weight             REAL DEFAULT 0,
    Person_Gender             INTEGER DEFAULT 0,
    Person_Optimal            INTEGER DEFAULT 0,
    Person_Activity           INTEGER DEFAULT 0,
    Person_Work               INTEGER DEFAULT 0,
    Person_Body               INTEGER DEFAULT 0,
    Person_Dieting            INTEGER DEFAULT 0,
    Person_Recommended_Weight REAL DEFAULT 0,
    Person_BMI                REAL DEFAULT 0,
    Person_Weight_Error       REAL DEFAULT 0,
    Person_Protein_Min        INTEGER DEFAULT 0,
    Person_Protein_Max        INTEGER DEFAULT 0,
    Person_Fat_Min            INTEGER DEFAULT 0,
    Person_Fat_Max            INTEGER DEFAULT 0,
    Person_Carb_Min           INTEGER DEFAULT 0,
    Person_Carb_Max           INTEGER DEFAULT 0,
    Person_Recommendation_1   TEXT,
    Person_Recommendation_2   TEXT,
    Person_Recommendation_3   TEXT,
    Person_Recommendation_4   TEXT,
    Person_Recommendation_5   TEXT,
    Person_Energy_Target      REAL DEFAULT 0,
    Person_Norms              INTEGER DEFAULT 1,
    Person_Birth_Date         TEXT
);
CREATE INDEX idxPerson_Name ON tblPerson (Person_Name);

-- A person's own targets (a dietician's prescription), in place of the computed ones of the same nutrient
-- and bound (1 a target, 2 a ceiling).
CREATE TABLE tblPersonTarget (
    Seq                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Person_Seq          INTEGER DEFAULT 0,
    PersonTarget_Code   TEXT,
    PersonTarget_Bound  INTEGER DEFAULT 1,
    PersonTarget_Amount REAL DEFAULT 0
);
CREATE INDEX idxPersonTarget_Person_Seq ON tblPersonTarget (Person_Seq);

CREATE TABLE tblCalendar (
    Person_Seq            INTEGER DEFAULT 0,
    Calendar_Date         INTEGER DEFAULT 0,
    Calendar_Type         INTEGER DEFAULT 0,
    Calendar_Seq          INTEGER DEFAULT 0,
    Calendar_Meal_Type    INTEGER DEFAULT 0,
    Calendar_Qty          REAL DEFAULT 0,
    Calendar_ServeOrGrams INTEGER DEFAULT 0,
    Calendar_Measure_Seq  INTEGER DEFAULT 0,
    Calendar_Language_Seq INTEGER DEFAULT 0,
    Calendar_ProductMeasure_Seq INTEGER DEFAULT 0,
    Calendar_ProductMeasure_Qty REAL DEFAULT 0
);
CREATE INDEX idxCalendar_Person_Date ON tblCalendar (Person_Seq, Calendar_Date);
CREATE INDEX idxCalendar_Item ON tblCalendar (Calendar_Type, Calendar_Seq);

-- Column order binds: rows are inserted in this order.
CREATE TABLE tblDayCycle (
    Person_Seq             INTEGER DEFAULT 0,
    DayCycle_No            INTEGER DEFAULT 0,
    DayCycle_Type          INTEGER DEFAULT 0,
    DayCycle_Seq           INTEGER DEFAULT 0,
    DayCycle_MealType      INTEGER DEFAULT 0,
    DayCycle_Qty           REAL DEFAULT 0,
    DayCycle_ServeOrGrams  INTEGER DEFAULT 0,
    DayCycle_Measure_Seq   INTEGER DEFAULT 0,
    DayCycle_Language_Seq  INTEGER DEFAULT 0,
    DayCycle_ProductMeasure_Seq INTEGER DEFAULT 0,
    DayCycle_ProductMeasure_Qty REAL DEFAULT 0
);
CREATE INDEX idxDayCycle_Person_No ON tblDayCycle (Person_Seq, DayCycle_No);
CREATE INDEX idxDayCycle_Item ON tblDayCycle (DayCycle_Type, DayCycle_Seq);

-- Column order binds: rows are inserted in this order.
CREATE TABLE tblMenuReportHeader (
    MenuReportHeader_Link            INTEGER DEFAULT 0,
    MenuReportHeader_Cycle           TEXT,
    MenuReportHeader_Total_Kcal      INTEGER DEFAULT 0,
    MenuReportHeader_Total_Protein   INTEGER DEFAULT 0,
    MenuReportHeader_Total_Fat       INTEGER DEFAULT 0,
    MenuReportHeader_Total_Carbo     INTEGER DEFAULT 0,
    MenuReportHeader_Kcal_Per100g    INTEGER DEFAULT 0,
    MenuReportHeader_Protein_Per100g INTEGER DEFAULT 0,
    MenuReportHeader_Fat_Per100g     INTEGER DEFAULT 0,
    MenuReportHeader_Carbo_Per100g   INTEGER DEFAULT 0,
    MenuReportHeader_Protein_Ratio   REAL DEFAULT 0,
    MenuReportHeader_Fat_Ratio       REAL DEFAULT 0,
    MenuReportHeader_Carbo_Ratio     REAL DEFAULT 0,
    MenuReportHeader_Person_Seq      INTEGER DEFAULT 0,
    MenuReportHeader_Menu_Date       INTEGER DEFAULT 0
);

CREATE TABLE tblMenuReport (
    MenuReport_Meal_Type INTEGER DEFAULT 0,
    MenuReport_Name      TEXT,
    MenuReport_HowMuch   TEXT,
    MenuReport_Link      INTEGER DEFAULT 0
);

CREATE TABLE tblShoppingHeader (
    ShoppingHeader_Link     INTEGER DEFAULT 0,
    ShoppingHeader_Text     TEXT,
    ShoppingHeader_Number   INTEGER DEFAULT 0,
    ShoppingHeader_DayWeek  INTEGER DEFAULT 0,
    ShoppingHeader_Starting TEXT,
    ShoppingHeader_Not_Bought TEXT
);

CREATE TABLE tblShopping (
    Shopping_Product_Seq  INTEGER DEFAULT 0,
    Shopping_Units        REAL DEFAULT 0,
    Shopping_Buy_Qty      REAL DEFAULT 0,
    Shopping_Measure_Type INTEGER DEFAULT 0,
    Shopping_Measure_Text TEXT,
    Shopping_Link         INTEGER DEFAULT 0,
    Shopping_Need_Text    TEXT,
    Shopping_At_Home      REAL DEFAULT 0
);
CREATE INDEX idxShopping_Product_Seq ON tblShopping (Shopping_Product_Seq);

CREATE TABLE tblDieticianReport (
    Seq                                INTEGER DEFAULT 0,
    DieticianReport_Age                REAL DEFAULT 0,
    DieticianReport_Height             REAL DEFAULT 0,
    DieticianReport_Weight             REAL DEFAULT 0,
    DieticianReport_Gender             INTEGER DEFAULT 0,
    DieticianReport_Optimal            INTEGER DEFAULT 0,
    DieticianReport_Activity           INTEGER DEFAULT 0,
    DieticianReport_Work               INTEGER DEFAULT 0,
    DieticianReport_Body               INTEGER DEFAULT 0,
    DieticianReport_Dieting            INTEGER DEFAULT 0,
    DieticianReport_Recommended_Weight REAL DEFAULT 0,
    DieticianReport_BMI                REAL DEFAULT 0,
    DieticianReport_Weight_Error       REAL DEFAULT 0,
    DieticianReport_Protein_Min        INTEGER DEFAULT 0,
    DieticianReport_Protein_Max        INTEGER DEFAULT 0,
    DieticianReport_Fat_Min            INTEGER DEFAULT 0,
    DieticianReport_Fat_Max            INTEGER DEFAULT 0,
    DieticianReport_Carb_Min           INTEGER DEFAULT 0,
    DieticianReport_Carb_Max           INTEGER DEFAULT 0,
    DieticianReport_Recommendation_1   TEXT,
    DieticianReport_Recommendation_2   TEXT,
    DieticianReport_Recommendation_3   TEXT,
    DieticianReport_Recommendation_4   TEXT,
    DieticianReport_Recommendation_5   TEXT,
    DieticianReport_Energy_Target      REAL DEFAULT 0
);

-- The printed diet advice's targets: one row per target of the person, in the order shown, with the texts
-- in the language of the print.
CREATE TABLE tblDieticianReportTarget (
    DieticianTarget_Order    INTEGER DEFAULT 0,
    DieticianTarget_Nutrient TEXT,
    DieticianTarget_Kind     TEXT,
    DieticianTarget_Amount   TEXT,
    DieticianTarget_Source   TEXT
);

-- The printed week plan: one row per menu item of each day (one empty row for a day without items), with
-- the day's totals and how they compare with the person's targets.
CREATE TABLE tblWeekReport (
    WeekReport_Day           INTEGER DEFAULT 0,
    WeekReport_Date          TEXT,
    WeekReport_Week          TEXT,
    WeekReport_Meal_Type     INTEGER DEFAULT 0,
    WeekReport_Meal          TEXT,
    WeekReport_Name          TEXT,
    WeekReport_HowMuch       TEXT,
    WeekReport_Kcal          REAL DEFAULT 0,
    WeekReport_Protein       REAL DEFAULT 0,
    WeekReport_Fat           REAL DEFAULT 0,
    WeekReport_Carbo         REAL DEFAULT 0,
    WeekReport_Kcal_Check    TEXT,
    WeekReport_Protein_Check TEXT,
    WeekReport_Fat_Check     TEXT,
    WeekReport_Carbo_Check   TEXT,
    WeekReport_Person_Seq    INTEGER DEFAULT 0,
    WeekReport_Day_Number    INTEGER DEFAULT 0
);

-- The printed family week: one row per person and nutrient, each nutrient's average of the week as a
-- percentage of that person's target or ceiling, with the texts in the language of the print. The rows of
-- the first nutrient carry FamilyReport_Head 1 (the others none): they give the table its heading of names.
CREATE TABLE tblFamilyReport (
    FamilyReport_Week            TEXT,
    FamilyReport_Nutrient_Order  INTEGER DEFAULT 0,
    FamilyReport_Nutrient        TEXT,
    FamilyReport_Person_Order    INTEGER DEFAULT 0,
    FamilyReport_Person          TEXT,
    FamilyReport_Percent         TEXT,
    FamilyReport_State           INTEGER DEFAULT 0,
    FamilyReport_Head            INTEGER DEFAULT 0
);

-- The products a household chose for the foods of imported recipe lines, so that the next import of the
-- same food needs no correction.
CREATE TABLE tblIngredientAlias (
    Seq                      INTEGER PRIMARY KEY AUTOINCREMENT,
    Alias_Text               TEXT COLLATE NOCASE,
    Alias_Product_Seq        INTEGER DEFAULT 0
);
CREATE INDEX idxIngredientAlias_Text ON tblIngredientAlias (Alias_Text);
CREATE INDEX idxIngredientAlias_Product_Seq ON tblIngredientAlias (Alias_Product_Seq);
