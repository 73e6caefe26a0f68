#pragma once

#include <QList>
#include <QStringList>

// Plain targets that the business objects fill; the windows copy them into their widgets.

// The entries of a selection box and the selected one.
struct TComboBoxTarget {
    QStringList Items;
    int ItemIndex = -1;

    QString Text() const {
        return (ItemIndex >= 0 && ItemIndex < Items.size()) ? Items.at(ItemIndex) : QString();
    }
};

// The cells of a text grid, row by row.
using TTextGrid = QList<QStringList>;
