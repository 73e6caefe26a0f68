#include "TMeasure.h"

#include "TAppContext.h"
#include "base/TGlobalState.h"
#include "data/dmData.h"

#include <QSqlQuery>

void TMeasure::SetValues(int seq, const QString& name, int units, int measureType, const QString& hint) {
    Seq = seq;
    Name = name;
    Units = units;
    MeasureType = measureType;
    Hint = hint;
}

void TMeasure::Assign(const TMeasure* other) {
    if (other == nullptr) {
        Clear();
    } else {
        *this = *other;
    }
}

void TMeasure::Clear() {
    *this = TMeasure{};
}

QString TMeasure::FullName() const {
    return Name + QStringLiteral(" (") + Hint + QLatin1Char(')');
}

bool TMeasureList::LoadFromDatabase(TfrmData& data) {
    m_items.clear();
    const int language = Global().LanguageNumber;
    QSqlQuery query(data.Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM tblMeasure ORDER BY Measure_Name_%1 COLLATE NAMEORDER, Seq")
                        .arg(language))) {
        return false;
    }
    const QString nameColumn = QStringLiteral("Measure_Name_%1").arg(language);
    const QString hintColumn = QStringLiteral("Measure_Hint_%1").arg(language);
    while (query.next()) {
        TMeasure measure;
        measure.SetValues(query.value(QStringLiteral("Seq")).toInt(), query.value(nameColumn).toString(),
                          query.value(QStringLiteral("Measure_Units")).toInt(),
                          query.value(QStringLiteral("Measure_Type")).toInt(),
                          query.value(hintColumn).toString());
        m_items.append(measure);
    }
    return true;
}

void TMeasureList::FillComboBoxOfType(int measureType, TComboBoxTarget& box) const {
    FillComboBoxWhere(box, [measureType](const TMeasure& measure) {
        return measureType == MeasureCounted || measure.MeasureType == measureType;
    });
}

void TMeasureList::FillComboBoxFullNames(TComboBoxTarget& box) const {
    FillComboBox(box);
    for (int i = 0; i < Count(); ++i) {
        box.Items[i] = At(i).FullName();
    }
}

const TMeasure* TMeasureList::FindByFullName(const QString& fullName) const {
    return FindFirst([&fullName](const TMeasure& measure) { return measure.FullName() == fullName; });
}

TMeasureList& MeasureList() {
    return TAppContext::Current().Measures();
}
