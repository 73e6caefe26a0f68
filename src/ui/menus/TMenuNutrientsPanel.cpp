/*
 * Shows a day's or a period's nutrients as a heading, a line of marks and bars. ShowDay and
 * ShowPeriod follow the same path: they read the definitions, the amounts and the person's
 * targets, let NutrientLines join them into lines, and give the same lines to MarksOf and to the
 * bars. When a read fails, the failure is reported and ShowNothing puts its words in place of the
 * figures. Each way through sets all three parts, so nothing of an earlier day stays in view.
 */
#include "TMenuNutrientsPanel.h"

#include "TNutrientBars.h"
#include "base/LanguageTexts.h"
#include "base/TCursorList.h"
#include "model/MenuNutrients.h"
#include "model/PersonTargets.h"
#include "model/TMealMenu.h"
#include "ui/common/ReportFailure.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "Short: Fibre, Calcium. Over: Sodium." for the lines that fall short or go over; empty when none does.
QString MarksOf(const QList<TNutrientLine>& lines) {
    // A line in a state other than Short or Over is named in neither list. The names keep the
    // order of the lines, and a part without names is left out whole.
    QStringList shortOf;
    QStringList over;
    for (const TNutrientLine& line : lines) {
        if (line.Comparison.State == TNutrientState::Short) {
            shortOf << line.Name;
        } else if (line.Comparison.State == TNutrientState::Over) {
            over << line.Name;
        }
    }
    QStringList marks;
    if (!shortOf.isEmpty()) {
        marks << Caption("▼ Short: %1.", "▼ Za mało: %1.").arg(shortOf.join(QStringLiteral(", ")));
    }
    if (!over.isEmpty()) {
        marks << Caption("▲ Over: %1.", "▲ Za dużo: %1.").arg(over.join(QStringLiteral(", ")));
    }
    return marks.join(QLatin1Char(' '));
}

} // namespace

TMenuNutrientsPanel::TMenuNutrientsPanel(const QString& prefix, QWidget* parent)
    : QWidget(parent), m_heading(new QLabel(this)), m_marks(new QLabel(this)),
      m_bars(new TNutrientBars(prefix, this)) {
    m_heading->setObjectName(QStringLiteral("lbl") + prefix);
    m_marks->setObjectName(QStringLiteral("lbl%1Marks").arg(prefix));
    for (QLabel* label : {m_heading, m_marks}) {
        label->setWordWrap(true);
    }
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_heading);
    layout->addWidget(m_marks);
    layout->addWidget(m_bars);
    layout->addStretch();
}

void TMenuNutrientsPanel::ShowDay(TfrmData& data, int personSeq, const QDate& menuDate,
                                  const QDate& targetsDate) {
    THourglass hourglass;
    QString error;
    TNutrientDefinitions definitions;
    TDayNutrients day;
    QList<TNutrientTarget> targets;
    // An invalid date stands for the special menu, which is read under the date of its own day
    // number. The targets are still read for targetsDate.
    const QDate date = menuDate.isValid() ? menuDate : DateOfDayNumber(SpecialMenuDay);
    // The reads stop at the first that fails, so the definitions are loaded before the amounts are
    // read with them, and the error shown is that of the read that failed.
    if (!definitions.Load(data, &error) ||
        !ReadDayNutrients(data, definitions, personSeq, date, &day, &error) ||
        !ReadPersonTargets(data, personSeq, targetsDate, &targets, &error)) {
        ReportedRead(data, false, error);
        ShowNothing(error);
        return;
    }
    QList<TNutrientLine> lines = NutrientLines(definitions, day.Main, day.Totals, targets);
    // Cuts the lines before the first one with a NutrientSeq other than 0. With the numbers 0, 0,
    // 0, 0, 5, 7 the lines of 5 and 7 stay; if all were 0, none would. This relies on
    // NutrientLines putting the lines numbered 0 first, as a later one would stay.
    lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(),
                                            [](const TNutrientLine& line) { return line.NutrientSeq != 0; }));
    m_heading->setText(
        day.HasMenu() ? Caption("Every nutrient of the day against the person's targets",
                                "Wszystkie składniki odżywcze dnia wobec celów osoby")
                      : Caption("Nothing is planned for this day.", "Na ten dzień nic nie zaplanowano."));
    m_marks->setText(day.HasMenu() ? MarksOf(lines) : QString());
    // An empty label would still take a place in the layout, so it is hidden.
    m_marks->setVisible(!m_marks->text().isEmpty());
    m_bars->ShowLines(day.HasMenu() ? lines : QList<TNutrientLine>());
}

void TMenuNutrientsPanel::ShowPeriod(TfrmData& data, int personSeq, const QDate& first, int days) {
    THourglass hourglass;
    QString error;
    TNutrientDefinitions definitions;
    TPeriodNutrients period;
    QList<TNutrientTarget> targets;
    if (!definitions.Load(data, &error) ||
        !ReadPeriodNutrients(data, definitions, personSeq, first, days, &period, &error) ||
        !ReadPersonTargets(data, personSeq, first, &targets, &error)) {
        ReportedRead(data, false, error);
        ShowNothing(error);
        return;
    }
    // No lines are cut here, unlike in ShowDay.
    const QList<TNutrientLine> lines =
        NutrientLines(definitions, period.MainAverage, period.Average, targets);
    // The average is worded by the days that have a menu, not by the length of the period: 5
    // planned days of 7 read "over the 5 days with a menu (of 7)". Without any such day there is
    // no average to show, so marks and bars stay empty too.
    m_heading->setText(
        period.MenuDays == 0
            ? Caption("No day of the week has a menu.", "Żaden dzień tygodnia nie ma menu.")
            : Caption("Average per day over the %1 days with a menu (of %2), against the person's targets",
                      "Średnio na dzień z %1 dni z menu (z %2), wobec celów osoby")
                  .arg(period.MenuDays)
                  .arg(days));
    m_marks->setText(period.MenuDays == 0 ? QString() : MarksOf(lines));
    m_marks->setVisible(!m_marks->text().isEmpty());
    m_bars->ShowLines(period.MenuDays == 0 ? QList<TNutrientLine>() : lines);
}

void TMenuNutrientsPanel::ShowNothing(const QString& words) {
    m_heading->setText(words);
    m_marks->clear();
    m_marks->hide();
    m_bars->ShowLines({});
}

QString TMenuNutrientsPanel::Heading() const {
    return m_heading->text();
}

QString TMenuNutrientsPanel::Marks() const {
    return m_marks->text();
}
