#pragma once

#include "base/DialogHooks.h"

// Button kinds and styles of the program's flat buttons, and the modal results that a button can give
// its window (mrOk, mrCancel, mrRetry, mrYes and mrNo come with the message dialog's results).

constexpr int mrNone = 0;
constexpr int mrAbort = 3;
constexpr int mrIgnore = 5;
constexpr int mrAll = 8;

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

// Stored for layouts that name one; every style draws the same.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

// What a kind makes of a button: default button (Enter presses it), cancel button (Escape presses it) and
// the result it gives a modal window.
struct TBitBtnKindSettings {
    bool Default = false;
    bool Cancel = false;
    int ModalResult = mrNone;
};

constexpr TBitBtnKindSettings BitBtnKindSettings(TBitBtnKind kind) {
    switch (kind) {
    case bkOK:
        return {true, false, mrOk};
    case bkCancel:
        return {false, true, mrCancel};
    case bkYes:
        return {true, false, mrYes};
    case bkNo:
        return {false, true, mrNo};
    case bkAbort:
        return {false, false, mrAbort};
    case bkRetry:
        return {false, false, mrRetry};
    case bkIgnore:
        return {false, false, mrIgnore};
    case bkAll:
        return {false, false, mrAll};
    case bkCustom:
    case bkHelp:
    case bkClose:
        break;
    }
    return {};
}
