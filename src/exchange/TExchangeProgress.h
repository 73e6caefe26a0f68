#pragma once

#include <functional>

// Told after each record of an export or an import (and each recipe recalculated after an import): how many
// of how many are done.
using TExchangeProgress = std::function<void(int done, int total)>;
