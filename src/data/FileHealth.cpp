#include "FileHealth.h"

#include "TDataEngine.h"

#include "DataFileCheck.h"
#include "SchemaAdditions.h"
#include "TChangeNotifier.h"
#include "TRunResult.h"
#include "TTransaction.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "dmData.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

// The codes of the findings:
//   damage                         a problem line of the database engine's integrity check
//   ingredient-of-deleted-recipe   ingredient rows whose recipe is gone (deleted)
//   ingredient-of-deleted-product  ingredient rows of a recipe whose product is gone
//   menu-of-deleted-person         menu and cycle rows whose person is gone (deleted)
//   deleted-measure                products whose measure is gone (no list shows them)
//   blank-name                     rows whose name is missing, empty or only blanks
//   untidy-name                    names holding control characters or blanks at their ends (tidied)
//   untidy-name-taken              such names whose tidied form another row has
//   shared-name                    rows whose name another row of the same table has (letter case aside)
//   missing-table, missing-column  a table or column of the program's schema that the file lacks
//   foreign-trigger, foreign-view  a trigger or view that the program did not make (it runs on the
//                                  program's writes); the file refuses writes until the repair drops it

namespace {

// Problem lines of the integrity check that are kept.
constexpr int MaxDamageLines = 10;

// A text in the two languages of the program's own messages.
struct TWords {
    const char* English;
    const char* Polish;

