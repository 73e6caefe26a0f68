#pragma once

#include <QString>

// Copies a whole data file (a new file from the template). The target is replaced only when every byte
// arrived: a failure leaves a file that was there before as it was. False with the reason otherwise.
[[nodiscard]] bool CopyDataFile(const QString& source, const QString& target, QString* error);
