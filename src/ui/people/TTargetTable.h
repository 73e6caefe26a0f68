#pragma once

#include "model/PersonTargets.h"

#include <QTableWidget>

// The advice page's table of a person's targets: nutrient, kind, amount and source, one row per target.
// The amounts may be typed over: a typed amount becomes the person's own target (a dietician's
// prescription) and is shown as such; an amount emptied gives the computed target back.
class TTargetTable : public QTableWidget {
    Q_OBJECT
public:
    explicit TTargetTable(QWidget* parent = nullptr);

    void SetTargets(const QList<TNutrientTarget>& targets);
    void SetCaptions();

Q_SIGNALS:
    // The user typed an amount (`amount` > 0) or emptied one (`amount` 0) of the target in that row.
    void OwnTyped(const QString& code, TTargetBound bound, double amount);
    // The typed text was no amount; the row shows the target again.
    void Refused(const QString& message);

private:
    void Edited(QTableWidgetItem* item);

    QList<TNutrientTarget> m_targets;
    bool m_filling = false;
};
