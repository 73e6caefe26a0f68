/*
 * Copies a household from one place to another, where a place is a data file or a server database.
 * Copy parses both places, opens the source into run.Data, upgrades it if its data version is
 * older, and hands it to CopyHousehold together with the target. Both arguments and a file target
 * are checked before the source is opened, so a wrong call fails early. CopyCommand ties the
 * function to its name, options and help.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "CliServer.h"
#include "base/LanguageTexts.h"
#include "data/HouseholdCopy.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"

namespace {

int Copy(TCliRun& run) {
    THouseholdPlace from;
    THouseholdPlace to;
    QString error;
    // A place that cannot be parsed counts as misuse. The || stops at the first bad one, so the
    // error told is that place's own.
    if (!ParseHouseholdPlace(run.Arguments.Positionals.at(0), &from, &error) ||
        !ParseHouseholdPlace(run.Arguments.Positionals.at(1), &to, &error)) {
        return run.Misuse(error);
    }
    // MayWrite is asked about a file target only; for a server the overwrite flag given to
    // CopyHousehold has to settle it.
    if (!to.IsServer()) {
        if (const int writable = run.MayWrite(run.Arguments.Positionals.at(1)); writable != ExitSuccess) {
            return writable;
        }
    }
    if (!OpenCliHousehold(run.Data, &from, &error, false)) {
        return run.Refuse(error);
    }
    // What is copied is a household of this program's data version, as the program would open it.
    if (run.Data.DataVersion() < CurrentDataVersion && !UpgradeDatabase(run.Data)) {
        return run.Refuse(Caption("\"%1\" could not be brought to this program's version: %2",
                                  "Nie udało się uaktualnić „%1” do wersji tego programu: %2")
                              .arg(from.Shown(), run.Data.LastError()));
    }
    const bool overwrite = run.Arguments.Has("overwrite");
    bool copied = CopyHousehold(run.Data, to, overwrite, &error);
    // One retry, tested in this order so that the terminal prompt comes last: the copy failed, the
    // target is a server, and the error asks for a password. The answer goes into to.Server, which
    // the second call uses. Without an answer, error still holds the first failure.
    if (!copied && to.IsServer() && WantsPassword(error) && AskServerPassword(&to.Server)) {
        copied = CopyHousehold(run.Data, to, overwrite, &error);
    }
    if (!copied) {
        return run.Refuse(error);
    }
    // Shown() is printed instead of the typed argument, because an address may carry a password.
    run.Out << OneLine(Caption("Copied the household of \"%1\" to \"%2\".",
                               "Skopiowano gospodarstwo z „%1” do „%2”.")
                           .arg(from.Shown(), to.Shown()))
            << '\n';
    return ExitSuccess;
}

} // namespace

TCliCommand CopyCommand() {
    return {
        "copy",
        "FROM TO [--overwrite]",
        "Copies a household between a data file and a PostgreSQL server, either way.",
        "Kopiuje gospodarstwo między plikiem danych a serwerem PostgreSQL, w obie strony.",
        "FROM and TO are each a data file, a postgresql:// address or service=NAME (a service of the service "
        "file). Every table is copied with its keys and values as they stand; TO is written in one "
        "transaction, whole or not at all. A TO that holds a household already (a file of that name, a "
        "server database with the program's tables) is replaced only with --overwrite. An empty database "
        "on a server becomes a new household when the template is copied to it. No password is stored or "
        "shown: the server's comes from ~/.pgpass, the service file, PGPASSWORD or the address, or it is "
        "asked for on the terminal.",
        "FROM i TO to plik danych, adres postgresql:// albo service=NAZWA (usługa z pliku usług). Każda "
        "tabela jest kopiowana z kluczami i wartościami takimi, jakie są; TO jest zapisywane w jednej "
        "transakcji, w całości albo wcale. TO, które zawiera już gospodarstwo (plik o tej nazwie, baza "
        "na serwerze z tabelami programu), jest zastępowane tylko z --overwrite. Pusta baza na serwerze "
        "staje się nowym gospodarstwem, gdy skopiuje się do niej szablon. Żadne hasło nie jest "
        "zapisywane ani pokazywane: hasło serwera pochodzi z ~/.pgpass, pliku usług, PGPASSWORD lub "
        "adresu albo program pyta o nie w terminalu.",
        {{"overwrite", nullptr, "replaces the household at TO", "zastępuje gospodarstwo w TO"}},
        2,
        2,
        TFileUse::None,
        Copy,
        ""};
}
