/*
 * Reports the data file's version and the counts of what it holds, as text lines or as one JSON
 * object. Info settles the format first, then fills a TFileSummary from run.Data in one call and
 * prints from it, so both forms show the same figures. The text form uses names in the chosen
 * language, while the JSON keys are fixed for programs that read them.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/dmData.h"
#include "model/FileSummary.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int Info(TCliRun& run) {
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("json")}, QStringLiteral("text"));
    // An empty optional means the format given was not one of the two. This is checked before the
    // data file is read.
    if (!format) {
        return ExitUsage;
    }
    TFileSummary summary;
    QString error;
    // The summary is read in full before anything is printed, so a failure leaves no partial
    // output.
    if (!ReadFileSummary(run.Data, &summary, &error)) {
        return run.Refuse(
            Caption("The data file cannot be read: %1", "Nie można odczytać pliku danych: %1").arg(error));
    }
    const QString file = QDir::toNativeSeparators(Global().DatabaseName);
    // A cycle without a valid start gives an empty string here. JSON then has cycleStart as "",
    // and the text form leaves out the part about day 1.
    const QString start = summary.CycleStart.isValid() ? summary.CycleStart.toString(Qt::ISODate) : QString();
    if (*format == QLatin1String("json")) {
        // QJsonObject keeps its keys sorted, so the output begins with cycleDays whatever the
        // order written here. The counts go in as numbers, not as strings.
        const QJsonObject info{{QStringLiteral("file"), file},
                               {QStringLiteral("dataVersion"), summary.DataVersion},
                               {QStringLiteral("products"), summary.Products},
                               {QStringLiteral("productTables"), summary.ProductTables},
                               {QStringLiteral("recipes"), summary.Recipes},
                               {QStringLiteral("recipeGroups"), summary.RecipeGroups},
                               {QStringLiteral("persons"), summary.Persons},
                               {QStringLiteral("dateMenus"), summary.DateMenus},
                               {QStringLiteral("cycleDays"), summary.CycleDays},
                               {QStringLiteral("specialMenus"), summary.SpecialMenus},
                               {QStringLiteral("cycleLength"), summary.CycleLength},
                               {QStringLiteral("cycleStart"), start}};
        // Indented JSON ends with a line break of its own, so none is added.
        run.Out << QJsonDocument(info).toJson(QJsonDocument::Indented);
        return ExitSuccess;
    }
    // A list of pairs and not a map, because the lines are to come out in this order. The last
    // entry is put together from two captions: a length of 14 with no start gives "14 days", and
    // with one ", day 1 on" and the date in ISO form follow.
    const QList<std::pair<QString, QString>> lines = {
        {Caption("File", "Plik"), file},
        {Caption("Data version", "Wersja danych"), QString::number(summary.DataVersion)},
        {Caption("Products", "Produkty"), QString::number(summary.Products)},
        {Caption("Product tables", "Tabele produktów"), QString::number(summary.ProductTables)},
        {Caption("Recipes", "Przepisy"), QString::number(summary.Recipes)},
        {Caption("Recipe groups", "Grupy przepisów"), QString::number(summary.RecipeGroups)},
        {Caption("Persons", "Osoby"), QString::number(summary.Persons)},
        {Caption("Menus of dates", "Menu na daty"), QString::number(summary.DateMenus)},
        {Caption("Cycle days with a menu", "Dni cyklu z menu"), QString::number(summary.CycleDays)},
        {Caption("Special menus", "Menu specjalne"), QString::number(summary.SpecialMenus)},
        {Caption("Menu cycle", "Cykl menu"),
         Caption("%1 days", "%1 dni").arg(summary.CycleLength) +
             (start.isEmpty() ? QString() : Caption(", day 1 on %1", ", dzień 1: %1").arg(start))},
    };
    // Only the value goes through PrintableText: the names are fixed captions, but a file's path
    // may hold control characters, which could break the rule of one line for each value.
    for (const auto& [name, value] : lines) {
        run.Out << name << ": " << PrintableText(value) << '\n';
    }
    return ExitSuccess;
}

} // namespace

// The keys named in the longer texts are those Info writes, so a new key has to be added to both
// languages here too. The two zeros fit a command that reads no positional arguments.
TCliCommand InfoCommand() {
    return {
        "info",
        "[--format text|json]",
        "Names the data file's version and counts what it holds.",
        "Podaje wersję pliku danych i liczy, co zawiera.",
        "Output: one \"name: value\" line each (in the chosen language), or with --format json one object "
        "with the keys file, dataVersion, products, productTables, recipes, recipeGroups, persons, "
        "dateMenus, cycleDays, specialMenus, cycleLength and cycleStart (YYYY-MM-DD or empty).",
        "Wynik: po jednym wierszu „nazwa: wartość” (w wybranym języku) albo z --format json jeden obiekt o "
        "kluczach file, dataVersion, products, productTables, recipes, recipeGroups, persons, dateMenus, "
        "cycleDays, specialMenus, cycleLength i cycleStart (RRRR-MM-DD albo pusty).",
        {{"format", "text|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"}},
        0,
        0,
        TFileUse::Read,
        Info,
        ""};
}
