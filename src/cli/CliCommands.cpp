/*
 * Holds the tool's table of commands and the options they share, and looks a command up by its
 * name. Both lists are built once, at the first call, and live until the program ends, so the
 * references and pointers handed out stay valid.
 */
#include "CliCommand.h"

#include <algorithm>

const QList<TCliCommand>& CliCommands() {
    // A new command has to be entered here besides its declaration in CliCommand.h, since
    // FindCliCommand searches this list alone.
    static const QList<TCliCommand> commands = {
        InfoCommand(),   CheckCommand(),     ExportCommand(),      ImportCommand(),       ShoppingCommand(),
        ReportCommand(), RecalcCommand(),    ImportFoodsCommand(), ImportRecipeCommand(), ConvertCommand(),
        PlanCommand(),   NutrientsCommand(), CopyCommand()};
    return commands;
}

const TCliCommand* FindCliCommand(const QString& name) {
    const QList<TCliCommand>& commands = CliCommands();
    // The whole name is compared, with regard to case: "check" finds its command, while "Check"
    // and "che" give nullptr.
    const auto found = std::find_if(commands.cbegin(), commands.cend(), [&name](const TCliCommand& command) {
        return name == QLatin1String(command.Name);
    });
    return found == commands.cend() ? nullptr : &*found;
}

const QList<TCliOption>& CommonCliOptions() {
    static const QList<TCliOption> options = {
        {"file", "FILE", "the data file (else the one the program remembers)",
         "plik danych (inaczej ten, który program pamięta)"},
        {"server", "URI|SERVICE",
         "the household on a PostgreSQL server, in place of a data file: a postgresql:// address or a "
         "service of the service file (the password from ~/.pgpass, the service file or PGPASSWORD, or "
         "asked for)",
         "gospodarstwo na serwerze PostgreSQL zamiast pliku danych: adres postgresql:// albo usługa z "
         "pliku usług (hasło z ~/.pgpass, pliku usług lub PGPASSWORD albo zapytanie o nie)"},
        {"language", "en|pl|3",
         "the language of messages and reports (else the one chosen last in the program, or the locale's)",
         "język komunikatów i wydruków (inaczej wybrany ostatnio w programie albo języka systemu)"},
        {"help", nullptr, "shows this help", "pokazuje tę pomoc"},
    };
    return options;
}
