#pragma once

#include "ui/common/TListCaptions.h"

class TMealMenuList;
class TTargetGauge;
struct TDayChecks;

// The rows under the calendar page's menu grid, each figure under its column: the captions of the
// nutrients, the day's totals and proportions, the person's daily targets (whose they are on a line of
// their own), and gauges of the totals against the targets.
class TMenuTotals : public TListCaptions {
    Q_OBJECT
public:
    TMenuTotals(QTableView& grid, QWidget* parent);

    void ApplyLanguage();
    // The totals and proportions of a menu (calculated already), energy in the unit shown.
    void ShowTotals(const TMealMenuList& menu);
    // The person's targets: whose they are, then protein, fat, carbohydrate and energy, as the persons list
    // words them.
    void ShowTargets(const QStringList& targets);
    // The day's totals against the targets, under their columns.
    void ShowChecks(const TDayChecks& checks);

private:
    QList<QLabel*> m_captions; // protein, fat, carbohydrate, and their proportions
    QLabel* m_kcalCaption;
    QLabel* m_caption;
    QList<QLabel*> m_totals; // protein, fat, carbohydrate, energy, and the three proportions
    QList<QLabel*> m_targets;
    QList<TTargetGauge*> m_gauges; // energy, protein, fat, carbohydrate
};
