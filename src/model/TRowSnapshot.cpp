/*
 * Runs the same SELECT statements once in Take and again in StillAsRead, then compares the two
 * results value by value. Both passes go through Read, so they nest alike: statements, rows,
 * columns. m_taken says whether there is a result to compare with, and m_found keeps the outcome
 * of the last comparison.
 */
#include "TRowSnapshot.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/dmData.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

TRowSnapshot::TRowSnapshot(TfrmData& data, TRead own, QList<TRead> parts)
    : m_data(&data), m_hasOwnRow(!own.Sql.isEmpty()) {
    // Being first in m_reads is what lets StillAsRead find the own row's result with now.first().
    if (m_hasOwnRow) {
        m_reads.append(std::move(own));
    }
    m_reads.append(std::move(parts));
}

TRowSnapshot TRowSnapshot::OfRow(TfrmData& data, const QString& table, int seq, QList<TRead> parts) {
    return TRowSnapshot(
        data,
        {QStringLiteral("SELECT * FROM %1 WHERE Seq = :seq").arg(table), {{QStringLiteral(":seq"), seq}}},
        std::move(parts));
}

bool TRowSnapshot::Read(QList<QList<QVariantList>>* rows) const {
    rows->clear();
    if (m_data == nullptr) {
        return false;
    }
    for (const TRead& read : m_reads) {
        QSqlQuery query(m_data->Database());
        if (!m_data->OpenQuery(query, read.Sql, read.Params)) {
            return false;
        }
        QList<QVariantList> values;
        while (query.next()) {
            QVariantList row;
            const int columns = query.record().count();
            for (int column = 0; column < columns; ++column) {
                row.append(query.value(column));
            }
            values.append(row);
        }
        rows->append(values);
    }
    return true;
}

void TRowSnapshot::Take() {
    m_found = TStoredState::AsRead;
    // A failed read may leave some rows in m_rows, but m_taken is then false and they are not
    // compared.
    m_taken = Read(&m_rows);
}

void TRowSnapshot::Clear() {
    m_taken = false;
    m_rows.clear();
    m_found = TStoredState::AsRead;
}

bool TRowSnapshot::StillAsRead(QString* error) {
    m_found = TStoredState::AsRead;
    if (!m_taken) {
        return true;
    }
    QList<QList<QVariantList>> now;
    // Found() still says AsRead after this failure, so only the return value and the message tell
    // of it.
    if (!Read(&now)) {
        return Fail(error, Caption("The stored values could not be read again before saving: %1",
                                   "Nie udało się ponownie odczytać zapisanych wartości przed zapisem: %1")
                               .arg(m_data->LastError()));
    }
    if (now == m_rows) {
        return true;
    }
    // This comes before the general case because a deleted own row also makes the results differ.
    // Testing m_hasOwnRow first also keeps first() off an empty list.
    if (m_hasOwnRow && now.first().isEmpty()) {
        m_found = TStoredState::Deleted;
        return Fail(error, Caption("It was deleted by another program since it was opened.",
                                   "Inny program usunął go, odkąd go otwarto."));
    }
    m_found = TStoredState::Changed;
    return Fail(error, Caption("It was changed by another program since it was opened.",
                               "Inny program zmienił go, odkąd go otwarto."));
}
