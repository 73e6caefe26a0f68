#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class TPxHotLabel;
class TDataGrid;
class TDataSet;
class TListCaptions;

// The people page of the main window: the persons with their daily targets.
class TPeoplePage : public QWidget {
    Q_OBJECT
public:
    explicit TPeoplePage(TDataSet& persons, QWidget* parent = nullptr);

    void ApplyLanguage();
    // Shows change and delete only while the list has rows.
    void ShowButtons();
    TDataGrid* Grid() const { return grdPeople; }

Q_SIGNALS:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void HelpClicked();

private:
    QLabel* MakeCaption(const char* name);

    TDataSet& m_persons;
    QAbstractButton* cmdAddPerson;
    QAbstractButton* cmdChangePerson;
    QAbstractButton* cmdDeletePerson;
    QLabel* lblPeopleHint;
    TPxHotLabel* Image7;
    TDataGrid* grdPeople;
    TListCaptions* m_captions;
    QList<QLabel*> m_captionLabels;
};
