/*
 * Adds 32 to the codes of A to Z only: "ŻUR" becomes "Żur".
 */
#include "NameKey.h"

QString NameKey(const QString& name) {
    QString key = name;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return key;
}
