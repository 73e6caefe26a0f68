#pragma once

#include <QString>

// Replaces every occurrence of `searched` in `source` by `replacement`; the replacement may itself contain
// the searched text without being replaced again.
QString ReplaceText(const QString& source, const QString& searched, const QString& replacement);
