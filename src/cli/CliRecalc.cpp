/*
 * Recalculates all recipes and reports the outcome on two streams. The changed recipes, with
 * values before and after, go to Out as the result proper, while the refusal, the skipped recipes
 * and the final count go to Err, so a redirected output holds nothing but recipe lines.
 * RecalcCommand hands the handler out together with its help texts.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "model/RecipeRecalculation.h"

namespace {

// "energy, protein, fat, carbohydrate" per 100 g, as the lists show them.
QString ValuesText(const TNutrients& values) {
    // The energy figure is converted and labelled by the same display setting, so number and unit
    // have to come from this pair of calls together. With energy shown in kcal a text reads like
    // "250 kcal, 8 g, 9 g, 34 g".
    return QStringLiteral("%1 %2, %3 g, %4 g, %5 g")
        .arg(FormatFigure(KcalToDisplay(values.KcalPer100g), TFigure::Energy), EnergyUnitText(),
             FormatFigure(values.ProteinPer100g.ToDouble(), TFigure::Nutrient),
             FormatFigure(values.FatPer100g.ToDouble(), TFigure::Nutrient),
             FormatFigure(values.CarboPer100g.ToDouble(), TFigure::Nutrient));
}

int Recalc(TCliRun& run) {
    TRecalculation result;
    QString error;
    // A failure ends the command before any recipe line is written, so Out stays empty when
    // nothing was changed.
    if (!RecalculateEveryRecipe(run.Data, &result, &error)) {
        return run.Refuse(Caption("The recipes could not be recalculated, and none was changed: %1",
                                  "Nie udało się przeliczyć przepisów; żaden nie został zmieniony: %1")
                              .arg(error));
    }
    // The name comes from the data file; passing it through PrintableText keeps one recipe on one
    // line even if the name holds a line break.
    for (const TRecipeChange& change : std::as_const(result.Changed)) {
        run.Out << PrintableText(change.Name) << ": " << ValuesText(change.Before) << " -> "
                << ValuesText(change.After) << '\n';
    }
    // Skipped recipes are told but do not make the run fail: the exit code is still ExitSuccess.
    for (const TRecipeChange& change : std::as_const(result.Skipped)) {
        run.Tell(Caption("%1: left as it was, since some of its ingredients' products or measures are gone "
                         "(see cibarium-cli check).",
                         "%1: pozostawiony bez zmian, bo części jego składników brak produktu lub miary "
                         "(zobacz cibarium-cli check).")
                     .arg(change.Name));
    }
    run.Tell(Caption("Recipes changed: %1.", "Zmienione przepisy: %1.").arg(result.Changed.size()));
    return ExitSuccess;
}

} // namespace

TCliCommand RecalcCommand() {
    return {
        "recalc",
        "",
        "Recalculates every recipe from its ingredients' products and names those whose values changed.",
        "Przelicza każdy przepis z produktów jego składników i podaje te, których wartości się zmieniły.",
        "Output: one line per recipe changed, \"name: before -> after\", each as energy, protein, fat and "
        "carbohydrate per 100 g. Only the recipes that changed are written, in one transaction.",
        "Wynik: wiersz na każdy zmieniony przepis, „nazwa: przed -> po”, każde jako energia, białko, "
        "tłuszcz i węglowodany na 100 g. Zapisywane są tylko zmienione przepisy, w jednej transakcji.",
        {},
        0,
        0,
        TFileUse::Upgrade,
        Recalc,
        ""};
}
