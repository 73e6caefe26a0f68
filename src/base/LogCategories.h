#pragma once

#include <QLoggingCategory>

// The categories under which the program writes what went wrong to standard error, so that a user can send
// it along with a report. Each can be silenced or widened with QT_LOGGING_RULES (e.g. "cibarium.data=false").
Q_DECLARE_LOGGING_CATEGORY(lcData)     // cibarium.data: statements, transactions, data files
Q_DECLARE_LOGGING_CATEGORY(lcExchange) // cibarium.exchange: exchange files read or written
Q_DECLARE_LOGGING_CATEGORY(lcReports)  // cibarium.reports: reports rendered or written
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // cibarium.ui: what the user was told
Q_DECLARE_LOGGING_CATEGORY(lcStart)    // cibarium.start: the start, the command line and other copies
