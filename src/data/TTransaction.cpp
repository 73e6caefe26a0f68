/*
 * Matches a successful BeginTransaction with one EndTransaction, from Commit or else from the
 * destructor.
 */
#include "TTransaction.h"

#include "dmData.h"

TTransaction::TTransaction(TfrmData& data, TTransactionKind kind) : m_data(data) {
    m_active = m_data.BeginTransaction(kind);
}

TTransaction::~TTransaction() {
    if (m_active && !m_finished) {
        m_data.EndTransaction(false);
    }
}

bool TTransaction::Commit() {
    if (!m_active || m_finished) {
        return false;
    }
    // Set before ending, so that the destructor does not end a failed commit again.
    m_finished = true;
    return m_data.EndTransaction(true);
}
