#include "TFoodTableImport.h"

#include "NameKey.h"
#include "RecipeRecalculation.h"
#include "TImportStatements.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/LogCategories.h"
#include "data/TTransaction.h"
#include "data/dmData.h"
#include "model/InputLimits.h"
#include "model/TProductTable.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

// An empty text is stored as none.
QVariant OptionalText(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString Refused(const QString& reason) {
    return LanguageText(572).arg(reason);
}

// The statements of one import, prepared once.
class TFoodStore : public TImportStatements {
public:
    TFoodStore(TfrmData& data, const TFoodTable& table) : TImportStatements(data), m_table(table) {}

    bool Prepare();
    // The product the food is already in the catalogue as, 0 for none.
    int Existing(const TFoodRecord& food) const;
    bool Insert(const TFoodRecord& food);
    // Rewrites a product from the food; `changed` tells whether its values differ now.
    bool Update(int seq, const TFoodRecord& food, bool* changed);

    int TablesAdded() const { return m_tablesAdded; }

private:
    using TImportStatements::Prepare;
    bool TableSeq(const QString& name, int* seq);
    // The values both statements write, in their order.
    bool Values(const TFoodRecord& food, QVariantList* values);

    const TFoodTable& m_table;
    int m_tablesAdded = 0;
    int m_countedMeasure = 0;
    int m_gramMeasure = 0;
    QHash<QString, int> m_byName;
    QHash<int, QString> m_names;
    QHash<QString, int> m_bySourceId;
    QHash<QString, int> m_tables;
    QSqlQuery m_insert;
    QSqlQuery m_update;
    QSqlQuery m_updateOrigin;
    QSqlQuery m_insertTable;
};

bool TFoodStore::Prepare() {
    // Read from the highest key down, so that the lowest key of a name is the one kept, as a look-up by name
    // in the data file finds it.
    const QString family = m_table.Family;
    const auto product = [this, &family](const QSqlQuery& row) {
        const int seq = row.value(0).toInt();
        m_byName.insert(NameKey(row.value(1).toString()), seq);
        m_names.insert(seq, row.value(1).toString());
        const QString source = row.value(2).toString();
        const QString id = row.value(3).toString();
        if (!id.isEmpty() && !family.isEmpty() && source.startsWith(family)) {
            m_bySourceId.insert(id, seq);
        }
    };
    const auto table = [this](const QSqlQuery& row) {
        m_tables.insert(NameKey(row.value(1).toString()), row.value(0).toInt());
    };
    const auto measure = [](int* seq) {
        return [seq](const QSqlQuery& row) { *seq = row.value(0).toInt(); };
    };
    return ReadAll(
               QStringLiteral("SELECT Seq, Product_Name, Product_Source, Product_Source_Id FROM tblProduct "
                              "ORDER BY Seq DESC"),
               product) &&
           ReadAll(QStringLiteral("SELECT Seq, ProductTable_Name FROM tblProductTable ORDER BY Seq DESC"),
                   table) &&
           ReadAll(QStringLiteral("SELECT Seq FROM tblMeasure WHERE Measure_Type = 1 ORDER BY Seq DESC"),
                   measure(&m_countedMeasure)) &&
           ReadAll(QStringLiteral("SELECT Seq FROM tblMeasure WHERE Measure_Type = 2 AND Measure_Units = 1 "
                                  "ORDER BY Seq DESC"),
                   measure(&m_gramMeasure)) &&
           Prepare(m_insert,
                   QStringLiteral("INSERT INTO tblProduct (Product_Table_Seq, Product_Kcal_Per100g, "
                                  "Product_Protein_Per100g, Product_Fat_Per100g, Product_Carbo_Per100g, "
                                  "Product_Measure_Seq, Product_Each_Grams, Product_Specific_Gravity, "
                                  "Product_Name, Product_Source, Product_Source_Id) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) &&
           // The row is written only when a value differs, which tells the products whose recipes need
           // recalculating.
           Prepare(m_update,
                   QStringLiteral("UPDATE tblProduct SET Product_Table_Seq = ?, Product_Kcal_Per100g = ?, "
                                  "Product_Protein_Per100g = ?, Product_Fat_Per100g = ?, "
                                  "Product_Carbo_Per100g = ?, Product_Measure_Seq = ?, "
                                  "Product_Each_Grams = ?, Product_Specific_Gravity = ? WHERE Seq = ? "
                                  "AND NOT (Product_Table_Seq IS ? AND Product_Kcal_Per100g IS ? AND "
                                  "Product_Protein_Per100g IS ? AND Product_Fat_Per100g IS ? AND "
                                  "Product_Carbo_Per100g IS ? AND Product_Measure_Seq IS ? AND "
                                  "Product_Each_Grams IS ? AND Product_Specific_Gravity IS ?)")) &&
           Prepare(m_updateOrigin,
                   QStringLiteral("UPDATE tblProduct SET Product_Name = ?, Product_Source = ?, "
                                  "Product_Source_Id = ? WHERE Seq = ?")) &&
           Prepare(m_insertTable,
                   QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES (?)"));
}

int TFoodStore::Existing(const TFoodRecord& food) const {
    if (!food.SourceId.isEmpty()) {
        if (const auto found = m_bySourceId.constFind(food.SourceId); found != m_bySourceId.cend()) {
            return *found;
        }
    }
    return m_byName.value(NameKey(food.Name));
}

bool TFoodStore::TableSeq(const QString& name, int* seq) {
    *seq = 0;
    if (name.isEmpty()) {
        return true;
    }
    const QString key = NameKey(name);
    if (const auto found = m_tables.constFind(key); found != m_tables.cend()) {
        *seq = *found;
        return true;
    }
    if (!Exec(m_insertTable, {name})) {
        return false;
    }
    *seq = m_insertTable.lastInsertId().toInt();
    m_tables.insert(key, *seq);
    ++m_tablesAdded;
    return true;
}

bool TFoodStore::Values(const TFoodRecord& food, QVariantList* values) {
    int tableSeq = 0;
    if (!TableSeq(food.Group, &tableSeq)) {
        return false;
    }
    const int measure = food.EachGrams > 0 && m_countedMeasure != 0 ? m_countedMeasure : m_gramMeasure;
    // A product stores 1 for a grams per millilitre it does not know.
    const Currency gravity = food.SpecificGravity.IsZero() ? Currency::FromWhole(1) : food.SpecificGravity;
    *values = {tableSeq,
               food.KcalPer100g,
               food.ProteinPer100g.ToDouble(),
               food.FatPer100g.ToDouble(),
               food.CarboPer100g.ToDouble(),
               measure,
               food.EachGrams,
               gravity.ToDouble()};
    return true;
}

bool TFoodStore::Insert(const TFoodRecord& food) {
    QVariantList values;
    if (!Values(food, &values) ||
        !Exec(m_insert, values + QVariantList{food.Name, m_table.Source, OptionalText(food.SourceId)})) {
        return false;
    }
    const int seq = m_insert.lastInsertId().toInt();
    m_byName.insert(NameKey(food.Name), seq);
    m_names.insert(seq, food.Name);
    if (!food.SourceId.isEmpty()) {
        m_bySourceId.insert(food.SourceId, seq);
    }
    return true;
}

bool TFoodStore::Update(int seq, const TFoodRecord& food, bool* changed) {
    QVariantList values;
    if (!Values(food, &values) || !Exec(m_update, values + QVariantList{seq} + values)) {
        return false;
    }
    *changed = m_update.numRowsAffected() > 0;
    // The catalogue's own spelling of the name stays. A food found by its key may have a new name in this
    // release; it takes it unless another product has it.
    const QString stored = m_names.value(seq);
    const int named = m_byName.value(NameKey(food.Name));
    QString name = food.Name;
    if (NameKey(stored) == NameKey(food.Name) || (named != 0 && named != seq)) {
        name = stored;
    } else {
        if (m_byName.value(NameKey(stored)) == seq) {
            m_byName.remove(NameKey(stored));
        }
        m_byName.insert(NameKey(name), seq);
        m_names.insert(seq, name);
    }
    return Exec(m_updateOrigin, {name, m_table.Source, OptionalText(food.SourceId), seq});
}

// Tidies the names of control characters, makes them fit and checks the values of every food before
// anything is stored: false with a message naming the first food that cannot be stored.
bool CheckFoodTable(TFoodTable& table, QString* error) {
    if (HasControlCharacters(table.Source)) {
        return Fail(error, Caption("The source \"%1\" holds control characters (such as a line break); name "
                                   "the source without them.",
                                   "Źródło „%1” zawiera znaki sterujące (na przykład koniec wiersza); podaj "
                                   "źródło bez nich.")
                               .arg(TidyName(table.Source)));
    }
    for (qsizetype i = 0; i < table.Foods.size(); ++i) {
        TFoodRecord& food = table.Foods[i];
        food.Name = TidyName(food.Name);
        food.Group = TidyName(food.Group);
        food.SourceId = TidyName(food.SourceId);
        if (food.Name.isEmpty()) {
            return Fail(error,
                        Caption("Food %1 of the table (key \"%2\") has no name besides control "
                                "characters.",
                                "Produkt %1 tabeli (klucz „%2”) nie ma nazwy poza znakami sterującymi.")
                            .arg(i + 1)
                            .arg(food.SourceId));
        }
    }
    MakeFoodNamesFit(table.Foods, MaxNameLength);
    for (TFoodRecord& food : table.Foods) {
        food.Group = ShortenFoodName(food.Group, MaxNameLength);
        QString reason;
        if (!CheckProductValues(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, food.KcalPer100g,
                                food.EachGrams, food.SpecificGravity, nullptr, &reason) ||
            !CheckFoodSum(food.ProteinPer100g, food.FatPer100g, food.CarboPer100g, &reason)) {
            return Fail(error, LanguageText(570).arg(food.Name, reason));
        }
    }
    return true;
}

} // namespace

bool TFoodTableImport::Run(TFoodTable table, bool updateExisting, TFoodImportResult* result, QString* error) {
    *result = {};
    if (!CheckFoodTable(table, error)) {
        return false;
    }
    QString reason;
    if (Store(table, updateExisting, result, &reason)) {
        return true;
    }
    *result = {};
    qCWarning(lcExchange).noquote() << "Food table import failed:" << reason;
    return Fail(error, reason);
}

bool TFoodTableImport::Store(const TFoodTable& table, bool updateExisting, TFoodImportResult* result,
                             QString* error) {
    TTransaction transaction(m_data);
    if (!transaction.IsActive()) {
        return Fail(error, Refused(m_data.LastError()));
    }
    TFoodStore store(m_data, table);
    if (!store.Prepare()) {
        return Fail(error, Refused(store.Error()));
    }
    const int total = static_cast<int>(table.Foods.size());
    QSet<int> changed;
    for (int i = 0; i < total; ++i) {
        const TFoodRecord& food = table.Foods.at(i);
        const int seq = store.Existing(food);
        if (seq == 0) {
            if (!store.Insert(food)) {
                return Fail(error, Refused(store.Error()));
            }
            ++result->Added;
        } else if (updateExisting) {
            bool differs = false;
            if (!store.Update(seq, food, &differs)) {
                return Fail(error, Refused(store.Error()));
            }
            if (differs) {
                changed.insert(seq);
            }
            ++result->Updated;
        } else {
            ++result->Kept;
        }
        if (m_progress && !m_progress(i + 1, total)) {
            return Fail(error, LanguageText(571));
        }
    }
    bool stopped = false;
    QString reason;
    if (!RecalculateRecipesOf(m_data, changed, {}, m_progress, &reason, &stopped)) {
        return Fail(error, stopped ? LanguageText(571) : Refused(reason));
    }
    if (!transaction.Commit()) {
        return Fail(error, Refused(m_data.LastError()));
    }
    result->TablesAdded = store.TablesAdded();
    TChangeNotifier& changes = m_data.Changes();
    if (result->TablesAdded > 0) {
        ProductTableList().LoadFromDatabase();
        changes.NoteProductTables();
    }
    changes.NoteProducts();
    if (!changed.isEmpty()) {
        changes.NoteRecipes();
    }
    return true;
}
