/*
 * Matches Recipe in any letter case, alone or after "/" or ":"; "NotARecipe" does not match.
 */
#include "SchemaTypes.h"

bool IsRecipeType(const QString& type) {
    const QString name = type.trimmed();
    return name.compare(QLatin1String("Recipe"), Qt::CaseInsensitive) == 0 ||
           name.endsWith(QLatin1String("/Recipe"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(":Recipe"), Qt::CaseInsensitive);
}
