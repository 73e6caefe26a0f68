#pragma once

#include "model/TargetCheck.h"

#include <QWidget>

// A day's total against its target at a glance: a bar with the target's range marked on it and the total
// drawn up to its place, coloured by where it lies (under, within or over the range), and below it a mark
// that says the same without colour: a tick and the total within the range, below or above it an arrow and
// how far the total lies from the nearer bound, in whole units of the column it stands under. Without a
// target only the value text shows.
class TTargetGauge : public QWidget {
    Q_OBJECT
public:
    explicit TTargetGauge(QWidget* parent = nullptr);

    // Shows a check; its tooltip names what it measures, the total and the target. A value text, when
    // given, stands before the mark instead of the total ("2100  ✓", "52  ▼ −12").
    void SetCheck(const TTargetCheck& check, TTargetKind kind, const QString& valueText = QString());
    // Shows an amount of any nutrient against its check: `text` under the bar in place of the mark, the
    // tooltip given, and beyond the amount a hatched part of `unknown` (in the check's units) for what
    // items without a value may add.
    void SetAmount(const TTargetCheck& check, const QString& text, const QString& toolTip, double unknown);
    const TTargetCheck& Check() const { return m_check; }
    // What the gauge writes: "✓ 70", "▼ −14", or the value text and the mark; without a target the value
    // text alone.
    QString Text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTargetCheck m_check;
    TTargetKind m_kind = TTargetKind::Energy;
    QString m_valueText;
    QString m_text; // set by SetAmount
    double m_unknown = 0;
};

// "Protein: 70 g (target 64-80 g)", energy in the unit shown; empty without a target.
QString TargetCheckText(const TTargetCheck& check, TTargetKind kind);
// The colour of a total's state, legible as a mark on the background.
QColor TargetStateColor(TTargetState state, const QColor& background);
