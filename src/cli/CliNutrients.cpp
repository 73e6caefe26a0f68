/*
 * Implements the command that reports a person's nutrients for a day or a period against that
 * person's targets. Nutrients checks the options, finds the person, reads the definitions, the
 * period and the targets, and hands lists of nutrient lines to one of three writers: aligned text,
 * CSV or JSON. The text follows the chosen language, while the CSV and JSON take their group and
 * state words from GroupWord and StateWord, so that programs can rely on them. The persons are
 * looked up in the shared list, which must be loaded before the command runs. NutrientsCommand
 * describes the command to the parser and the help.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "CsvText.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "data/TSharedLists.h"
#include "model/MenuNutrients.h"
#include "model/NameKey.h"
#include "model/PersonTargets.h"
#include "model/TPerson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

// The person named, or of that key where no one has that name; nullptr, told, for none.
const TPerson* ChoosePerson(TCliRun& run, const QString& text) {
    // Names are compared by their NameKey form, while the same text is also tried as a number. If
    // it is not a number, ok stays false and no key can match.
    const QString key = NameKey(text.trimmed());
    bool ok = false;
    const int seq = text.trimmed().toInt(&ok);
    const TPerson* byKey = nullptr;
    for (int i = 0; i < Persons().Count(); ++i) {
        if (NameKey(Persons().At(i).Person_Name) == key) {
            return run.Person(text); // by name, which also refuses a name two persons share
        }
        if (ok && Persons().At(i).Seq == seq) {
            // A match by key is only remembered, since a later person may bear the text as a name.
            // With "3" given, a person named "3" wins over the person whose key is 3, wherever
            // they stand in the list.
            byKey = &Persons().At(i);
        }
    }
    // When neither name nor key matched, the lookup by name is still made, so that the refusal is
    // told in the same way as for other commands.
    return byKey != nullptr ? byKey : run.Person(text);
}

// The words of the machine outputs, the same in every language.
QString GroupWord(TNutrientGroup group) {
    // There is no default branch, so a compiler that checks enum switches can point out a group
    // added later. Main leaves the switch and gets its word from the last line.
    switch (group) {
    case TNutrientGroup::ToLimit:
        return QStringLiteral("limit");
    case TNutrientGroup::Vitamin:
        return QStringLiteral("vitamin");
    case TNutrientGroup::Mineral:
        return QStringLiteral("mineral");
    case TNutrientGroup::Main:
        break;
    }
    return QStringLiteral("main");
}

// An empty word stands for no state; the CSV then has an empty field, and JsonLines turns it into
// null.
QString StateWord(TNutrientState state) {
    switch (state) {
    case TNutrientState::Short:
        return QStringLiteral("short");
    case TNutrientState::Within:
        return QStringLiteral("within");
    case TNutrientState::Over:
        return QStringLiteral("over");
    case TNutrientState::None:
        break;
    }
    return {};
}

// A figure of the machine outputs: at most four decimals, with a point.
QString Figure(double value) {
    // Used for the targets, ceilings and percentages, which are doubles. The amount itself goes to
    // DecimalText directly.
    return DecimalText(Currency::FromValue(value));
}

// What a lower bound leaves out, in the user's words: "without a value: Shortbread, Apple (40% of the
// weight)".
QString LackingLine(const TNutrientLine& line) {
    // When nothing was weighed the share is 0, which avoids a division by zero. Otherwise 80 of
    // 200 grams give 0.4, shown as 40%.
    const double share = line.WeighedGrams > 0 ? double(line.LackingGrams) / double(line.WeighedGrams) : 0;
    return Caption("without a value: %1 (%2% of the weight)", "bez wartości: %1 (%2% wagi)")
        .arg(line.Lacking.join(QStringLiteral(", ")), FormatInteger(share * 100));
}

// Works in three passes: all cells are made as text, the widest cell of each column is found, and
// then the rows are written. The header is row 0, so the nutrient at index i is in row i + 1; a
// row added or left out in the first pass would shift the figures against their group headings and
// notes.
void WriteTextLines(TCliRun& run, const QList<TNutrientLine>& lines) {
    QList<QStringList> rows = {{Caption("Nutrient", "Składnik"), Caption("Amount", "Ilość"),
                                Caption("Target", "Cel"), Caption("Ceiling", "Górna granica"),
                                Caption("Share", "Udział"), QString()}};
    for (const TNutrientLine& line : lines) {
        const TNutrientComparison& comparison = line.Comparison;
        // A missing target or ceiling gives an empty cell, not a zero, and the share is left empty
        // for a nutrient that was not measured. Each row needs as many cells as the header,
        // because the widths are counted from the header's columns.
        rows.append({PrintableText(line.Name), line.ValueText(),
                     comparison.HasTarget ? line.AmountText(comparison.Target) : QString(),
                     comparison.HasCeiling ? line.AmountText(comparison.Ceiling) : QString(),
                     line.Measured ? NutrientPercentText(comparison) : QString(),
                     NutrientStateText(comparison.State)});
    }
    QList<qsizetype> widths(rows.first().size(), 0);
    // Going over the list as const keeps Qt from detaching its shared data for a mere reading.
    for (const QStringList& row : std::as_const(rows)) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths.at(column), row.at(column).size());
        }
    }
    // The name to the left, the figures to the right, the state's word last.
    const auto write = [&](const QStringList& row) {
        QString text = QStringLiteral("  ") + row.at(0).leftJustified(widths.at(0));
        for (qsizetype column = 1; column < row.size() - 1; ++column) {
            text += QStringLiteral("  ") + row.at(column).rightJustified(widths.at(column));
        }
        text += QStringLiteral("  ") + row.last();
        // A row without a state, such as the header, would end in padding, so trailing blanks are
        // cut off.
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        run.Out << text << '\n';
    };
    write(rows.first());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TNutrientLine& line = lines.at(i);
        // A heading is written whenever the group differs from that of the line before. The lines
        // must therefore come sorted by group, or a heading would appear more than once.
        if (i == 0 || line.Group != lines.at(i - 1).Group) {
            run.Out << NutrientGroupName(line.Group) << '\n';
        }
        write(rows.at(i + 1));
        if (line.LowerBound) {
            // The 4 is the two blanks before the name and the two after it, so the note starts
            // where the amount column does: with names 12 wide it is indented by 16.
            run.Out << QString(widths.at(0) + 4, QLatin1Char(' ')) << PrintableText(LackingLine(line))
                    << '\n';
        }
    }
}

// The ISO form is used in all three outputs, whatever the language.
QString DateText(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Writes the heading that fits the length of the period and then the table. The caller must pass
// lines that match it: the day's own for one day, the average for more.
void WriteText(TCliRun& run, const QString& person, const TPeriodNutrients& period,
               const QList<TNutrientLine>& lines) {
    const int days = static_cast<int>(period.Days.size());
    if (days == 1) {
        run.Out << PrintableText(person) << ", " << DateText(period.First) << '\n';
        // The notice does not replace the table; the lines are still written below it.
        if (!period.Days.first().HasMenu()) {
            run.Out << Caption("No menu on this day.", "Brak menu tego dnia.") << '\n';
        }
    } else {
        // The average counts only days with a menu, so both numbers are told: 7 days of which 5
        // have a menu read "over the 5 days with a menu (of 7)". The days left out are then listed
        // by date.
        run.Out << PrintableText(person) << ", " << DateText(period.First) << " – "
                << DateText(period.Days.last().Date) << '\n'
                << Caption("Average per day over the %1 days with a menu (of %2).",
                           "Średnio na dzień z %1 dni z menu (z %2).")
                       .arg(period.MenuDays)
                       .arg(days)
                << '\n';
        QStringList without;
        for (const TDayNutrients& day : period.Days) {
            if (!day.HasMenu()) {
                without << DateText(day.Date);
            }
        }
        if (!without.isEmpty()) {
            run.Out << Caption("Without a menu: %1", "Bez menu: %1").arg(without.join(QStringLiteral(", ")))
                    << '\n';
        }
    }
    run.Out << '\n';
    WriteTextLines(run, lines);
}

// Every nutrient of a day, or of the period's average ("average" in the day column), one line each.
void WriteCsvLines(TCliRun& run, const QString& day, const QList<TNutrientLine>& lines) {
    for (const TNutrientLine& line : lines) {
        const TNutrientComparison& comparison = line.Comparison;
        // A percentage has a meaning only for a measured amount with something to compare it to.
        // Otherwise the field is left empty, so that it is not taken for a real 0.
        const bool compared = line.Measured && (comparison.HasTarget || comparison.HasCeiling);
        // The 14 fields must keep the order of the header line that Nutrients writes, and of the
        // list in the help text. The names of the items without a value share one field, joined by
        // "; ".
        run.Out << CsvRow({day, line.Code, line.Name, GroupWord(line.Group), line.Unit,
                           line.Measured ? DecimalText(line.Value) : QString(),
                           line.LowerBound ? QStringLiteral("1") : QStringLiteral("0"),
                           line.Lacking.join(QStringLiteral("; ")), QString::number(line.LackingGrams),
                           QString::number(line.WeighedGrams),
                           comparison.HasTarget ? Figure(comparison.Target) : QString(),
                           comparison.HasCeiling ? Figure(comparison.Ceiling) : QString(),
                           compared ? Figure(comparison.Percent) : QString(), StateWord(comparison.State)});
    }
}

QJsonArray JsonLines(const QList<TNutrientLine>& lines) {
    QJsonArray array;
    // A default QJsonValue is null, which keeps "not known" apart from a true 0.
    const auto number = [](bool has, double value) { return has ? QJsonValue(value) : QJsonValue(); };
    for (const TNutrientLine& line : lines) {
        const TNutrientComparison& comparison = line.Comparison;
        const bool compared = line.Measured && (comparison.HasTarget || comparison.HasCeiling);
        const QString state = StateWord(comparison.State);
        // Numbers are stored as JSON numbers; target, ceiling and percent keep their full double
        // precision here, since they do not go through Figure as in the CSV. QJsonObject sorts its
        // keys, so the order of this listing does not show in the output.
        array.append(
            QJsonObject{{QStringLiteral("code"), line.Code},
                        {QStringLiteral("name"), line.Name},
                        {QStringLiteral("group"), GroupWord(line.Group)},
                        {QStringLiteral("unit"), line.Unit},
                        {QStringLiteral("amount"), number(line.Measured, line.Value.ToDouble())},
                        {QStringLiteral("atLeast"), line.LowerBound},
                        {QStringLiteral("lacking"), QJsonArray::fromStringList(line.Lacking)},
                        {QStringLiteral("lackingGrams"), double(line.LackingGrams)},
                        {QStringLiteral("weighedGrams"), double(line.WeighedGrams)},
                        {QStringLiteral("target"), number(comparison.HasTarget, comparison.Target)},
                        {QStringLiteral("ceiling"), number(comparison.HasCeiling, comparison.Ceiling)},
                        {QStringLiteral("percent"), number(compared, comparison.Percent)},
                        {QStringLiteral("state"), state.isEmpty() ? QJsonValue() : QJsonValue(state)}});
    }
    return array;
}

// The options are checked from the cheapest test to the dearest, and nothing is written before all
// the data has been read, so a refusal leaves no half-made output behind.
int Nutrients(TCliRun& run) {
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")},
                         QStringLiteral("text"));
    if (!format) {
        return ExitUsage;
    }
    if (!run.Arguments.Has("person") || !run.Arguments.Has("date")) {
        return run.Misuse(Caption("Give the person with --person and the day with --date.",
                                  "Podaj osobę opcją --person i dzień opcją --date."));
    }
    const std::optional<QDate> date = run.DateOption("date");
    // Without --days the count is 1, wrapped as an optional so that an empty one means just a bad
    // value. Date and days are both read before the test below, so that mistakes in both can be
    // told in one run.
    const std::optional<int> days =
        run.Arguments.Has("days") ? run.CountOption("days", 1, MaxNutrientPeriodDays) : std::optional<int>(1);
    if (!date || !days) {
        return ExitUsage;
    }
    // An unknown person ends as refused and not as wrong usage: the command line is well formed,
    // but the data has no such person.
    const TPerson* person = ChoosePerson(run, run.Arguments.Value("person"));
    if (person == nullptr) {
        return ExitRefused;
    }
    QString error;
    TNutrientDefinitions definitions;
    TPeriodNutrients period;
    QList<TNutrientTarget> targets;
    // The order matters: the period is read with the definitions loaded just before. The first
    // failure ends the chain, so error belongs to that step. The targets are read once, for the
    // first day, and serve for all days of the period.
    if (!definitions.Load(run.Data, &error) ||
        !ReadPeriodNutrients(run.Data, definitions, person->Seq, *date, *days, &period, &error) ||
        !ReadPersonTargets(run.Data, person->Seq, *date, &targets, &error)) {
        return run.Refuse(error);
    }
    // There must be at least one day for this; the count is 1 by default and is read with 1 as its
    // lowest value otherwise.
    const TDayNutrients& first = period.Days.first();
    // Made for a single day too, because the JSON has an average whatever the length. The CSV and
    // the text use it only for more than one day.
    const QList<TNutrientLine> average =
        NutrientLines(definitions, period.MainAverage, period.Average, targets);
    if (*format == QLatin1String("csv")) {
        // The header is ended with CR LF by hand, as the CSV format asks, independently of the
        // platform.
        run.Out << "day,code,name,group,unit,amount,at_least,lacking,lacking_grams,weighed_grams,target,"
                   "ceiling,percent,state\r\n";
        for (const TDayNutrients& day : std::as_const(period.Days)) {
            WriteCsvLines(run, DateText(day.Date), NutrientLines(definitions, day.Main, day.Totals, targets));
        }
        // For one day an average would only repeat the day's lines, so they are left out.
        if (*days > 1) {
            WriteCsvLines(run, QStringLiteral("average"), average);
        }
    } else if (*format == QLatin1String("json")) {
        QJsonArray dayList;
        for (const TDayNutrients& day : std::as_const(period.Days)) {
            dayList.append(
                QJsonObject{{QStringLiteral("date"), DateText(day.Date)},
                            {QStringLiteral("menu"), day.HasMenu()},
                            {QStringLiteral("nutrients"),
                             JsonLines(NutrientLines(definitions, day.Main, day.Totals, targets))}});
        }
        // "days" is the length asked for and "menuDays" how many of those days have a menu, that
        // is, how many the average is taken over.
        const QJsonObject out{{QStringLiteral("person"), person->Person_Name},
                              {QStringLiteral("from"), DateText(*date)},
                              {QStringLiteral("days"), *days},
                              {QStringLiteral("menuDays"), period.MenuDays},
                              {QStringLiteral("dayList"), dayList},
                              {QStringLiteral("average"), JsonLines(average)}};
        run.Out << QJsonDocument(out).toJson(QJsonDocument::Indented);
    } else {
        // For one day the figures are that day's own totals, which matches the heading WriteText
        // chooses by the number of days.
        WriteText(run, person->Person_Name, period,
                  *days == 1 ? NutrientLines(definitions, first.Main, first.Totals, targets) : average);
    }
    return ExitSuccess;
}

} // namespace

// The option names here must match those that Nutrients asks for, and the help repeats the CSV
// header and the JSON keys in both languages, so a change to a writer has to be made here as well.
// The use Read means that OpenFile does not upgrade an older file for this command.
TCliCommand NutrientsCommand() {
    return {
        "nutrients",
        "--person NAME|KEY --date DATE [--days N] [--format text|csv|json]",
        "Prints every nutrient of a person's day, or the average per day of a period, against the person's "
        "targets.",
        "Wypisuje wszystkie składniki odżywcze dnia osoby albo średnią na dzień z okresu, wobec celów osoby.",
        "Each day counts as the calendar shows it (the date's own menu, else its cycle day's), each recipe "
        "through its ingredients. An average is over the days that have a menu; a day without one is left "
        "out. An amount where some items have no value of the nutrient is a lower bound (\"≥\", \"at "
        "least\"). The targets are the person's on the first day.\n"
        "Output:\n"
        "  text  the person and the day (or the period, with how many days have a menu), then each group of "
        "nutrients: amount, target, ceiling, the amount's share of the target (else of the ceiling) and "
        "whether it falls short, lies within or goes over; under a lower bound the items without a value.\n"
        "  csv   RFC 4180, UTF-8: a header line \"day,code,name,group,unit,amount,at_least,lacking,"
        "lacking_grams,weighed_grams,target,ceiling,percent,state\", then one line per nutrient of each day "
        "(day YYYY-MM-DD) and, for more than one day, of the average (day \"average\"). group is main, "
        "limit, "
        "vitamin or mineral; amount is empty when not measured; at_least 1 for a lower bound; lacking names "
        "the items without a value, separated by \"; \"; state is short, within or over, empty without a "
        "target. Numbers have a point before at most four decimals; energy is in kcal.\n"
        "  json  an object: person, from, days, menuDays, dayList (each with date, menu and nutrients) and "
        "average (nutrients); a nutrient has code, name, group, unit, amount (null when not measured), "
        "atLeast, lacking, lackingGrams, weighedGrams, target, ceiling, percent and state (null where none).",
        "Każdy dzień liczy się tak, jak pokazuje go kalendarz (własne menu daty, inaczej dnia cyklu), każdy "
        "przepis przez jego składniki. Średnia obejmuje dni z menu; dzień bez menu jest pomijany. Ilość, do "
        "której część pozycji nie ma wartości składnika, jest dolną granicą („≥”, „co najmniej”). Cele są "
        "celami osoby w pierwszym dniu.\n"
        "Wynik:\n"
        "  text  osoba i dzień (albo okres, z liczbą dni z menu), potem każda grupa składników: ilość, cel, "
        "górna granica, udział ilości w celu (inaczej w górnej granicy) i czy jest za mało, w normie, czy za "
        "dużo; pod dolną granicą pozycje bez wartości.\n"
        "  csv   RFC 4180, UTF-8: wiersz nagłówka „day,code,name,group,unit,amount,at_least,lacking,"
        "lacking_grams,weighed_grams,target,ceiling,percent,state”, potem wiersz na składnik każdego dnia "
        "(day RRRR-MM-DD) i, dla więcej niż jednego dnia, średniej (day „average”). group to main, limit, "
        "vitamin albo mineral; amount jest puste, gdy nie zmierzono; at_least 1 dla dolnej granicy; lacking "
        "podaje pozycje bez wartości, rozdzielone „; ”; state to short, within albo over, puste bez celu. "
        "Liczby mają kropkę przed najwyżej czterema miejscami po przecinku; energia w kcal.\n"
        "  json  obiekt: person, from, days, menuDays, dayList (każdy z date, menu i nutrients) i average "
        "(nutrients); składnik ma code, name, group, unit, amount (null, gdy nie zmierzono), atLeast, "
        "lacking, lackingGrams, weighedGrams, target, ceiling, percent i state (null, gdzie brak).",
        {{"person", "NAME|KEY", "the person, by name or key", "osoba, po imieniu albo kluczu"},
         {"date", "DATE", "the day, or the first day: YYYY-MM-DD or today",
          "dzień albo pierwszy dzień: RRRR-MM-DD albo today"},
         {"days", "N", "the number of days (1 unless given; 7 for a week)",
          "liczba dni (domyślnie 1; 7 dla tygodnia)"},
         {"format", "text|csv|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"}},
        0,
        0,
        TFileUse::Read,
        Nutrients,
        ""};
}
