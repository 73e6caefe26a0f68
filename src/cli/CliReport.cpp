/*
 * Turns a report name and its options into a PDF. The name is looked up in a table, the options
 * are checked against its row, and the date, person or recipe is resolved before anything is
 * prepared. Reports that need working tables fill them inside a transaction, the pages are
 * rendered from those rows, and the transaction is dropped before the PDF is written. Each failure
 * is told and ends the run with its exit code, so later steps rely on what earlier ones
 * established.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/FamilyWeek.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/WeekReport.h"
#include "reports/ReportDefinitions.h"
#include "reports/ReportPages.h"
#include "reports/ReportRenderer.h"

#include <QDir>
#include <QLocale>

namespace {

// The reports by the names of the command line, and what each needs besides --pdf.
struct TReportName {
    const char* Name;
    // Identifies the report to the renderer and selects the preparing step in Report.
    int Number;
    // In this flag and the two below, true makes the option compulsory and false forbids it; there
    // is no way to mark an option as merely allowed.
    bool Person;
    bool Date;
    bool Recipe;
};

// The names appear again in the help texts and in the word list at the end of ReportCommand, so a
// new row has to be added there too. A report that fills tables also needs its own branch in
// Report. The Person flag must stay true for the menu, advice and week rows, because their
// branches dereference the person without testing it.
constexpr TReportName ReportNames[] = {
    {"products", ReportProductList, false, false, false},
    {"recipes", ReportRecipeList, false, false, false},
    {"recipe", ReportRecipe, false, false, true},
    {"menu", ReportMenu, true, true, false},
    {"shopping", ReportShopping, false, false, false},
    {"advice", ReportDietician, true, false, false},
    {"week", ReportWeek, true, true, false},
    {"family", ReportFamilyWeek, false, true, false},
};

// Compares exactly, so the caller lowers the case first. The result points into the constant table
// and stays valid for the whole run; nullptr means an unknown name.
const TReportName* FindReportName(const QString& name) {
    for (const TReportName& report : ReportNames) {
        if (name == QLatin1String(report.Name)) {
            return &report;
        }
    }
    return nullptr;
}

// The options of a report: those it needs are given, no other. ExitSuccess, or the misuse told.
int CheckReportOptions(TCliRun& run, const TReportName& report) {
    // The order of these pairs decides which misuse is told when several apply, since the first
    // mismatch ends the check.
    const std::pair<const char*, bool> needs[] = {
        {"person", report.Person}, {"date", report.Date}, {"recipe", report.Recipe}};
    for (const auto& [option, needed] : needs) {
        // One comparison catches both mistakes. For "menu" without --date, false differs from true
        // and the option is asked for; for "products" with --person, true differs from false and
        // it is rejected.
        if (run.Arguments.Has(option) != needed) {
            return run.Misuse((needed
                                   ? Caption("The report %1 needs --%2.", "Wydruk %1 wymaga --%2.")
                                   : Caption("The report %1 takes no --%2.", "Wydruk %1 nie przyjmuje --%2."))
                                  .arg(QLatin1String(report.Name), QLatin1String(option)));
        }
    }
    // Whether the nutrient page is available is read from the report's own definition rather than
    // from the table above. A number without a definition counts as having no such page.
    const TReportDefinition* definition = FindReportDefinition(report.Number);
    if (run.Arguments.Has("all-nutrients") && (definition == nullptr || !definition->Nutrients)) {
        return run.Misuse(
            Caption("The report %1 takes no --all-nutrients.", "Wydruk %1 nie przyjmuje --all-nutrients.")
                .arg(QLatin1String(report.Name)));
    }
    // Only the presence of the option is tested here; whether its value can serve as a file name
    // is left to MayWrite.
    if (!run.Arguments.Has("pdf")) {
        return run.Misuse(Caption("Name the PDF file with --pdf.", "Podaj plik PDF opcją --pdf."));
    }
    return ExitSuccess;
}

// The person's menu of a date (or the special menu) in the tables of the printed menu.
bool PrepareMenu(TfrmData& data, const TPerson& person, int day) {
    // The person must be set before LoadMenu, which is given only the data and the day. Totals and
    // ratios are worked out before PrepareMenuReport fills the tables.
    TMealMenuList menu;
    menu.Person = person;
    if (!menu.LoadMenu(data, day)) {
        return false;
    }
    menu.CalculateTotals();
    menu.CalculateRatios();
    return menu.PrepareMenuReport(data);
}

// The diet advice of the person as the person window prints it.
bool PrepareAdvice(TfrmData& data, const TPerson& person) {
    TDietician dietician;
    if (!dietician.LoadPerson(data, person.Seq)) {
        return false;
    }
    // A recommended weight other than zero is taken as advice already worked out, and the loaded
    // figures are printed as they are. Zero means there is none yet, so it is calculated now, for
    // this printout.
    if (dietician.RecommendedWeight.IsZero()) {
        dietician.Calculate();
    }
    return dietician.PrepareReport(data);
}

// Every person's week of the date against their targets, as the family's week prints it.
bool PrepareFamily(TfrmData& data, const QDate& date, QString* error) {
    TNutrientDefinitions definitions;
    TFamilyWeek week;
    // The chain stops at the first failure. The definitions come first because reading the week
    // needs them. The last step takes no error text, so when it fails the caller falls back on the
    // data module's last error.
    return definitions.Load(data, error) && ReadFamilyWeek(data, definitions, date, &week, error) &&
           PrepareFamilyReport(data, week);
}

int Report(TCliRun& run) {
    // Needs at least one positional argument. The lookup ignores case, so "Menu" finds "menu",
    // while the message below quotes the word as it was typed.
    const TReportName* report = FindReportName(run.Arguments.Positionals.at(0).toLower());
    if (report == nullptr) {
        return run.Misuse(Caption("There is no report \"%1\".", "Nie ma wydruku „%1”.")
                              .arg(run.Arguments.Positionals.at(0)));
    }
    if (const int checked = CheckReportOptions(run, *report); checked != ExitSuccess) {
        return checked;
    }
    // The special menu is the starting value, and "--date special" simply leaves it in place. That
    // word is matched exactly: "Special" goes on to DateOption and is told as a misuse. Reports
    // without a date never use the value.
    int day = SpecialMenuDay;
    if (report->Date && run.Arguments.Value("date") != QLatin1String("special")) {
        const std::optional<QDate> date = run.DateOption("date");
        if (!date) {
            return ExitUsage;
        }
        day = DayNumber(*date);
    }
    // Both week reports require --date, so the special day can reach this point only when
    // "special" was given, and it belongs to no calendar week.
    if ((report->Number == ReportWeek || report->Number == ReportFamilyWeek) && day == SpecialMenuDay) {
        return run.Misuse(Caption("A week's report needs a date.", "Wydruk tygodnia wymaga daty."));
    }
    const TPerson* person = report->Person ? run.Person(run.Arguments.Value("person")) : nullptr;
    // A null person is normal for a report that takes none; for the others Person has already told
    // the reason, so only the code is returned.
    if (report->Person && person == nullptr) {
        return ExitRefused;
    }
    TMenuItemValues recipe;
    if (report->Recipe) {
        if (!ReadItemValues(run.Data, ItemKindRecipe, run.Arguments.Value("recipe").trimmed(), recipe)) {
            return run.Refuse(Caption("The data file cannot be read.", "Nie można odczytać pliku danych."));
        }
        // The read succeeds even when no recipe matches; a Seq of 0 is the sign of that, which
        // keeps an unknown name apart from an unreadable file.
        if (recipe.Seq == 0) {
            return run.Refuse(Caption("There is no recipe named \"%1\".", "Nie ma przepisu o nazwie „%1”.")
                                  .arg(run.Arguments.Value("recipe")));
        }
    }
    // Asked before the report is prepared, so a refused file name costs no work.
    if (const int writable = run.MayWrite(run.Arguments.Value("pdf")); writable != ExitSuccess) {
        return writable;
    }
    const QString path = TCliRun::OutputPath(run.Arguments.Value("pdf"));
    TRenderedReport rendered;
    QString error;
    {
        // The reports of a menu, an advice or a week fill tables of their own; they are read back here and
        // the transaction is dropped, so the data file stays as it was.
        TTransaction scratch(run.Data);
        // An inactive transaction skips every branch and ends in the refusal below, so no table is
        // filled outside it. The product, recipe and shopping reports match no branch and go
        // straight to rendering.
        bool prepared = scratch.IsActive();
        if (prepared && report->Number == ReportMenu) {
            prepared = PrepareMenu(run.Data, *person, day);
        } else if (prepared && report->Number == ReportDietician) {
            prepared = PrepareAdvice(run.Data, *person);
        } else if (prepared && report->Number == ReportWeek) {
            prepared = PrepareWeekReport(run.Data, person->Seq, DateOfDayNumber(day));
        } else if (prepared && report->Number == ReportFamilyWeek) {
            prepared = PrepareFamily(run.Data, DateOfDayNumber(day), &error);
        }
        // Only the family report can supply an error text of its own; the others leave it empty
        // and the data module's last error is shown.
        if (!prepared) {
            return run.Refuse(Caption("The data of the report could not be prepared: %1",
                                      "Nie udało się przygotować danych wydruku: %1")
                                  .arg(error.isEmpty() ? run.Data.LastError() : error));
        }
        // No keys: the lists print every row, in name order.
        if (!RenderReport(run.Data, report->Number, TReportSubject(recipe.Seq), rendered, &error,
                          {.AllNutrients = run.Arguments.Has("all-nutrients")})) {
            // Rendering has to happen inside this block, as the prepared rows are gone once the
            // transaction ends. The returns within the block drop it too.
            return run.Refuse(error);
        }
    }
    const QPageLayout layout = ReportPageLayout(QPageSize(DefaultReportPageSize(QLocale())));
    // From here on only the rendered pages are used, not the data file.
    if (WriteReportPdf(rendered, path, layout, &error) != TWriteOutcome::Written) {
        return run.Refuse(error);
    }
    run.Out << OneLine(Caption("Written: %1", "Zapisano: %1").arg(QDir::toNativeSeparators(path))) << '\n';
    return ExitSuccess;
}

} // namespace

TCliCommand ReportCommand() {
    return {
        "report",
        "NAME --pdf FILE [--person NAME] [--date DATE] [--recipe NAME] [--all-nutrients] [--overwrite]",
        "Writes a printed report to a PDF file, in the chosen language.",
        "Zapisuje wydruk do pliku PDF, w wybranym języku.",
        "Reports (NAME):\n"
        "  products   the product list\n"
        "  recipes    the recipe list\n"
        "  recipe     a recipe (--recipe)\n"
        "  shopping   the shopping list kept in the data file, as the shopping page shows it\n"
        "  menu       a person's menu of a date (--person, --date; --date special for the special menu)\n"
        "  advice     a person's diet advice (--person)\n"
        "  week       a person's week plan, Monday to Sunday of the week of --date (--person)\n"
        "  family     every person's average of each nutrient against their targets, in the week of --date\n"
        "The paper is the locale's (Letter in the United States and Canada, A4 elsewhere). The data file "
        "is left as it was.",
        "Wydruki (NAZWA):\n"
        "  products   lista produktów\n"
        "  recipes    lista przepisów\n"
        "  recipe     przepis (--recipe)\n"
        "  shopping   lista zakupów zachowana w pliku danych, taka, jak pokazuje ją strona zakupów\n"
        "  menu       menu osoby na datę (--person, --date; --date special dla menu specjalnego)\n"
        "  advice     porady dietetyczne osoby (--person)\n"
        "  week       plan tygodnia osoby, od poniedziałku do niedzieli tygodnia daty --date (--person)\n"
        "  family     średnia każdego składnika każdej osoby wobec jej celów, w tygodniu daty --date\n"
        "Papier według ustawień regionalnych (Letter w Stanach Zjednoczonych i Kanadzie, wszędzie indziej "
        "A4). Plik danych pozostaje bez zmian.",
        {{"pdf", "FILE", "the PDF file to write", "plik PDF do zapisania"},
         {"person", "NAME", "whose menu, advice or week", "czyje menu, porady albo tydzień"},
         {"date", "DATE", "the date: YYYY-MM-DD, today or special", "data: RRRR-MM-DD, today albo special"},
         {"recipe", "NAME", "the recipe to print", "przepis do wydrukowania"},
         {"all-nutrients", nullptr, "adds a page of every nutrient (recipe, menu, week)",
          "dodaje stronę ze wszystkimi składnikami odżywczymi (recipe, menu, week)"},
         {"overwrite", nullptr, "replaces a file of that name", "zastępuje plik o tej nazwie"}},
        1,
        1,
        TFileUse::Upgrade,
        Report,
        "products recipes recipe menu shopping advice week family"};
}
