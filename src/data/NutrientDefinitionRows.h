#pragma once

class TfrmData;

// The definitions of the nutrients travel inside the program as they stand in the template. A file made
// before they existed, or by another installation, gets the definitions it lacks (by their code) within the
// caller's transaction; a definition the file has stays as it is. *wrote tells whether anything was added.
[[nodiscard]] bool AddMissingNutrientDefinitions(TfrmData& data, bool* wrote);
