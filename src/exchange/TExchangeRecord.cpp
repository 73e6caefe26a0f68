#include "TExchangeRecord.h"

#include "uFileHandler.h"

#include "app/uGlobal.h"

namespace {

// ---- Writing ----

void WriteProductBody(TFileHandler& file, const TExchangeProduct& product) {
    file.WriteString(product.Name);
    file.WriteString(product.TableName);
    file.WriteFloat(product.KcalPer100g);
    file.WriteFixed(product.ProteinPer100g);
    file.WriteFixed(product.FatPer100g);
    file.WriteFixed(product.CarboPer100g);
    file.WriteInteger(product.MeasureSeq);
    file.WriteInteger(product.EachGrams);
    file.WriteFixed(product.SpecificGravity);
}

void WriteRecipeBody(TFileHandler& file, const TExchangeRecipe& recipe) {
    file.WriteString(recipe.Name);
    file.WriteString(recipe.GroupName);
    file.WriteFixed(recipe.KcalPer100g);
    file.WriteFixed(recipe.ProteinPer100g);
    file.WriteFixed(recipe.FatPer100g);
    file.WriteFixed(recipe.CarboPer100g);
    file.WriteString(recipe.Instructions);
    file.WriteInteger(recipe.People);
    file.WriteInteger(recipe.CookedWeight);
    file.WriteInteger(static_cast<qint32>(recipe.Ingredients.size()));
    for (const TExchangeIngredient& ingredient : recipe.Ingredients) {
        file.WriteInteger(RecordProduct);
        WriteProductBody(file, ingredient.Product);
        file.WriteInteger(ingredient.MeasureSeq);
        file.WriteFixed(ingredient.Qty);
        file.WriteFixed(ingredient.Weight);
        file.WriteFixed(ingredient.Kcal);
        file.WriteFixed(ingredient.Protein);
        file.WriteFixed(ingredient.Fat);
        file.WriteFixed(ingredient.Carbo);
        file.WriteInteger(ingredient.LanguageSeq);
    }
}

struct TRecordWriter {
    TFileHandler& File;

