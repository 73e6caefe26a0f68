/*
 * Turns products, recipes and menu-cycle rows into a run of tagged values, reads them back and
 * checks what was read. A record is a variant: writing visits the alternative it holds and puts
 * that one's kind number first, and reading uses the number to choose which alternative to build.
 * The body functions serve records and the items nested in them, so each reader must take the same
 * values, in the same order and of the same type, as its writer gives. A failed read stays noted
 * in the TFileHandler, which lets the readers run on and test for it at the end. The checks work
 * on a record already read, tidy its names in place and stop at the first broken rule, leaving a
 * name and a reason.
 */
#include "TExchangeRecord.h"

#include "TFileHandler.h"

#include "base/Currency.h"
#include "base/EnergyUnits.h"
#include "base/Failure.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "model/InputLimits.h"
#include "model/TMeasure.h"

namespace {

// ---- Writing ----

void WriteProductBody(TFileHandler& file, const TExchangeProduct& product) {
    file.WriteString(product.Name);
    file.WriteString(product.TableName);
    // A product's energy is the one value here written as a float; a recipe's is fixed. The two
    // carry different tags, and ReadFixed fails on a float's tag, so changing one side alone makes
    // files unreadable.
    file.WriteFloat(product.KcalPer100g);
    file.WriteFixed(product.ProteinPer100g);
    file.WriteFixed(product.FatPer100g);
    file.WriteFixed(product.CarboPer100g);
    file.WriteInteger(product.MeasureSeq);
    file.WriteInteger(product.EachGrams);
    file.WriteFixed(product.SpecificGravity);
}

// The ingredients come last, behind their count, because nothing marks where the list ends. Each
// ingredient carries its whole product, not a reference to one.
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
        // ReadNestedProduct expects this kind before each ingredient's product, although nothing
        // else may stand here.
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

// Chooses the kind number by overload, so the number always matches the body that follows it. The
// same overloads serve a whole record and the item inside a menu-cycle row.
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
        // Visits the item with this same writer, so it goes out with its own kind number, which
        // ReadDayCycleBody needs to tell a product from a recipe.
        std::visit(*this, row.Item);
        // Says again, in the ItemKind numbering, what the item's record kind has said; the reader
        // refuses a row where the two disagree.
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
    // With 5 bytes left a count of 5 passes and 6 fails, so a damaged count cannot start a huge
    // loop. The 0 returned on failure makes the caller's loop do nothing.
    if (count < 0 || count > file.BytesLeft()) {
        file.Fail();
        return 0;
    }
    return count;
}

// Expects the record kind to have been read already. After a failure the remaining reads give
// zeros and empty texts and keep the first failure's offset, so one test at the end is enough.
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
    // The test for failure ends the loop at the first damaged ingredient. That ingredient is still
    // appended, half filled, so a recipe must not be used when this function returns false.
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
    // The results of the two body readers can be ignored, as a failure in them stays set in the
    // file and shows in the final return.
    switch (file.ReadInteger()) {
    case RecordProduct:
        ReadProductBody(file, row.Item.emplace<TExchangeProduct>());
        // The row's type is compared in the ItemKind numbering, not in that of the record kinds.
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
    // A row that calls its recipe a product (or the other way round) would point at the wrong table.
    if (row.Type != itemType) {
        // The offset noted is that of the type value just read, unless the item had failed
        // earlier, in which case the earlier offset stays.
        file.Fail();
    }
    row.MealType = file.ReadInteger();
    row.Qty = file.ReadFixed();
    row.ServeOrGrams = file.ReadInteger();
    row.MeasureSeq = file.ReadInteger();
    row.LanguageSeq = file.ReadInteger();
    return !file.Failed();
}

// ---- Checking ----

constexpr int TextNoName = 429;
constexpr int TextUnknownMeasure = 430;
constexpr int TextNoCycleDay = 431;
constexpr int TextNoMealType = 432;
// Days count from 1, so 28 passes and 0 or 29 is refused.
constexpr int LastCycleDay = 28;
constexpr int LastMealType = 6;

