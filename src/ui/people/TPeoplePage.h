#pragma once

#include "data/TDataSet.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class TPxHotLabel;
class TDataGrid;
class TListCaptions;
class TfrmData;

// The people page of the main window: the persons with their daily targets.
class TPeoplePage : public QWidget {
    Q_OBJECT
public:
    // Lists the persons of the file that `data` has open, and follows their changes.
    explicit TPeoplePage(TfrmData& data, QWidget* parent = nullptr);

    void ApplyLanguage();
    // Shows change and delete only while the list has rows.
    void ShowButtons();
    TDataGrid* Grid() const { return grdPeople; }
    // Reads the persons again (another file, another language), staying on the person shown.
    void ShowPersons();
    // The person of the current row (its fields are empty while there is none); moving to another.
    const TDataSet& CurrentRow() const { return qryPerson; }
    void GoToPerson(int seq);

Q_SIGNALS:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void HelpClicked();

private:
    QLabel* MakeCaption(const char* name);

    TfrmData& m_data;
    TDataSet qryPerson; // the rows of the grid, which nothing else moves
    QAbstractButton* cmdAddPerson;
    QAbstractButton* cmdChangePerson;
    QAbstractButton* cmdDeletePerson;
    QLabel* lblPeopleHint;
    TPxHotLabel* Image7;
    TDataGrid* grdPeople;
    TListCaptions* m_captions;
    QList<QLabel*> m_captionLabels;
};
