/*
 * Reads one product row with its household measures and nutrients into an object and writes it
 * back as a single unit. Load fills the object, the setters take edited figures, CheckValues tests
 * them, and Save inserts or updates depending on whether Seq is 0. Save does not call CheckValues
 * itself, so the caller has to do that first. A snapshot from ProductRows, taken when editing
 * starts, can be handed to Save so that it refuses to overwrite rows changed in the meantime.
 */
#include "TProduct.h"

#include "PictureFile.h"
#include "TRecipe.h"
#include "base/Currency.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rounding.h"
#include "base/TGlobalState.h"
#include "data/CurrencyField.h"
#include "data/TChangeNotifier.h"
#include "data/TRunResult.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QSqlQuery>

bool TProduct::Load(TfrmData& data, int seq) {
    // Clearing comes before the query so that a failed read leaves no values of a previously
    // loaded product. Seq still takes the requested key, even when no row has it. ImageFile is not
    // touched here.
    SetValues(seq, 0, QString(), Currency(), 0, nullptr, Currency(), Currency(), Currency(), 0, QString());
    Measures.Items.clear();
    Description.clear();
    BoughtBy = 0;
    PackSize = Currency();
    NotBought = false;
    Nutrients.Values.clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(
            query,
            QStringLiteral("SELECT Product_Table_Seq, Product_Name, Product_Kcal_Per100g, "
                           "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                           "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity, "
                           "Product_Graphic_Ext, Product_Description, Product_Bought_By, Product_Pack_Size, "
                           "Product_Not_Bought FROM tblProduct WHERE Seq = :seq"),
            {{QStringLiteral(":seq"), seq}}) ||
        !query.next()) {
        return false;
    }
    // The indexes follow the column order of the SELECT, while the arguments run nearly backwards,
    // so a column added in the middle shifts every later index.
    SetValues(seq, query.value(0).toInt(), query.value(9).toString(), CurrencyField(query.value(8)),
              query.value(7).toInt(), MeasureList().FindBySeq(query.value(6).toInt()),
              CurrencyField(query.value(5)), CurrencyField(query.value(4)), CurrencyField(query.value(3)),
              query.value(2).toDouble(), query.value(1).toString());
    Description = query.value(10).toString();
    BoughtBy = query.value(11).toInt();
    PackSize = CurrencyField(query.value(12));
    NotBought = query.value(13).toInt() != 0;
    // False here can also mean that the row was read but its measures or nutrients were not; the
    // fields set above then stay filled.
    return Measures.Load(data, seq) && Nutrients.Load(data, seq);
}

// Carbohydrate, fat and protein share one type, so swapped arguments would compile unnoticed.
// Fields outside the parameter list, such as PackSize and the two lists, keep their values.
void TProduct::SetValues(int seq, int tableSeq, const QString& graphicExt, Currency specificGravity,
                         int eachGrams, const TMeasure* measure, Currency carboPer100g, Currency fatPer100g,
                         Currency proteinPer100g, double kcalPer100g, const QString& name) {
    Seq = seq;
    TableSeq = tableSeq;
    GraphicExt = graphicExt;
    SpecificGravity = specificGravity;
    EachGrams = eachGrams;
    Measure.Assign(measure);
    CarboPer100g = carboPer100g;
    FatPer100g = fatPer100g;
    ProteinPer100g = proteinPer100g;
    KcalPer100g = kcalPer100g;
    Name = name;
}

void TProduct::SetEachGramsShown(long double grams) {
    EachGrams = static_cast<int>(RoundHalfEven(grams));
}

void TProduct::SetHundredMillilitreGrams(long double grams) {
    // The inverse of HundredMillilitreGrams: 92 grams per 100 millilitres is kept as 0.92.
    SpecificGravity = Currency::FromValue(grams / 100);
}

bool TProduct::CheckValues(TProductField* field, QString* error) const {
    return CheckProductValues(ProteinPer100g, FatPer100g, CarboPer100g, KcalPer100g, EachGrams,
                              SpecificGravity, field, error);
}

// Seq selects the row and GraphicExt goes along with it, so the product must be loaded first.
bool TProduct::ExtractImage(TfrmData& data) {
    return ExtractPicture(data, QStringLiteral("tblProduct"), QStringLiteral("Product_Image"), Seq,
                          GraphicExt, &ImageFile);
}