    QString Text() const { return Caption(English, Polish); }
};

// How the rows of a dangling rule are mended.
enum class TMend {
    None,   // not at all: mending would change what the user made
    Delete, // the rows are deleted: what they belonged to is gone
};

// Rows of a table that point at a row that is gone.
struct TDanglingRule {
    const char* Code;
    const char* Table;
    const char* Condition; // selects the rows concerned
    TMend Mend;
    TWords Finding;
    TWords Done;
    void (TChangeNotifier::*Note)();
};

const TDanglingRule DanglingRules[] = {
    {"ingredient-of-deleted-recipe",
     "tblRecipeProduct",
     "NOT EXISTS (SELECT 1 FROM tblRecipe r WHERE r.Seq = tblRecipeProduct.RecipeProduct_Recipe_Seq)",
     TMend::Delete,
     {"Ingredients of recipes that no longer exist", "Składniki przepisów, których już nie ma"},
     {"Deleted the ingredients of recipes that no longer exist",
      "Usunięto składniki przepisów, których już nie ma"},
     nullptr}, // no list shows them
    {"ingredient-of-deleted-product",
     "tblRecipeProduct",
     "EXISTS (SELECT 1 FROM tblRecipe r WHERE r.Seq = tblRecipeProduct.RecipeProduct_Recipe_Seq) AND "
     "NOT EXISTS (SELECT 1 FROM tblProduct p WHERE p.Seq = tblRecipeProduct.RecipeProduct_Product_Seq)",
     TMend::None,
     {"Ingredients whose product no longer exists", "Składniki, których produktu już nie ma"},
     {nullptr, nullptr},
     nullptr},
    {"menu-of-deleted-person",
     "tblCalendar",
     "NOT EXISTS (SELECT 1 FROM tblPerson p WHERE p.Seq = tblCalendar.Person_Seq)",
     TMend::Delete,
     {"Menu rows of people who no longer exist", "Pozycje jadłospisów osób, których już nie ma"},
     {"Deleted the menu rows of people who no longer exist",
      "Usunięto pozycje jadłospisów osób, których już nie ma"},
     &TChangeNotifier::NoteMenus},
    {"menu-of-deleted-person",
     "tblDayCycle",
     "NOT EXISTS (SELECT 1 FROM tblPerson p WHERE p.Seq = tblDayCycle.Person_Seq)",
     TMend::Delete,
     {"Menu cycle rows of people who no longer exist", "Pozycje cykli jadłospisów osób, których już nie ma"},
     {"Deleted the menu cycle rows of people who no longer exist",
      "Usunięto pozycje cykli jadłospisów osób, których już nie ma"},
     &TChangeNotifier::NoteMenus},
    {"deleted-measure",
     "tblProduct",
     "NOT EXISTS (SELECT 1 FROM tblMeasure m WHERE m.Seq = tblProduct.Product_Measure_Seq)",
     TMend::None,
     {"Products whose measure no longer exists (no list shows them)",
      "Produkty, których miary już nie ma (nie pokazuje ich żadna lista)"},
     {nullptr, nullptr},
     nullptr},
};

// A table of named rows that the lists show by name.
struct TNameTable {
    const char* Table;
    const char* Column;
    bool Unique; // the editors refuse a name that another row has (people may share a name)
    TWords Rows;
    TWords Unnamed;
    void (TChangeNotifier::*Note)();
};

const TNameTable NameTables[] = {
    {"tblProduct",
     "Product_Name",
     true,
     {"Products", "Produkty"},
     {"Products without a name", "Produkty bez nazwy"},
     &TChangeNotifier::NoteProducts},
    {"tblRecipe",
     "Recipe_Name",
     true,
     {"Recipes", "Przepisy"},
     {"Recipes without a name", "Przepisy bez nazwy"},
     &TChangeNotifier::NoteRecipes},
    {"tblPerson",
     "Person_Name",
     false,
     {"People", "Osoby"},
     {"People without a name", "Osoby bez imienia"},
     &TChangeNotifier::NotePersons},
    {"tblProductTable",
     "ProductTable_Name",
     true,
     {"Product tables", "Tabele produktów"},
     {"Product tables without a name", "Tabele produktów bez nazwy"},
     &TChangeNotifier::NoteProductTables},
    {"tblGroup",
     "Group_Name",
     true,
     {"Recipe groups", "Grupy przepisów"},
     {"Recipe groups without a name", "Grupy przepisów bez nazwy"},
     &TChangeNotifier::NoteRecipeGroups},
};

// Characters that a name shows as nothing or as a break: line breaks, tabs and the other control
// characters (the null character cannot be stored in a name).
bool IsControl(QChar c) {
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

// The characters of the kind, listed one by one (for GLOB classes and trim() of SQL statements).
template <typename TTest> QString CharactersWhere(TTest test) {
    QString characters;
    for (char16_t u = 1; u <= 0x3000; ++u) {
        if (test(QChar(u))) {
            characters.append(QChar(u));
        }
    }
    return characters;
}

const QString& ControlCharacters() {
    static const QString characters = CharactersWhere(IsControl);
    return characters;
}

// Control characters and the white space that QString::trimmed() takes off the ends of a name.
const QString& BlankCharacters() {
    static const QString characters = CharactersWhere([](QChar c) { return IsControl(c) || c.isSpace(); });
    return characters;
}

// The name as the editors would store it: control characters become spaces and then the white space is
// simplified; without control characters only the blanks at the ends go.
QString Tidied(const QString& name) {
    QString tidy = name;
    bool hadControl = false;
    for (QChar& c : tidy) {
        if (IsControl(c)) {
            c = QLatin1Char(' ');
            hadControl = true;
        }
    }
    return hadControl ? tidy.simplified() : tidy.trimmed();
}

QString RowsWord(int count) {
    return Caption("rows: %1", "liczba wierszy: %1").arg(count);
}

// "<what> (<table>, rows: <count>)"
QString CountedText(const QString& what, const char* table, int count) {
    return QStringLiteral("%1 (%2, %3)").arg(what, QLatin1String(table), RowsWord(count));
}

QString ReadFailed(const QString& reason) {
    return Caption("The data file cannot be checked: %1", "Nie można sprawdzić pliku danych: %1").arg(reason);
}

// A name to give to a row in place of its untidy one.
struct TRename {
    const TNameTable* Table;
    qint64 Seq;
    QString Name;
};

// What the check found, with what the repair would do about it.
struct TInspection {
    QList<TFileFinding> Findings;
    bool Damaged = false;
    QList<const TDanglingRule*> Mends;
    QList<TRename> Renames;
    bool SchemaMissing = false; // parts that the upgrade adds
    bool Foreign = false;

    void Add(const char* code, const char* table, const QString& what, int count, bool repairable) {
        if (count > 0) {
            Findings.append({QLatin1String(code), QLatin1String(table), CountedText(what, table, count),
                             count, repairable});
        }
    }
};

class TInspector {
public:
    TInspector(TfrmData& data, TInspection* result, QString* error)
        : m_data(data), m_result(result), m_error(error) {}

    bool Run() {
        if (!CheckIntegrity()) {
            return false;
        }
        if (m_result->Damaged) {
            return true;
        }
        if (!CheckSchema()) {
            return false;
        }
        for (const TDanglingRule& rule : DanglingRules) {
            if (!CheckDangling(rule)) {
                return false;
            }
        }
        for (const TNameTable& table : NameTables) {
            if (!CheckNames(table) || (table.Unique && !CheckSharedNames(table))) {
                return false;
            }
        }
        return true;
    }

private:
    bool Open(QSqlQuery& query, const QString& sql, const QVariantMap& params = {}) {
        return m_data.OpenQuery(query, sql, params) || Fail(m_error, ReadFailed(query.lastError().text()));
    }

    bool Count(const QString& sql, const QVariantMap& params, int* count) {
        QSqlQuery query(m_data.Database());
        if (!Open(query, sql, params) || !query.next()) {
            return Fail(m_error, ReadFailed(query.lastError().text()));
        }
        *count = query.value(0).toInt();
        return true;
    }

    bool CheckIntegrity() {
        const QString check = m_data.Engine().IntegrityQuery(MaxDamageLines + 1);
        if (check.isEmpty()) {
            return true;
        }
        QSqlQuery query(m_data.Database());
        if (!Open(query, check)) {
            return false;
        }
        int lines = 0;
        while (query.next()) {
            const QString line = query.value(0).toString();
            if (line == QLatin1String("ok")) {
                continue;
            }
            m_result->Damaged = true;
            if (++lines > MaxDamageLines) {
                m_result->Findings.last().Text += Caption(" (and more problems)", " (i dalsze problemy)");
                break;
            }
            m_result->Findings.append({QStringLiteral("damage"), QString(),
                                       Caption("The database engine finds the file damaged: %1",
                                               "Silnik bazy danych stwierdza uszkodzenie pliku: %1")
                                           .arg(line),
                                       1, false});
        }
        return true;
    }

    // What of the program's schema is missing, and what another program added that would run on writes.
    bool CheckSchema() {
        QList<TSchemaPart> missing;
        QList<TSchemaObject> foreign;
        if (!MissingSchema(m_data.Database(), &missing) || !ForeignSchema(m_data.Database(), &foreign)) {
            return Fail(m_error, ReadFailed(Caption("its tables cannot be listed", "nie można odczytać listy "
                                                                                   "jego tabel")));
        }
        for (const TSchemaPart& part : std::as_const(missing)) {
            const bool addable = IsSchemaAddition(part.Table, part.Column);
            m_result->SchemaMissing = m_result->SchemaMissing || addable;
            m_result->Findings.append(
                {part.Column.isEmpty() ? QStringLiteral("missing-table") : QStringLiteral("missing-column"),
                 part.Table,
                 Caption("The data file lacks %1", "W pliku danych brakuje: %1").arg(SchemaPartText(part)), 1,
                 addable});
        }
        for (const TSchemaObject& object : std::as_const(foreign)) {
            m_result->Foreign = true;
            m_result->Findings.append({QStringLiteral("foreign-") + object.Type, object.Table,
                                       Caption("The data file holds %1, which this program did not make; "
                                               "nothing is changed while it is there",
                                               "Plik danych zawiera: %1, czego ten program nie utworzył; "
                                               "dopóki to tam jest, nic się nie zmienia")
                                           .arg(ForeignSchemaText({object})),
                                       1, true});
        }
        return true;
    }

    bool CheckDangling(const TDanglingRule& rule) {
        int count = 0;
        if (!Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                       .arg(QLatin1String(rule.Table), QLatin1String(rule.Condition)),
                   {}, &count)) {
            return false;
        }
        m_result->Add(rule.Code, rule.Table, rule.Finding.Text(), count, rule.Mend != TMend::None);
        if (count > 0 && rule.Mend != TMend::None) {
            m_result->Mends.append(&rule);
        }
        return true;
    }

    // Names that are missing, blank, or hold control characters or blanks at their ends: few rows, which
    // are judged one by one.
    bool CheckNames(const TNameTable& table) {
        const QString column = QLatin1String(table.Column);
        QSqlQuery query(m_data.Database());
        const TDataEngine& engine = m_data.Engine();
        if (!Open(query,
                  QStringLiteral("SELECT Seq, %1 FROM %2 WHERE %1 IS NULL OR %1 = '' OR %3 OR %4 OR %5")
                      .arg(column, QLatin1String(table.Table),
                           engine.MatchCondition(column, QStringLiteral(":control")),
                           engine.MatchCondition(column, QStringLiteral(":first")),
                           engine.MatchCondition(column, QStringLiteral(":last"))),
                  {{QStringLiteral(":control"),
                    engine.MatchPattern(QStringLiteral("*[%1]*").arg(ControlCharacters()))},
                   {QStringLiteral(":first"),
                    engine.MatchPattern(QStringLiteral("[%1]*").arg(BlankCharacters()))},
                   {QStringLiteral(":last"),
                    engine.MatchPattern(QStringLiteral("*[%1]").arg(BlankCharacters()))}})) {
            return false;
        }
        int blank = 0;
        QList<TRename> renames;
        // How many untidy names become each name. Folding the case of every letter is stricter than the file,
        // which folds A to Z only: names that differ in the case of other letters alone are left to the user.
        QHash<QString, int> tidiedNames;
        while (query.next()) {
            const QString tidy = Tidied(query.value(1).toString());
            if (tidy.isEmpty()) {
                ++blank;
            } else {
                renames.append({&table, query.value(0).toLongLong(), tidy});
                ++tidiedNames[tidy.toCaseFolded()];
            }
        }
        m_result->Add("blank-name", table.Table, table.Unnamed.Text(), blank, false);
        int taken = 0;
        const QString otherRow = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :name")
                                     .arg(QLatin1String(table.Table), column);
        for (const TRename& rename : std::as_const(renames)) {
            // Through the statement the data module keeps prepared: there may be many such names.
            bool ok = false;
            const qint64 others = m_data.GetSQLValue(otherRow, {{QStringLiteral(":name"), rename.Name}}, &ok);
            if (!ok) {
                return Fail(m_error, ReadFailed(m_data.LastError()));
            }
            if (others > 0 || tidiedNames.value(rename.Name.toCaseFolded()) > 1) {
                ++taken;
            } else {
                m_result->Renames.append(rename);
            }
        }
        const QString rows = table.Rows.Text();
        m_result->Add(
            "untidy-name", table.Table,
            Caption("%1 whose names hold line breaks, tabs or other control characters, or blanks at "
                    "their ends",
                    "%1, których nazwy zawierają znaki końca wiersza, tabulatory lub inne znaki "
                    "sterujące albo odstępy na początku lub na końcu")
                .arg(rows),
            static_cast<int>(renames.size()) - taken, true);
        m_result->Add("untidy-name-taken", table.Table,
                      Caption("%1 whose names hold control characters or blanks at their ends, and whose "
                              "tidied name another row already has",
                              "%1, których nazwy zawierają znaki sterujące lub odstępy na początku lub na "
                              "końcu, a po uporządkowaniu byłyby takie same jak nazwa innego wiersza")
                          .arg(rows),
                      taken, false);
        return true;
    }

    // Rows whose name another row of the table has, as the name columns compare names (letter case aside).
    bool CheckSharedNames(const TNameTable& table) {
        int count = 0;
        if (!Count(QStringLiteral(
                       "SELECT COUNT(*) FROM %2 WHERE %1 IN (SELECT %1 FROM %2 WHERE trim(%1, :blank) "
                       "<> '' GROUP BY %1 HAVING COUNT(*) > 1)")
                       .arg(QLatin1String(table.Column), QLatin1String(table.Table)),
                   {{QStringLiteral(":blank"), BlankCharacters()}}, &count)) {
            return false;
        }
        m_result->Add("shared-name", table.Table,
                      Caption("%1 whose name another row also has", "%1, których nazwę ma też inny wiersz")
                          .arg(table.Rows.Text()),
                      count, false);
        return true;
    }

    TfrmData& m_data;
    TInspection* m_result;
    QString* m_error;
};

// Runs one statement of the repair and returns the rows it changed; -1 when it failed.
int RunMend(TfrmData& data, const QString& sql, const QVariantMap& params = {}) {
    TRunResult result;
    return data.RunSQL(sql, params, &result) ? result.RowsAffected : -1;
}

QString RepairFailed(TfrmData& data) {
    return Caption("The repair failed and was undone; nothing was changed: %1",
                   "Naprawa nie powiodła się i została wycofana; niczego nie zmieniono: %1")
        .arg(data.LastError());
}

bool MendDangling(TfrmData& data, const TDanglingRule& rule, QStringList* done, QString* error) {
    const QString table = QLatin1String(rule.Table);
    const QString condition = QLatin1String(rule.Condition);
    const int rows = RunMend(data, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition));
    if (rows < 0) {
        return Fail(error, RepairFailed(data));
    }
    if (rule.Note != nullptr) {
        (data.Changes().*rule.Note)();
    }
    done->append(CountedText(rule.Done.Text(), rule.Table, rows) + QLatin1Char('.'));
    return true;
}

