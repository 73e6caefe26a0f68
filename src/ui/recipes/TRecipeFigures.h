#pragma once

#include <QWidget>

class QLabel;
class TRecipe;

// The dietary information page of the recipe editor: protein, fat, carbohydrate and energy per portion and
// per 100 g of the cooked dish, and the proportion of protein, fat and carbohydrate.
class TRecipeFigures : public QWidget {
    Q_OBJECT
public:
    explicit TRecipeFigures(QWidget* parent = nullptr);

    void SetCaptions();
    // Shows the recipe's figures as CalculateTotals and CalculateRatios left them.
    void ShowRecipe(const TRecipe& recipe);

private:
    QLabel* lblDietaryInformation;
    QList<QLabel*> m_heads;      // protein, fat, carbohydrate, energy
    QList<QLabel*> m_rows;       // per portion, per 100 g, proportions
    QList<QLabel*> m_perPortion; // protein, fat, carbohydrate, energy
    QList<QLabel*> m_per100g;    // protein, fat, carbohydrate, energy
    QList<QLabel*> m_ratios;     // protein, fat, carbohydrate
};
