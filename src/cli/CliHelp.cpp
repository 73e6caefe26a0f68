/*
 * Prints the help of the whole tool or of one command, in the chosen language and folded to the
 * width of a terminal. The texts come from the TCliCommand and TCliOption entries, so a new
 * command or option appears here without a change to this code. Wrapped does the folding for both
 * kinds of help, and WriteOptions uses it to line up the option tables. WriteExitCodes ends both.
 */
#include "CliHelp.h"

#include "CliCommand.h"
#include "base/LanguageTexts.h"

#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace {

// The width the help fills, that of a terminal's usual 80 columns.
constexpr qsizetype HelpWidth = 79;

// A text broken into lines of the help's width at its spaces, after `lead` on its first line; the lines that
// follow are indented as far as the lead reaches. A line of the text that starts with spaces is the row of a
// table: its indentation and first word stay, and its lines go on below its second column.
QString Wrapped(const QString& text, const QString& lead = {}) {
    // The first alternative takes four or more spaces alone, so a deeply indented line keeps just
    // its indentation. The second takes a shorter indentation with the first word and the spaces
    // after it: from "  name   text" it captures "  name   ". A line that fits neither captures
    // nothing and starts at the left edge. The pattern is static so that it is built once.
    static const QRegularExpression rowStart(QStringLiteral("^( {4,}| +\\S+ +)"));
    QStringList lines;
    QString start = lead;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch row = rowStart.match(paragraph);
        start += row.captured(0);
        // The width of lead and captured part together is where the following lines begin. A
        // command in the tool's list has a lead of 2 + 14 characters, so its text continues after
        // 16 spaces.
        const qsizetype indent = start.size();
        QString line = start;
        for (const QString& word :
             paragraph.mid(row.capturedLength(0)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A line of 70 characters takes a word of 8 (70 + 1 + 8 = 79), but a word of 9 goes to
            // the next line. The first test asks whether the line has a word yet: one too long for
            // any line is then placed as it is, without an empty line before it.
            if (line.size() > indent && line.size() + 1 + word.size() > HelpWidth) {
                lines.append(line);
                line = QString(indent, QLatin1Char(' '));
            }
            if (line.size() > indent) {
                line += QLatin1Char(' ');
            }
            line += word;
        }
        // Appended even when no word was added, so an empty line in the text stays as a blank line
        // in the output.
        lines.append(line);
        // The lead belongs to the first paragraph alone; later ones start from their own captured
        // part.
        start.clear();
    }
    return lines.join(QLatin1Char('\n'));
}

// An option without a value has a null Value: "overwrite" becomes "--overwrite", while "person"
// with "NAME" becomes "--person NAME".
QString OptionWords(const TCliOption& option) {
    QString words = QStringLiteral("--") + QLatin1String(option.Name);
    if (option.Value != nullptr) {
        words += QLatin1Char(' ') + QLatin1String(option.Value);
    }
    return words;
}

// The first pass finds the widest option, the second pads the others to it so that the
// explanations share one column. With --update (8 characters) and --person NAME (13), both are
// padded to 15, and the texts begin after 2 + 15 = 17 characters.
void WriteOptions(const QList<TCliOption>& options, QTextStream& out) {
    qsizetype width = 0;
    for (const TCliOption& option : options) {
        width = std::max(width, OptionWords(option).size());
    }
    for (const TCliOption& option : options) {
        out << Wrapped(Caption(option.English, option.Polish),
                       QStringLiteral("  ") + OptionWords(option).leftJustified(width + 2))
            << '\n';
    }
}

// The numbers are written out in the text, so they have to be kept equal to the Exit constants by
// hand. The blank line before it is printed here, not by the callers.
void WriteExitCodes(QTextStream& out) {
    out << '\n'
        << Wrapped(Caption(
               "Exit codes: 0 done; 1 the input was refused or the work failed (one line on standard error "
               "says why); 2 the command line is wrong.",
               "Kody wyjścia: 0 zrobione; 1 dane odrzucone albo praca się nie udała (jeden wiersz na "
               "standardowym wyjściu błędów mówi dlaczego); 2 błędne wywołanie."))
        << '\n';
}

} // namespace

