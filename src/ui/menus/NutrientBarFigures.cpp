/*
 * Turns one nutrient line into what its bar shows: a text, a tooltip, the gauge's values and an
 * estimate of the unknown part. The tooltip grows line by line from the top, while the text
 * depends on whether the nutrient was measured and has a target or ceiling. An unmeasured nutrient
 * leaves early, with its gauge values untouched.
 */
#include "NutrientBarFigures.h"

#include "base/Formats.h"
#include "base/LanguageTexts.h"

#include <algorithm>

namespace {

QString Mark(TNutrientState state) {
    switch (state) {
    case TNutrientState::Short:
        return QStringLiteral("▼");
    case TNutrientState::Within:
        return QStringLiteral("✓");
    case TNutrientState::Over:
        return QStringLiteral("▲");
    case TNutrientState::None:
        break;
    }
    return {};
}

// "target 25 g (AI: Dietary Reference Intakes, table ...)".
QString BoundText(const TNutrientLine& line, bool ceiling) {
    // The flag picks amount, wording and source row together, so a ceiling is never shown with the
    // source of the target. Without a source the bracket is left out.
    const TNutrientComparison& comparison = line.Comparison;
    const TNutrientTarget& row = ceiling ? comparison.CeilingRow : comparison.TargetRow;
    const QString amount = line.AmountText(ceiling ? comparison.Ceiling : comparison.Target);
    const QString text = ceiling ? Caption("ceiling %1", "górna granica %1").arg(amount)
                                 : Caption("target %1", "cel %1").arg(amount);
    return row.Source.isEmpty() ? text
                                : text + QStringLiteral(" (") + row.Kind + QStringLiteral(": ") + row.Source +
                                      QLatin1Char(')');
}

} // namespace

TNutrientBarFigures NutrientBarFiguresOf(const TNutrientLine& line) {
    TNutrientBarFigures figures;
    const TNutrientComparison& comparison = line.Comparison;
    const bool bounded = comparison.HasTarget || comparison.HasCeiling;
    QStringList tip = {line.Name + QStringLiteral(": ") + line.ValueText()};
    if (line.Code == SodiumCode && line.Measured) {
        // Salt stands beside sodium, as labels give it.
        const QString salt = FormatDecimals(SaltGramsOfSodium(line.Value).Value(), 2) + QStringLiteral(" g");
        tip << Caption("Salt: %1", "Sól: %1").arg(line.LowerBound ? QStringLiteral("≥ ") + salt : salt);
    }
    if (comparison.HasTarget) {
        tip << BoundText(line, false);
    }
    if (comparison.HasCeiling) {
        tip << BoundText(line, true);
    }
    if (!line.Measured) {
        figures.Text = line.ValueText();
        // There is no value to compare, so the bound is given without a percentage. The target
        // goes first; the ceiling shows only when there is no target.
        if (comparison.HasTarget || comparison.HasCeiling) {
            figures.Text +=
                QStringLiteral(" · ") +
                (comparison.HasTarget
                     ? Caption("target %1", "cel %1").arg(line.AmountText(comparison.Target))
                     : Caption("ceiling %1", "górna granica %1").arg(line.AmountText(comparison.Ceiling)));
        }
        figures.ToolTip = tip.join(QLatin1Char('\n'));
        return figures;
    }
    if (line.LowerBound) {
        // The share of the weight that has no value: 100 g lacking out of 400 g gives 0.25, shown
        // as 25%. The test keeps a weight of zero from being divided by.
        const double share =
            line.WeighedGrams > 0 ? double(line.LackingGrams) / double(line.WeighedGrams) : 0;
        tip << Caption("Without a value: %1 (%2% of the weight)", "Bez wartości: %1 (%2% wagi)")
                   .arg(line.Lacking.join(QStringLiteral(", ")), FormatInteger(share * 100));
        const double value = line.Value.ToDouble();
        const qint64 known = line.WeighedGrams - line.LackingGrams;
        // Assumes that the lacking foods hold as much per gram as the known ones: a value of 60
        // from 300 g known, with 100 g lacking, gives 60 * 100 / 300 = 20. When nothing is known
        // there is no rate to go by, so the largest of value, target and ceiling is taken.
        figures.Unknown = known > 0 ? value * double(line.LackingGrams) / double(known)
                                    : std::max({value, comparison.Target, comparison.Ceiling});
    }
    figures.Text = line.ValueText();
    if (bounded) {
        // With both bounds present the gauge is measured against the target. Low and High get the
        // same number, so the range is a single point.
        const double reference = comparison.HasTarget ? comparison.Target : comparison.Ceiling;
        figures.Check.State = GaugeStateOf(comparison.State);
        figures.Check.Value = line.Value.ToDouble();
        figures.Check.Low = reference;
        figures.Check.High = reference;
        figures.Check.Reference = reference;
        const QString percent = NutrientPercentText(comparison);
        figures.Text += QStringLiteral(" · ") +
                        (comparison.PercentOfCeiling
                             ? Caption("%1 of the ceiling %2", "%1 górnej granicy %2")
                                   .arg(percent, line.AmountText(reference))
                             : Caption("%1 of %2", "%1 z %2").arg(percent, line.AmountText(reference)));
        // The percentage above names just one bound, so with both present the ceiling that was
        // passed is added in words.
        if (comparison.State == TNutrientState::Over && comparison.HasTarget && comparison.HasCeiling) {
            figures.Text += QStringLiteral(" · ") + Caption("over the ceiling %1", "ponad górną granicę %1")
                                                        .arg(line.AmountText(comparison.Ceiling));
        }
        figures.Text += QLatin1Char(' ') + Mark(comparison.State);
        tip << NutrientStateText(comparison.State);
    }
    figures.ToolTip = tip.join(QLatin1Char('\n'));
    return figures;
}
