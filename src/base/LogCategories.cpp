/*
 * Defines the logging categories that the header declares, each under its filter name.
 */
#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcData, "cibarium.data")
Q_LOGGING_CATEGORY(lcExchange, "cibarium.exchange")
Q_LOGGING_CATEGORY(lcReports, "cibarium.reports")
Q_LOGGING_CATEGORY(lcUi, "cibarium.ui")
Q_LOGGING_CATEGORY(lcStart, "cibarium.start")
