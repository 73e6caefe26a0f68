/*
 * Turns the words of a command line into the run of one command and an exit code. RunCli sets the
 * start language and checks at the end that the output was written; RunWords answers the requests
 * that need no data file and looks up the command; RunCommand parses its options and, for a
 * command that uses data, has OpenFile open the household and fill the shared lists before the
 * command's own function runs. The language is settled before anything is told, because Caption
 * words each message in the language held in the global state. A step that fails ends the run with
 * its own exit code.
 */
#include "CliMain.h"

#include "CliCommand.h"
#include "CliHelp.h"
#include "CliManual.h"
#include "CliRun.h"
#include "CliServer.h"
#include "base/DialogHooks.h"
#include "base/FileAccess.h"
#include "base/LanguageChoice.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/DataFileFinder.h"
#include "data/HouseholdPlace.h"
#include "data/NetworkFileWarning.h"
#include "data/UpgradeDatabase.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "model/TMeasure.h"
#include "model/TPerson.h"
#include "model/TProductTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QTextStream>

namespace {

// The language number of a --language value; -1 for none.
int LanguageOfOption(const QString& value) {
    // Case and outer blanks do not count, so " PL " gives 2. Language 3 is known by its number
    // alone, and an empty value falls through to -1.
    const QString word = value.trimmed().toLower();
    if (word == QLatin1String("en") || word == QLatin1String("1")) {
        return 1;
    }
    if (word == QLatin1String("pl") || word == QLatin1String("2")) {
        return 2;
    }
    return word == QLatin1String("3") ? 3 : -1;
}

// Questions reach no one: each is written to standard error and gets the answer that changes nothing
// (No, or Cancel); a notice is written as it is. An offer to try again is not written: the tool does not
// wait for the other program, and the refusal that follows tells the same.
TMessageHandler AnswerNothing(QTextStream& err) {
    // The handler keeps a reference to the stream, so it must not outlive it; RunCommand puts the
    // previous handler back before it returns.
    return [&err](const TMessageRequest& request) {
        // This test comes before the writing, since a request that offers Retry is to be cancelled
        // in silence.
        if ((request.Buttons & mbRetry) != 0) {
            return mrCancel;
        }
        err << OneLine(request.Text) << Qt::endl;
        // No is preferred to Cancel where both are offered: a request with Yes, No and Cancel gets
        // mrNo. One with neither is a notice and gets mrOk.
        if ((request.Buttons & mbNo) != 0) {
            return mrNo;
        }
        return (request.Buttons & mbCancel) != 0 ? mrCancel : mrOk;
    };
}

// Opens the data file of the run and reads the lists the commands use. ExitSuccess, or the refusal told.
int OpenFile(TCliRun& run) {
    QString path = run.Arguments.Value("file");
    // An empty --file is refused here; further down an empty path means that no file was named,
    // and the remembered one would be opened instead.
    if (run.Arguments.Has("file") && path.isEmpty()) {
        return run.Refuse(NoFileNamedText());
    }
    if (run.Arguments.Has("file") && run.Arguments.Has("server")) {
        return run.Misuse(Caption("Give either --file or --server, not both.",
                                  "Podaj --file albo --server, nie oba naraz."));
    }
    THouseholdPlace place;
    QString reason;
    if (run.Arguments.Has("server")) {
        // With --server the file of the place stays empty, which is also what skips the network
        // filesystem warning below.
        if (!ParseServerAddress(run.Arguments.Value("server"), &place.Server, &reason)) {
            return run.Misuse(reason);
        }
    } else if (path.isEmpty()) {
        path = StoredDatabaseName();
        if (path.isEmpty()) {
            return run.Refuse(Caption("No data file is remembered; name one with --file.",
                                      "Żaden plik danych nie jest zapamiętany; podaj go opcją --file."));
        }
    }
    if (!run.Arguments.Has("server")) {
        // A relative name counts from the current directory and its dots are resolved: "../a.db"
        // given in /home/x/y becomes /home/x/a.db.
        place.File = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    }
    // Only a KeptOnlyWhenAsked command looks at --keep: with it the file may be changed, without
    // it the file is opened read-only. For the other uses both flags are false.
    const bool kept = run.Command.FileUse == TFileUse::KeptOnlyWhenAsked && run.Arguments.Has("keep");
    const bool readOnly = run.Command.FileUse == TFileUse::KeptOnlyWhenAsked && !kept;
    // Nobody is asked: the warning of a file on a network filesystem is told, and the work goes on.
    if (!place.File.isEmpty()) {
        if (const QString warning = TakeNetworkFileWarning(place.File); !warning.isEmpty()) {
            run.Tell(warning);
        }
    }
    if (!OpenCliHousehold(run.Data, &place, &reason, readOnly)) {
        return run.Refuse(reason);
    }
    // A file opened read-only cannot be upgraded, so an older one has to stop here, before the
    // lists are read from it.
    if (readOnly && run.Data.DataVersion() < CurrentDataVersion) {
        return run.Refuse(
            Caption("The data file is of an older version; give --keep to bring it to this "
                    "program's version first.",
                    "Plik danych jest w starszej wersji; podaj --keep, aby najpierw uaktualnić go "
                    "do wersji tego programu."));
    }
    // A command whose use is Read passes both version checks, so an older file goes on to the
    // loading below at the version it has.
    if ((run.Command.FileUse == TFileUse::Upgrade || kept) && run.Data.DataVersion() < CurrentDataVersion) {
        if (!UpgradeDatabase(run.Data)) {
            return run.Refuse(Caption("The data file could not be brought to this program's version: %1",
                                      "Nie udało się uaktualnić pliku danych do wersji tego programu: %1")
                                  .arg(run.Data.LastError()));
        }
        run.Tell(Caption("The data file was brought to data version %1.",
                         "Plik danych uaktualniono do wersji danych %1.")
                     .arg(CurrentDataVersion));
    }
    // The lists are read after any upgrade, so they come from the final layout. The first one that
    // fails ends the chain, which leaves LastError telling of that failure.
    if (!MeasureList().LoadFromDatabase(run.Data) || !ProductTableList().LoadFromDatabase(run.Data) ||
        !GroupList().LoadFromDatabase(run.Data) || !Persons().LoadFromDatabase(run.Data)) {
        return run.Refuse(Caption("The data file cannot be read: %1", "Nie można odczytać pliku danych: %1")
                              .arg(run.Data.LastError()));
    }
    return ExitSuccess;
}

// The language that --language chooses, taken before the other options are read so that what is wrong with
// them is told in that language too; 0 when it is not given, -1 when it names no language.
int ChosenLanguage(const QStringList& words) {
    // The first --language found decides. Words after a bare "--" are plain arguments, so the
    // search ends there.
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word == QLatin1String("--")) {
            break;
        }
        if (word.startsWith(QLatin1String("--language="))) {
            // 11 is the length of "--language=", so "--language=pl" leaves "pl" and gives 2.
            return LanguageOfOption(word.mid(11));
        }
        if (word == QLatin1String("--language")) {
            // As the last word the option has no value, which counts as a wrong language (-1), not
            // as a missing option (0).
            return i + 1 < words.size() ? LanguageOfOption(words.at(i + 1)) : -1;
        }
    }
    return 0;
}

