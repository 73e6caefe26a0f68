#pragma once

#include <QString>

class TfrmData;
struct THouseholdPlace;
struct TServerAddress;

// Whether a connection was refused because the server wants a password that libpq found nowhere.
bool WantsPassword(const QString& reason);
// Asks for the password of a server on the terminal, without showing what is typed, into the address (held
// for the run only). False when no one can be asked (standard input is no terminal) or nothing was typed.
bool AskServerPassword(TServerAddress* address);
// Opens the household at the place; a server that wants a password no one gave asks for it on the terminal
// and is tried once more.
[[nodiscard]] bool OpenCliHousehold(TfrmData& data, THouseholdPlace* place, QString* reason, bool readOnly);
