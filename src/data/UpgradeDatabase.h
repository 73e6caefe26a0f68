#pragma once

class TfrmData;

// The data version that this program writes.
constexpr int CurrentDataVersion = 6;

// Brings the open data file to the current data version in one transaction, then reads the file's settings
// and the language texts again. A file of the current version also receives the language texts of this
// program that it lacks (a file made by another installation); a newer file, and one that refuses writes (see
// TfrmData::WriteRefusal), is left alone. Nothing is written to a file that needs nothing. False when the
// upgrade could not be written (the file is then unchanged).
[[nodiscard]] bool UpgradeDatabase(TfrmData& data);
