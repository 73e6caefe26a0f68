#include "CliHelp.h"

#include "CliCommand.h"
#include "base/LanguageTexts.h"

#include <QTextStream>

#include <algorithm>

namespace {

QString OptionWords(const TCliOption& option) {
    QString words = QStringLiteral("--") + QLatin1String(option.Name);
    if (option.Value != nullptr) {
        words += QLatin1Char(' ') + QLatin1String(option.Value);
    }
    return words;
}

void WriteOptions(const QList<TCliOption>& options, QTextStream& out) {
    qsizetype width = 0;
    for (const TCliOption& option : options) {
        width = std::max(width, OptionWords(option).size());
    }
    for (const TCliOption& option : options) {
        out << "  " << OptionWords(option).leftJustified(width + 2) << Caption(option.English, option.Polish)
            << '\n';
    }
}

void WriteExitCodes(QTextStream& out) {
    out << '\n'
        << Caption(
               "Exit codes: 0 done; 1 the input was refused or the work failed (one line on standard error "
               "says why); 2 the command line is wrong.",
               "Kody wyjścia: 0 zrobione; 1 dane odrzucone albo praca się nie udała (jeden wiersz na "
               "standardowym wyjściu błędów mówi dlaczego); 2 błędne wywołanie.")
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
        out << "  " << QString::fromLatin1(command.Name).leftJustified(14)
            << Caption(command.English, command.Polish) << '\n';
    }
    out << '\n' << Caption("Options of every command:", "Opcje każdego polecenia:") << '\n';
    WriteOptions(CommonCliOptions(), out);
    out << '\n'
        << Caption(
               "cibarium-cli COMMAND --help tells more of a command; cibarium-cli --version names the "
               "version.",
               "cibarium-cli POLECENIE --help mówi więcej o poleceniu; cibarium-cli --version podaje wersję.")
        << '\n';
    WriteExitCodes(out);
}

void WriteCommandHelp(const TCliCommand& command, QTextStream& out) {
    out << Caption("Usage: cibarium-cli %1 %2", "Użycie: cibarium-cli %1 %2")
               .arg(QLatin1String(command.Name), QLatin1String(command.Synopsis))
               .trimmed()
        << "\n\n"
        << Caption(command.English, command.Polish) << '\n';
    const QString more = Caption(command.MoreEnglish, command.MorePolish);
    if (!more.isEmpty()) {
        out << '\n' << more << '\n';
    }
    out << '\n' << Caption("Options:", "Opcje:") << '\n';
    WriteOptions(command.Options + CommonCliOptions(), out);
    if (command.FileUse == TFileUse::Upgrade) {
        out << '\n'
            << Caption(
                   "A data file of an older version is first brought to this program's version, as the "
                   "program does when it opens it.",
                   "Plik danych starszej wersji jest najpierw uaktualniany do wersji tego programu, tak jak "
                   "robi to program przy otwarciu.")
            << '\n';
    }
    WriteExitCodes(out);
}
