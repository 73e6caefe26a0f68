/*
 * Presents a dataset as a flat table without copying its rows: counts and cell texts are read from
 * the dataset on request. The dataset's change signals bracket a model reset, so RowsAboutToChange
 * must be followed by RowsChanged before views read again.
 */
#include "TDataSetModel.h"

#include "data/TDataSet.h"

TDataSetModel::TDataSetModel(TDataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet) {
    connect(&m_dataSet, &TDataSet::RowsAboutToChange, this, [this] { beginResetModel(); });
    connect(&m_dataSet, &TDataSet::RowsChanged, this, [this] { endResetModel(); });
}

void TDataSetModel::SetColumns(const QStringList& fields, const QList<Qt::Alignment>& alignments) {
    beginResetModel();
    m_fields = fields;
    m_alignments = alignments;
    endResetModel();
}

int TDataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_dataSet.RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    // Only the column is checked against the fields; the row is passed to the dataset as it is.
    if (!index.isValid() || index.column() >= m_fields.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_dataSet.DisplayText(index.row(), m_fields.at(index.column()));
    }
    // The tooltip column starts at -1, which matches no cell until SetToolTip is called.
    if (role == Qt::ToolTipRole && index.column() == m_toolTipColumn) {
        const QString tip = m_dataSet.Value(index.row(), m_toolTipField).toString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    // Columns beyond the end of the alignment list fall back to the view's default.
    if (role == Qt::TextAlignmentRole && index.column() < m_alignments.size()) {
        return QVariant::fromValue(m_alignments.at(index.column()) | Qt::AlignVCenter);
    }
    return {};
}
