#pragma once

#include <QAbstractTableModel>

class TDataSet;

// Shows chosen fields of a dataset as table columns, formatted as the dataset displays them.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TDataSetModel(TDataSet& dataSet, QObject* parent = nullptr);

    // The fields shown, in column order, with their alignment.
    void SetColumns(const QStringList& fields, const QList<Qt::Alignment>& alignments);
    const QStringList& Columns() const { return m_fields; }
    // The cells of a column show a field as their tooltip (none where it is empty).
    void SetToolTip(int column, const QString& field) {
        m_toolTipColumn = column;
        m_toolTipField = field;
    }
    TDataSet& DataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TDataSet& m_dataSet;
    QStringList m_fields;
    QList<Qt::Alignment> m_alignments;
    int m_toolTipColumn = -1;
    QString m_toolTipField;
};
