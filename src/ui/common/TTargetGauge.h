#pragma once

#include "model/TargetCheck.h"

#include <QWidget>

// A day's total against its target at a glance: a thin bar with the target's range marked on it and the
// total drawn up to its place, coloured by where it lies (under, within or over the range), and below it a
// mark that says the same without colour (a down arrow, a tick, an up arrow) with the total as a percentage
// of the target. Empty when there is no target.
class TTargetGauge : public QWidget {
    Q_OBJECT
public:
    explicit TTargetGauge(QWidget* parent = nullptr);

    // Shows a check; its tooltip names what it measures, the total and the target. A value text, when
    // given, stands before the mark ("2100  ✓ 98%").
    void SetCheck(const TTargetCheck& check, TTargetKind kind, const QString& valueText = QString());
    const TTargetCheck& Check() const { return m_check; }
    // What the gauge writes: the value text and the mark with the percentage ("▼ 85%"); empty without a
    // target.
    QString Text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTargetCheck m_check;
    QString m_valueText;
};

// "Protein: 70 g (target 64-80 g)", energy in the unit shown; empty without a target.
QString TargetCheckText(const TTargetCheck& check, TTargetKind kind);
// The colour of a total's state, legible as a mark on the background.
QColor TargetStateColor(TTargetState state, const QColor& background);
