#include "TGlobalState.h"

TGlobalState& Global() {
    static TGlobalState state;
    return state;
}
