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
