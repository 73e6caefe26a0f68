/*
 * Works out the display columns of product, recipe, shopping, person and dietician report rows
 * from columns the row already holds, and writes the results back into the same row. Energy passes
 * through KcalToDisplay and the sentences follow the language, so a row shows the unit and
 * language in force when it was calculated. The product and recipe calculations share
 * SetRatioFields, and the person and report calculations share Range and EnergyTargetText. Beside
 * each calculation stands the list of the field names it fills, and the two must be kept in step.
 */
#include "CalculatedFields.h"

#include "CurrencyField.h"
#include "TDataSet.h"
#include "base/Currency.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/Proportion.h"
#include "base/TGlobalState.h"

namespace {

long double Number(const TDataSetRow& row, const QString& field) {
    return static_cast<long double>(row.Value(field).toDouble());
}

QString Whole(const TDataSetRow& row, const QString& field) {
    return QString::number(row.Value(field).toLongLong());
}

// 50 and 70 with the dash "-" give "50-70". Null columns read as 0 and give "0-0", so a caller
// that wants a blank instead has to test before calling.
QString Range(const TDataSetRow& row, const QString& minField, const QString& maxField, const QString& dash) {
    return Whole(row, minField) + dash + Whole(row, maxField);
}

// The sentence that explains a product's measure.
QString MeasureAdditionalText(int language, int measureType, const QString& eachGrams,
                              const QString& hundredMl) {
    // Language 1 is English and 2 is Polish. Any other language, and any measure type but 1 and 3,
    // ends at the empty string below, so the row gets no sentence at all.
    if (language == 1) {
        if (measureType == 1) {
            return QStringLiteral("Each weights %1 grams").arg(eachGrams);
        }
        if (measureType == 3) {
            return QStringLiteral("100ml weights %1 grams").arg(hundredMl);
        }
    } else if (language == 2) {
        if (measureType == 1) {
            return QStringLiteral("Sztuka waży %1 gramów").arg(eachGrams);
        }
        if (measureType == 3) {
            return QStringLiteral("100ml waży %1 gramów").arg(hundredMl);
        }
    }
    return {};
}

} // namespace

void SetRatioFields(TDataSetRow& row, const QString& protein, const QString& fat, const QString& carbo) {
    // The amounts become four-decimal Currency values before the proportion is taken. Only the
    // source columns differ between callers; the three result names are fixed, so one row can hold
    // one set of ratios.
    const TProportion proportion = CalculateProportion(
        CurrencyField(row.Value(protein)), CurrencyField(row.Value(fat)), CurrencyField(row.Value(carbo)));
    row.SetValue(QStringLiteral("Protein_Ratio"), proportion.Protein);
    row.SetValue(QStringLiteral("Fat_Ratio"), proportion.Fat);
    row.SetValue(QStringLiteral("Carbo_Ratio"), proportion.Carbo);
}

// CalculateProductFields sets each of these, the three ratios by way of SetRatioFields.
const QStringList ProductCalculatedFields = {
    QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"), QStringLiteral("Carbo_Ratio"),
    QStringLiteral("CJ_Per100g"),    QStringLiteral("CalOrJul"),  QStringLiteral("MeasureAdditionalText")};

void CalculateProductFields(TDataSetRow& row) {
    SetRatioFields(row, QStringLiteral("Product_Protein_Per100g"), QStringLiteral("Product_Fat_Per100g"),
                   QStringLiteral("Product_Carbo_Per100g"));
    row.SetValue(QStringLiteral("CJ_Per100g"),
                 static_cast<double>(KcalToDisplay(Number(row, QStringLiteral("Product_Kcal_Per100g")))));
    row.SetValue(QStringLiteral("CalOrJul"), EnergyUnitText());
    // The weight of 100 ml is the specific gravity times 100: 0.92 gives 92 grams. Both figures
    // are prepared for every product, and the measure type then decides which of them, if either,
    // is put into the sentence.
    row.SetValue(
        QStringLiteral("MeasureAdditionalText"),
        MeasureAdditionalText(Global().LanguageNumber, row.Value(QStringLiteral("Measure_Type")).toInt(),
                              Whole(row, QStringLiteral("Product_Each_Grams")),
                              FormatInteger(Number(row, QStringLiteral("Product_Specific_Gravity")) * 100)));
}

const QStringList RecipeCalculatedFields = {
    QStringLiteral("KCal_PerServe"),  QStringLiteral("Protein_PerServe"), QStringLiteral("Fat_PerServe"),
    QStringLiteral("Carbo_PerServe"), QStringLiteral("Protein_Ratio"),    QStringLiteral("Fat_Ratio"),
    QStringLiteral("Carbo_Ratio"),    QStringLiteral("CJ_Per100g"),       QStringLiteral("CJ_PerServe"),
    QStringLiteral("CalOrJul")};

