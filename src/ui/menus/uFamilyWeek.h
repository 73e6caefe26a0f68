#pragma once

#include "model/FamilyWeek.h"
#include "model/TNutrientDefinitions.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class TfrmData;
class TPxFlatButton;

// The family at a glance: every person of the household for a week, each nutrient's average of the week as
// a percentage of that person's target or ceiling, in colour and with a mark. The nutrients sort by name or
// by any person's percentages; the week prints as it is sorted, and a cell opens where that person's
// nutrient came from.
class TfrmFamilyWeek : public QDialog {
public:
    TfrmFamilyWeek(TfrmData& data, const QDate& date, QWidget* parent = nullptr);

    // Reads and shows the week that holds the date; false when it could not be read (told).
    bool ShowWeek(const QDate& date);
    const TFamilyWeek& Week() const { return m_week; }
    // The lines in the order shown (indexes into the members' lines).
    QList<int> ShownOrder() const;
    // Prepares and shows the printed week in the order shown.
    void PrintWeek();
    // Opens where the nutrient of the chosen cell came from for its person in the week shown.
    void ShowShortfall();

private:
    void BuildControls();
    void SetCaptions();
    void Fill();
    void ChoiceChanged();

    TfrmData& m_data;
    TNutrientDefinitions m_definitions;
    TFamilyWeek m_week;
    QLabel* lblFamilyWeek = nullptr;
    TPxFlatButton* cmdFamilyPrevious = nullptr;
    TPxFlatButton* cmdFamilyNext = nullptr;
    QTableView* grdFamily = nullptr;
    QStandardItemModel* m_cells = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QLabel* lblFamilyLegend = nullptr;
    TPxFlatButton* cmdFamilyShortfall = nullptr;
    TPxFlatButton* cmdFamilyPrint = nullptr;
    TPxFlatButton* cmdFamilyClose = nullptr;
};

// Shows the family's week that holds the date until the user closes it.
void ShowFamilyWeek(TfrmData& data, const QDate& date, QWidget* parent);
