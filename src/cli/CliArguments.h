#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An option of a command: "--name" alone (a switch) or "--name VALUE" (also "--name=VALUE").
struct TCliOption {
    const char* Name;    // without the dashes
    const char* Value;   // the word for its value in the help ("FILE"); nullptr for a switch
    const char* English; // what it does, for the help
    const char* Polish;
};

// The words of a command line after the command's name.
struct TCliArguments {
    QStringList Positionals;
    QHash<QString, QString> Options; // by name; a switch has an empty value

    bool Has(const char* name) const { return Options.contains(QLatin1String(name)); }
    QString Value(const char* name) const { return Options.value(QLatin1String(name)); }
};

// Reads the words by the command's options. False, with the reason for the user, for an unknown option, an
// option given twice or an option without its value.
[[nodiscard]] bool ParseCliArguments(const QStringList& words, const QList<TCliOption>& options,
                                     TCliArguments* arguments, QString* error);