void CalculateRecipeFields(TDataSetRow& row) {
    row.SetValue(QStringLiteral("CalOrJul"), EnergyUnitText());
    const long double people = Number(row, QStringLiteral("Recipe_People"));
    const long double cooked = Number(row, QStringLiteral("Recipe_Cooked_Weight"));
    // Cooked weight times the per-100 figure over 100 is the amount in the whole dish, which is
    // then shared among the people: 1200 cooked at 150 per 100 makes 1800, and for 4 people 450
    // each. With people at 0 or null the result is 0, which avoids a division by zero.
    const auto perServe = [&](const QString& per100g) {
        return people != 0 ? static_cast<double>(cooked * Number(row, per100g) / 100 / people) : 0.0;
    };
    const double kcalPerServe = perServe(QStringLiteral("Recipe_Kcal_Per100g"));
    row.SetValue(QStringLiteral("KCal_PerServe"), kcalPerServe);
    row.SetValue(QStringLiteral("Protein_PerServe"), perServe(QStringLiteral("Recipe_Protein_Per100g")));
    row.SetValue(QStringLiteral("Fat_PerServe"), perServe(QStringLiteral("Recipe_Fat_Per100g")));
    row.SetValue(QStringLiteral("Carbo_PerServe"), perServe(QStringLiteral("Recipe_Carbo_Per100g")));
    row.SetValue(QStringLiteral("CJ_Per100g"),
                 static_cast<double>(KcalToDisplay(Number(row, QStringLiteral("Recipe_Kcal_Per100g")))));
    // Converted from the unrounded kcal figure of one serving. KCal_PerServe above stays in kcal
    // whatever unit is shown; the two CJ_ columns are the ones that follow the unit.
    row.SetValue(QStringLiteral("CJ_PerServe"), static_cast<double>(KcalToDisplay(kcalPerServe)));
    SetRatioFields(row, QStringLiteral("Recipe_Protein_Per100g"), QStringLiteral("Recipe_Fat_Per100g"),
                   QStringLiteral("Recipe_Carbo_Per100g"));
}

// The products of no existing product table come last; products whose table is gone keep their table key
// in tblProduct, so the rows carry the key of the table found (0 for none).
const QString ShoppingSQL = QStringLiteral(
    "SELECT tblProductTable.ProductTable_Name, COALESCE(tblProductTable.Seq, 0) AS Product_Table_Seq, "
    "tblProduct.Product_Name, tblShoppingHeader.ShoppingHeader_Text, "
    "tblShoppingHeader.ShoppingHeader_Not_Bought, "
    "tblShopping.* "
    "FROM ((tblShopping INNER JOIN tblProduct ON tblShopping.Shopping_Product_Seq = tblProduct.Seq) "
    "LEFT JOIN tblProductTable ON tblProduct.Product_Table_Seq = tblProductTable.Seq) "
    "LEFT JOIN tblShoppingHeader ON tblShopping.Shopping_Link = tblShoppingHeader.ShoppingHeader_Link "
    "ORDER BY tblProductTable.Seq IS NULL, tblProductTable.ProductTable_Name COLLATE NAMEORDER, "
    "tblProductTable.Seq, "
    "tblProduct.Product_Name COLLATE NAMEORDER");

// ProductTable_Name is not listed although CalculateShoppingFields may write it: it is a column of
// ShoppingSQL, overwritten only for rows whose Product_Table_Seq is 0.
const QStringList ShoppingCalculatedFields = {QStringLiteral("HowMuch"), QStringLiteral("NotBoughtLine")};

// The names are joined with commas, so Salt and Water end the line as "Salt, Water."; the empty
// list is caught first, as the sentence would otherwise name nothing.
QString NotBoughtLine(const QStringList& notBought) {
    return notBought.isEmpty() ? QString()
                               : Caption("Not on the list, as they need no buying: %1.",
                                         "Poza listą, bo nie trzeba ich kupować: %1.")
                                     .arg(notBought.join(QStringLiteral(", ")));
}

