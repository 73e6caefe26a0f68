#pragma once

#include "model/FillTargets.h"
#include "model/ListOrder.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class TDataGrid;
class TDataSet;
class TfrmData;
class TListCaptions;
class TPxComboBox;
class TPxHotLabel;

// Object names and caption texts of one catalogue page (products or recipes).
struct TCataloguePageSetup {
    const char* Add;
    const char* Edit;
    const char* Delete;
    const char* Print;
    const char* EditGroups;
    const char* FilterAll;
    const char* FilterSelect;
    const char* GroupBox;
    const char* Hint;
    const char* HintImage;
    const char* SearchLabel;
    const char* Search;
    const char* Grid;
    const char* ArrowUp;
    const char* ArrowDown;
    const char* SortCaptions[TSortCaptions::Count]; // name, energy, protein, fat, carbohydrate
    int AddText;
    int EditText;
    int DeleteText;
    int EditGroupsText;
    int FilterAllText;
    int FilterSelectText;
    int HintText;
    int SearchText;
    int NameText;
    const char* NameField; // the field the search looks in
    int Report;            // the printed report of the list
};

// A page with a filtered, sortable, searchable list of the catalogue and the buttons of its commands.
class TCataloguePage : public QWidget {
    Q_OBJECT
public:
    // `dataSet` is the list of the file that `data` has open.
    TCataloguePage(const TCataloguePageSetup& setup, TfrmData& data, TDataSet& dataSet,
                   QWidget* parent = nullptr);

    virtual void ApplyLanguage();
    // Filters, sorts or switches the list as the control that triggered it asks.
    void ApplyFilter(QObject* trigger);
    // No filter, ordered by name ascending, the group box emptied and filled again.
    void ResetList();
    // The position of the product table or recipe group chosen in the filter box; -1 for none.
    int GroupPosition() const;
    // Fills the filter box again from the shared list, keeping the name chosen when it is still there.
    void RefillGroupBox();
    // Makes the row of the key current in the list (which has followed the save by itself); a search that
    // hides the row is cleared first, so that a row just added shows.
    void ShowSavedRow(int seq);
    // Shows the commands that need a row only while the list has rows.
    void ShowButtons();
    // The energy column's caption (the unit shown).
    void SetEnergyCaption(const QString& caption);

    TDataGrid* Grid() const { return m_grid; }
    const TSortCaptions& Sort() const { return m_sort; }
    // The product table or recipe group the list is filtered by; 0 for all.
    int FilterSeq() const { return m_filterSeq; }
    // The keys of the rows the list shows, in its order.
    QList<int> ShownKeys() const;

Q_SIGNALS:
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void EditGroupsClicked();
    void HelpClicked();
    // The print button of a page with a printout: the report to show and the keys of the rows the list
    // shows, in its order.
    void PrintClicked(int report, const QList<int>& shownKeys);

protected:
    // The list's filter and order.
    virtual TRowArrangement ListArrangement() const = 0;
    // The key of a product table or recipe group by its name; 0 when there is none.
    virtual int GroupSeqByName(const QString& name) const = 0;
    virtual void FillGroupNames(TComboBoxTarget& box) const = 0;
    // What a trigger of the page's own asks for.
    enum class TTriggerResult { NotMine, Stop, Requery };
    virtual TTriggerResult HandleOwnTrigger(QObject* trigger);
    // Sets the list up for the file just opened, before it is read again.
    virtual void PrepareList() {}

    TPxHotLabel* MakeCaption(const char* name, bool sortable);
    QLabel* MakeGroupCaption(const char* name);

    const TCataloguePageSetup& m_setup;
    TfrmData& m_data;
    TDataSet& m_dataSet;
    TSortCaptions m_sort;
    int m_filterSeq = 0;
    TDataGrid* m_grid = nullptr;
    TListCaptions* m_captions = nullptr;
    TPxHotLabel* m_sortCaptions[TSortCaptions::Count] = {};
    QList<QLabel*> m_nutrientCaptions; // protein, fat, carbohydrate, in order, as often as they stand
    QVBoxLayout* m_layout = nullptr;

private:
    void BuildControls();
    void GroupBoxLocate();
    void GroupBoxExit();
    // Searches for the text of the search box after a change by a key (0 for none).
    void Search(int key);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QAbstractButton* m_add = nullptr;
    QAbstractButton* m_edit = nullptr;
    QAbstractButton* m_delete = nullptr;
    QAbstractButton* m_print = nullptr;
    QAbstractButton* m_editGroups = nullptr;
    QRadioButton* m_filterAll = nullptr;
    QRadioButton* m_filterSelect = nullptr;
    TPxComboBox* m_groupBox = nullptr;
    QLabel* m_hint = nullptr;
    TPxHotLabel* m_hintImage = nullptr;
    QLabel* m_searchLabel = nullptr;
    QLineEdit* m_search = nullptr;
    int m_lastKey = 0; // the key that made the search box's last change, 0 for the mouse
};

// Makes a command button of the program's look.
QAbstractButton* MakeCommandButton(QWidget* parent, const char* name);
// The question image that opens the help of the page when clicked.
TPxHotLabel* MakeHelpImage(QWidget* parent, const char* name);
