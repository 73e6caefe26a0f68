#pragma once

#include "model/TNutrientDefinitions.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;

// The product editor's page of nutrients beside energy, protein, fat and carbohydrate: one edit a nutrient
// of the data file's definitions, by group, in the nutrient's unit. A blank edit is not measured, 0 is a
// measured zero. Salt stands beside sodium (salt = sodium x 2.5) and can be typed instead of it.
class TProductNutrientsPage : public QWidget {
    Q_OBJECT
public:
    TProductNutrientsPage(const TNutrientDefinitions& definitions, QWidget* parent = nullptr);

    void SetCaptions();
    // Shows the values, a blank for each nutrient without one.
    void ShowValues(const TNutrientValues& values);
    // The values as typed; false with a message and the edit at fault when one is not a number or lies
    // outside its nutrient's limits.
    [[nodiscard]] bool Read(TNutrientValues* values, QString* error, QWidget** at) const;

private:
    struct TRow {
        const TNutrientDefinition* Nutrient;
        QLabel* Name;
        QLineEdit* Edit;
        QLabel* Unit;
    };
    void BuildRows();
    // The text a value shows as: `decimals` at least, every stored decimal at most.
    static QString ValueText(int decimals, Currency value);
    void SodiumTyped();
    void SaltTyped();

    const TNutrientDefinitions& m_definitions;
    QLabel* lblNutrientsHint;
    QList<QLabel*> m_groupHeadings; // in the order of TNutrientGroup
    QList<TRow> m_rows;
    QLineEdit* m_sodium = nullptr;
    QLabel* lblNutrient_Salt = nullptr;
    QLineEdit* txtNutrient_Salt = nullptr;
};
