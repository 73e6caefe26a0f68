/*
 * Serves the nutrient codes and their names in two languages from one constant table. Both
 * functions walk that table, so a row added to it appears in the list of codes and in the name
 * lookup alike.
 */
#include "NormNutrients.h"

#include "base/LanguageTexts.h"

namespace {

struct TName {
    const char* Code;
    const char* English;
    const char* Polish;
};
// The order of the rows is the order in which TargetNutrientCodes returns the codes. Codes are
// read as Latin-1, so they should stay plain ASCII.
constexpr TName Names[] = {
    {"ENERC_KCAL", "Energy", "Energia"},
    {"PROCNT", "Protein", "Białko"},
    {"FAT", "Fat", "Tłuszcz"},
    {"CHOCDF", "Carbohydrate", "Węglowodany"},
    {"FIBTG", "Fibre", "Błonnik"},
    {"SUGAR", "Sugars", "Cukry"},
    {"FASAT", "Saturated fat", "Kwasy tłuszczowe nasycone"},
    {"FAMS", "Monounsaturated fat", "Kwasy tłuszczowe jednonienasycone"},
    {"FAPU", "Polyunsaturated fat", "Kwasy tłuszczowe wielonienasycone"},
    {"CHOLE", "Cholesterol", "Cholesterol"},
    {"NA", "Sodium", "Sód"},
    {"K", "Potassium", "Potas"},
    {"CA", "Calcium", "Wapń"},
    {"MG", "Magnesium", "Magnez"},
    {"P", "Phosphorus", "Fosfor"},
    {"FE", "Iron", "Żelazo"},
    {"ZN", "Zinc", "Cynk"},
    {"CU", "Copper", "Miedź"},
    {"MN", "Manganese", "Mangan"},
    {"SE", "Selenium", "Selen"},
    {"VITC", "Vitamin C", "Witamina C"},
    {"THIA", "Thiamin", "Tiamina"},
    {"RIBF", "Riboflavin", "Ryboflawina"},
    {"NIA", "Niacin", "Niacyna"},
    {"PANTAC", "Pantothenic acid", "Kwas pantotenowy"},
    {"VITB6A", "Vitamin B6", "Witamina B6"},
    {"FOLDFE", "Folate (DFE)", "Foliany (DFE)"},
    {"CHOLN", "Choline", "Cholina"},
    {"VITB12", "Vitamin B12", "Witamina B12"},
    {"VITA_RAE", "Vitamin A (RAE)", "Witamina A (RAE)"},
    {"TOCPHA", "Vitamin E", "Witamina E"},
    {"VITD", "Vitamin D", "Witamina D"},
    {"VITK1", "Vitamin K", "Witamina K"},
};

} // namespace

const QStringList& TargetNutrientCodes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls build nothing.
    static const QStringList codes = [] {
        QStringList list;
        for (const TName& name : Names) {
            list << QLatin1String(name.Code);
        }
        return list;
    }();
    return codes;
}

QString TargetNutrientName(const QString& code) {
    for (const TName& name : Names) {
        // The match is exact, letter case included: "FE" finds Iron, but "fe" does not.
        if (code == QLatin1String(name.Code)) {
            return Caption(name.English, name.Polish);
        }
    }
    // An unknown code comes back unchanged, so the caller still has something to show.
    return code;
}
