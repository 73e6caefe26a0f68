/*
 * Writes and reads exchange files of products, recipes or a person's menu cycle. Both commands
 * first settle the kind of file, Export from a word of the command line and Import from the file
 * itself, and then check that the options suit that kind. Only after that does a TExchangeExport
 * or TExchangeImport object do the work on run.Data, and its DoneMessage becomes the one line of
 * output. A person given by name is turned into a Seq before either object runs.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "exchange/TExchangeExport.h"
#include "exchange/TExchangeImport.h"
#include "exchange/TExchangeRecord.h"
#include "model/TPerson.h"

#include <QDir>

namespace {

// The kinds of exchange files by the words of the command line.
const QStringList KindWords = {QStringLiteral("products"), QStringLiteral("recipes"),
                               QStringLiteral("cycle")};

// The checks run from cheap to costly: the kind word, the options that fit it, the person, the
// target file, and then the export. A call with wrong words is therefore refused before the person
// is looked up or the target is considered.
int Export(TCliRun& run) {
    // The position in KindWords plus one is the kind: "products" gives 0 + 1 = 1, "cycle" gives 2
    // + 1 = 3, and an unknown word gives -1 + 1 = 0, which is refused below. The order of
    // KindWords must therefore stay in step with the Exchange constants. Letter case does not
    // matter.
    const int kind = static_cast<int>(KindWords.indexOf(run.Arguments.Positionals.at(0).toLower())) + 1;
    if (kind == 0) {
        return run.Misuse(Caption("Export products, recipes or cycle, not \"%1\".",
                                  "Eksportuj products, recipes albo cycle, a nie „%1”.")
                              .arg(run.Arguments.Positionals.at(0)));
    }
    // Refused instead of ignored, so that nobody takes a full product file for a filtered one.
    if (kind != ExchangeRecipes && (run.Arguments.Has("recipe") || run.Arguments.Has("group"))) {
        return run.Misuse(Caption("--recipe and --group choose recipes only.",
                                  "--recipe i --group wybierają tylko przepisy."));
    }
    // The two sides differ in both wrong cases: a cycle without --person (true, false) and another
    // kind with --person (false, true). One message covers both.
    if ((kind == ExchangeMenuCycle) != run.Arguments.Has("person")) {
        return run.Misuse(Caption("--person names whose menu cycle to export, and goes with cycle only.",
                                  "--person podaje, czyj cykl menu eksportować, i pasuje tylko do cycle."));
    }
    // Stays 0 for products and recipes, which belong to no person.
    int personSeq = 0;
    if (kind == ExchangeMenuCycle) {
        const TPerson* person = run.Person(run.Arguments.Value("person"));
        if (person == nullptr) {
            return ExitRefused;
        }
        personSeq = person->Seq;
    }
    // The exporter gets an absolute path, resolved against the current folder, while MayWrite gets
    // the word as typed.
    const QString path = QDir::current().absoluteFilePath(run.Arguments.Positionals.at(1));
    if (const int writable = run.MayWrite(run.Arguments.Positionals.at(1)); writable != ExitSuccess) {
        return writable;
    }
    TExchangeExport exporter(run.Data);
    // Called for each kind, but the check above has made sure that neither option was given for
    // products or a cycle. It must come before Run, which has no parameter for the names. Spaces
    // around a name are cut off.
    exporter.SelectRecipes(run.Arguments.Value("recipe").trimmed(), run.Arguments.Value("group").trimmed());
    QString error;
    if (!exporter.Run(path, kind, personSeq, &error)) {
        return run.Refuse(error);
    }
    run.Out << OneLine(exporter.DoneMessage()) << '\n';
    return ExitSuccess;
}

// Unlike Export, this learns the kind from the file, so the --person checks have to wait until the
// file has been looked at.
int Import(TCliRun& run) {
    const QString path = QDir::current().absoluteFilePath(run.Arguments.Positionals.at(0));
    QString error;
    const int kind = DetectFileKind(path, &error);
    // Kind 0 means that no kind was found, and error then says why.
    if (kind == 0) {
        return run.Refuse(error);
    }
    TImportOptions options;
    options.UpdateExisting = run.Arguments.Has("update");
    if (kind == ExchangeMenuCycle) {
        // This is a refusal and not a misuse, because whether --person is needed depends on what
        // the file holds, not on the command line alone. Export knows the kind from its arguments
        // and reports the same lack as misuse.
        if (!run.Arguments.Has("person")) {
            return run.Refuse(
                Caption("The file holds a menu cycle; name the person whose cycle it replaces with "
                        "--person.",
                        "Plik zawiera cykl menu; podaj opcją --person osobę, której cykl zastąpi."));
        }
        const TPerson* person = run.Person(run.Arguments.Value("person"));
        if (person == nullptr) {
            return ExitRefused;
        }
        // Set for a menu cycle only; for other files PersonSeq keeps its default.
        options.PersonSeq = person->Seq;
    } else if (run.Arguments.Has("person")) {
        return run.Refuse(Caption("The file holds no menu cycle; --person is for menu cycles only.",
                                  "Plik nie zawiera cyklu menu; --person jest tylko dla cykli menu."));
    }
    // The detected kind is not passed on: the importer gets the path and the options, so what it
    // must know about the person has to be in options by now.
    TExchangeImport importer(run.Data);
    if (!importer.Run(path, options, &error)) {
        return run.Refuse(error);
    }
    run.Out << OneLine(importer.DoneMessage()) << '\n';
    return ExitSuccess;
}

} // namespace

// The last string repeats the words of KindWords in the same order; a new kind has to be added
// there, in the synopsis and in KindWords.
TCliCommand ExportCommand() {
    return {
        "export",
        "products|recipes|cycle FILE [--recipe NAME] [--group NAME] [--person NAME] [--overwrite]",
        "Writes an exchange file (.cbm) of all products, of recipes, or of a person's menu cycle.",
        "Zapisuje plik wymiany (.cbm) ze wszystkimi produktami, z przepisami albo z cyklem menu osoby.",
        "Recipes go with their ingredients' products, a menu cycle with the recipes and products it names, "
        "as the export window writes them. The file is written whole or not at all. After the counted "
        "records the file carries one block with what a record cannot hold: the products' other nutrients, "
        "their own household measures, full descriptions and sources; programs that read only the records "
        "read the file as before.",
        "Przepisy są zapisywane z produktami składników, cykl menu z przepisami i produktami, które "
        "wymienia, "
        "tak jak zapisuje je okno eksportu. Plik jest zapisywany w całości albo wcale. Po policzonych "
        "rekordach plik niesie jeden blok z tym, czego rekord nie mieści: pozostałymi składnikami odżywczymi "
        "produktów, ich własnymi miarami domowymi, pełnymi opisami i źródłami; programy, które czytają tylko "
        "rekordy, czytają plik jak dotąd.",
        {{"recipe", "NAME", "exports only the recipe of this name", "eksportuje tylko przepis o tej nazwie"},
         {"group", "NAME", "exports only the recipes of this group", "eksportuje tylko przepisy tej grupy"},
         {"person", "NAME", "whose menu cycle to export", "czyj cykl menu eksportować"},
         {"overwrite", nullptr, "replaces a file of that name", "zastępuje plik o tej nazwie"}},
        2,
        2,
        TFileUse::Read,
        Export,
        "products recipes cycle"};
}

// The import changes the data file, hence TFileUse::Upgrade, for which the command's help adds a
// paragraph about older files. Export declares Read.
TCliCommand ImportCommand() {
    return {
        "import",
        "FILE [--update] [--person NAME]",
        "Reads an exchange file (.cbm) into the data file, all or nothing.",
        "Wczytuje plik wymiany (.cbm) do pliku danych, w całości albo wcale.",
        "As the import window: products, recipes and product tables or recipe groups are matched by name "
        "(letter case aside); those of a name already in the data file are left alone unless --update is "
        "given. A menu cycle replaces the cycle of the person given with --person. Output: one line with the "
        "products, recipes and menu cycles added, updated and left as they were.",
        "Jak okno importu: produkty, przepisy, tabele produktów i grupy przepisów są dopasowywane po nazwie "
        "(bez względu na wielkość liter); te, których nazwa już jest w pliku danych, pozostają bez zmian, "
        "chyba że podano --update. Cykl menu zastępuje cykl osoby podanej opcją --person. Wynik: jeden "
        "wiersz "
        "z liczbą dodanych, uaktualnionych i pozostawionych produktów, przepisów i cykli menu.",
        {{"update", nullptr, "rewrites the products and recipes whose names are in the data file",
          "nadpisuje produkty i przepisy, których nazwy są w pliku danych"},
         {"person", "NAME", "whose menu cycle a menu cycle file replaces",
          "czyj cykl menu zastępuje plik z cyklem menu"}},
        1,
        1,
        TFileUse::Upgrade,
        Import,
        ""};
}
