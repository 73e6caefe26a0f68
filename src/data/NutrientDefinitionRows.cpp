/*
 * Inserts the template's nutrient rows whose code the open file lacks. Codes and keys are both
 * read before the first insert, and any failure ends the run with false, leaving rows already
 * inserted for the caller's transaction to roll back.
 */
#include "NutrientDefinitionRows.h"

#include "TemplateSource.h"
#include "dmData.h"

#include <QSet>
#include <QSqlQuery>

namespace {

const QString TemplateNutrientResource = QStringLiteral(":/template/tblNutrient.tsv");

bool ReadStored(TfrmData& data, QSet<QString>* codes, QSet<int>* seqs) {
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT Nutrient_Code, Seq FROM tblNutrient"))) {
        return false;
    }
    while (query.next()) {
        codes->insert(query.value(0).toString());
        seqs->insert(query.value(1).toInt());
    }
    return true;
}

} // namespace

bool AddMissingNutrientDefinitions(TfrmData& data, bool* wrote) {
    TTemplateTable definitions;
    QSet<QString> codes;
    QSet<int> seqs;
    if (!ReadTemplateTable(TemplateNutrientResource, &definitions, nullptr) ||
        !ReadStored(data, &codes, &seqs)) {
        return false;
    }
    const qsizetype codeColumn = definitions.Column(QStringLiteral("Nutrient_Code"));
    const qsizetype seqColumn = definitions.Column(QStringLiteral("Seq"));
    // Both positions index every row below, so a template without either column is refused before
    // anything is written.
    if (codeColumn < 0 || seqColumn < 0) {
        return false;
    }
    const QString insert = definitions.InsertStatement(QStringLiteral("INSERT INTO tblNutrient"));
    for (const QVariantList& row : std::as_const(definitions.Rows)) {
        // Codes are compared exactly, case included; a stored code skips the row even if its other
        // values differ.
        if (codes.contains(row.at(codeColumn).toString())) {
            continue;
        }
        // The template's key where the file has not given it to another definition.
        const QVariantMap values = definitions.RowValues(row, !seqs.contains(row.at(seqColumn).toInt()));
        if (!data.RunSQL(insert, values)) {
            return false;
        }
        *wrote = true;
    }
    // *wrote is set on an insert but not cleared here, so the caller must start it at false.
    return true;
}
