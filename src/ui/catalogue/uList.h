#pragma once

#include <QDialog>

class QLabel;
class TDataGrid;
class TDataSet;
class TNavigationBand;
class TPxFlatButton;
class QStackedWidget;
class TfrmData;

// The list of product tables or recipe groups with commands to add, rename and delete names.
class TfrmList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmList(QWidget* parent = nullptr);

    // Shows the names of a kind (0 product tables, 1 recipe groups).
    void ShowKind(int kind);
    int Kind() const { return m_kind; }
    TDataSet& CurrentList() const;

private:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();

    TfrmData& m_data; // the application context's, taken when the window is made
    int m_kind = 0;
    TNavigationBand* m_band;
    QLabel* lblTitle;
    QStackedWidget* m_grids;
    TDataGrid* m_productTables;
    TDataGrid* m_groups;
    TPxFlatButton* cmdAddRecipe;
    TPxFlatButton* cmdEditRecipe;
    TPxFlatButton* cmdDeleteRecipe;
    TPxFlatButton* cmdClose;
};

// Shows the list of a kind modally.
void ShowGroupList(int kind);
