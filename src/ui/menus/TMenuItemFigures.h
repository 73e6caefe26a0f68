#pragma once

#include <QList>
#include <QWidget>

class QLabel;
struct TNutrientFigures;

// One row of a dietary table: the object name of its caption and the caption's text number, and the name
// that the row's figures end with.
struct TFigureRowNames {
    const char* Caption;
    int CaptionText;
    const char* Row;
};

// The dietary information of a menu item: a heading, the heads of protein, fat, carbohydrate and energy,
// and rows of those four figures (named <prefix>_Protein_<row>, <prefix>_Fat_<row>, ...).
class TMenuItemFigures : public QWidget {
    Q_OBJECT
public:
    // The heading and the heads are named lblDietaryInformation<suffix>, lblProtein<suffix>, ...,
    // lblProduct_Kcal<suffix>.
    TMenuItemFigures(const char* prefix, const char* suffix, const QList<TFigureRowNames>& rows,
                     QWidget* parent);

    void SetCaptions();
    // Shows figures in a row: protein, fat and carbohydrate with one decimal, energy in the unit shown.
    void Show(int row, const TNutrientFigures& figures);

private:
    struct TRow {
        QLabel* Caption;
        int CaptionText;
        QList<QLabel*> Figures;
    };

    QLabel* m_heading;
    QList<QLabel*> m_heads; // protein, fat, carbohydrate, energy
    QList<TRow> m_rows;
};
