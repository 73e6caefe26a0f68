#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// Keys for an IN list of a statement, in ascending order, joined by commas ("3,8,21"): SQLite looks them up
// in the order given, so that rows stored near each other are read together.
inline QString AscendingKeyList(std::vector<int> keys) {
    std::sort(keys.begin(), keys.end());
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(keys.size()));
    for (const int key : keys) {
        texts.append(QString::number(key));
    }
    return texts.join(QLatin1Char(','));
}

// A condition that a key column of one row a key holds one of the keys: the keys listed, or, where they fill
// three quarters of the range from the least to the greatest, that range (preparing a statement that lists
// a key costs about as much as reading a row, so reading the few rows between them is cheaper). The caller
// leaves out the rows it did not ask for.
inline QString KeyCondition(const QString& column, std::vector<int> keys) {
    if (keys.empty()) {
        return QStringLiteral("1 = 0");
    }
    const auto [least, greatest] = std::minmax_element(keys.cbegin(), keys.cend());
    if (static_cast<qint64>(keys.size()) * 4 >= (static_cast<qint64>(*greatest) - *least + 1) * 3) {
        return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column).arg(*least).arg(*greatest);
    }
    return QStringLiteral("%1 IN (%2)").arg(column, AscendingKeyList(std::move(keys)));
}