// The values a recipe can reach through its ingredients: each ingredient weighs at most the limit, holds at
// most its weight of a nutrient and MaxKcalPer100g in 100 g, and the cooked weight is at least one gram.
constexpr long double MaxIngredientKcal = static_cast<long double>(MaxAmountGrams) / 100 * MaxKcalPer100g;
// Reached when an ingredient of MaxAmountGrams is all one nutrient and the dish is cooked down to
// 1 g: 100 g of it would then hold 100 times MaxAmountGrams.
constexpr long double MaxRecipeNutrientPer100g = static_cast<long double>(MaxAmountGrams) * 100;
constexpr long double MaxRecipeKcalPer100g = MaxIngredientKcal * 100;

// The name of a product or recipe tidied of control characters (a line break becomes a blank); false with
// the reason when nothing is left of a name that held some.
bool TidyRecordName(QString& name, QString* error) {
    // A name without control characters goes through untouched, even an empty one; the callers
    // leave that case to CheckName.
    if (!HasControlCharacters(name)) {
        return true;
    }
    name = TidyName(name);
    return !name.isEmpty() ||
           Fail(error, Caption("Its name holds nothing but control characters (such as line breaks).",
                               "Jego nazwa składa się wyłącznie ze znaków sterujących (takich jak znaki "
                               "nowego wiersza)."));
}

// The name of a product table or recipe group, tidied of control characters: a blank one stands for none.
bool CheckListName(QString& name, QString* error) {
    // The length is measured after tidying, so characters that tidying removes do not count
    // against the limit. A name of exactly MaxNameLength passes.
    name = TidyName(name);
    if (name.size() > MaxNameLength) {
        return Fail(error, LanguageText(425).arg(MaxNameLength));
    }
    return true;
}

// Gives null with the reason set for an unknown number, so callers must test the result before
// using the measure.
const TMeasure* KnownMeasure(int seq, QString* error) {
    const TMeasure* measure = MeasureList().FindBySeq(seq);
    if (measure == nullptr) {
        Fail(error, LanguageText(TextUnknownMeasure).arg(seq));
    }
    return measure;
}

bool CheckProduct(TExchangeProduct& product, QString* name, QString* error) {
    // The result is kept rather than returned at once, so that the caller's name is filled in
    // before any refusal.
    const bool tidy = TidyRecordName(product.Name, error);
    *name = product.Name;
    if (!tidy || !CheckName(&product.Name, QString(), TextNoName, error)) {
        return false;
    }
    *name = product.Name;
    // The checks are chained so that the first one to fail sets the message and the later ones do
    // not run.
    return CheckListName(product.TableName, error) && KnownMeasure(product.MeasureSeq, error) != nullptr &&
           CheckProductValues(product.ProteinPer100g, product.FatPer100g, product.CarboPer100g,
                              product.KcalPer100g, product.EachGrams, product.SpecificGravity, nullptr,
                              error);
}

// The nutrients and energy of a recipe or an ingredient, each from 0 to its limit.
bool CheckAmounts(std::initializer_list<std::pair<Currency, long double>> nutrients, Currency kcal,
                  long double maxKcal, QString* error) {
    // The field names are taken by counting up from 17, so callers must list protein, fat and
    // carbohydrate in that order: they get 17, 18 and 19.
    int text = 17;
    for (const auto& [value, max] : nutrients) {
        if (!CheckRange(value.Value(), 0, max, FieldName(text++), error)) {
            return false;
        }
    }
    // Value and limit are both converted to the display unit, so the limit is tested in the same
    // unit that EnergyUnitText names.
    return CheckRange(KcalToDisplay(kcal.Value()), 0, KcalToDisplay(maxKcal), EnergyUnitText(), error);
}

