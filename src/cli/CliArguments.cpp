/*
 * Sorts the words of a command line into positionals and options in one pass from left to right. A
 * word that starts with two dashes is split at its first equals sign, looked up among the
 * command's options and checked against whether that option takes a value. The first mistake ends
 * the pass, and what was read before it stays in the arguments, so they are complete only after
 * true.
 */
#include "CliArguments.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"

#include <algorithm>

namespace {

// The result points into the list, so it is valid only while the list lives unchanged.
const TCliOption* FindOption(const QList<TCliOption>& options, QStringView name) {
    const auto found = std::find_if(options.cbegin(), options.cend(), [name](const TCliOption& option) {
        return name == QLatin1String(option.Name);
    });
    return found == options.cend() ? nullptr : &*found;
}

} // namespace

bool ParseCliArguments(const QStringList& words, const QList<TCliOption>& options, TCliArguments* arguments,
                       QString* error) {
    *arguments = TCliArguments{};
    bool optionsEnd = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        // Words with a single dash, such as "-x", are positionals too.
        if (optionsEnd || !word.startsWith(QLatin1String("--")) || word.size() == 2) {
            if (!optionsEnd && word == QLatin1String("--")) {
                optionsEnd = true; // what follows is never an option, even when it starts with dashes
            } else {
                arguments->Positionals.append(word);
            }
            continue;
        }
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        // In "--format=json" the equals sign is at 8, so 8 - 2 = 6 characters from position 2 give
        // "format"; without one, -1 takes the rest of the word.
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        const TCliOption* option = FindOption(options, name);
        if (option == nullptr) {
            return Fail(error, Caption("Unknown option --%1.", "Nieznana opcja --%1.").arg(name));
        }
        if (arguments->Options.contains(name)) {
            return Fail(
                error,
                Caption("The option --%1 is given twice.", "Opcja --%1 jest podana dwa razy.").arg(name));
        }
        QString value;
        if (option->Value == nullptr) {
            if (equals >= 0) {
                return Fail(error,
                            Caption("The option --%1 takes no value.", "Opcja --%1 nie przyjmuje wartości.")
                                .arg(name));
            }
        } else if (equals >= 0) {
            value = word.mid(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken as it stands, even when it starts with dashes, and the
            // increment keeps the loop from reading it again.
            value = words.at(++i);
        } else {
            return Fail(error,
                        Caption("The option --%1 needs a value (%2).", "Opcja --%1 wymaga wartości (%2).")
                            .arg(name, QLatin1String(option->Value)));
        }
        arguments->Options.insert(name, value);
    }
    return true;
}
