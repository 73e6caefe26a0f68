/*
 * Grades a day's energy, protein, fat and carbohydrate against a person's targets and turns the
 * result into short texts. ReadDailyTargets loads the targets, CheckDay makes one check per kind
 * from them, and the text functions work from a finished check or a plain figure. Energy stays in
 * kcal throughout the checks and is converted only when a text is made.
 */
#include "TargetCheck.h"

#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/Rounding.h"
#include "data/dmData.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

TTargetCheck Check(double value, double low, double high, double reference) {
    TTargetCheck check;
    check.Value = value;
    check.Low = low;
    check.High = high;
    check.Reference = reference;
    // The state stays None here, but the value and bounds are already filled in, so a caller can
    // still show the total.
    if (reference <= 0) {
        return check;
    }
    // Both bounds belong to the range: with 50 to 70, a total of 50 or 70 is Within.
    check.State = value < low    ? TTargetState::Under
                  : value > high ? TTargetState::Over
                                 : TTargetState::Within;
    return check;
}

} // namespace

QString TargetStateMark(TTargetState state) {
    switch (state) {
    case TTargetState::Under:
        return QStringLiteral("\u25BC");
    case TTargetState::Within:
        return QStringLiteral("\u2713");
    case TTargetState::Over:
        return QStringLiteral("\u25B2");
    case TTargetState::None:
        break;
    }
    return {};
}

double TargetDistance(const TTargetCheck& check) {
    switch (check.State) {
    case TTargetState::Under:
        return check.Value - check.Low;
    case TTargetState::Over:
        return check.Value - check.High;
    case TTargetState::Within:
    case TTargetState::None:
        break;
    }
    return 0;
}

QString TargetFigureText(double value, TTargetKind kind) {
    return kind == TTargetKind::Energy ? FormatFigure(KcalToDisplay(value), TFigure::Energy)
                                       : FormatFigure(value, TFigure::Nutrient);
}

QString TargetWholeText(double value, TTargetKind kind) {
    return kind == TTargetKind::Energy ? FormatFigure(KcalToDisplay(value), TFigure::Energy)
                                       : FormatFigure(value, TFigure::Weight);
}

QString TargetUnitText(TTargetKind kind) {
    return kind == TTargetKind::Energy ? EnergyUnitText() : QStringLiteral("g");
}

QString TargetCheckMark(const TTargetCheck& check, TTargetKind kind) {
    const QString mark = TargetStateMark(check.State);
    const double distance = TargetDistance(check);
    // Zero means Within or None, since Under and Over need a total strictly past a bound. The mark
    // is then the tick or empty.
    if (distance == 0) {
        return mark;
    }
    const QString sign = distance < 0 ? QStringLiteral("\u2212") : QStringLiteral("+");
    // A total just outside its range still reads as outside it: at least one unit.
    const double one = kind == TTargetKind::Energy ? static_cast<double>(DisplayToKcal(1)) : 1.0;
    // The sign is written separately, so the figure is formatted from the absolute distance. With
    // 49.7 g against a minimum of 50 the distance is -0.3, which is raised to 1 and shown as "▼
    // −1". For energy the least step is one displayed unit expressed in kcal, because
    // TargetWholeText converts it back.
    return mark + QLatin1Char(' ') + sign + TargetWholeText(std::max(std::abs(distance), one), kind);
}

TTargetCheck CheckAgainstRange(double value, double low, double high) {
    // The maximum doubles as the reference, so a range with a minimum but no maximum gives None.
    return Check(value, low, high, high);
}

TTargetCheck CheckAgainstEnergy(double kcal, double targetKcal) {
    // A target of 2000 kcal gives a range of about 1800 to 2200, so 1700 is Under by about 100. A
    // target of 0 is also the reference and gives None.
    return Check(kcal, targetKcal * (1 - EnergyTolerance), targetKcal * (1 + EnergyTolerance), targetKcal);
}

bool TDailyTargets::IsSet() const {
    // Minimums are not asked, in line with CheckAgainstRange, which needs a maximum.
    return EnergyKcal > 0 || ProteinMax > 0 || FatMax > 0 || CarbMax > 0;
}

TDailyTargets& TDailyTargets::operator+=(const TDailyTargets& other) {
    // Minimums and maximums add up separately: 50 to 70 g and 60 to 80 g make 110 to 150 g.
    // Someone without targets adds nothing.
    ProteinMin += other.ProteinMin;
    ProteinMax += other.ProteinMax;
    FatMin += other.FatMin;
    FatMax += other.FatMax;
    CarbMin += other.CarbMin;
    CarbMax += other.CarbMax;
    EnergyKcal += other.EnergyKcal;
    return *this;
}

bool ReadDailyTargets(TfrmData& data, int personSeq, TDailyTargets* targets) {
    if (!data.IsConnected()) {
        return false;
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query,
                        QStringLiteral("SELECT Person_Protein_Min, Person_Protein_Max, Person_Fat_Min, "
                                       "Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, "
                                       "Person_Energy_Target FROM tblPerson WHERE Seq = :seq"),
                        {{QStringLiteral(":seq"), personSeq}}) ||
        !query.next()) {
        return false;
    }
    // A NULL column reads as 0, which the checks take as no target. The column numbers follow both
    // the SELECT and the member order of TDailyTargets, so all three must change together. On
    // failure *targets is left untouched.
    const auto whole = [&query](int column) {
        return static_cast<int>(RoundHalfEven(query.value(column).toDouble()));
    };
    *targets = {whole(0), whole(1), whole(2), whole(3), whole(4), whole(5), whole(6)};
    return true;
}

TDayChecks CheckDay(double kcal, double protein, double fat, double carbo, const TDailyTargets& targets) {
    // The values fill TDayChecks by position, energy first.
    return {CheckAgainstEnergy(kcal, targets.EnergyKcal),
            CheckAgainstRange(protein, targets.ProteinMin, targets.ProteinMax),
            CheckAgainstRange(fat, targets.FatMin, targets.FatMax),
            CheckAgainstRange(carbo, targets.CarbMin, targets.CarbMax)};
}

const TTargetCheck& TDayChecks::Of(TTargetKind kind) const {
    switch (kind) {
    case TTargetKind::Protein:
        return Protein;
    case TTargetKind::Fat:
        return Fat;
    case TTargetKind::Carbo:
        return Carbo;
    case TTargetKind::Energy:
        break;
    }
    return Energy;
}
