#pragma once

#include "FoodTable.h"

#include <QString>

#include <functional>

class TfrmData;

// Told after each food stored and each recipe recalculated: how many of how many are done. False asks to
// stop: the import then changes nothing.
using TFoodImportProgress = std::function<bool(int done, int total)>;

// What an import of a food table did.
struct TFoodImportResult {
    int Added = 0;
    int Updated = 0;
    int Kept = 0; // in the catalogue already and left as they were
    int TablesAdded = 0;
};

// Stores a food composition table in the catalogue as one whole: a food that cannot be stored, a cancel or a
// statement the data file refuses changes nothing. Food groups become product tables (a missing one is
// added). A food is in the catalogue already when a product remembers the same source family and key (an
// older release of the same table), or else when a product has its name as the data file compares names
// (letter case aside); such a product is rewritten only when asked, and then remembers the table as its
// source. A food with the weight of a piece gets the first counted measure, else the grams. Recipes using
// products whose values changed are recalculated once each.
class TFoodTableImport {
public:
    explicit TFoodTableImport(TfrmData& data) : m_data(data) {}

    void SetProgress(TFoodImportProgress progress) { m_progress = std::move(progress); }
    [[nodiscard]] bool Run(TFoodTable table, bool updateExisting, TFoodImportResult* result, QString* error);

private:
    bool Store(const TFoodTable& table, bool updateExisting, TFoodImportResult* result, QString* error);

    TfrmData& m_data;
    TFoodImportProgress m_progress;
};
