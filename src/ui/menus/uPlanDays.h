#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class TPxDateEdit;
class TPxFlatButton;

// Asks for the days a planning command works on: the person and a day of the week to copy a week to, or the
// first and last date to fill from the menu cycle.
class TfrmPlanDays : public QDialog {
    Q_OBJECT
public:
    enum class TKind { CopyWeek, FillFromCycle };
    // The person box starts on `personIndex` (a position in the persons list) and the dates on the week of
    // `date` (the whole week for filling).
    TfrmPlanDays(TKind kind, int personIndex, const QDate& date, QWidget* parent = nullptr);

    // The position of the chosen person in the persons list (copying); -1 for none.
    int PersonIndex() const;
    QDate First() const { return m_first; }
    QDate Last() const { return m_last; }

private:
    void OkClicked();

    TKind m_kind;
    QDate m_first;
    QDate m_last;
    QLabel* lblPerson = nullptr;
    QComboBox* cboPerson = nullptr;
    QLabel* lblFirst;
    TPxDateEdit* txtFirst;
    QLabel* lblLast = nullptr;
    TPxDateEdit* txtLast = nullptr;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};
