#pragma once

#include "data/TDataSet.h"

#include <QString>

struct TReportDefinition;

// The rows a report prints. The product and recipe lists print the data module's lists as the main window
// shows them (filter and order included); the other reports read their own query when they are rendered.
class TReportDataSets {
public:
    // The rows of the report; `argument` is the recipe's key for the recipe report. nullptr, with a message,
    // when they cannot be read.
    const TDataSet* Open(const TReportDefinition& definition, int argument, QString* error);

private:
    TDataSet m_own;
};
