#pragma once

#include "model/MenuNutrients.h"

#include <QWidget>

class QGridLayout;

// Every nutrient of a day or of a period's average as a bar against the person's target or ceiling, in the
// groups of the definitions (main nutrients, to limit, vitamins, minerals), each row the nutrient's name and
// its gauge (see NutrientBarFigures.h). Its rows are named by the nutrient's code: lbl<prefix>_<CODE> and
// gau<prefix>_<CODE>.
class TNutrientBars : public QWidget {
    Q_OBJECT
public:
    TNutrientBars(const QString& prefix, QWidget* parent = nullptr);

    // Shows the lines in their order, a group's heading before its first line.
    void ShowLines(const QList<TNutrientLine>& lines);

private:
    QString m_prefix;
    QGridLayout* m_rows;
};
