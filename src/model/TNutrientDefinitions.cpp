/*
 * Reads the nutrient definitions from tblNutrient, looks them up by code or key, and checks values
 * entered against them. It also converts between units of mass, using micrograms as the common
 * step, and between sodium and salt. CheckValue relies on that conversion to express the natural
 * limit of 100 g in the nutrient's own unit. The lookups return pointers into the loaded list, so
 * they hold only until it is loaded again.
 */
#include "TNutrientDefinitions.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/CurrencyField.h"
#include "data/dmData.h"

#include <QLocale>
#include <QSqlQuery>

QString TNutrientDefinition::Name() const {
    // Caption speaks the program's language; the definitions carry English and Polish names.
    return Caption("en", "pl") == QLatin1String("pl") ? NamePolish : NameEnglish;
}

QString NutrientGroupName(TNutrientGroup group) {
    switch (group) {
    case TNutrientGroup::Main:
        // The return after the switch serves the main group and also a value outside the
        // enumeration.
        break;
    case TNutrientGroup::ToLimit:
        return Caption("To limit", "Do ograniczenia");
    case TNutrientGroup::Vitamin:
        return Caption("Vitamins", "Witaminy");
    case TNutrientGroup::Mineral:
        return Caption("Minerals", "Składniki mineralne");
    }
    return Caption("Main nutrients", "Składniki podstawowe");
}

Currency SaltGramsOfSodium(Currency sodiumMilligrams) {
    // Combines the factor 2.5 with the step from milligrams to grams: 400 mg of sodium x 25 /
    // 10000 = 1 g of salt.
    return sodiumMilligrams.MulDiv(25, 10000);
}

Currency SodiumOfSaltGrams(Currency saltGrams) {
    // The inverse of the factor above: 1 g of salt is 1000 mg / 2.5 = 400 mg of sodium.
    return saltGrams.MulDiv(400, 1);
}

TNutrientDefinition SaltDefinition(const TNutrientDefinition& sodium) {
    // Starting from sodium's definition keeps its order and group. The key is set to 0, since salt
    // is derived and must not pass for sodium by its key.
    TNutrientDefinition salt = sodium;
    salt.Seq = 0;
    salt.Code = QStringLiteral("SALT");
    salt.Unit = QStringLiteral("g");
    salt.NameEnglish = QStringLiteral("Salt");
    salt.NamePolish = QStringLiteral("Sól");
    salt.Decimals = SaltDecimals;
    salt.MaxPer100g = Currency::FromValue(100);
    return salt;
}

long double MicrogramsPerUnit(const QString& unit) {
    const QString lower = unit.trimmed().toLower();
    if (lower == QLatin1String("g")) {
        return 1000000;
    }
    if (lower == QLatin1String("mg")) {
        return 1000;
    }
    // The first two texts look alike but differ: one has the micro sign, the other the Greek
    // letter mu. Data may contain either.
    if (lower == QStringLiteral("µg") || lower == QStringLiteral("μg") || lower == QLatin1String("ug") ||
        lower == QLatin1String("mcg")) {
        return 1;
    }
    return 0;
}

bool ConvertNutrientUnit(long double amount, const QString& from, const QString& to, long double* converted) {
    const long double fromUnit = MicrogramsPerUnit(from);
    const long double toUnit = MicrogramsPerUnit(to);
    // An unknown unit gives 0 and is refused before the division, even when both texts are the
    // same. The result is then left untouched.
    if (fromUnit == 0 || toUnit == 0) {
        return false;
    }
    *converted = fromUnit == toUnit ? amount : amount * fromUnit / toUnit;
    // For example, 1.5 mg in µg is 1.5 x 1000 / 1 = 1500. Equal units skip the arithmetic, so the
    // amount comes back exactly.
    return true;
}

bool TNutrientDefinitions::Load(TfrmData& data, QString* error) {
    // Emptied before the query, so that a failed load leaves no definitions rather than old ones.
    m_items.clear();
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT Seq, Nutrient_Code, Nutrient_Unit, Nutrient_Name_1, "
                                              "Nutrient_Name_2, Nutrient_Decimals, Nutrient_Order, "
                                              "Nutrient_Group, Nutrient_Max_Per100g FROM tblNutrient "
                                              "ORDER BY Nutrient_Order, Seq"))) {
        return Fail(error, data.LastError());
    }
    while (query.next()) {
        TNutrientDefinition nutrient;
        nutrient.Seq = query.value(0).toInt();
        nutrient.Code = query.value(1).toString();
        nutrient.Unit = query.value(2).toString();
        nutrient.NameEnglish = query.value(3).toString();
        nutrient.NamePolish = query.value(4).toString();
        // Four is the most decimals a Currency holds, so more could not show anything further.
        nutrient.Decimals = std::clamp(query.value(5).toInt(), 0, 4);
        nutrient.Order = query.value(6).toInt();
        const int group = query.value(7).toInt();
        // The number is checked before the cast, so that the enumeration only gets values it
        // names; any other number goes to the main group.
        nutrient.Group = group >= 0 && group <= 3 ? static_cast<TNutrientGroup>(group) : TNutrientGroup::Main;
        nutrient.MaxPer100g = CurrencyField(query.value(8));
        // Without a Polish name the English one is shown, so that the nutrient does not appear
        // nameless.
        if (nutrient.NamePolish.isEmpty()) {
            nutrient.NamePolish = nutrient.NameEnglish;
        }
        m_items.append(nutrient);
    }
    return true;
}

const TNutrientDefinition* TNutrientDefinitions::FindByCode(const QString& code) const {
    for (const TNutrientDefinition& nutrient : m_items) {
        if (nutrient.Code.compare(code, Qt::CaseInsensitive) == 0) {
            return &nutrient;
        }
    }
    return nullptr;
}

const TNutrientDefinition* TNutrientDefinitions::FindBySeq(int seq) const {
    for (const TNutrientDefinition& nutrient : m_items) {
        if (nutrient.Seq == seq) {
            return &nutrient;
        }
    }
    return nullptr;
}

bool TNutrientDefinitions::CheckValue(const TNutrientDefinition& nutrient, Currency per100g, QString* error) {
    // 100 g of a food hold at most 100 g of anything.
    Currency max = nutrient.MaxPer100g;
    long double grams = 0;
    // The 100 g become 100000 for a nutrient in mg. That limit applies when the definition gives
    // none (0) or a higher one; a lower maximum of the definition stands. A unit that is not one
    // of mass leaves the definition's maximum alone.
    if (ConvertNutrientUnit(100, QStringLiteral("g"), nutrient.Unit, &grams)) {
        const Currency whole = Currency::FromValue(grams);
        if (max.IsZero() || max > whole) {
            max = whole;
        }
    }
    // Both ends are allowed, so a measured zero passes.
    if (per100g >= Currency() && per100g <= max) {
        return true;
    }
    const QLocale locale;
    return Fail(error, Caption("%1: please enter a value from 0 to %2 %3 in 100 g, or leave it blank when it "
                               "was not measured.",
                               "%1: podaj wartość od 0 do %2 %3 w 100 g albo zostaw pole puste, jeśli jej "
                               "nie zmierzono.")
                           .arg(nutrient.Name(), locale.toString(max.ToDouble(), 'f', nutrient.Decimals),
                                nutrient.Unit));
}
