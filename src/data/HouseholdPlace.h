#pragma once

#include "ServerAddress.h"

#include <QString>

class TfrmData;

// Where a household is kept: a data file, or a database on a PostgreSQL server.
struct THouseholdPlace {
    QString File; // empty for a server
    TServerAddress Server;

    bool IsServer() const { return File.isEmpty(); }
    // The file's path, or the server's address without its password.
    QString Shown() const;
};

// Reads a place as the tool names it: a postgresql:// address or "service=NAME" is a server, any other text
// a data file (its absolute path). False with the reason.
[[nodiscard]] bool ParseHouseholdPlace(const QString& text, THouseholdPlace* place, QString* error);

// Opens the household at the place (a file read-only when asked; see TfrmData::OpenFile and OpenServer).
[[nodiscard]] bool OpenHousehold(TfrmData& data, const THouseholdPlace& place, QString* reason,
                                 bool readOnly = false);
