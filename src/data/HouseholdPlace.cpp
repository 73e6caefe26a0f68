/*
 * Sorts a place's text into a server address or a file path and opens the household there. An
 * empty File stands for a server, so empty text must be refused.
 */
#include "HouseholdPlace.h"

#include "base/Failure.h"
#include "base/FileAccess.h"
#include "dmData.h"

#include <QDir>

QString THouseholdPlace::Shown() const {
    return IsServer() ? Server.Shown() : File;
}

bool ParseHouseholdPlace(const QString& text, THouseholdPlace* place, QString* error) {
    *place = THouseholdPlace{};
    if (IsServerUri(text) || text.startsWith(QLatin1String("service="))) {
        return ParseServerAddress(text, &place->Server, error);
    }
    if (text.isEmpty()) {
        return Fail(error, NoFileNamedText());
    }
    // In the folder /data/old, "../home.dat" becomes /data/home.dat.
    place->File = QDir::cleanPath(QDir::current().absoluteFilePath(text));
    return true;
}

// readOnly reaches files only.
bool OpenHousehold(TfrmData& data, const THouseholdPlace& place, QString* reason, bool readOnly) {
    return place.IsServer() ? data.OpenServer(place.Server, reason)
                            : data.OpenFile(place.File, reason, readOnly);
}
