#pragma once

#include "ReportSubject.h"
#include "data/TDataSet.h"

#include <QString>

class TfrmData;
struct TReportDefinition;

// The rows a report prints, read by the report's own query when it is rendered.
class TReportDataSets {
public:
    // The rows of the report of the subject in the file that `data` has open. nullptr, with a message, when
    // they cannot be read.
    const TDataSet* Open(TfrmData& data, const TReportDefinition& definition, const TReportSubject& subject,
                         QString* error);

private:
    TDataSet m_own;
};
