/*
 * Gives access to the run's state, which lives inside the base services.
 */
#include "TGlobalState.h"

#include "TBaseServices.h"

TGlobalState& Global() {
    return BaseServices().State;
}
