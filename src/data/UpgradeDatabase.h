#pragma once

class TfrmData;

// The data version that this program writes.
constexpr int CurrentDataVersion = 3;

// Brings the open data file to the current data version in one transaction, then reads the file's settings
// and the language texts again. A file of the current version or newer is left alone. False when the
// upgrade could not be written (the file is then unchanged).
[[nodiscard]] bool UpgradeDatabase(TfrmData& data);