// Leaves the ingredient's product name in `name` even on success; CheckRecipe puts its own name
// back afterwards.
bool CheckIngredient(TExchangeIngredient& ingredient, QString* name, QString* error) {
    if (!CheckProduct(ingredient.Product, name, error)) {
        return false;
    }
    // The ingredient has a measure of its own besides its product's, and both must be known.
    const TMeasure* measure = KnownMeasure(ingredient.MeasureSeq, error);
    const long double max = MaxAmountGrams;
    // The null test has to stay first, as CheckQuantity is given the measure by dereferencing it.
    return measure != nullptr &&
           CheckQuantity(ingredient.Qty, *measure, ingredient.Product.EachGrams,
                         ingredient.Product.SpecificGravity, 137, error) &&
           CheckRange(ingredient.Weight.Value(), 0, max, FieldName(377), error) &&
           CheckAmounts({{ingredient.Protein, max}, {ingredient.Fat, max}, {ingredient.Carbo, max}},
                        ingredient.Kcal, MaxIngredientKcal, error);
}

bool CheckRecipe(TExchangeRecipe& recipe, QString* name, QString* error) {
    const bool tidy = TidyRecordName(recipe.Name, error);
    *name = recipe.Name;
    if (!tidy || !CheckName(&recipe.Name, QString(), TextNoName, error)) {
        return false;
    }
    *name = recipe.Name;
    const long double max = MaxRecipeNutrientPer100g;
    if (!CheckListName(recipe.GroupName, error) ||
        !CheckAmounts({{recipe.ProteinPer100g, max}, {recipe.FatPer100g, max}, {recipe.CarboPer100g, max}},
                      recipe.KcalPer100g, MaxRecipeKcalPer100g, error) ||
        !CheckPortions(recipe.People, error) || !CheckCookedWeight(recipe.CookedWeight, error)) {
        return false;
    }
    // Added up in 64 bits, so a long list of heavy ingredients does not overflow the sum. A recipe
    // without ingredients gives 0.
    qint64 weight = 0;
    for (TExchangeIngredient& ingredient : recipe.Ingredients) {
        if (!CheckIngredient(ingredient, name, error)) {
            return false;
        }
        // Each weight is rounded before it is added: two ingredients of 10.4 g count as 10 + 10 =
        // 20, not as 20.8 rounded to 21. Its range has been checked by now.
        weight += ingredient.Weight.RoundToWhole();
    }
    *name = recipe.Name;
    return CheckRecipeWeight(weight, error);
}

// The item is checked first, which also sets `name`, so a refusal of the day, meal or quantity
// names the dish or product concerned.
bool CheckDayCycleRow(TExchangeDayCycleRow& row, QString* name, QString* error) {
    auto* product = std::get_if<TExchangeProduct>(&row.Item);
    if (!(product != nullptr ? CheckProduct(*product, name, error)
                             : CheckRecipe(std::get<TExchangeRecipe>(row.Item), name, error))) {
        return false;
    }
    // The row has no name of its own; the message gives the day number found.
    if (row.DayNo < 1 || row.DayNo > LastCycleDay) {
        return Fail(error, LanguageText(TextNoCycleDay).arg(row.DayNo));
    }
    if (row.MealType < 1 || row.MealType > LastMealType) {
        return Fail(error, LanguageText(TextNoMealType).arg(row.MealType));
    }
    if (product == nullptr) {
        // A recipe's quantity is in portions or in grams.
        if (row.ServeOrGrams != RecipeInPortions && row.ServeOrGrams != RecipeInGrams) {
            return Fail(error, Caption("A recipe in a menu is counted in portions or in grams; this row "
                                       "counts it in neither (code %1).",
                                       "Przepis w menu liczy się w porcjach albo w gramach; ten wiersz nie "
                                       "liczy go w żadnym z nich (kod %1).")
                                   .arg(row.ServeOrGrams));
        }
        // The lower limit is one step of Currency's scale, the smallest amount above zero, so a
        // quantity of zero is refused.
        return CheckRange(row.Qty.Value(), 1.0L / Currency::Scale, MaxQuantity, FieldName(65), error);
    }
    // The quantity is in the row's measure, which may differ from the product's own; the product
    // supplies the grams per piece and the specific gravity.
    const TMeasure* measure = KnownMeasure(row.MeasureSeq, error);
    return measure != nullptr &&
           CheckQuantity(row.Qty, *measure, product->EachGrams, product->SpecificGravity, 65, error);
}

