/*
 * Opens the settings anew at each call, built directly in the caller's variable because a
 * QSettings cannot be copied.
 */
#include "UserSettings.h"

QSettings UserSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quenby"),
                     QStringLiteral("Cibarium"));
}