    void operator()(const TExchangeProduct& product) const {
        File.WriteInteger(RecordProduct);
        WriteProductBody(File, product);
    }
    void operator()(const TExchangeRecipe& recipe) const {
        File.WriteInteger(RecordRecipe);
        WriteRecipeBody(File, recipe);
    }
    void operator()(const TExchangeDayCycleRow& row) const {
        File.WriteInteger(RecordDayCycleRow);
        File.WriteInteger(row.DayNo);
        std::visit(*this, row.Item);
        File.WriteInteger(row.Type);
        File.WriteInteger(row.MealType);
        File.WriteFixed(row.Qty);
        File.WriteInteger(row.ServeOrGrams);
        File.WriteInteger(row.MeasureSeq);
        File.WriteInteger(row.LanguageSeq);
    }
};

// ---- Reading ----

// A count of things that each take at least one byte, refused when the rest of the file is shorter.
int ReadCount(TFileHandler& file) {
    const qint32 count = file.ReadInteger();
    if (count < 0 || count > file.BytesLeft()) {
        file.Fail();
        return 0;
    }
    return count;
}

bool ReadProductBody(TFileHandler& file, TExchangeProduct& product) {
    product.Name = file.ReadString();
    product.TableName = file.ReadString();
    product.KcalPer100g = file.ReadFloat();
    product.ProteinPer100g = file.ReadFixed();
    product.FatPer100g = file.ReadFixed();
    product.CarboPer100g = file.ReadFixed();
    product.MeasureSeq = file.ReadInteger();
    product.EachGrams = file.ReadInteger();
    product.SpecificGravity = file.ReadFixed();
    return !file.Failed();
}

// The product of an ingredient comes with a record kind that only a product may have.
bool ReadNestedProduct(TFileHandler& file, TExchangeProduct& product) {
    if (file.ReadInteger() != RecordProduct) {
        file.Fail();
    }
    return !file.Failed() && ReadProductBody(file, product);
}

bool ReadRecipeBody(TFileHandler& file, TExchangeRecipe& recipe) {
    recipe.Name = file.ReadString();
    recipe.GroupName = file.ReadString();
    recipe.KcalPer100g = file.ReadFixed();
    recipe.ProteinPer100g = file.ReadFixed();
    recipe.FatPer100g = file.ReadFixed();
    recipe.CarboPer100g = file.ReadFixed();
    recipe.Instructions = file.ReadString();
    recipe.People = file.ReadInteger();
    recipe.CookedWeight = file.ReadInteger();
    const int count = ReadCount(file);
    recipe.Ingredients.clear();
    for (int i = 0; i < count && !file.Failed(); ++i) {
        TExchangeIngredient ingredient;
        ReadNestedProduct(file, ingredient.Product);
        ingredient.MeasureSeq = file.ReadInteger();
        ingredient.Qty = file.ReadFixed();
        ingredient.Weight = file.ReadFixed();
        ingredient.Kcal = file.ReadFixed();
        ingredient.Protein = file.ReadFixed();
        ingredient.Fat = file.ReadFixed();
        ingredient.Carbo = file.ReadFixed();
        ingredient.LanguageSeq = file.ReadInteger();
        recipe.Ingredients.append(ingredient);
    }
    return !file.Failed();
}

bool ReadDayCycleBody(TFileHandler& file, TExchangeDayCycleRow& row) {
    row.DayNo = file.ReadInteger();
    int itemType = 0;
    switch (file.ReadInteger()) {
    case RecordProduct:
        ReadProductBody(file, row.Item.emplace<TExchangeProduct>());
        itemType = ItemKindProduct;
        break;
    case RecordRecipe:
        ReadRecipeBody(file, row.Item.emplace<TExchangeRecipe>());
        itemType = ItemKindRecipe;
        break;
    default:
        file.Fail();
        return false;
    }
    row.Type = file.ReadInteger();
    row.MealType = file.ReadInteger();
    row.Qty = file.ReadFixed();
    row.ServeOrGrams = file.ReadInteger();
    row.MeasureSeq = file.ReadInteger();
    row.LanguageSeq = file.ReadInteger();
    // A row that calls its recipe a product (or the other way round) would point at the wrong table.
    if (row.Type != itemType) {
        file.Fail();
    }
    return !file.Failed();
}

} // namespace

QString ExchangeHeader() {
    return QStringLiteral("Cibarium Version 1.0");
}

QString InvalidFileFormatText() {
    return QStringLiteral("Invalid file format");
}

void WriteRecord(TFileHandler& file, const TExchangeRecord& record) {
    std::visit(TRecordWriter{file}, record);
}

TExchangeStart ReadExchangeStart(TFileHandler& file, int* fileKind, int* recordCount) {
    *fileKind = 0;
    *recordCount = 0;
    if (!file.CheckHeader(ExchangeHeader())) {
        return TExchangeStart::InvalidFormat;
    }
    const int kind = file.ReadInteger();
    const int count = ReadCount(file);
    if (file.Failed()) {
        return TExchangeStart::Damaged;
    }
    if (kind < ExchangeProducts || kind > ExchangeMenuCycle) {
        return TExchangeStart::InvalidFormat;
    }
    *fileKind = kind;
    *recordCount = count;
    return TExchangeStart::Ok;
}

bool ReadRecord(TFileHandler& file, TExchangeRecord& record) {
    switch (file.ReadInteger()) {
    case RecordProduct:
        return ReadProductBody(file, record.emplace<TExchangeProduct>());
    case RecordRecipe:
        return ReadRecipeBody(file, record.emplace<TExchangeRecipe>());
    case RecordDayCycleRow:
        return ReadDayCycleBody(file, record.emplace<TExchangeDayCycleRow>());
    default:
        file.Fail();
        return false;
    }
}
