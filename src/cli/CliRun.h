#pragma once

#include "CliArguments.h"

#include <QDate>
#include <QTextStream>

#include <optional>

class TfrmData;
class TPerson;
struct TCliCommand;

// One run of a command: its arguments, the open data file and where its output goes.
class TCliRun {
public:
    TCliRun(const TCliCommand& command, TCliArguments arguments, TfrmData& data, QTextStream& out,
            QTextStream& err)
        : Command(command), Arguments(std::move(arguments)), Data(data), Out(out), Err(err) {}

    const TCliCommand& Command;
    const TCliArguments Arguments;
    TfrmData& Data;
    QTextStream& Out; // the command's result
    QTextStream& Err; // messages

    // Tells why the input was refused or the work failed, on one line; returns ExitRefused.
    int Refuse(const QString& message);
    // Tells what is wrong with the command line and where its help is; returns ExitUsage.
    int Misuse(const QString& message);
    // A line for the user that is no result (what a command did).
    void Tell(const QString& message);

    // The absolute path of a file named on the command line.
    static QString OutputPath(const QString& name);
    // ExitSuccess when a file may be written under the name given on the command line: a name is given, it
    // is no folder and not the open data file (whatever --overwrite says), and it does not exist or
    // --overwrite allows replacing it; else the refusal told.
    int MayWrite(const QString& name);
    // The person of that name (as the data file compares names); nullptr, told, when there is none or more
    // than one.
    const TPerson* Person(const QString& name);
    // The value of an option given as a date: YYYY-MM-DD or "today". None, told as a misuse, otherwise.
    std::optional<QDate> DateOption(const char* option);
    // The value of an option that takes one of a few words; `fallback` when it is not given. None, told as
    // a misuse, for another word.
    std::optional<QString> ChoiceOption(const char* option, const QStringList& choices,
                                        const QString& fallback);
    // The value of an option given as a whole number within the bounds. None, told as a misuse, otherwise.
    std::optional<int> CountOption(const char* option, int least, int most);
};

// What the tool prints of a text that may come from a data file or a command line: every control character
// (C0, DEL and C1: ESC, BEL, NUL, line breaks...) written as \xHH ("\x1B"), so that no stored text can drive
// the terminal or break the lines of an output. Every text output of the tool passes through it.
QString PrintableText(const QString& text);
// A message on one line: its line breaks and tabs become spaces, the rest as PrintableText.
QString OneLine(const QString& text);
