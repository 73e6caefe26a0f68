#pragma once

#include <QString>

// Hands a failure message to a caller that asked for one and returns false, for operations that report
// failure by their result.
inline bool Fail(QString* error, const QString& message) {
    if (error != nullptr) {
        *error = message;
    }
    return false;
}
