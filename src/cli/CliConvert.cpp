/*
 * Turns a legacy Jet data file into a new data file and brings that to the current data version.
 * Convert first asks whether the target may be written, then converts, and then opens the result
 * through run.Data to upgrade it. A failure at one step ends the command, so the success line is
 * printed only for a file that went through them all.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "data/LegacyConvert.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"

#include <QDir>

namespace {

int Convert(TCliRun& run) {
    const QString legacy = TCliRun::OutputPath(run.Arguments.Positionals.at(0));
    const QString target = TCliRun::OutputPath(run.Arguments.Positionals.at(1));
    // Asked before the conversion starts; a code other than ExitSuccess is passed on unchanged as
    // the exit code of the command.
    if (const int writable = run.MayWrite(run.Arguments.Positionals.at(1)); writable != ExitSuccess) {
        return writable;
    }
    QString error;
    if (ConvertLegacyFile(legacy, target, run.Arguments.Has("overwrite"), nullptr, &error) !=
        TConvertOutcome::Converted) {
        return run.Refuse(error);
    }
    // The new file is brought to this program's data version as the program does on opening it.
    if (!run.Data.OpenFile(target, &error) || !UpgradeDatabase(run.Data)) {
        return run.Refuse(
            Caption("The file \"%1\" was converted, but it could not be brought to this program's "
                    "data version: %2",
                    "Plik „%1” przekształcono, ale nie udało się uaktualnić go do wersji danych "
                    "tego programu: %2")
                .arg(QDir::toNativeSeparators(target), error.isEmpty() ? run.Data.LastError() : error));
    }
    run.Out << OneLine(Caption("Converted \"%1\" into the data file \"%2\".",
                               "Przekształcono „%1” w plik danych „%2”.")
                           .arg(QDir::toNativeSeparators(legacy), QDir::toNativeSeparators(target)))
            << '\n';
    return ExitSuccess;
}

} // namespace

// Least and greatest number of positionals are both 2, which Convert relies on when it reads
// entries 0 and 1 without checking. With TFileUse::None no data file is opened for the command
// beforehand; Convert opens the new one itself.
TCliCommand ConvertCommand() {
    return {
        "convert",
        "LEGACY NEW [--overwrite]",
        "Converts a data file of the legacy diet calculator (Jet 4.0) into a new data file.",
        "Przekształca plik danych dawnego kalkulatora diety (Jet 4.0) w nowy plik danych.",
        "Every product, recipe, person and menu is carried with its keys and values as they stand; the new "
        "file is then brought to this program's data version. The legacy file is only read. NEW is written "
        "whole or not at all, and an existing NEW is replaced only with --overwrite. Refused, with nothing "
        "written: a Jet file that is no diet calculator file, a Jet 3 file, a file with columns this "
        "program does not know, a damaged or cut file.",
        "Każdy produkt, przepis, osoba i menu są przenoszone z kluczami i wartościami takimi, jakie są; "
        "nowy plik jest potem uaktualniany do wersji danych tego programu. Dawny plik jest tylko czytany. "
        "NEW jest zapisywany w całości albo wcale, a istniejący NEW jest zastępowany tylko z --overwrite. "
        "Odrzucane, bez zapisania czegokolwiek: plik Jet, który nie jest plikiem kalkulatora diety, plik "
        "Jet 3, plik z kolumnami nieznanymi temu programowi, plik uszkodzony lub obcięty.",
        {{"overwrite", nullptr, "replaces a file of that name", "zastępuje plik o tej nazwie"}},
        2,
        2,
        TFileUse::None,
        Convert,
        ""};
}
