/*
 * Generates two texts for installation from the command tables: a manual page in troff source and
 * a bash completion script. The manual page escapes its plain texts and puts them between the
 * formatting requests section by section, in the language set beforehand. The completion script is
 * assembled in two steps: the options and commands are first gathered into lists of shell case
 * branches, and these are then set into a fixed function body. A command added to the table
 * appears in both without a change here.
 */
#include "CliManual.h"

#include "CliCommand.h"
#include "base/LanguageTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Text as troff reads it: a backslash and the dash of an option escaped, and no line that starts with a
// control character.
QString Roff(const QString& text) {
    QString escaped = text;
    // The backslash has to be replaced first, otherwise the one added for a dash would be escaped
    // again. "--kj" becomes "\-\-kj". For the same reason a text goes through here only once: a
    // second pass would turn "\-" into "\e\-".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
    QStringList lines = escaped.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // troff takes a line starting with a dot or an apostrophe as a request and would not print
        // it. The "\&" put before it has no width, so the printed text does not change.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
            line.prepend(QLatin1String("\\&"));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Sets the option in bold and its value in italics, then returns to the roman font. The font
// requests are added outside Roff, which would escape their backslashes.
QString OptionWords(const TCliOption& option) {
    QString words = QStringLiteral("\\fB\\-\\-") + QLatin1String(option.Name) + QStringLiteral("\\fR");
    if (option.Value != nullptr) {
        words += QStringLiteral(" \\fI") + Roff(QLatin1String(option.Value)) + QStringLiteral("\\fR");
    }
    return words;
}

void WriteOptions(const QList<TCliOption>& options, QTextStream& out) {
    for (const TCliOption& option : options) {
        // .TP takes the next line as the tag and the one after it as the indented text, so the
        // words and the description must stand on lines of their own.
        out << ".TP\n" << OptionWords(option) << '\n' << Roff(Caption(option.English, option.Polish)) << '\n';
    }
}

// A command's further help: its paragraphs, and the rows of its tables (indented lines) as tagged
// paragraphs.
void WriteMore(const QString& more, QTextStream& out) {
    if (more.isEmpty()) {
        return;
    }
    // For "  name   text" the first group is "name", which becomes the bold tag, and the second is
    // "text", which becomes its paragraph.
    static const QRegularExpression row(QStringLiteral("^ +(\\S+) +(.*)$"));
    out << ".PP\n";
    bool inTable = false;
    for (const QString& line : more.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch cells = row.match(line);
        if (cells.hasMatch()) {
            out << ".TP\n\\fB" << Roff(cells.captured(1)) << "\\fR\n" << Roff(cells.captured(2)) << '\n';
        } else {
            // The first plain line after a table needs .PP to return to the normal margin. Plain
            // lines that follow one another get no request between them.
            out << (inTable ? ".PP\n" : "") << Roff(line) << '\n';
        }
        inTable = cells.hasMatch();
    }
    // A text that ends with a row would leave the indentation open for what comes next.
    if (inTable) {
        out << ".PP\n";
    }
}

} // namespace

void WriteManualPage(QTextStream& out) {
    // The first line is a troff comment that tells the reader of the page its encoding, which the
    // Polish letters need. It has to stay the very first line of the output.
    out << "'\\\" -*- coding: UTF-8 -*-\n"
        << ".TH CIBARIUM\\-CLI 1 \"\" \"Cibarium " << QCoreApplication::applicationVersion() << "\" \""
        << Roff(Caption("User Commands", "Polecenia użytkownika")) << "\"\n"
        << ".SH " << Roff(Caption("NAME", "NAZWA")) << "\ncibarium\\-cli \\- "
        << Roff(Caption("the household's diet data file from the command line",
                        "plik danych diety gospodarstwa z wiersza poleceń"))
        << "\n.SH " << Roff(Caption("SYNOPSIS", "SKŁADNIA")) << "\n\\fBcibarium\\-cli\\fR \\fI"
        << Roff(Caption("COMMAND", "POLECENIE")) << "\\fR [\\fI" << Roff(Caption("OPTIONS", "OPCJE"))
        << "\\fR]\n.br\n\\fBcibarium\\-cli\\fR \\fI" << Roff(Caption("COMMAND", "POLECENIE"))
        << "\\fR \\fB\\-\\-help\\fR\n.SH " << Roff(Caption("DESCRIPTION", "OPIS")) << '\n'
        << Roff(Caption(
               "Works on a Cibarium data file without a window: the file given with --file, else the "
               "one the program remembers (in ~/.config/Quenby/Cibarium.ini). Messages and reports are "
               "in the language chosen with --language, else in the one chosen last in the program, "
               "else in the locale's.",
               "Pracuje na pliku danych Cibarium bez okna: na pliku podanym opcją --file, inaczej na "
               "tym, który program pamięta (w ~/.config/Quenby/Cibarium.ini). Komunikaty i wydruki są "
               "w języku wybranym opcją --language, inaczej w wybranym ostatnio w programie, inaczej "
               "w języku systemu."))
        << "\n.SH " << Roff(Caption("COMMANDS", "POLECENIA")) << '\n';
    for (const TCliCommand& command : CliCommands()) {
        // The quotes make the name and the synopsis one argument of the heading, spaces included.
        out << ".SS \"" << command.Name << ' ' << Roff(QLatin1String(command.Synopsis)) << "\"\n"
            << Roff(Caption(command.English, command.Polish)) << '\n';
        WriteMore(Caption(command.MoreEnglish, command.MorePolish), out);
        WriteOptions(command.Options, out);
    }
    out << ".SH " << Roff(Caption("OPTIONS OF EVERY COMMAND", "OPCJE KAŻDEGO POLECENIA")) << '\n';
    WriteOptions(CommonCliOptions(), out);
    out << ".SH " << Roff(Caption("EXIT STATUS", "KOD WYJŚCIA")) << "\n.TP\n0\n"
        << Roff(Caption("Done.", "Zrobione.")) << "\n.TP\n1\n"
        << Roff(
               Caption("The input was refused or the work failed; one line on standard error says why. The "
                       "data file is left as it was.",
                       "Dane odrzucone albo praca się nie udała; jeden wiersz na standardowym wyjściu błędów "
                       "mówi dlaczego. Plik danych pozostaje bez zmian."))
        << "\n.TP\n2\n"
        << Roff(Caption("The command line is wrong.", "Błędne wywołanie.")) << '\n'
        << ".SH " << Roff(Caption("EXAMPLES", "PRZYKŁADY")) << "\n.nf\n"
        << Roff(QStringLiteral(
               "cibarium-cli shopping --persons Anna,Piotr --from today --weeks 1 --format csv "
               "> list.csv\n"
               "cibarium-cli report week --person Anna --date today --pdf week.pdf --overwrite\n"
               "cibarium-cli check --file household.dat"))
        << "\n.fi\n";
}