int RunCommand(const TCliCommand& command, const QStringList& words, TAppContext& context, QTextStream& out,
               QTextStream& err) {
    // A wrong language is only remembered at this point; it is told after the parsing, so an error
    // in the options comes first.
    const int language = ChosenLanguage(words);
    if (language > 0) {
        Global().LanguageNumber = language;
    }
    TCliArguments arguments;
    QString error;
    const bool parsed = ParseCliArguments(words, command.Options + CommonCliOptions(), &arguments, &error);
    // Built before the result of the parsing is looked at, because Misuse needs a run to tell the
    // error through.
    TCliRun run(command, arguments, context.Data(), out, err);
    if (!parsed) {
        return run.Misuse(error);
    }
    if (language < 0) {
        return run.Misuse(Caption("--language takes en, pl or 3, not \"%1\".",
                                  "--language przyjmuje en, pl albo 3, a nie „%1”.")
                              .arg(arguments.Value("language")));
    }
    // Help is answered before the arguments are counted and the file is opened, so it works with
    // neither in order.
    if (arguments.Has("help")) {
        WriteCommandHelp(command, out);
        return ExitSuccess;
    }
    const qsizetype given = arguments.Positionals.size();
    if (given < command.MinPositionals || given > command.MaxPositionals) {
        return run.Misuse(given > command.MaxPositionals
                              ? Caption("Too many arguments: %1", "Za dużo argumentów: %1")
                                    .arg(arguments.Positionals.join(QLatin1Char(' ')))
                              : Caption("Usage: cibarium-cli %1 %2", "Użycie: cibarium-cli %1 %2")
                                    .arg(QLatin1String(command.Name), QLatin1String(command.Synopsis)));
    }
    if (command.FileUse != TFileUse::None) {
        if (const int opened = OpenFile(run); opened != ExitSuccess) {
            return opened;
        }
    }
    const TMessageHandler previous = SetMessageHandler(AnswerNothing(err));
    // The guard restores the handler however the command is left, after the command's exit code
    // has been worked out.
    const auto restore = qScopeGuard([&previous] { SetMessageHandler(previous); });
    return command.Run(run);
}

