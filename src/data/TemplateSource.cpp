/*
 * Turns the template's text files into data a database can take. A table file is split into lines
 * and cells, unescaped, and kept as columns and rows, which InsertStatement and RowValues then
 * turn into a statement and its bound values. A schema file is cut into statements, which
 * RunTemplateSchema passes through the connection's engine and executes one by one. Failures
 * return false with a reason through Fail.
 */
#include "TemplateSource.h"

#include "TDataEngine.h"

#include "base/Failure.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool ReadText(const QString& path, QString* text, QString* error) {
    QFile file(path);
    // Text mode turns CR LF into LF, so splitting at line feeds leaves no carriage return in a
    // line's last cell.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return Fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

QString UnescapeTemplateCell(const QString& cell) {
    QString result;
    result.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        // The character after a backslash is consumed with it, so an escaped backslash followed by
        // t gives a backslash and the letter t, not a tab. An unknown escape gives its second
        // character, and a lone backslash at the end stays.
        if (c == QLatin1Char('\\') && i + 1 < cell.size()) {
            const QChar next = cell.at(++i);
            result += next == QLatin1Char('t')   ? QChar(u'\t')
                      : next == QLatin1Char('n') ? QChar(u'\n')
                                                 : next;
        } else {
            result += c;
        }
    }
    return result;
}

namespace {

// The statement and the bound values both take their marks from here, by column position, so they
// agree.
QString Mark(qsizetype column) {
    return QStringLiteral(":v%1").arg(column);
}

} // namespace

// For the columns Seq and Name and the table tblX this gives "INSERT INTO tblX (Seq, Name) VALUES
// (:v0, :v1)".
QString TTemplateTable::InsertStatement(const QString& into) const {
    QStringList marks;
    for (qsizetype i = 0; i < Columns.size(); ++i) {
        marks << Mark(i);
    }
    return QStringLiteral("%1 (%2) VALUES (%3)")
        .arg(into, Columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariantMap TTemplateTable::RowValues(const QVariantList& row, bool keepSeq) const {
    QVariantMap values;
    for (qsizetype i = 0; i < row.size(); ++i) {
        // A Seq left out is still bound, as null, because the statement has a mark for every
        // column.
        values.insert(Mark(i), keepSeq || Columns.at(i) != QLatin1String("Seq") ? row.at(i) : QVariant());
    }
    return values;
}

bool ReadTemplateTable(const QString& path, TTemplateTable* table, QString* error) {
    QString text;
    if (!ReadText(path, &text, error)) {
        return false;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting an empty text gives one empty line, so the second test is the one that catches an
    // empty file.
    if (lines.isEmpty() || lines.first().isEmpty()) {
        return Fail(error, QStringLiteral("%1 has no column line").arg(path));
    }
    table->Columns = lines.takeFirst().split(QLatin1Char('\t'));
    table->Rows.clear();
    int lineNumber = 1;
    for (const QString& line : std::as_const(lines)) {
        // Counts blank lines too and starts at 2 for the first line after the columns, so the
        // number in an error matches the file.
        ++lineNumber;
        if (line.isEmpty()) {
            continue;
        }
        // Cells are split before they are unescaped, so an escaped tab inside a cell does not
        // start a new one.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != table->Columns.size()) {
            return Fail(error, QStringLiteral("%1:%2: %3 cells, %4 columns")
                                   .arg(path)
                                   .arg(lineNumber)
                                   .arg(cells.size())
                                   .arg(table->Columns.size()));
        }
        QVariantList row;
        row.reserve(cells.size());
        for (const QString& cell : cells) {
            row.append(cell.isEmpty() ? QVariant() : QVariant(UnescapeTemplateCell(cell)));
        }
        table->Rows.append(row);
    }
    return true;
}

bool ReadTemplateSchema(const QString& path, QStringList* statements, QString* error) {
    QString text;
    if (!ReadText(path, &text, error)) {
        return false;
    }
    statements->clear();
    QString statement;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--"))) {
            continue;
        }
        statement += line + QLatin1Char('\n');
        // A semicolon at a line's end closes the statement wherever it stands, even inside a
        // trigger body; one followed by a comment on its line does not.
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements->append(statement);
            statement.clear();
        }
    }
    return true;
}

bool RunTemplateSchema(QSqlDatabase& db, const QString& path, QString* error) {
    QStringList statements;
    if (!ReadTemplateSchema(path, &statements, error)) {
        return false;
    }
    // Stops at the first statement that fails; those before it have already run, and undoing them
    // is up to the caller's transaction.
    for (const QString& statement : std::as_const(statements)) {
        QSqlQuery query(db);
        if (!query.exec(TDataEngine::Of(db).SchemaStatement(statement))) {
            return Fail(error, QStringLiteral("%1: %2\n%3").arg(path, query.lastError().text(), statement));
        }
    }
    return true;
}