void CalculateShoppingFields(TDataSetRow& row) {
    // The products of no product table (none given, or the table deleted) come under a heading of their own.
    if (row.Value(QStringLiteral("Product_Table_Seq")).toLongLong() == 0) {
        row.SetValue(QStringLiteral("ProductTable_Name"), LanguageText(OtherProductsText));
    }
    // The column holds one name per line. Skipping empty parts matters for an empty column: a
    // plain split would give a list of one empty name, and the line would appear with nothing in
    // it. This is set before the early return below, so rows shown by their word alone have it
    // too.
    row.SetValue(QStringLiteral("NotBoughtLine"),
                 NotBoughtLine(row.Value(QStringLiteral("ShoppingHeader_Not_Bought"))
                                   .toString()
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)));
    const QString unit = row.Value(QStringLiteral("Shopping_Measure_Text")).toString();
    const int type = row.Value(QStringLiteral("Shopping_Measure_Type")).toInt();
    const Currency amount = CurrencyField(row.Value(QStringLiteral("Shopping_Buy_Qty")));
    // An amount to taste, or one too small to buy ("a little"): its word alone.
    if (type < 1 || type > 3 ||
        (amount.IsZero() && CurrencyField(row.Value(QStringLiteral("Shopping_Units"))).Raw() > 0)) {
        // A zero amount with Shopping_Units also at 0 does not come here by that test; with a type
        // from 1 to 3 it goes on and is written as a number.
        row.SetValue(QStringLiteral("HowMuch"), unit);
        return;
    }
    // Raw() counts ten-thousandths, so a last digit of 0 means the fourth decimal is unused: 1.125
    // is 11250 and gets three decimals, while 0.3333 is 3333 and is cut to two.
    const int decimals = amount.Raw() % 10 == 0 ? 3 : 2; // at most three decimals show in full
    QString howMuch = FormatDecimals(amount.Value(), decimals);
    if (!unit.isEmpty()) {
        howMuch += QLatin1Char(' ') + unit;
    }
    // The exact need beside what is bought: "30 pieces (29.75)", "2 packs of 500 g (750 g)".
    const QString need = row.Value(QStringLiteral("Shopping_Need_Text")).toString();
    if (!need.isEmpty()) {
        howMuch += QStringLiteral(" (") + need + QLatin1Char(')');
    }
    row.SetValue(QStringLiteral("HowMuch"), howMuch);
}

const QStringList PersonCalculatedFields = {QStringLiteral("Protein"), QStringLiteral("Fat"),
                                            QStringLiteral("Carbo"), QStringLiteral("Recoommended"),
                                            QStringLiteral("Energy")};

QString EnergyTargetText(const QVariant& kcal) {
    // The test is made in kcal before the conversion. Null, zero and negative targets all give the
    // empty text, which callers take as "no target".
    const double value = kcal.toDouble();
    return value > 0 ? FormatFigure(KcalToDisplay(value), TFigure::Energy) : QString();
}

void CalculatePersonFields(TDataSetRow& row) {
    // The protein minimum alone decides for all three ranges: while it is 0 or null, Protein, Fat
    // and Carbo are blank rather than "0-0". Energy does not depend on it and has its own test in
    // EnergyTargetText.
    const bool calculated = row.Value(QStringLiteral("Person_Protein_Min")).toLongLong() > 0;
    const QString dash = QStringLiteral("-");
    row.SetValue(QStringLiteral("Protein"), calculated ? Range(row, QStringLiteral("Person_Protein_Min"),
                                                               QStringLiteral("Person_Protein_Max"), dash)
                                                       : QString());
    row.SetValue(QStringLiteral("Fat"), calculated ? Range(row, QStringLiteral("Person_Fat_Min"),
                                                           QStringLiteral("Person_Fat_Max"), dash)
                                                   : QString());
    row.SetValue(QStringLiteral("Carbo"), calculated ? Range(row, QStringLiteral("Person_Carb_Min"),
                                                             QStringLiteral("Person_Carb_Max"), dash)
                                                     : QString());
    row.SetValue(QStringLiteral("Energy"),
                 EnergyTargetText(row.Value(QStringLiteral("Person_Energy_Target"))));
    // Without loaded language texts this column is not written at all. Otherwise it reads as the
    // person's name, " - ", text 214 and a colon.
    if (!Global().LanguageTexts.isEmpty()) {
        row.SetValue(QStringLiteral("Recoommended"), row.Value(QStringLiteral("Person_Name")).toString() +
                                                         QStringLiteral(" - ") + LanguageText(214) +
                                                         QLatin1Char(':'));
    }
}

const QStringList DieticianReportCalculatedFields = {QStringLiteral("Protein"), QStringLiteral("Fat"),
                                                     QStringLiteral("Carbo"), QStringLiteral("Energy")};

void CalculateDieticianReportFields(TDataSetRow& row) {
    const QString dash = QStringLiteral(" - ");
    const QString energy = EnergyTargetText(row.Value(QStringLiteral("DieticianReport_Energy_Target")));
    // The unit is added only to a target that exists, so a report without one shows a blank and
    // not a lone unit.
    row.SetValue(QStringLiteral("Energy"),
                 energy.isEmpty() ? energy : energy + QLatin1Char(' ') + EnergyUnitText());
    // Unlike in CalculatePersonFields, the ranges here are written without a test, so empty
    // columns show as "0 - 0".
    row.SetValue(QStringLiteral("Protein"), Range(row, QStringLiteral("DieticianReport_Protein_Min"),
                                                  QStringLiteral("DieticianReport_Protein_Max"), dash));
    row.SetValue(QStringLiteral("Fat"), Range(row, QStringLiteral("DieticianReport_Fat_Min"),
                                              QStringLiteral("DieticianReport_Fat_Max"), dash));
    row.SetValue(QStringLiteral("Carbo"), Range(row, QStringLiteral("DieticianReport_Carb_Min"),
                                                QStringLiteral("DieticianReport_Carb_Max"), dash));
}
