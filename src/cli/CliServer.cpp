/*
 * Opens a household and, when a server refuses for want of a password, asks for one on the
 * terminal and tries once more; the typed password reaches the second attempt through the place's
 * own address.
 */
#include "CliServer.h"

#include "base/LanguageTexts.h"
#include "data/HouseholdPlace.h"

#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

bool WantsPassword(const QString& reason) {
    return reason.contains(QLatin1String("no password supplied"));
}

bool AskServerPassword(TServerAddress* address) {
    if (isatty(STDIN_FILENO) == 0) {
        return false;
    }
    QTextStream err(stderr);
    err << Caption("Password for %1: ", "Hasło dla %1: ").arg(address->Shown()) << Qt::flush;
    termios kept{};
    // Echo is switched off only when the terminal's settings could be read, since that copy is
    // what puts them back once the line is typed.
    const bool quiet = tcgetattr(STDIN_FILENO, &kept) == 0;
    if (quiet) {
        termios silent = kept;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string typed;
    std::getline(std::cin, typed);
    if (quiet) {
        tcsetattr(STDIN_FILENO, TCSANOW, &kept);
    }
    err << Qt::endl;
    address->Password = QString::fromStdString(typed);
    return !typed.empty();
}

bool OpenCliHousehold(TfrmData& data, THouseholdPlace* place, QString* reason, bool readOnly) {
    if (OpenHousehold(data, *place, reason, readOnly)) {
        return true;
    }
    return place->IsServer() && WantsPassword(*reason) && AskServerPassword(&place->Server) &&
           OpenHousehold(data, *place, reason, readOnly);
}
