/*
 * Runs the shopping command: the options are checked, the persons chosen, the list prepared inside
 * a transaction, read back from the data and printed as text, CSV or JSON. Because it is read
 * back, the three writers work from the same stored rows, carried as TLine values, and from the
 * same names of products that need no buying. A list that is not to be kept goes to scratch copies
 * of the tables, which must stand before the first write. Printing comes last, after the commit
 * where one is asked for, so a refusal leaves no partial list on the output.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "CsvText.h"
#include "base/LanguageTexts.h"
#include "data/CalculatedFields.h"
#include "data/CurrencyField.h"
#include "data/ScratchTables.h"
#include "data/TSharedLists.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/ShoppingHeader.h"
#include "model/ShoppingList.h"
#include "model/TPerson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

// The persons of the list: those named by --persons, else those the shopping page includes. ExitSuccess, or
// the exit of a refusal told.
int ChoosePersons(TCliRun& run, QList<TPerson>* chosen) {
    // Without the option the choice is read from the marks (Person_People equal to 1), so it has
    // to be made before IncludeOnly clears them.
    if (!run.Arguments.Has("persons")) {
        for (int i = 0; i < Persons().Count(); ++i) {
            if (Persons().At(i).Person_People == 1) {
                chosen->append(Persons().At(i));
            }
        }
        return chosen->isEmpty()
                   ? run.Refuse(Caption(
                         "Nobody is included in the shopping list; name the persons with --persons.",
                         "Nikt nie jest uwzględniony na liście zakupów; podaj osoby opcją --persons."))
                   : ExitSuccess;
    }
    // Empty parts are dropped: "Anna,,Jan" gives two names, while "," gives none and ends as a
    // misuse below. The first name that finds nobody ends the command.
    const QStringList names = run.Arguments.Value("persons").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const TPerson* person = run.Person(name);
        if (person == nullptr) {
            return ExitRefused;
        }
        chosen->append(*person);
    }
    return chosen->isEmpty()
               ? run.Misuse(Caption("--persons names no person.", "--persons nie podaje żadnej osoby."))
               : ExitSuccess;
}

// Includes exactly the chosen persons, as the shopping page's marks do.
bool IncludeOnly(TfrmData& data, const QList<TPerson>& chosen) {
    // The marks are cleared first so that nobody included earlier stays on the list. A failure
    // part way leaves some persons marked and others not; the caller then returns without
    // committing the transaction.
    if (!SetEveryoneIncluded(data, false)) {
        return false;
    }
    return std::all_of(chosen.cbegin(), chosen.cend(),
                       [&data](const TPerson& person) { return SetPersonIncluded(data, person.Seq, true); });
}

// One line of the list as it is stored.
struct TLine {
    QString Table;
    QString Product;
    QString HowMuch; // as the shopping page shows it
    bool Counted;    // false for an amount "to taste", which has a word and no number
    Currency Qty;    // in the unit
    QString Unit;
    Currency Need;    // the exact need, in NeedUnit
    QString NeedUnit; // "pieces", "g" or "mL"; empty for an amount to taste
};

// The base unit of a measure type, as the tool's csv and json name it.
QString BaseUnit(int type) {
    // StoredLines treats the same types, 1 to 3, as counted; a new type needs a case here and a
    // wider range there, or its amounts come out empty.
    switch (type) {
    case 1:
        return QStringLiteral("pieces");
    case 2:
        return QStringLiteral("g");
    case 3:
        return QStringLiteral("mL");
    default:
        return {};
    }
}

QList<TLine> StoredLines(const TDataSet& shopping) {
    QList<TLine> lines;
    for (int row = 0; row < shopping.RecordCount(); ++row) {
        // A null or unreadable type becomes 0, which is outside 1 to 3: the line is then an amount
        // to taste, with no number and no base unit. The values below are given by position and
        // must follow the order of TLine's fields.
        const int type = shopping.Value(row, QStringLiteral("Shopping_Measure_Type")).toInt();
        lines.append({shopping.Value(row, QStringLiteral("ProductTable_Name")).toString(),
                      shopping.Value(row, QStringLiteral("Product_Name")).toString(),
                      shopping.Value(row, QStringLiteral("HowMuch")).toString(), type >= 1 && type <= 3,
                      CurrencyField(shopping.Value(row, QStringLiteral("Shopping_Buy_Qty"))),
                      shopping.Value(row, QStringLiteral("Shopping_Measure_Text")).toString(),
                      CurrencyField(shopping.Value(row, QStringLiteral("Shopping_Units"))), BaseUnit(type)});
    }
    return lines;
}

// Makes two passes: the first finds the widest amount, the second prints the amounts right-aligned
// to it. With "2" and "500 g" the width is 5, so "2" gets four spaces of padding after the fixed
// indent of two.
void WriteText(TCliRun& run, const QString& heading, const QList<TLine>& lines,
               const QStringList& notBought) {
    run.Out << OneLine(heading) << '\n';
    QStringList howMuch;
    qsizetype width = 0;
    for (const TLine& line : lines) {
        // Measured after PrintableText, since an escaped character is longer than the one it
        // replaces: ESC becomes the four characters \x1B.
        howMuch.append(PrintableText(line.HowMuch));
        width = std::max(width, howMuch.last().size());
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TLine& line = lines.at(i);
        // A table's name is printed where it differs from the line before, so the rows must arrive
        // grouped by table. The test for i == 0 comes first and keeps at(-1) from being reached.
        if (i == 0 || line.Table != lines.at(i - 1).Table) {
            run.Out << '\n' << PrintableText(line.Table) << '\n';
        }
        run.Out << "  " << howMuch.at(i).rightJustified(width) << "  " << PrintableText(line.Product) << '\n';
    }
    if (!notBought.isEmpty()) {
        run.Out << '\n' << PrintableText(NotBoughtLine(notBought)) << '\n';
    }
}

// What needs no buying follows the list, as rows of the product alone marked by the last column.
void WriteCsv(TCliRun& run, const QList<TLine>& lines, const QStringList& notBought) {
    // These names must stay in step with the seven fields of both loops below and with the column
    // list in the command's two help texts. CsvRow ends its own lines, so only this one spells out
    // CR LF.
    run.Out << "table,product,quantity,unit,need,need_unit,not_bought\r\n";
    for (const TLine& line : lines) {
        // An amount to taste leaves both numbers empty while its word stays in the unit column; a
        // zero would read as a real quantity.
        run.Out << CsvRow({line.Table, line.Product, line.Counted ? DecimalText(line.Qty) : QString(),
                           line.Unit, line.Counted ? DecimalText(line.Need) : QString(), line.NeedUnit,
                           QStringLiteral("0")});
    }
    for (const QString& product : notBought) {
        run.Out << CsvRow(
            {QString(), product, QString(), QString(), QString(), QString(), QStringLiteral("1")});
    }
}

void WriteJson(TCliRun& run, const QString& heading, const QDate& from, int days,
               const QList<TPerson>& persons, const QList<TLine>& lines, const QStringList& notBought) {
    QJsonArray names;
    for (const TPerson& person : persons) {
        names.append(person.Person_Name);
    }
    QJsonArray items;
    for (const TLine& line : lines) {
        // QJsonValue() is null, which lets a reader tell an amount to taste from a quantity of 0.
        // The texts go in without PrintableText, since QJsonDocument escapes control characters
        // itself.
        items.append(QJsonObject{
            {QStringLiteral("table"), line.Table},
            {QStringLiteral("product"), line.Product},
            {QStringLiteral("quantity"), line.Counted ? QJsonValue(line.Qty.ToDouble()) : QJsonValue()},
            {QStringLiteral("unit"), line.Unit},
            {QStringLiteral("need"), line.Counted ? QJsonValue(line.Need.ToDouble()) : QJsonValue()},
            {QStringLiteral("needUnit"), line.NeedUnit}});
    }
    // QJsonObject keeps its keys sorted, so the output does not follow the order written here.
    const QJsonObject list{{QStringLiteral("heading"), heading},
                           {QStringLiteral("from"), from.toString(Qt::ISODate)},
                           {QStringLiteral("days"), days},
                           {QStringLiteral("persons"), names},
                           {QStringLiteral("items"), items},
                           {QStringLiteral("notBought"), QJsonArray::fromStringList(notBought)}};
    run.Out << QJsonDocument(list).toJson(QJsonDocument::Indented);
}

int Shopping(TCliRun& run) {
    const std::optional<QString> format =
        run.ChoiceOption("format", {QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")},
                         QStringLiteral("text"));
    if (!format) {
        return ExitUsage;
    }
    // Equal answers mean that both options or neither were given, and both cases are refused.
    // Below, exactly one is present and `weeks` alone tells which.
    if (run.Arguments.Has("days") == run.Arguments.Has("weeks")) {
        return run.Misuse(Caption("Give either --days or --weeks.", "Podaj --days albo --weeks."));
    }
    const bool weeks = run.Arguments.Has("weeks");
    const std::optional<int> count =
        weeks ? run.CountOption("weeks", 1, MaxShoppingWeeks) : run.CountOption("days", 1, MaxShoppingDays);
    if (!count) {
        return ExitUsage;
    }
    if (!run.Arguments.Has("from")) {
        return run.Misuse(Caption("Give the first day with --from.", "Podaj pierwszy dzień opcją --from."));
    }
    const std::optional<QDate> from = run.DateOption("from");
    if (!from) {
        return ExitUsage;
    }
    QList<TPerson> persons;
    if (const int chosen = ChoosePersons(run, &persons); chosen != ExitSuccess) {
        return chosen;
    }
    // The list is prepared as the shopping page prepares it, and is kept in the file only when asked: else
    // in scratch copies of the tables it fills, on the file opened read-only.
    QString error;
    if (!run.Arguments.Has("keep") && !UseScratchCopies(run.Data, ShoppingListTables(), &error)) {
        return run.Refuse(
            Caption("The shopping list cannot be prepared: %1", "Nie można przygotować listy zakupów: %1")
                .arg(error));
    }
    // Commit is called only with --keep; every other way out leaves the transaction uncommitted.
    // The request carries the count in the unit asked for, days or weeks, without converting it.
    TTransaction transaction(run.Data);
    TShoppingRequest request;
    request.Count = *count;
    request.DaysOrWeeks = weeks ? ShoppingWeeks : ShoppingDays;
    request.StartDate = *from;
    request.PeopleText = LanguageText(86);
    QString heading;
    // The transaction is tested first, so no mark is changed unless it has begun.
    if (!transaction.IsActive() || !IncludeOnly(run.Data, persons)) {
        return run.Refuse(LanguageText(401));
    }
    // No person is passed here: the choice reaches the preparation through the marks set just
    // above. The query is opened afterwards so that it reads the new list.
    if (!PrepareShoppingList(run.Data, request, &heading, &error)) {
        return run.Refuse(error);
    }
    if (!run.Data.Lists().qryShopping.Open(run.Data.Database())) {
        return run.Refuse(LanguageText(401));
    }
    const QList<TLine> lines = StoredLines(run.Data.Lists().qryShopping);
    // The products that need no buying are taken from the stored request, not from the rows of the
    // query.
    TStoredShoppingRequest stored;
    if (!ReadLastShoppingRequest(run.Data, stored, &error)) {
        return run.Refuse(LanguageText(401));
    }
    // Committed before anything is printed: a failed commit then gives a refusal, not a list that
    // looks kept.
    if (run.Arguments.Has("keep") && !transaction.Commit()) {
        return run.Refuse(LanguageText(401));
    }
    if (*format == QLatin1String("csv")) {
        WriteCsv(run, lines, stored.NotBought);
    } else if (*format == QLatin1String("json")) {
        // JSON gives the period in days whichever option was used: --weeks 2 becomes 14.
        WriteJson(run, heading, *from, *count * (weeks ? 7 : 1), persons, lines, stored.NotBought);
    } else {
        WriteText(run, heading, lines, stored.NotBought);
    }
    return ExitSuccess;
}

} // namespace

// The option names must match those that Shopping reads by text. --keep has nullptr in place of a
// value name because only its presence is tested.
TCliCommand ShoppingCommand() {
    return {
        "shopping",
        "--from DATE (--days N | --weeks N) [--persons NAMES] [--format text|csv|json] [--keep]",
        "Prepares the shopping list of a period as the shopping page does and prints it.",
        "Przygotowuje listę zakupów na okres tak jak strona zakupów i ją wypisuje.",
        "Each person's day counts as the calendar shows it (the date's own menu, else its cycle day's). "
        "Output:\n"
        "  text  the heading, then each product table and its lines (what to buy, the exact need beside it "
        "where it differs, and the product), as the page, and a line naming what needs no buying.\n"
        "  csv   RFC 4180, UTF-8: a header line \"table,product,quantity,unit,need,need_unit,not_bought\", "
        "then one line per product: what to buy (\"2\", \"packs of 500 g\") and the exact need in pieces, "
        "g or mL, with not_bought 0; numbers have a point before at most four decimals and are empty for an "
        "amount to taste. Then one line per product that needs no buying: its name alone, with not_bought "
        "1.\n"
        "  json  an object: heading, from (YYYY-MM-DD), days, persons (names), items (each with table, "
        "product, quantity (a number, null for an amount to taste), unit, need and needUnit), notBought "
        "(names).\n"
        "A control character in a name (ESC, a line break...) is written as \\xHH (\\x1B) in text and csv, "
        "and as JSON escapes it in json.\n"
        "The data file is left as it was unless --keep is given.",
        "Dzień każdej osoby liczy się tak, jak pokazuje go kalendarz (własne menu daty, inaczej dnia "
        "cyklu). Wynik:\n"
        "  text  nagłówek, potem każda tabela produktów i jej wiersze (co kupić, obok dokładna potrzeba, "
        "gdy się różni, i produkt), jak na stronie, oraz wiersz z tym, czego nie trzeba kupować.\n"
        "  csv   RFC 4180, UTF-8: wiersz nagłówka „table,product,quantity,unit,need,need_unit,not_bought”, "
        "potem wiersz na produkt: co kupić („2”, „opakowania po 500 g”) i dokładna potrzeba w sztukach, g "
        "albo mL, z not_bought 0; liczby mają kropkę przed najwyżej czterema miejscami po przecinku i są "
        "puste dla ilości do smaku. Potem wiersz na każdy produkt, którego nie trzeba kupować: sama jego "
        "nazwa, z not_bought 1.\n"
        "  json  obiekt: heading, from (RRRR-MM-DD), days, persons (imiona), items (każdy z table, product, "
        "quantity (liczba, null dla ilości do smaku), unit, need i needUnit), notBought (nazwy).\n"
        "Znak sterujący w nazwie (ESC, koniec wiersza...) jest zapisywany jako \\xHH (\\x1B) w text i csv, "
        "a w json tak, jak zapisuje go JSON.\n"
        "Plik danych pozostaje bez zmian, chyba że podano --keep.",
        {{"from", "DATE", "the first day: YYYY-MM-DD or today", "pierwszy dzień: RRRR-MM-DD albo today"},
         {"days", "N", "the number of days", "liczba dni"},
         {"weeks", "N", "the number of weeks", "liczba tygodni"},
         {"persons", "NAMES",
          "the persons, by name, separated by commas (else those the shopping page includes)",
          "osoby, po imieniu, rozdzielone przecinkami (inaczej te uwzględnione na stronie zakupów)"},
         {"format", "text|csv|json", "the form of the output (text unless given)",
          "postać wyniku (domyślnie text)"},
         {"keep", nullptr, "keeps the list, and the persons included, in the data file for the shopping page",
          "zachowuje listę i uwzględnione osoby w pliku danych dla strony zakupów"}},
        0,
        0,
        TFileUse::KeptOnlyWhenAsked,
        Shopping,
        ""};
}
