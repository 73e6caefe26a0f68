#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class TDataSet;
class TfrmData;
class TPxDateEdit;
class TPxFlatButton;
class TPxHotLabel;
class TPxNumEdit;
struct TShoppingRequest;
class TPersonList;
class TfrmData;

// The shopping page of the main window: the period and the people to shop for, and the prepared list
// grouped by product table.
class TShoppingPage : public QWidget {
    Q_OBJECT
public:
    // Shows and prepares the shopping list of the file that `data` has open, for the persons of `persons`.
    TShoppingPage(TfrmData& data, const TPersonList& persons, QWidget* parent = nullptr);
    ~TShoppingPage() override;

    void ApplyLanguage();
    // Shows the stored request again (the heading row of the last list) and the stored list.
    void RestoreLastRequest();
    // Fills the people grid from the persons list.
    void FillPeople();
    // Prepares the list for the request on the page and shows it.
    void PrepareList();
    // Shows the stored list grouped by product table.
    void ShowShoppingList();
    void IncludeAll(bool included);
    // Includes or excludes the person of a row of the people grid.
    void TogglePerson(int row);

protected:
    // Space in the people grid includes or excludes the person of the current row.
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void HelpClicked();

private:
    void BuildControls();
    // Shows the stored list and the line of what needs no buying.
    void ShowList(const QStringList& notBought);
    // Stores what is at home as typed into a row's cell, and shows the list again.
    void AtHomeChanged(QStandardItem* cell);
    // Tells the user why a command did nothing.

    // Shows the heading of the list's request in the language loaded.
    void ShowHeading();

    TfrmData& m_data;
    const TPersonList& m_persons;
    TDataSet& m_shopping;                            // the shared list of the shopping rows
    std::unique_ptr<TShoppingRequest> m_listRequest; // the request of the list shown, when one is
    QLabel* lblPrepareShoppingList;
    QLabel* lblShoppingHint;
    TPxHotLabel* Image8;
    TPxNumEdit* txtShoppingCount;
    QComboBox* cboShoppingDaysWeeks;
    QLabel* lblShoppingStartingFrom;
    TPxDateEdit* txtShoppingDayFrom;
    QLabel* lblShoppingFor;
    TPxFlatButton* cmdCalculateShoppingList;
    TPxFlatButton* cmdPrintShoppingList;
    QLabel* panShoppingPeople;
    QLabel* lblShoppingPeople;
    QLabel* lblPerson;
    QLabel* lblIncluded;
    QTableView* grdPeopleShopping;
    QStandardItemModel* m_peopleRows;
    TPxFlatButton* cmdIncludeAll;
    TPxFlatButton* cmdIncludeNone;
    QLabel* panShoppingList;
    QLabel* lblShoppingHeading;
    QLabel* lblShoppingHowMuch;
    QLabel* lblShoppingProductName;
    QLabel* lblShoppingAtHome;
    QTableView* grdShopping;
    QStandardItemModel* m_shoppingRows;
    QLabel* lblShoppingNotBought; // what the menus use that needs no buying
};