// Takes the records by non-const reference because the checks rewrite names in them.
struct TRecordChecker {
    // Must not be null: CheckProduct and CheckRecipe write through it without a test.
    QString* Name;
    QString* Error;

    bool operator()(TExchangeProduct& product) const { return CheckProduct(product, Name, Error); }
    bool operator()(TExchangeRecipe& recipe) const { return CheckRecipe(recipe, Name, Error); }
    bool operator()(TExchangeDayCycleRow& row) const { return CheckDayCycleRow(row, Name, Error); }
};

} // namespace

// Names tidied before a rule is broken stay tidied in the record, even when the result is false.
bool CheckRecord(TExchangeRecord& record, QString* name, QString* error) {
    return std::visit(TRecordChecker{name, error}, record);
}

// ReadExchangeStart compares this text exactly, so changing a single character makes existing
// files read as an invalid format.
QString ExchangeHeader() {
    return QStringLiteral("Cibarium Version 1.0");
}

QString InvalidFileFormatText() {
    return QStringLiteral("Invalid file format");
}

// Goes through the products in file order and hands them over by reference, so `visit` can change
// them in place. A product used by two ingredients is visited twice, as each ingredient has its
// own copy.
void ForEachProduct(TExchangeRecord& record, const std::function<void(TExchangeProduct&)>& visit) {
    // Shared by a recipe that is a record itself and one that is the item of a menu-cycle row.
    const auto recipe = [&visit](TExchangeRecipe& recipe) {
        for (TExchangeIngredient& ingredient : recipe.Ingredients) {
            visit(ingredient.Product);
        }
    };
    if (auto* product = std::get_if<TExchangeProduct>(&record)) {
        visit(*product);
    } else if (auto* dish = std::get_if<TExchangeRecipe>(&record)) {
        recipe(*dish);
    } else {
        auto& item = std::get<TExchangeDayCycleRow>(record).Item;
        if (auto* itemProduct = std::get_if<TExchangeProduct>(&item)) {
            visit(*itemProduct);
        } else {
            recipe(std::get<TExchangeRecipe>(item));
        }
    }
}

// Returns nothing about failure; for a file opened by name, a failed write shows when
// TFileHandler::Close returns false.
void WriteRecord(TFileHandler& file, const TExchangeRecord& record) {
    std::visit(TRecordWriter{file}, record);
}

// Must be the first read on the file, as the records follow straight after the count. Both outputs
// stay 0 unless the result is Ok.
TExchangeStart ReadExchangeStart(TFileHandler& file, int* fileKind, int* recordCount) {
    *fileKind = 0;
    *recordCount = 0;
    // A file too short or too damaged to give a header text also ends here, as an invalid format
    // rather than as damage.
    if (!file.CheckHeader(ExchangeHeader())) {
        return TExchangeStart::InvalidFormat;
    }
    const int kind = file.ReadInteger();
    const int count = ReadCount(file);
    if (file.Failed()) {
        return TExchangeStart::Damaged;
    }
    // Tested only after both numbers were read, so a file with an unknown kind and an unreadable
    // count is reported as damaged.
    if (kind < ExchangeProducts || kind > ExchangeMenuCycle) {
        return TExchangeStart::InvalidFormat;
    }
    *fileKind = kind;
    *recordCount = count;
    return TExchangeStart::Ok;
}

// The old contents of `record` are replaced as soon as the kind is known. When the result is false
// it may hold a partly filled record, which must not be used.
bool ReadRecord(TFileHandler& file, TExchangeRecord& record) {
    switch (file.ReadInteger()) {
    case RecordProduct:
        return ReadProductBody(file, record.emplace<TExchangeProduct>());
    case RecordRecipe:
        return ReadRecipeBody(file, record.emplace<TExchangeRecipe>());
    case RecordDayCycleRow:
        return ReadDayCycleBody(file, record.emplace<TExchangeDayCycleRow>());
    default:
        // Reached by an unknown kind, such as 7, and by a kind that could not be read, which comes
        // back as 0. Only the first needs this call, as the second has already failed the file.
        file.Fail();
        return false;
    }
}
