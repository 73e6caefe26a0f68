/*
 * Examines the open data file for faults, mends what it can first when asked, and prints the
 * result as text or JSON. Check settles the output format, runs the optional repair, then looks
 * for faults in the file as the repair left it, so the findings are what remains. Once that check
 * has run, the exit code follows the findings: a file mended completely ends with ExitSuccess.
 * CheckCommand ties the function to its name, help and options for the command list.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "data/FileHealth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Keeps the order of the findings and gives an empty array for none. The text goes in unchanged,
// since JSON escapes line breaks by itself; the plain output needs OneLine for that.
QJsonArray FindingsJson(const QList<TFileFinding>& findings) {
    QJsonArray list;
    for (const TFileFinding& finding : findings) {
        list.append(QJsonObject{{QStringLiteral("code"), finding.Code},
                                {QStringLiteral("table"), finding.Table},
                                {QStringLiteral("count"), finding.Count},
                                {QStringLiteral("repairable"), finding.Repairable},
                                {QStringLiteral("text"), finding.Text}});
    }
    return list;
}

int Check(TCliRun& run) {
    // Settled before the repair, so that a wrong --format ends the command before anything is
    // mended.
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("json")}, QStringLiteral("text"));
    if (!format) {
        return ExitUsage;
    }
    QStringList repaired;
    QString error;
    // Without --repair the right-hand side is not evaluated: nothing is mended and `repaired`
    // stays empty.
    if (run.Arguments.Has("repair") && !RepairFileHealth(run.Data, &repaired, &error)) {
        return run.Refuse(Caption("The data file was not repaired, and nothing in it was changed: %1",
                                  "Pliku danych nie naprawiono i nic w nim nie zmieniono: %1")
                              .arg(error));
    }
    QList<TFileFinding> findings;
    // Run after the repair on purpose. If a file has three faults and the repair mends two,
    // `repaired` tells of those two, one finding is left here and the exit code is 1.
    if (!CheckFileHealth(run.Data, &findings, &error)) {
        return run.Refuse(
            Caption("The data file cannot be checked: %1", "Nie można sprawdzić pliku danych: %1")
                .arg(error));
    }
    if (*format == QLatin1String("json")) {
        run.Out << QJsonDocument(
                       QJsonObject{{QStringLiteral("sound"), findings.isEmpty()},
                                   {QStringLiteral("repaired"), QJsonArray::fromStringList(repaired)},
                                   {QStringLiteral("findings"), FindingsJson(findings)}})
                       .toJson(QJsonDocument::Indented);
    } else {
        for (const QString& line : std::as_const(repaired)) {
            run.Out << Caption("Repaired: ", "Naprawiono: ") << OneLine(line) << '\n';
        }
        for (const TFileFinding& finding : std::as_const(findings)) {
            run.Out << OneLine(finding.Text)
                    << (finding.Repairable ? Caption(" (--repair mends it)", " (--repair to naprawi)")
                                           : QString())
                    << '\n';
        }
        if (findings.isEmpty()) {
            run.Out << Caption("The data file is sound.", "Plik danych jest w porządku.") << '\n';
        }
    }
    // Faults are a result, not a failure of the check: the full output has already gone to
    // run.Out, and Tell adds just their number. ExitRefused also stands for refused input, so a
    // script has to look at the output to tell the two apart.
    if (!findings.isEmpty()) {
        run.Tell(
            Caption("The data file has faults: %1.", "Plik danych ma usterki: %1.").arg(findings.size()));
        return ExitRefused;
    }
    return ExitSuccess;
}

} // namespace

// The values match the fields of TCliCommand by position, so a field inserted in the struct shifts
// those after it. The two zeros are the least and greatest number of positionals: the command
// takes none.
TCliCommand CheckCommand() {
    return {
        "check",
        "[--repair] [--format text|json]",
        "Checks the data file's health: damage, missing tables and columns, triggers and views of other "
        "programs, rows left by deleted rows, names no list can show.",
        "Sprawdza stan pliku danych: uszkodzenia, brakujące tabele i kolumny, wyzwalacze i widoki innych "
        "programów, wiersze pozostałe po usuniętych, nazwy, których żadna lista nie pokaże.",
        "A file that is damaged or lacks the tables of a data file is refused at opening. The other "
        "faults are listed one a line; with --repair those whose repair loses nothing (marked so) are "
        "mended first, in one transaction (triggers and views of other programs are dropped before it, as "
        "they would run on its changes), and what was done is listed. The exit is 1 while faults remain.\n"
        "With --format json: an object with sound (true or false), repaired (the lines of what was done) "
        "and findings (each with code, table, count, repairable and text).",
        "Plik uszkodzony albo bez tabel pliku danych jest odrzucany przy otwarciu. Pozostałe "
        "usterki są wypisywane po jednej w wierszu; z --repair te, których naprawa niczego nie traci "
        "(tak oznaczone), są najpierw naprawiane, w jednej transakcji (wyzwalacze i widoki innych programów "
        "są usuwane przed nią, bo działałyby przy jej zmianach), i wypisywane jest, co zrobiono. Kod "
        "wyjścia to 1, dopóki usterki pozostają.\n"
        "Z --format json: obiekt z sound (true albo false), repaired (wiersze tego, co zrobiono) i findings "
        "(każda z code, table, count, repairable i text).",
        {{"repair", nullptr, "mends what can be mended without losing anything",
          "naprawia to, co da się naprawić bez żadnej straty"},
         {"format", "text|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"}},
        0,
        0,
        TFileUse::Read,
        Check,
        ""};
}