bool MendNames(TfrmData& data, const TNameTable& table, const QList<TRename>& renames, QStringList* done,
               QString* error) {
    const QString update = QStringLiteral("UPDATE %1 SET %2 = :name WHERE Seq = :seq")
                               .arg(QLatin1String(table.Table), QLatin1String(table.Column));
    int rows = 0;
    for (const TRename& rename : renames) {
        if (rename.Table != &table) {
            continue;
        }
        const int changed = RunMend(
            data, update, {{QStringLiteral(":name"), rename.Name}, {QStringLiteral(":seq"), rename.Seq}});
        if (changed < 0) {
            return Fail(error, RepairFailed(data));
        }
        rows += changed;
    }
    if (rows > 0) {
        (data.Changes().*table.Note)();
        done->append(
            CountedText(Caption("Tidied names: control characters became spaces and the blanks at "
                                "their ends were removed",
                                "Uporządkowano nazwy: znaki sterujące zamieniono na odstępy, a odstępy "
                                "na początku i na końcu usunięto"),
                        table.Table, rows) +
            QLatin1Char('.'));
    }
    return true;
}

} // namespace

bool CheckFileHealth(TfrmData& data, QList<TFileFinding>* findings, QString* error) {
    TInspection inspection;
    if (!TInspector(data, &inspection, error).Run()) {
        return false;
    }
    *findings = inspection.Findings;
    return true;
}

