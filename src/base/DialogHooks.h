#pragma once

#include <QString>

#include <functional>
#include <utility>

// Questions, notices and file choices reach the user through handlers that the window library installs at
// start-up. Tests install preset answers instead (TPresetAnswers), so no code path waits for a user.

// Icon kinds.
constexpr int mtWarning = 0;
constexpr int mtError = 1;
constexpr int mtInformation = 2;
constexpr int mtConfirmation = 3;
// Button flags.
constexpr int mbYes = 1;
constexpr int mbNo = 2;
constexpr int mbOK = 4;
constexpr int mbCancel = 8;
constexpr int mbRetry = 16;
constexpr int mbReload = 32;        // load the stored values again
constexpr int mbOverwrite = 64;     // write over the stored values
constexpr int mbOpenAnyway = 128;   // open a file in spite of the warning
constexpr int mbMoveToServer = 256; // move the household to a server
// Results.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrRetry = 4;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrReload = 8;
constexpr int mrOverwrite = 9;
constexpr int mrOpenAnyway = 10;
constexpr int mrMoveToServer = 11;
// Added to the result of a request with a check box when the box was ticked.
constexpr int mrChecked = 0x100;

struct TMessageRequest {
    QString Text;
    int Icon = mtInformation;
    int Buttons = mbOK;
    int Language = 1;
    int DefaultButton = 0;
    QString CheckText = {}; // a check box under the message, unticked, when given (see mrChecked)
};

struct TOpenFileRequest {
    TOpenFileRequest(QString title = {}, QString folder = {}, QString fileName = {}, QString filter = {})
        : Title(std::move(title)), Folder(std::move(folder)), FileName(std::move(fileName)),
          Filter(std::move(filter)) {}

    QString Title;
    QString Folder;
    QString FileName;
    QString Filter; // in the form "Description (*.ext)"
    // A save dialog names a file that need not exist; the suffix is added to a name typed without one.
    bool Save = false;
    QString DefaultSuffix;
    // Whether the dialog itself asks before a file is overwritten (off where the program asks).
    bool ConfirmOverwrite = false;
};

using TMessageHandler = std::function<int(const TMessageRequest&)>;
using TOpenFileHandler = std::function<QString(const TOpenFileRequest&)>;

// Shows the program's message dialog and returns the result of the button pressed (2 for Escape).
int ShowMessageDialog(const QString& text, int icon, int buttons, int language, int defaultButton);
int ShowMessageDialog(const TMessageRequest& request);
// Asks for an existing file; empty when the user cancelled.
QString ChooseOpenFileName(const TOpenFileRequest& request);
// Asks for a file to write (the request's Save flag is set); empty when the user cancelled.
QString ChooseSaveFileName(TOpenFileRequest request);

// Installs the handlers; returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);
TOpenFileHandler SetOpenFileHandler(TOpenFileHandler handler);