void WriteBashCompletion(QTextStream& out) {
    QStringList names;
    QStringList cases;
    QStringList valueOptions;
    QStringList choices;
    // Turns an option that takes a value into one branch of the script's case on the previous
    // word. The text shown for the value decides what is offered: files for FILE, the word today
    // for DATE, the alternatives for a list such as "text|json", and nothing for other values.
    const auto noteValue = [&valueOptions, &choices](const TCliOption& option) {
        if (option.Value == nullptr) {
            return;
        }
        const QString name = QStringLiteral("--") + QLatin1String(option.Name);
        const QString value = QLatin1String(option.Value);
        // The common options come round again with each command, and a shell case uses only the
        // first branch that matches, so a name is noted once.
        if (valueOptions.contains(name)) {
            return;
        }
        valueOptions.append(name);
        if (value == QLatin1String("FILE")) {
            choices.append(QStringLiteral("        %1) _filedir; return ;;").arg(name));
        } else if (value == QLatin1String("DATE")) {
            choices.append(
                QStringLiteral("        %1) COMPREPLY=($(compgen -W \"today\" -- \"$cur\")); return ;;")
                    .arg(name));
        } else if (value.contains(QLatin1Char('|'))) {
            // The bars become spaces because compgen takes a list of words: "text|json" is offered
            // as "text json".
            choices.append(
                QStringLiteral("        %1) COMPREPLY=($(compgen -W \"%2\" -- \"$cur\")); return ;;")
                    .arg(name, QString(value).replace(QLatin1Char('|'), QLatin1Char(' '))));
        } else {
            choices.append(QStringLiteral("        %1) return ;;").arg(name));
        }
    };
    // Noted before the options of the commands, so for a name in both the common option decides.
    for (const TCliOption& option : CommonCliOptions()) {
        noteValue(option);
    }
    for (const TCliCommand& command : CliCommands()) {
        names.append(QLatin1String(command.Name));
        QStringList options;
        for (const TCliOption& option : command.Options + CommonCliOptions()) {
            options.append(QStringLiteral("--") + QLatin1String(option.Name));
            noteValue(option);
        }
        // One branch for each command: it sets the options and the subjects that the end of the
        // script chooses from.
        cases.append(QStringLiteral("        %1) options=\"%2\"; subjects=\"%3\" ;;")
                         .arg(QLatin1String(command.Name), options.join(QLatin1Char(' ')),
                              QLatin1String(command.Subjects)));
    }
    // The order of the tests in the script matters. The first word is completed as a command, then
    // the previous word is checked, so that the value of an option is not taken for an option or a
    // file. After that a dash brings the command's options, the second word its subjects if it has
    // some, and anything else file names. _init_completion and _filedir come from the
    // bash-completion package, and without the former the function returns at once.
    out << "# bash completion of cibarium-cli; made by cibarium-cli --completion\n"
           "_cibarium_cli() {\n"
           "    local cur prev words cword\n"
           "    _init_completion || return\n"
           "    if [[ $cword -eq 1 ]]; then\n"
           "        COMPREPLY=($(compgen -W \""
        << names.join(QLatin1Char(' '))
        << " --help --version\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case \"$prev\" in\n"
        << choices.join(QLatin1Char('\n'))
        << "\n    esac\n"
           "    local options subjects\n"
           "    case \"${words[1]}\" in\n"
        << cases.join(QLatin1Char('\n'))
        << "\n        *) return ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "    elif [[ -n $subjects && $cword -eq 2 ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$subjects\" -- \"$cur\"))\n"
           "    else\n"
           "        _filedir\n"
           "    fi\n"
           "}\n"
           "complete -F _cibarium_cli cibarium-cli\n";
}