bool RepairFileHealth(TfrmData& data, QStringList* done, QString* error) {
    const QString damaged =
        Caption("The data file is damaged; repairing its rows cannot mend that, so nothing "
                "was changed.",
                "Plik danych jest uszkodzony; naprawa jego wierszy tego nie usunie, więc "
                "niczego nie zmieniono.");
    QStringList lines;
    // What another program put in the file goes first, on its own: it would run on the repair's writes.
    TInspection first;
    if (!TInspector(data, &first, error).Run()) {
        return false;
    }
    if (first.Damaged) {
        return Fail(error, damaged);
    }
    if (first.Foreign) {
        QStringList dropped;
        if (!data.DropForeignSchema(&dropped, error)) {
            return false;
        }
        lines << Caption("Removed what another program put in the data file: %1.",
                         "Usunięto to, co inny program dodał do pliku danych: %1.")
                     .arg(dropped.join(QStringLiteral(", ")));
        *done = lines; // done, whatever follows
    }
    TTransaction transaction(data);
    if (!transaction.IsActive()) {
        return Fail(error,
                    Caption("The data file cannot be repaired: %1", "Nie można naprawić pliku danych: %1")
                        .arg(data.LastError()));
    }
    // Read inside the transaction, so that what is mended is what was found.
    TInspection inspection;
    if (!TInspector(data, &inspection, error).Run()) {
        return false;
    }
    if (inspection.Damaged) {
        return Fail(error, damaged);
    }
    if (inspection.SchemaMissing) {
        bool added = false;
        if (!AddMissingSchema(data, &added)) {
            return Fail(error, RepairFailed(data));
        }
        lines << Caption("Added the tables and columns that the data file lacked.",
                         "Dodano tabele i kolumny, których brakowało w pliku danych.");
    }
    for (const TDanglingRule* rule : std::as_const(inspection.Mends)) {
        if (!MendDangling(data, *rule, &lines, error)) {
            return false;
        }
    }
    for (const TNameTable& table : NameTables) {
        if (!MendNames(data, table, inspection.Renames, &lines, error)) {
            return false;
        }
    }
    if (!transaction.Commit()) {
        return Fail(error, RepairFailed(data));
    }
    *done = lines;
    return true;
}
