/*
 * Holds what the commands share: telling messages, checking an output file, and turning option
 * texts into a person, date, number or word. The converters tell the user what is wrong themselves
 * and return an empty result, so a caller only has to pass on the matching exit code. Messages go
 * to Err through OneLine, which in turn relies on PrintableText.
 */
#include "CliRun.h"

#include "CliCommand.h"
#include "base/Clock.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "model/NameKey.h"
#include "model/TPerson.h"

#include <QDir>
#include <QFileInfo>

QString PrintableText(const QString& text) {
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        // Control characters all lie below U+00A0, so two hexadecimal digits are enough; a line
        // feed, "a" in hexadecimal, is padded to \x0A.
        if (c.category() == QChar::Other_Control) {
            printable += QStringLiteral("\\x") +
                         QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            printable += c;
        }
    }
    return printable;
}

QString OneLine(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        }
    }
    // Breaks and tabs were turned into spaces first, otherwise they would be printed as codes.
    // simplified() then trims the ends and joins runs of spaces: "a\r\n\tb" becomes "a b".
    return PrintableText(line).simplified();
}

int TCliRun::Refuse(const QString& message) {
    Tell(message);
    return ExitRefused;
}

int TCliRun::Misuse(const QString& message) {
    Err << OneLine(message) << Qt::endl
        << Caption("See: cibarium-cli %1 --help", "Zobacz: cibarium-cli %1 --help")
               .arg(QLatin1String(Command.Name))
        << Qt::endl;
    return ExitUsage;
}

void TCliRun::Tell(const QString& message) {
    Err << OneLine(message) << Qt::endl;
}

QString TCliRun::OutputPath(const QString& name) {
    // A relative name is taken from the working directory; an absolute one is kept.
    return QDir::current().absoluteFilePath(name);
}

int TCliRun::MayWrite(const QString& name) {
    QString error;
    // This check comes before the --overwrite test, so the option cannot lift its refusal.
    if (!CheckOutputFile(name, Global().DatabaseName, &error)) {
        return Refuse(error);
    }
    const QString path = OutputPath(name);
    if (QFileInfo::exists(path) && !Arguments.Has("overwrite")) {
        return Refuse(Caption("The file \"%1\" exists; give --overwrite to replace it.",
                              "Plik „%1” istnieje; podaj --overwrite, aby go zastąpić.")
                          .arg(QDir::toNativeSeparators(path)));
    }
    return ExitSuccess;
}

const TPerson* TCliRun::Person(const QString& name) {
    const QString key = NameKey(name.trimmed());
    const TPerson* found = nullptr;
    // The search goes on after a match, since only a full pass shows that the name is unique. The
    // pointer returned refers to an entry of the shared list, so the caller does not own it and
    // must not keep it across changes to that list.
    for (int i = 0; i < Persons().Count(); ++i) {
        if (NameKey(Persons().At(i).Person_Name) != key) {
            continue;
        }
        if (found != nullptr) {
            Refuse(Caption("More than one person is named \"%1\"; give them different names in the program.",
                           "Więcej niż jedna osoba ma imię „%1”; nadaj im w programie różne imiona.")
                       .arg(name.trimmed()));
            return nullptr;
        }
        found = &Persons().At(i);
    }
    if (found == nullptr) {
        Refuse(
            Caption("There is no person named \"%1\".", "Nie ma osoby o imieniu „%1”.").arg(name.trimmed()));
    }
    return found;
}

std::optional<QDate> TCliRun::DateOption(const char* option) {
    const QString text = Arguments.Value(option).trimmed();
    // "today" is matched in lower case only. An empty text or an impossible day such as 2023-02-30
    // gives an invalid date and is told as a misuse.
    const QDate date = text == QLatin1String("today") ? Today() : QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        Misuse(Caption("--%1 takes a date as YYYY-MM-DD or \"today\", not \"%2\".",
                       "--%1 przyjmuje datę w postaci RRRR-MM-DD albo „today”, a nie „%2”.")
                   .arg(QLatin1String(option), text));
        return std::nullopt;
    }
    return date;
}

std::optional<int> TCliRun::CountOption(const char* option, int least, int most) {
    const QString text = Arguments.Value(option).trimmed();
    bool ok = false;
    const int count = text.toInt(&ok);
    // Both bounds are included: with 1 to 7, "7" passes and "8" does not. Empty text, "2.5" and
    // numbers too large for an int leave ok false.
    if (!ok || count < least || count > most) {
        Misuse(Caption("--%1 takes a whole number from %2 to %3, not \"%4\".",
                       "--%1 przyjmuje liczbę całkowitą od %2 do %3, a nie „%4”.")
                   .arg(QLatin1String(option))
                   .arg(least)
                   .arg(most)
                   .arg(text));
        return std::nullopt;
    }
    return count;
}

std::optional<QString> TCliRun::ChoiceOption(const char* option, const QStringList& choices,
                                             const QString& fallback) {
    if (!Arguments.Has(option)) {
        return fallback;
    }
    // The choices must be in lower case, because the word is lowered before the comparison. The
    // fallback above is returned without being checked against them.
    const QString word = Arguments.Value(option).trimmed().toLower();
    if (!choices.contains(word)) {
        Misuse(Caption("--%1 takes %2, not \"%3\".", "--%1 przyjmuje %2, a nie „%3”.")
                   .arg(QLatin1String(option), choices.join(QLatin1String(", ")), Arguments.Value(option)));
        return std::nullopt;
    }
    return word;
}
