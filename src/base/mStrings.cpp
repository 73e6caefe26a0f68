#include "mStrings.h"

QString ReplaceText(const QString& source, const QString& searched, const QString& replacement) {
    if (searched.isEmpty()) {
        return source;
    }
    // Marks every occurrence first and fills the marks afterwards; a character 7 already in the source is
    // taken for a mark as well.
    const QChar placeholder(7);
    QString result = source;
    result.replace(searched, QString(placeholder));
    result.replace(placeholder, replacement);
    return result;
}