bool TProduct::Save(TfrmData& data, QString* error, TRowSnapshot* opened) {
    if (!data.IsConnected()) {
        return Fail(error, QStringLiteral("No data file is open."));
    }
    // A typed null is bound when ImageFile is empty. The UPDATE always writes the picture column,
    // so a stored picture survives only if ImageFile names it, as after ExtractImage.
    QVariant image(QMetaType::fromType<QByteArray>());
    if (!ImageFile.isEmpty()) {
        QByteArray bytes;
        if (!ReadPictureFile(ImageFile, &bytes, error)) {
            return false;
        }
        image = bytes;
    }
    // A density of 0 would make every volume weigh nothing; with 1, 100 millilitres count as 100
    // grams. The object keeps the 1 even if the save fails later.
    if (SpecificGravity.IsZero()) {
        SpecificGravity = Currency::FromWhole(1);
    }
    QVariantMap values = {
        {QStringLiteral(":tableSeq"), TableSeq},
        {QStringLiteral(":name"), Name},
        {QStringLiteral(":kcal"), KcalPer100g},
        {QStringLiteral(":protein"), ProteinPer100g.ToDouble()},
        {QStringLiteral(":fat"), FatPer100g.ToDouble()},
        {QStringLiteral(":carbo"), CarboPer100g.ToDouble()},
        {QStringLiteral(":measureSeq"), Measure.Seq},
        {QStringLiteral(":eachGrams"), EachGrams},
        {QStringLiteral(":gravity"), SpecificGravity.ToDouble()},
        {QStringLiteral(":ext"), GraphicExt},
        {QStringLiteral(":image"), image},
        {QStringLiteral(":boughtBy"), BoughtBy},
        {QStringLiteral(":packSize"), PackSize.ToDouble()},
        {QStringLiteral(":notBought"), NotBought ? 1 : 0},
    };
    // Opened before the snapshot is compared, so that comparison and writes belong to the same
    // transaction. Each failure below returns without reaching Commit.
    TTransaction transaction(data);
    TRunResult result;
    const bool isNew = Seq == 0;
    if (!isNew && opened != nullptr && !opened->StillAsRead(error)) {
        return false;
    }
    if (isNew) {
        data.RunSQL(QStringLiteral(
                        "INSERT INTO tblProduct (Product_Table_Seq, Product_Name, Product_Kcal_Per100g, "
                        "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                        "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity, "
                        "Product_Graphic_Ext, Product_Image, Product_Bought_By, Product_Pack_Size, "
                        "Product_Not_Bought) VALUES (:tableSeq, :name, :kcal, :protein, :fat, :carbo, "
                        ":measureSeq, :eachGrams, :gravity, :ext, :image, :boughtBy, :packSize, :notBought)"),
                    values, &result);
    } else {
        // Bound only here, because the INSERT has no such placeholder.
        values.insert(QStringLiteral(":seq"), Seq);
        data.RunSQL(
            QStringLiteral(
                "UPDATE tblProduct SET Product_Table_Seq = :tableSeq, Product_Name = :name, "
                "Product_Kcal_Per100g = :kcal, Product_Protein_Per100g = :protein, "
                "Product_Fat_Per100g = :fat, Product_Carbo_Per100g = :carbo, "
                "Product_Measure_Seq = :measureSeq, Product_Each_Grams = :eachGrams, "
                "Product_Specific_Gravity = :gravity, Product_Graphic_Ext = :ext, "
                "Product_Image = :image, Product_Bought_By = :boughtBy, Product_Pack_Size = :packSize, "
                "Product_Not_Bought = :notBought WHERE Seq = :seq"),
            values, &result);
    }
    if (!result.Error.isEmpty()) {
        return Fail(error, QStringLiteral("The product could not be saved: %1").arg(result.Error));
    }
    // An UPDATE whose key matches no row is not an SQL error; only the row count reveals that the
    // product was deleted.
    if (result.RowsAffected != 1) {
        return Fail(error, QStringLiteral("The product no longer exists in the data file."));
    }
    const int seq = isNew ? static_cast<int>(result.LastInsertId) : Seq;
    // Saved through a copy, so the object's own list stays as it was until the commit has
    // succeeded.
    TProductMeasureList measures = Measures;
    if (!measures.Save(data, seq)) {
        return Fail(error, Caption("The household measures of the product could not be saved: %1",
                                   "Nie udało się zapisać miar domowych produktu: %1")
                               .arg(data.LastError()));
    }
    if (!Nutrients.Save(data, seq)) {
        return Fail(error, Caption("The nutrients of the product could not be saved: %1",
                                   "Nie udało się zapisać składników odżywczych produktu: %1")
                               .arg(data.LastError()));
    }
    // Runs after the row and nutrients are written and before the commit, so product and recipes
    // change together. A new product has no recipes using it yet.
    if (!isNew && !RecalculateRecipes(data, seq, ShowProgress)) {
        return Fail(error, QStringLiteral("The recipes that use the product could not be recalculated."));
    }
    if (!transaction.Commit()) {
        return Fail(error, QStringLiteral("The product could not be saved."));
    }
    // Noted only after the commit, so a failed save announces no change.
    data.Changes().NoteProductRows({seq});
    // Until this point a new product keeps Seq 0, so another attempt after a failure inserts again
    // instead of updating a missing row.
    Seq = seq;
    Measures = measures;
    Global().LastSavedSeq = Seq;
    return true;
}

// Covers the three sets of rows that Save writes for the product; recipes recalculated along with
// it are not part of the comparison.
TRowSnapshot ProductRows(TfrmData& data, int seq) {
    return TRowSnapshot::OfRow(data, QStringLiteral("tblProduct"), seq,
                               {ProductMeasureRows(seq), ProductNutrientRows(seq)});
}
