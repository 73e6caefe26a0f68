#pragma once

#include <QString>
#include <QtGlobal>

// What a statement did.
struct TRunResult {
    int RowsAffected = 0;
    qint64 LastInsertId = 0; // key of the row an INSERT added
    QString Error;
};
