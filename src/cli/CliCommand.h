#pragma once

#include "CliArguments.h"

#include <QList>

class TCliRun;

// What the tool returns to the shell.
constexpr int ExitSuccess = 0;
constexpr int ExitRefused =
    1;                       // the input was refused or the work failed; one line on standard error says why
constexpr int ExitUsage = 2; // the command line is wrong

// How a command uses the data file.
enum class TFileUse {
    Read,    // opens the file as it is and never writes to it
    Upgrade, // brings an older file to this program's data version first, as the program does on opening
    // prepares its result in tables of the file: with --keep as Upgrade, keeping it; else the file is opened
    // read-only and the result goes to scratch copies of those tables, so that a file that cannot be
    // written (read-only, on a read-only disk, locked by a program that writes it) serves as well
    KeptOnlyWhenAsked,
    None, // works on the files it names and opens no data file
};

// A command of the tool.
struct TCliCommand {
    const char* Name;
    const char* Synopsis; // what follows the name ("FILE [--update]")
    const char* English;  // what it does, one line
    const char* Polish;
    const char* MoreEnglish; // more help: the output formats, the rules (may be empty)
    const char* MorePolish;
    QList<TCliOption> Options; // without --file, --language and --help, which every command has
    int MinPositionals = 0;
    int MaxPositionals = 0;
    TFileUse FileUse = TFileUse::Read;
    int (*Run)(TCliRun& run) = nullptr;
    const char* Subjects =
        ""; // the words its first argument takes, for shell completion ("products recipes")
};

// The commands in the order the help lists them.
const QList<TCliCommand>& CliCommands();
// The command of that name; nullptr for none.
const TCliCommand* FindCliCommand(const QString& name);
// The options every command has.
const QList<TCliOption>& CommonCliOptions();

// The commands, one file each.
TCliCommand InfoCommand();
TCliCommand CheckCommand();
TCliCommand ExportCommand();
TCliCommand ImportCommand();
TCliCommand ShoppingCommand();
TCliCommand ReportCommand();
TCliCommand RecalcCommand();
TCliCommand ImportFoodsCommand();
TCliCommand ImportRecipeCommand();
TCliCommand ConvertCommand();
TCliCommand PlanCommand();
TCliCommand NutrientsCommand();
TCliCommand CopyCommand();