void WriteToolHelp(QTextStream& out) {
    out << Caption("Usage: cibarium-cli COMMAND [OPTIONS]", "Użycie: cibarium-cli POLECENIE [OPCJE]")
        << "\n\n"
        << Caption("Works on a Cibarium data file without a window.",
                   "Pracuje na pliku danych Cibarium bez okna.")
        << "\n\n"
        << Caption("Commands:", "Polecenia:") << '\n';
    for (const TCliCommand& command : CliCommands()) {
        // Padding to 14 leaves two spaces after "import-foods", which has 12 letters. A name is
        // not cut, so one of 14 or more would run into its explanation.
        out << Wrapped(Caption(command.English, command.Polish),
                       QStringLiteral("  ") + QString::fromLatin1(command.Name).leftJustified(14))
            << '\n';
    }
    out << '\n' << Caption("Options of every command:", "Opcje każdego polecenia:") << '\n';
    WriteOptions(CommonCliOptions(), out);
    out << '\n'
        << Wrapped(Caption(
               "cibarium-cli COMMAND --help tells more of a command; cibarium-cli --version names the "
               "version.",
               "cibarium-cli POLECENIE --help mówi więcej o poleceniu; cibarium-cli --version podaje "
               "wersję."))
        << '\n';
    out << '\n'
        << Wrapped(
               Caption("A control character in what the tool prints (ESC, BEL, a line break in a name of the "
                       "data file...) is written as \\xHH, as \\x1B; json output escapes it as JSON does.",
                       "Znak sterujący w tym, co wypisuje narzędzie (ESC, BEL, koniec wiersza w nazwie z "
                       "pliku danych...), jest zapisywany jako \\xHH, np. \\x1B; wynik json zapisuje go "
                       "tak, jak JSON."))
        << '\n';
    out << '\n'
        << Wrapped(
               Caption("A data file on a network filesystem (NFS, SMB/CIFS, sshfs or another FUSE mount) is "
                       "worked on, with a warning on standard error: there its locks are not reliable, and "
                       "two computers using it at once can corrupt it.",
                       "Plik danych w sieciowym systemie plików (NFS, SMB/CIFS, sshfs albo inny montaż FUSE) "
                       "jest przetwarzany z ostrzeżeniem na standardowym wyjściu błędów: blokady nie są tam "
                       "niezawodne, a dwa komputery używające go jednocześnie mogą go uszkodzić."))
        << '\n';
    WriteExitCodes(out);
}

// Goes from the call to the details: synopsis, summary, longer text, options, a note on older data
// files where one applies, and exit codes.
void WriteCommandHelp(const TCliCommand& command, QTextStream& out) {
    const QString usage =
        Caption("Usage: cibarium-cli %1 ", "Użycie: cibarium-cli %1 ").arg(QLatin1String(command.Name));
    // The usage words are the lead, so a long synopsis continues below its own start. With an
    // empty synopsis the lead's last space would be left over, and trimmed() removes it.
    out << Wrapped(QLatin1String(command.Synopsis), usage).trimmed() << "\n\n"
        << Wrapped(Caption(command.English, command.Polish)) << '\n';
    const QString more = Caption(command.MoreEnglish, command.MorePolish);
    // Skipped when empty, since Wrapped would turn an empty text into a blank line.
    if (!more.isEmpty()) {
        out << '\n' << Wrapped(more) << '\n';
    }
    out << '\n' << Caption("Options:", "Opcje:") << '\n';
    // The command's own options and the common ones are joined before the call, so that one column
    // width is worked out for both.
    WriteOptions(command.Options + CommonCliOptions(), out);
    // The note depends on FileUse: this one and the Upgrade one below exclude each other, and None
    // and Read get neither.
    if (command.FileUse == TFileUse::KeptOnlyWhenAsked) {
        out << '\n'
            << Wrapped(
                   Caption("Without --keep the data file is only read: it may be read-only or in use by the "
                           "program. With --keep a data file of an older version is first brought to this "
                           "program's version, as the program does when it opens it.",
                           "Bez --keep plik danych jest tylko odczytywany: może być tylko do odczytu albo "
                           "w użyciu przez program. Z --keep plik danych starszej wersji jest najpierw "
                           "uaktualniany do wersji tego programu, tak jak robi to program przy otwarciu."))
            << '\n';
    }
    if (command.FileUse == TFileUse::Upgrade) {
        out << '\n'
            << Wrapped(Caption(
                   "A data file of an older version is first brought to this program's version, as the "
                   "program does when it opens it.",
                   "Plik danych starszej wersji jest najpierw uaktualniany do wersji tego programu, tak jak "
                   "robi to program przy otwarciu."))
            << '\n';
    }
    WriteExitCodes(out);
}
