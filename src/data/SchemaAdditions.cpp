/*
 * Brings an older file's schema up to the template's by comparing names. The template's statements
 * are the source of every declaration, while the Additions list decides which missing tables and
 * columns may be created. The catalogue is read once at the start; then one pass handles tables
 * and their columns and a second one the indexes. Any refused statement stops the work with false,
 * and what was done before it is left to the caller's transaction.
 */
#include "SchemaAdditions.h"

#include "TDataEngine.h"
#include "TemplateSource.h"
#include "dmData.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {

struct TAddition {
    const char* Table;
    const char* Column; // nullptr: the whole table
};
// An entry with nullptr covers the table itself and any column of it; an entry with a column
// covers that column alone. A new column in the template is added to existing files when an entry
// here matches it.
constexpr TAddition Additions[] = {
    {"tblPerson", "Person_Energy_Target"},
    {"tblDieticianReport", "DieticianReport_Energy_Target"},
    {"tblProduct", "Product_Source"},
    {"tblProduct", "Product_Source_Id"},
    {"tblProduct", "Product_Description"},
    {"tblProduct", "Product_Bought_By"},
    {"tblProduct", "Product_Pack_Size"},
    {"tblProduct", "Product_Not_Bought"},
    {"tblShopping", "Shopping_Need_Text"},
    {"tblShopping", "Shopping_At_Home"},
    {"tblShoppingHeader", "ShoppingHeader_Not_Bought"},
    {"tblWeekReport", nullptr},
    {"tblWeekReport", "WeekReport_Day_Number"},
    {"tblMenuReportHeader", "MenuReportHeader_Menu_Date"},
    {"tblProductMeasure", nullptr},
    {"tblRecipeProduct", "RecipeProduct_ProductMeasure_Seq"},
    {"tblRecipeProduct", "RecipeProduct_ProductMeasure_Qty"},
    {"tblCalendar", "Calendar_ProductMeasure_Seq"},
    {"tblCalendar", "Calendar_ProductMeasure_Qty"},
    {"tblDayCycle", "DayCycle_ProductMeasure_Seq"},
    {"tblDayCycle", "DayCycle_ProductMeasure_Qty"},
    {"tblIngredientAlias", nullptr},
    {"tblNutrient", nullptr},
    {"tblProductNutrient", nullptr},
    {"tblPerson", "Person_Norms"},
    {"tblPerson", "Person_Birth_Date"},
    {"tblPersonTarget", nullptr},
    {"tblDieticianReportTarget", nullptr},
    {"tblFamilyReport", nullptr},
};

// The lower-case names of a statement's first column.
bool ReadNames(TfrmData& data, const QString& sql, const QVariantMap& params, QSet<QString>* names) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, sql, params)) {
        return false;
    }
    // Cleared once the query has opened, so a failed read leaves the set as it was. The names go
    // in lower case, and callers must lower a name before looking it up.
    names->clear();
    while (query.next()) {
        names->insert(query.value(0).toString().toLower());
    }
    return true;
}

// The name a CREATE TABLE or CREATE INDEX statement creates, and which of the two it is.
struct TCreated {
    QString Kind; // "table" or "index"
    QString Name;
};
// "CREATE UNIQUE INDEX idxA ON t (x)" gives {"index", "idxA"}: the kind is lowered for comparing,
// the name keeps its case. Any other statement gives an empty Kind, which both passes of
// AddMissingSchema skip.
TCreated Created(const QString& statement) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?(TABLE|INDEX)\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = create.match(statement);
    return match.hasMatch() ? TCreated{match.captured(1).toLower(), match.captured(2)} : TCreated{};
}

// The column lines of a table's statement ("Person_Name TEXT COLLATE NOCASE"), one column a line.
QStringList ColumnDeclarations(const QString& statement) {
    QStringList declarations;
    // The body runs from the first opening bracket to the last closing one, so brackets inside a
    // declaration survive: of "t (\nA INTEGER,\nB NUMERIC(9)\n)" the lines "A INTEGER," and "B
    // NUMERIC(9)" remain.
    const QString body = statement.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, -2);
    for (QString line : body.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // The comma separates columns in CREATE TABLE and would be a syntax error at the end of
        // ALTER TABLE ... ADD COLUMN.
        if (line.endsWith(QLatin1Char(','))) {
            line.chop(1);
        }
        if (!line.isEmpty()) {
            declarations << line;
        }
    }
    return declarations;
}

// Works from the template's statement for the table: each declared column the file lacks is added
// with its template declaration, turned into the engine's form first.
bool AddMissingColumns(TfrmData& data, const QString& table, const QString& statement, bool* added) {
    QSet<QString> columns;
    if (!ReadNames(data, data.Engine().ColumnNamesQuery(), {{QStringLiteral(":table"), table}}, &columns)) {
        return false;
    }
    for (const QString& declaration : ColumnDeclarations(statement)) {
        const QString column = declaration.section(QLatin1Char(' '), 0, 0);
        // A column that is missing but not listed as an addition is passed over without an error;
        // this upgrade does not repair it.
        if (columns.contains(column.toLower()) || !IsSchemaAddition(table, column)) {
            continue;
        }
        if (!data.RunSQL(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(table, data.Engine().SchemaStatement(declaration)))) {
            return false;
        }
        *added = true;
    }
    return true;
}

} // namespace

// Without a column, just a whole-table entry matches: tblNutrient gives true, tblProduct false, as
// its entries all name columns. With a column, tblNutrient gives true whatever the column is.
bool IsSchemaAddition(const QString& table, const QString& column) {
    for (const TAddition& addition : Additions) {
        if (table.compare(QLatin1String(addition.Table), Qt::CaseInsensitive) != 0) {
            // The search goes on after an entry that does not match, since a table may have
            // several.
            continue;
        }
        if (addition.Column == nullptr ||
            column.compare(QLatin1String(addition.Column), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Needs an open transaction of the caller, as it may fail halfway. *added is set on a change but
// not cleared here, so it must come in as false.
bool AddMissingSchema(TfrmData& data, bool* added) {
    QStringList statements;
    QSet<QString> tables;
    QSet<QString> indexes;
    if (!ReadTemplateSchema(TemplateSchemaResource, &statements, nullptr) ||
        !ReadNames(data, data.Engine().TableNamesQuery(), {}, &tables) ||
        !ReadNames(data, data.Engine().IndexNamesQuery(), {}, &indexes)) {
        return false;
    }
    // Tables first: an index may belong to a table or column added here.
    for (const QString& statement : std::as_const(statements)) {
        const TCreated created = Created(statement);
        if (created.Kind != QLatin1String("table")) {
            continue;
        }
        // An existing table is checked column by column; a missing one is created whole, so its
        // columns need no second look. A missing table that is no addition is skipped.
        if (tables.contains(created.Name.toLower())) {
            if (!AddMissingColumns(data, created.Name, statement, added)) {
                return false;
            }
        } else if (IsSchemaAddition(created.Name)) {
            if (!data.RunSQL(data.Engine().SchemaStatement(statement))) {
                return false;
            }
            *added = true;
        }
    }
    for (const QString& statement : std::as_const(statements)) {
        const TCreated created = Created(statement);
        // Indexes are not held against the additions: whichever the file lacks by name is created.
        // The name alone counts, so an index of the same name on other columns is kept.
        if (created.Kind == QLatin1String("index") && !indexes.contains(created.Name.toLower())) {
            if (!data.RunSQL(data.Engine().SchemaStatement(statement))) {
                return false;
            }
            *added = true;
        }
    }
    return true;
}
