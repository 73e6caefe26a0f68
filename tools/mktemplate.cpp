// Builds the template data file Template.000 from the readable sources in resources/template:
// schema.sql (the tables) and one tab-separated file per table, named after the table, whose first line
// names the columns. In a cell, \t, \n and \\ stand for a tab, a line feed and a backslash; an empty cell
// is stored as no value. The language texts are completed to run from 0 without gaps.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

bool Fail(const QString& message) {
    std::fprintf(stderr, "mktemplate: %s\n", qPrintable(message));
    return false;
}

QString Unescape(const QString& cell) {
    QString result;
    result.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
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

bool ReadText(const QString& path, QString* text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return Fail(QStringLiteral("cannot read %1").arg(path));
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

bool RunSchema(QSqlDatabase& db, const QString& path) {
    QString text;
    if (!ReadText(path, &text)) {
        return false;
    }
    QString statement;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--"))) {
            continue;
        }
        statement += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                return Fail(QStringLiteral("%1: %2\n%3").arg(path, query.lastError().text(), statement));
            }
            statement.clear();
        }
    }
    return true;
}

bool LoadTable(QSqlDatabase& db, const QString& path) {
    const QString table = QFileInfo(path).completeBaseName();
    QString text;
    if (!ReadText(path, &text)) {
        return false;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().isEmpty()) {
        return Fail(QStringLiteral("%1 has no column line").arg(path));
    }
    const QStringList columns = lines.takeFirst().split(QLatin1Char('\t'));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    if (!insert.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        return Fail(QStringLiteral("%1: %2").arg(path, insert.lastError().text()));
    }
    int lineNumber = 1;
    for (const QString& line : std::as_const(lines)) {
        ++lineNumber;
        if (line.isEmpty()) {
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != columns.size()) {
            return Fail(QStringLiteral("%1:%2: %3 cells, %4 columns")
                            .arg(path)
                            .arg(lineNumber)
                            .arg(cells.size())
                            .arg(columns.size()));
        }
        for (int i = 0; i < cells.size(); ++i) {
            insert.bindValue(i, cells.at(i).isEmpty() ? QVariant() : QVariant(Unescape(cells.at(i))));
        }
        if (!insert.exec()) {
            return Fail(QStringLiteral("%1:%2: %3").arg(path).arg(lineNumber).arg(insert.lastError().text()));
        }
    }
    return true;
}

bool FillLanguageGaps(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n "
                                     "WHERE x < (SELECT MAX(Language_Seq) FROM tblLanguage)) "
                                     "INSERT INTO tblLanguage (Language_Seq) SELECT x FROM n "
                                     "WHERE x NOT IN (SELECT Language_Seq FROM tblLanguage)")) ||
           Fail(query.lastError().text());
}

bool Build(const QString& sourceFolder, const QString& output) {
    const QDir sources(sourceFolder);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(output);
        if (!db.open()) {
            return Fail(QStringLiteral("cannot create %1").arg(output));
        }
        ok = db.transaction() && RunSchema(db, sources.filePath(QStringLiteral("schema.sql")));
        const QStringList tables = sources.entryList({QStringLiteral("tbl*.tsv")}, QDir::Files, QDir::Name);
        for (const QString& table : tables) {
            ok = ok && LoadTable(db, sources.filePath(table));
        }
        ok = ok && FillLanguageGaps(db) && db.commit();
        if (ok) {
            QSqlQuery(db).exec(QStringLiteral("VACUUM"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mktemplate <source folder> <output file>\n");
        return 2;
    }
    const QString output = args.at(2);
    const QString scratch = output + QStringLiteral(".tmp");
    QFile::remove(scratch);
    if (!Build(args.at(1), scratch)) {
        QFile::remove(scratch);
        return 1;
    }
    QFile::remove(output);
    if (!QFile::rename(scratch, output)) {
        std::fprintf(stderr, "mktemplate: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
