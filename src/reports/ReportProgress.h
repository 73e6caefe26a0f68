#pragma once

#include <functional>

// Told how far a long piece of report work has come, in percent; returns false when the user cancels it.
using TReportProgress = std::function<bool(int percent)>;
