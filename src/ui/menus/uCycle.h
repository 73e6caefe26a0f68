#pragma once

#include "model/TRowSnapshot.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class TNavigationBand;
class TPxDateEdit;
class TPxFlatButton;
class TfrmData;

// The menu cycle window: the length of the cycle (one, two or four weeks) and a date on which its first
// day falls. It opens on the program's current settings; Save stores the choice in the file (the program's
// settings stay for the caller to change).
class TfrmCycle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCycle(QWidget* parent = nullptr);

    // The cycle code chosen: 0 weekly, 1 fortnightly, 2 four-weekly; -1 when none is chosen.
    int MenuCycle() const;
    // The start date: the one the window opened with until Save takes the date typed (completed as when
    // the edit is left). Save refuses a text that is no date.
    QDate CycleStart() const;

private:
    void BuildControls();
    void SetCaptions();
    void SaveClicked();
    // Shows the cycle and start stored in the file.
    void ShowStored();

    TfrmData& m_data; // the application context's, taken when the window is made
    QDate m_start;
    TRowSnapshot m_opened; // the stored cycle as it was when the window opened

    TNavigationBand* m_band;
    QLabel* lblHint;
    QLabel* lblCycle;
    QComboBox* cboCycle;
    QLabel* lblStart;
    TPxDateEdit* txtCycleStartDate;
    TPxFlatButton* cmdSave;
    TPxFlatButton* cmdCancel;
};

// The menu cycle chosen in the window.
struct TMenuCycleChoice {
    int MenuCycle = 0; // -1 when the user chose none (a cycle code the window did not know), counts as 7 days
    QDate CycleStart;
};

// Shows the menu cycle window on the current settings (MenuCycle, MenuCycleStart of the program state).
// True when the user saved; the choice is then stored in the file and given in `choice`, for the caller
// to apply.
bool ChooseMenuCycle(TMenuCycleChoice& choice);
