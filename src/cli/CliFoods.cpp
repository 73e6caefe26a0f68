/*
 * Imports a food composition table into the catalogue, from a USDA folder or from a delimited text
 * file. ImportFoods finds out which of the two the path names, fills one TFoodTable by the
 * matching reader, and gives it to TFoodTableImport, so the import step is the same for both. A
 * delimited file also needs a column mapping, which ReadDelimited takes from --columns by way of
 * ReadColumns or from the mappings remembered by file layout. A mapping that yielded foods is
 * saved again for the next file of that layout.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "exchange/DelimitedFoodTable.h"
#include "exchange/TFoodTableImport.h"
#include "exchange/UsdaTable.h"
#include "model/InputLimits.h"
#include "model/TNutrientDefinitions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Reads "name=1,energy=3,FIBTG=9,..." into the mapping as the import window keeps it; false, told, when it
// cannot or gives a field or a column twice.
bool ReadColumns(TCliRun& run, TFoodColumnMapping* mapping) {
    // Besides the fields, a column may give a nutrient by its code, written as the definitions write it
    // ("FIBTG").
    TNutrientDefinitions nutrients;
    QString error;
    // The codes come from the definitions in the open data file, so the set of names that
    // --columns accepts depends on that file.
    if (!nutrients.Load(run.Data, &error)) {
        run.Refuse(error);
        return false;
    }
    QStringList codes;
    for (const TNutrientDefinition& nutrient : nutrients.Items()) {
        codes.append(nutrient.Code);
    }
    if (!ParseFoodColumns(run.Arguments.Value("columns"), codes, mapping, &error)) {
        run.Misuse(QStringLiteral("--columns: ") + error);
        return false;
    }
    // Set after the parse, as these two have options of their own and are not part of the
    // --columns text. A header row is assumed unless --no-header is given.
    mapping->EnergyInKj = run.Arguments.Has("kj");
    mapping->HeaderRow = !run.Arguments.Has("no-header");
    return true;
}

// The foods of a CSV or tab-separated file through the mapping of --columns or the one remembered for the
// file's layout. ExitSuccess, or the refusal told.
int ReadDelimited(TCliRun& run, const QString& path, TFoodTable* table) {
    TDelimitedFile file;
    QString error;
    // A file that is not UTF-8 is read in the code page of the program's language.
    if (!ReadDelimitedFile(path, Global().LanguageNumber == 2 ? 1250 : 1252, &file, &error)) {
        return run.Refuse(error);
    }
    // A file without rows stops here, before a layout key is made from it. The same text is used
    // further down when there are rows but no food comes out of them.
    if (file.Rows.isEmpty()) {
        return run.Refuse(LanguageText(565).arg(QDir::toNativeSeparators(path)));
    }
    TFoodColumnMapping mapping;
    // There are three ways on: --columns gives a new mapping; --kj or --no-header without it is
    // misuse, since a remembered mapping carries both settings; otherwise the mapping is looked up
    // by the file's layout. The last condition fills mapping as it is tested, so a hit simply
    // falls through to the code below.
    if (run.Arguments.Has("columns")) {
        if (!ReadColumns(run, &mapping)) {
            return ExitUsage;
        }
    } else if (run.Arguments.Has("kj") || run.Arguments.Has("no-header")) {
        return run.Misuse(
            Caption("--kj and --no-header go with --columns; a remembered mapping has its own.",
                    "--kj i --no-header podaje się z --columns; zapamiętane kolumny mają własne."));
    } else if (!LoadFoodMapping(FoodLayoutKey(file), &mapping)) {
        return run.Refuse(Caption("No columns are remembered for the layout of this file; name them with "
                                  "--columns.",
                                  "Dla układu tego pliku nie zapamiętano kolumn; podaj je opcją --columns."));
    }
    // Without --source the file's name serves, less its last extension: "foods.v2.csv" gives
    // "foods.v2" before TidyName works on it.
    table->Source = run.Arguments.Has("source") ? run.Arguments.Value("source").trimmed()
                                                : TidyName(QFileInfo(path).completeBaseName());
    // A delimited file has no family of its own, so it takes the source's name, including one
    // given by --source.
    table->Family = table->Source;
    if (!MapFoodRows(file, mapping, table, &error)) {
        return run.Refuse(error);
    }
    // Tested before the mapping is saved, so columns that yield no food are not remembered for the
    // layout.
    if (table->Foods.isEmpty()) {
        return run.Refuse(LanguageText(565).arg(QDir::toNativeSeparators(path)));
    }
    // Remembered again when it came from the memory, as the layout used last.
    SaveFoodMapping(FoodLayoutKey(file), mapping);
    return ExitSuccess;
}

// The order of the tests matters: the path must exist, then USDA tables are looked for, then any
// other folder is refused, and what remains is read as a delimited file.
int ImportFoods(TCliRun& run) {
    const QString path = QDir::current().absoluteFilePath(run.Arguments.Positionals.at(0));
    const QFileInfo info(path);
    if (!info.exists()) {
        return run.Refuse(Caption("There is no file or folder \"%1\".", "Nie ma pliku ani folderu „%1”.")
                              .arg(QDir::toNativeSeparators(path)));
    }
    // An empty result means that the path does not lead to USDA tables. The path may also be one
    // of the files in such a folder; the whole folder is then read.
    const QString folder = UsdaFolderOf(path);
    TFoodTable table;
    QString error;
    if (!folder.isEmpty()) {
        if (run.Arguments.Has("columns")) {
            return run.Misuse(Caption("The USDA tables have their own columns; --columns is for CSV files.",
                                      "Tabele USDA mają własne kolumny; --columns jest dla plików CSV."));
        }
        if (!ReadUsdaTable(folder, &table, &error)) {
            return run.Refuse(error);
        }
        // Only Source is replaced. Family keeps what ReadUsdaTable put there, unlike in
        // ReadDelimited, where the two are equal.
        if (run.Arguments.Has("source")) {
            table.Source = run.Arguments.Value("source").trimmed();
        }
    } else if (info.isDir()) {
        return run.Refuse(Caption("The folder \"%1\" holds no USDA food tables.",
                                  "Folder „%1” nie zawiera tabel żywności USDA.")
                              .arg(QDir::toNativeSeparators(path)));
    } else if (const int read = ReadDelimited(run, path, &table); read != ExitSuccess) {
        // ReadDelimited has already told the reason, so its code is passed on without another
        // message.
        return read;
    }
    TFoodTableImport importer(run.Data);
    TFoodImportResult result;
    // Without --update, foods that the catalogue has already are left alone and counted in Kept.
    if (!importer.Run(table, run.Arguments.Has("update"), &result, &error)) {
        return run.Refuse(error);
    }
    // The three counts fill the text's markers from the lowest number up, so their order here must
    // match the order of the markers in the text.
    run.Out << OneLine(LanguageText(588).arg(result.Added).arg(result.Updated).arg(result.Kept)) << '\n';
    return ExitSuccess;
}

} // namespace

// The option names in this list are the ones the functions above ask for with Has and Value; a
// renamed option has to change in both places. ImportFoods reads one positional argument, which
// the two 1s match.
TCliCommand ImportFoodsCommand() {
    return {
        "import-foods",
        "FILE|FOLDER [--columns FIELD=N,...] [--kj] [--no-header] [--source NAME] [--update]",
        "Imports a food composition table into the catalogue, all or nothing.",
        "Importuje tabelę składu żywności do katalogu, w całości albo wcale.",
        "A folder of the USDA SR28 ASCII tables (or one of its own files, such as WEIGHT.txt), or a CSV or "
        "tab-separated file (UTF-8, UTF-16 or the code page of the language) whose "
        "columns --columns names, counted from 1, by the fields name, group, energy, protein, fat, "
        "carbohydrate, piece (grams of a piece) and key (the table's own key), and by the code of any "
        "other nutrient (FIBTG fibre, SUGAR sugars, FASAT saturated fat, NA sodium, ...) in the unit the "
        "catalogue keeps it in (g, mg or \u00b5g; a blank cell: not measured), e.g. "
        "--columns name=2,group=1,energy=5,protein=6,fat=7,carbohydrate=8,FIBTG=9. The columns given are "
        "remembered "
        "for files of the same layout, as the import window remembers them. Food groups become product "
        "tables; a food whose name (or key from an earlier import of the same table) is in the catalogue "
        "is left alone unless --update is given. Output: one line with the foods added, updated and kept.",
        "Folder z tabelami USDA SR28 w postaci ASCII (albo jeden z jego własnych plików, np. WEIGHT.txt) "
        "albo plik CSV lub rozdzielany tabulatorami (UTF-8, UTF-16 albo strona kodowa języka), "
        "którego kolumny podaje --columns, liczone od 1, według pól name (nazwa), group "
        "(grupa), energy (energia), protein (białko), fat (tłuszcz), carbohydrate (węglowodany), piece "
        "(gramy sztuki) i key (klucz tabeli) oraz według kodu każdego innego składnika odżywczego (FIBTG "
        "błonnik, SUGAR cukry, FASAT tłuszcze nasycone, NA sód, ...) w jednostce, w której katalog go "
        "przechowuje (g, mg lub \u00b5g; puste pole: nie zmierzono), np. --columns name=2,group=1,energy=5,"
        "protein=6,fat=7,carbohydrate=8,FIBTG=9. Podane kolumny są zapamiętywane dla plików o tym samym "
        "układzie, tak jak w oknie "
        "importu. Grupy żywności stają się tabelami produktów; żywność, której nazwa (albo klucz z "
        "wcześniejszego importu tej samej tabeli) jest w katalogu, pozostaje bez zmian, chyba że podano "
        "--update. Wynik: jeden wiersz z liczbą dodanych, uaktualnionych i pozostawionych.",
        {{"columns", "FIELD=N,...", "which column holds each field (CSV files)",
          "która kolumna zawiera każde pole (pliki CSV)"},
         {"kj", nullptr, "the energy column is in kJ", "kolumna energii jest w kJ"},
         {"no-header", nullptr, "the first row is a food, not the names of the columns",
          "pierwszy wiersz to żywność, a nie nazwy kolumn"},
         {"source", "NAME", "the name of the table the foods remember (else the file's name)",
          "nazwa tabeli zapamiętywana przy produktach (inaczej nazwa pliku)"},
         {"update", nullptr, "rewrites the foods that are in the catalogue",
          "nadpisuje żywność, która jest w katalogu"}},
        1,
        1,
        TFileUse::Upgrade,
        ImportFoods,
        ""};
}