int RunWords(const QStringList& words, TAppContext& context, QTextStream& out, QTextStream& err) {
    // value(0) gives an empty string for an empty list, so no words at all and an empty first word
    // both end as wrong usage.
    const QString first = words.value(0);
    if (first.isEmpty()) {
        WriteToolHelp(err);
        return ExitUsage;
    }
    if (first == QLatin1String("--help") || first == QLatin1String("help")) {
        // "help plan" shows that command's help. A missing or unknown name shows the help of the
        // whole tool and still counts as success.
        const TCliCommand* command = FindCliCommand(words.value(1));
        if (command != nullptr) {
            WriteCommandHelp(*command, out);
        } else {
            WriteToolHelp(out);
        }
        return ExitSuccess;
    }
    // What the build installs beside the program: the manual page and the shell completion.
    if (first == QLatin1String("--man") || first == QLatin1String("--completion")) {
        // The language comes from the second word and not from the locale, so the installed pages
        // do not depend on the machine that builds them: "pl" gives Polish, any other word or none
        // gives English.
        Global().LanguageNumber = words.value(1) == QLatin1String("pl") ? 2 : 1;
        if (first == QLatin1String("--man")) {
            WriteManualPage(out);
        } else {
            WriteBashCompletion(out);
        }
        return ExitSuccess;
    }
    if (first == QLatin1String("--version")) {
        out << "cibarium-cli " << QCoreApplication::applicationVersion() << Qt::endl;
        return ExitSuccess;
    }
    const TCliCommand* command = FindCliCommand(first);
    if (command == nullptr) {
        err << OneLine(Caption("Unknown command \"%1\". See: cibarium-cli --help",
                               "Nieznane polecenie „%1”. Zobacz: cibarium-cli --help")
                           .arg(first))
            << Qt::endl;
        return ExitUsage;
    }
    return RunCommand(*command, words.mid(1), context, out, err);
}

} // namespace

int RunCli(const QStringList& words, QTextStream& out, QTextStream& err) {
    TAppContext context;
    // This is the starting value; RunCommand overrides it when --language names a language.
    Global().LanguageNumber = StartLanguage(QLocale());
    const int code = RunWords(words, context, out, err);
    // A result that did not reach its reader (a full disk) is a failure, not a success.
    out.flush();
    // The status is read after the flush, because buffered text may meet a write error only then.
    // The command's own code is dropped in that case.
    if (out.status() != QTextStream::Ok) {
        err << Caption("The output could not be written.", "Nie udało się zapisać wyniku.") << Qt::endl;
        return ExitRefused;
    }
    return code;
}
