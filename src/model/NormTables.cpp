/*
 * Parses the tab-separated tables of recommended intakes built into the program and keeps them in
 * memory. ReadNormTable takes the source line and the table titles itself and hands other lines to
 * ReadRow, which checks them against the titles read so far, so a title must come before the rows
 * that use it. The three table getters load through LoadNoted on first use. A failed load leaves
 * an empty table and a line in the shared text that NormTableFailure returns.
 */
#include "NormTables.h"

#include "base/Failure.h"
#include "base/LogCategories.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace {

// A kind added here counts as a target in PersonTargets.cpp unless IsCeiling there names it too.
const QSet<QString>& Kinds() {
    static const QSet<QString> kinds = {QStringLiteral("RDA"),  QStringLiteral("AI"), QStringLiteral("UL"),
                                        QStringLiteral("CDRR"), QStringLiteral("RI"), QStringLiteral("RIMAX"),
                                        QStringLiteral("LIMIT")};
    return kinds;
}

// A new unit with "kcal" in it would be treated as one that follows the energy, both in
// ReadNormTable and in FollowsEnergy.
const QSet<QString>& Units() {
    static const QSet<QString> units = {QStringLiteral("g"), QStringLiteral("mg"), QStringLiteral("µg"),
                                        QStringLiteral("%kcal"), QStringLiteral("mg/2000kcal")};
    return units;
}

bool ReadRow(const QStringList& cells, const TNormTable& table, TNormRow* row, QString* reason) {
    if (cells.size() != 8) {
        *reason = QStringLiteral("8 columns expected");
        return false;
    }
    bool fromRead = false;
    bool toRead = false;
    bool amountRead = false;
    *row = {cells.at(0),
            cells.at(1).size() == 1 ? cells.at(1).at(0) : QChar(),
            cells.at(2).toInt(&fromRead),
            cells.at(3).toInt(&toRead),
            cells.at(4),
            cells.at(5).toDouble(&amountRead),
            cells.at(6),
            cells.at(7)};
    // A sex cell that is not exactly one character became a null QChar above, so "FM" is refused
    // here. The amount test is written as a negation so that NaN fails it as well.
    if (row->Code.isEmpty() || !QStringLiteral("FM*").contains(row->Sex) || row->Sex.isNull()) {
        *reason = QStringLiteral("a code and a sex F, M or * expected");
    } else if (!fromRead || !toRead || row->FromAge < 0 || row->ToAge < row->FromAge) {
        *reason = QStringLiteral("an age range expected");
    } else if (!Kinds().contains(row->Kind) || !Units().contains(row->Unit)) {
        *reason = QStringLiteral("unknown kind or unit");
    } else if (!amountRead || !(row->Amount > 0)) {
        *reason = QStringLiteral("an amount above 0 expected");
    } else if (!table.Tables.contains(row->Table)) {
        *reason = QStringLiteral("unknown table \"%1\"").arg(row->Table);
    } else {
        return true;
    }
    return false;
}

QString& Failures() {
    static QString failures;
    return failures;
}

TNormTable LoadNoted(const char* name) {
    TNormTable table;
    QFile file(QStringLiteral(":/norms/") + QLatin1String(name));
    // Stands when the file does not open; otherwise ReadNormTable gives the reason.
    QString error = QStringLiteral("cannot be read");
    if (!file.open(QIODevice::ReadOnly) ||
        !ReadNormTable(QString::fromUtf8(file.readAll()), &table, &error)) {
        Failures() += QStringLiteral("%1: %2\n").arg(QLatin1String(name), error);
        qCWarning(lcData).noquote() << "The reference table" << name << "cannot be read:" << error;
        return {};
    }
    return table;
}

} // namespace

bool TNormTable::Applies(const TNormRow& row, int sex, int age) {
    // A sex other than 1 or 2 fits only the rows marked '*'.
    const bool sexFits = row.Sex == QLatin1Char('*') || (sex == 1 && row.Sex == QLatin1Char('F')) ||
                         (sex == 2 && row.Sex == QLatin1Char('M'));
    return sexFits && age >= row.FromAge && age <= row.ToAge;
}

QString TNormTable::Citation(const TNormRow& row) const {
    return Source + QStringLiteral(": ") + Tables.value(row.Table);
}

bool ReadNormTable(const QString& text, TNormTable* table, QString* error) {
    *table = {};
    QMap<QString, QString> units; // code -> unit, so that one nutrient keeps one unit
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Trimming drops tabs at the end too, so a row whose last cell is empty comes out short of
        // 8 cells and is refused.
        const QStringList cells = lines.at(i).trimmed().split(QLatin1Char('\t'));
        QString reason;
        if (cells.at(0) == QLatin1String("source") && cells.size() == 2) {
            table->Source = cells.at(1);
            continue;
        }
        if (cells.at(0) == QLatin1String("table") && cells.size() == 3) {
            table->Tables.insert(cells.at(1), cells.at(2));
            continue;
        }
        TNormRow row;
        if (ReadRow(cells, *table, &row, &reason)) {
            const bool energyShare = row.Unit.contains(QLatin1String("kcal"));
            // The first row of a code passes because the default is its own unit. After a row in
            // mg, one of the same code in g is refused, while a %kcal row passes and leaves the
            // noted unit alone.
            if (energyShare || units.value(row.Code, row.Unit) == row.Unit) {
                if (!energyShare) {
                    units.insert(row.Code, row.Unit);
                }
                table->Rows.append(row);
                continue;
            }
            reason = QStringLiteral("%1 is given in %2 elsewhere").arg(row.Code, units.value(row.Code));
        }
        *table = {};
        // The number counts blank and comment lines too, so it matches the line shown in a text
        // editor.
        return Fail(error, QStringLiteral("line %1: %2").arg(i + 1).arg(reason));
    }
    if (table->Source.isEmpty()) {
        return Fail(error, QStringLiteral("no source named"));
    }
    return true;
}

const TNormTable& DriTable() {
    static const TNormTable table = LoadNoted("dri-us.tsv");
    return table;
}

const TNormTable& EuLabellingTable() {
    static const TNormTable table = LoadNoted("eu-labelling.tsv");
    return table;
}

const TNormTable& WhoLimitsTable() {
    static const TNormTable table = LoadNoted("who-limits.tsv");
    return table;
}

// Calls the getters first, since a table not yet loaded has noted no failure; the text is empty
// when all three could be read.
QString NormTableFailure() {
    DriTable();
    EuLabellingTable();
    WhoLimitsTable();
    return Failures().trimmed();
}
