#pragma once

#include "DialogHooks.h"
#include "Progress.h"
#include "TCursorList.h"
#include "TGlobalState.h"

// The program-wide things of the base layer for one run: the program state, the cursor stack and the
// handlers through which questions, file choices and progress reach the user. The application context owns
// them and registers them for its lifetime; Global(), Cursors(), ShowMessageDialog() and StartProgress()
// reach the registered ones.
struct TBaseServices {
    TGlobalState State;
    TCursorList Cursors;
    TMessageHandler MessageHandler;
    TOpenFileHandler OpenFileHandler;
    TProgressFactory ProgressFactory;
};

// Makes the services the current ones (none for nullptr); returns the ones current before, which their owner
// registers again when it goes.
TBaseServices* RegisterBaseServices(TBaseServices* services);
// The current services; stops the program when none are registered (no application context exists).
TBaseServices& BaseServices();
// Whether an application context has made the services (controls built without one use the defaults).
bool BaseServicesPresent();
