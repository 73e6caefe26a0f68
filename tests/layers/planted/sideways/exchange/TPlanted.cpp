#include "reports/ReportPages.h"
