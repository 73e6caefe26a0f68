/*
 * Builds the PostgreSQL wording of the statements and catalogue queries a household needs; the
 * methods return text and leave running it to the caller. Many of the queries rest on
 * current_schema(), the first existing schema of the search path, so they answer for the household
 * only once NameOrderPath's value has been set through NameOrderStatement. The order schemas that
 * path names come from HouseholdStatements, and both take their names from OrderSchema.
 */
#include "TServerEngine.h"

#include "ServerSchema.h"

#include <QRegularExpression>

namespace {

constexpr int PolishLanguage = 2;

// The schema that holds the name order of a language.
QString OrderSchema(int language) {
    // Any language other than Polish falls back to schema 1, so a path never names an order schema
    // that HouseholdStatements does not create.
    return QStringLiteral("cibarium_order_%1").arg(language == PolishLanguage ? PolishLanguage : 1);
}

} // namespace

bool TServerEngine::Prepares(const QString& sql) const {
    // The server prepares reading and writing statements only, not those that change the schema.
    static const QRegularExpression prepared(
        QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first word decides, so a statement that opens with an SQL comment counts as not
    // preparable.
    return prepared.match(sql).hasMatch();
}

QString TServerEngine::SchemaStatement(const QString& statement) const {
    return ServerSchemaStatement(statement);
}

QString TServerEngine::TableNamesQuery() const {
    return QStringLiteral(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
        "AND table_type = 'BASE TABLE'");
}

QString TServerEngine::IndexNamesQuery() const {
    return QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
}

QString TServerEngine::ColumnNamesQuery() const {
    // Unquoted names are stored in lower case by the server, hence LOWER around the name asked
    // for.
    return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                          "current_schema() AND table_name = LOWER(:table)");
}

QString TServerEngine::TriggersAndViewsQuery() const {
    // information_schema.triggers has a row for each event of a trigger; UNION, unlike UNION ALL,
    // merges them, so a trigger on INSERT and UPDATE is listed once.
    return QStringLiteral(
        "SELECT 'trigger', trigger_name, event_object_table FROM information_schema.triggers "
        "WHERE trigger_schema = current_schema() UNION SELECT 'view', table_name, table_name "
        "FROM information_schema.views WHERE table_schema = current_schema() ORDER BY 1, 2");
}

QString TServerEngine::WriteGuardStatement(bool refused) const {
    // This sets the default for transactions begun later in the session; one already open keeps
    // its mode.
    return QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION %1")
        .arg(refused ? QStringLiteral("READ ONLY") : QStringLiteral("READ WRITE"));
}

QString TServerEngine::MatchCondition(const QString& column, const QString& placeholder) const {
    // Patterns do not work with the household's collation of names, which ignores case.
    return QStringLiteral("%1 COLLATE \"C\" ~ %2").arg(column, placeholder);
}

QString TServerEngine::MatchPattern(const QString& glob) const {
    // The patterns of the program: "*" for any text and bracket expressions of plain characters.
    QString pattern = glob;
    // The anchors are needed because ~ also matches inside a text, while a glob covers all of it:
    // [A-C]* becomes ^[A-C].*$.
    pattern.replace(QLatin1Char('*'), QStringLiteral(".*"));
    return QLatin1Char('^') + pattern + QLatin1Char('$');
}

QString TServerEngine::ScratchSourceQuery() const {
    return QStringLiteral("SELECT current_schema() FROM information_schema.tables WHERE table_schema = "
                          "current_schema() AND table_name = LOWER(:name)");
}

QStringList TServerEngine::ScratchCopyStatements(const QString& table, const QString& found) const {
    // The copy keeps the table's defaults, keys and collations; found names the household's schema.
    return {QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE %2.%1 INCLUDING ALL)").arg(table, found),
            QStringLiteral("INSERT INTO pg_temp.%1 SELECT * FROM %2.%1").arg(table, found)};
}

QStringList TServerEngine::HouseholdStatements() {
    QStringList statements = {
        QStringLiteral("CREATE COLLATION IF NOT EXISTS nocase (provider = icu, locale = 'und-u-ks-level2', "
                       "deterministic = false)")};
    for (const auto& [language, locale] : {std::pair{1, "und"}, std::pair{PolishLanguage, "pl-PL"}}) {
        // The schema must exist before the collation inside it. Both collations are called
        // nameorder, so the same ORDER BY works for either language and the search path picks the
        // locale.
        statements << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(OrderSchema(language))
                   << QStringLiteral("CREATE COLLATION IF NOT EXISTS %1.nameorder (provider = icu, locale = "
                                     "'%2-u-ks-level2', deterministic = false)")
                          .arg(OrderSchema(language), QLatin1String(locale));
    }
    return statements;
}

QStringList TServerEngine::SessionStatements() {
    // The sequence has to be made before nextval can use it, and making it twice on one connection
    // fails, so these run once per connection.
    return {QStringLiteral("CREATE TEMPORARY SEQUENCE cibarium_session_keys"),
            QStringLiteral("SELECT nextval('cibarium_session_keys')")};
}

QString TServerEngine::NameOrderStatement() {
    // A SELECT can bind the path, which SET cannot; false makes it last for the session rather
    // than the transaction.
    return QStringLiteral("SELECT set_config('search_path', :path, false)");
}

QString TServerEngine::NameOrderPath(const QString& householdSchema, int language) {
    // The household's schema comes first so that current_schema() returns it. For home and
    // language 2 the path is "home", cibarium_order_2.
    return QStringLiteral("\"%1\", %2").arg(householdSchema, OrderSchema(language));
}

QString TServerEngine::LastKeyQuery(const QString& table, const QString& column) const {
    // The column name is not folded inside a literal, so it is lowered here. A sequence that has
    // given no key yet yields NULL.
    return QStringLiteral(
               "SELECT pg_sequence_last_value(CAST(pg_get_serial_sequence('%1', '%2') AS regclass))")
        .arg(table.toLower(), column.toLower());
}

QStringList TServerEngine::SetLastKeyStatements(const QString& table, const QString& column,
                                                qint64 key) const {
    // A sequence starts at 1: one that gave no key yet starts there again.
    return {QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), %3, %4)")
                .arg(table.toLower(), column.toLower())
                .arg(qMax<qint64>(key, 1))
                .arg(key >= 1 ? QStringLiteral("true") : QStringLiteral("false"))};
}

// Any type other than "trigger" is dropped as a view, so callers pass the types that
// TriggersAndViewsQuery returns; table matters for triggers alone.
QString TServerEngine::DropStatement(const QString& type, const QString& name, const QString& table) const {
    // A trigger's name belongs to its table there.
    return type == QLatin1String("trigger")
               ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(QuotedName(name), QuotedName(table))
               : QStringLiteral("DROP VIEW %1").arg(QuotedName(name));
}
