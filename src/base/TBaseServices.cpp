/*
 * Keeps one non-owning pointer to the registered services; registering swaps it and hands back the
 * old one, so registrations can be nested and undone in reverse order.
 */
#include "TBaseServices.h"

#include <QtGlobal>

#include <utility>

namespace {

TBaseServices* Current = nullptr;

} // namespace

TBaseServices* RegisterBaseServices(TBaseServices* services) {
    return std::exchange(Current, services);
}

TBaseServices& BaseServices() {
    if (Current == nullptr) {
        qFatal("No application context: the program state is used before one was made or after it went");
    }
    return *Current;
}

bool BaseServicesPresent() {
    return Current != nullptr;
}
