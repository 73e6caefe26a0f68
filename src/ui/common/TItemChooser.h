#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TPxComboBox;
class TfrmData;

// The object names of a chooser's controls, as the window that holds it names them.
struct TItemChooserNames {
    const char* AllOption;    // "every group (table)"
    const char* SelectOption; // "this group (table)"
    const char* FilterBox;    // the groups (tables)
    const char* Label;        // the caption of the name box
    const char* NameBox;      // the recipes (products)
};

// The choice of a recipe from a group, or of a product from a product table, by name: the filter row (all,
// or one group or table chosen in a box) is this widget; the name row (its label and the name box) goes
// into the form of the window, so that it lines up with the window's other rows.
class TItemChooser : public QWidget {
    Q_OBJECT
public:
    // itemKind: ItemKindRecipe or ItemKindProduct; the names are read through `data`.
    TItemChooser(TfrmData& data, int itemKind, const TItemChooserNames& names, QWidget* parent);

    void SetCaptions();
    // Forgets the group or table chosen and lists every name again; nothing is chosen.
    void Reset();
    // The controls of the filter, which change nothing of what the window edits.
    QList<const QWidget*> FilterControls() const;
    QLabel* Label() const { return m_label; }
    TPxComboBox* NameBox() const { return m_names; }

    // The name in the box and whether it is an entry of the list.
    QString ChosenName() const;
    bool HasChoice() const;
    // Shows a name of the list as chosen (nothing for a name the list has not).
    void ShowChoice(const QString& name);
    // Chooses nothing, without telling.
    void DropChoice();

Q_SIGNALS:
    // A name of the list was found or chosen.
    void Chosen(const QString& name);
    // The box names nothing of the list any more.
    void Lost();
    // The list was filled again (the filter changed): nothing is chosen.
    void FilterApplied();

private:
    void ApplyFilter();
    void FilterLocate();

    TfrmData& m_data;
    int m_kind;
    QRadioButton* m_all;
    QRadioButton* m_select;
    TPxComboBox* m_filter;
    QLabel* m_label;
    TPxComboBox* m_names;
};

// Fills a box with entries and chooses none, without telling.
void FillBoxQuietly(QComboBox* box, const QStringList& items);
// Lays out a page as one row of a weight: its caption, its grams in bold and their unit ("One piece weighs
// 150 grams").
void MakeWeightRow(QWidget* page, QLabel*& caption, const char* captionName, QLabel*& grams,
                   const char* gramsName, QLabel*& unit, const char* unitName);
// The pages beside a product's measure box, one per measure type: the weight of a piece (type 1; its
// caption, its grams in bold and their unit), nothing for the others.
QStackedWidget* MakeMeasurePages(QWidget* parent, QLabel*& eachWeight, QLabel*& grams, QLabel*& unit);
