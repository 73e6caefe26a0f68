/*
 * Lets the user pick a name from a box whose entries a filter row narrows. A change of the radio
 * buttons, a hit in the filter box and Reset all lead to ApplyFilter, which reads the names again,
 * refills the box with its signals blocked and emits FilterApplied. A later pick or loss in the
 * name box goes out as Chosen or Lost. The free functions at the end build the pages that show the
 * weight of a piece.
 */
#include "TItemChooser.h"

#include "ReportFailure.h"
#include "Widgets.h"
#include "base/ItemKinds.h"
#include "base/LanguageTexts.h"
#include "controls/PxComboBox.h"
#include "model/ItemNames.h"
#include "model/TProductTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

TPxComboBox* MakeSearchBox(QWidget* parent, const char* name) {
    auto* box = new TPxComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->SetAutoSearch(true);
    box->SetClearOnExit(true);
    return box;
}

} // namespace

TItemChooser::TItemChooser(TfrmData& data, int itemKind, const TItemChooserNames& names, QWidget* parent)
    : QWidget(parent), m_data(data), m_kind(itemKind) {
    m_all = new QRadioButton(this);
    m_all->setObjectName(QLatin1String(names.AllOption));
    m_all->setChecked(true);
    m_select = new QRadioButton(this);
    m_select->setObjectName(QLatin1String(names.SelectOption));
    // Both buttons share a parent and so exclude each other: one click toggles the two, and the
    // test for checked lets just one of them read the names. They are connected after m_all is
    // checked, because ApplyFilter needs boxes that are made further down. The name list therefore
    // stays empty until Reset or a filter change.
    for (QRadioButton* option : {m_all, m_select}) {
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                ApplyFilter();
            }
        });
    }
    m_filter = MakeSearchBox(this, names.FilterBox);
    connect(m_filter, &TPxComboBox::Locate, this, &TItemChooser::FilterLocate);
    TComboBoxTarget filters;
    if (itemKind == ItemKindRecipe) {
        GroupList().FillComboBox(filters);
    } else {
        ProductTableList().FillComboBox(filters);
    }
    FillBoxQuietly(m_filter, filters.Items);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_all);
    layout->addWidget(m_select);
    layout->addWidget(m_filter, 1);

    // The label and the name box become children of the given parent, not of this widget, so that
    // the window can place them in its own form.
    m_label = MakeLabel(parent, names.Label);
    m_names = MakeSearchBox(parent, names.NameBox);
    m_names->setMinimumContentsLength(30);
    m_label->setBuddy(m_names);
    connect(m_names, &TPxComboBox::Locate, this, [this] { Q_EMIT Chosen(m_names->currentText()); });
    connect(m_names, &TPxComboBox::Loose, this, &TItemChooser::Lost);
}

void TItemChooser::SetCaptions() {
    const bool recipe = m_kind == ItemKindRecipe;
    m_all->setText(LanguageText(recipe ? 38 : 10));
    m_select->setText(LanguageText(recipe ? 39 : 11));
    m_label->setText(LanguageText(recipe ? 143 : 22));
}

// The radio buttons keep their state. With no entry current in the filter box, ApplyFilter passes
// an empty filter even while m_select is checked.
void TItemChooser::Reset() {
    {
        const QSignalBlocker blocker(m_filter);
        m_filter->setCurrentIndex(-1);
    }
    ApplyFilter();
}

QList<const QWidget*> TItemChooser::FilterControls() const {
    return {m_all, m_select, m_filter};
}

QString TItemChooser::ChosenName() const {
    return m_names->currentText();
}

bool TItemChooser::HasChoice() const {
    return m_names->currentIndex() >= 0;
}

// findText gives -1 for an unknown name, and setCurrentIndex takes that as no choice. Signals are
// not blocked here, unlike in DropChoice.
void TItemChooser::ShowChoice(const QString& name) {
    m_names->setCurrentIndex(m_names->findText(name));
}

void TItemChooser::DropChoice() {
    const QSignalBlocker blocker(m_names);
    m_names->setCurrentIndex(-1);
    m_names->clearEditText();
}

// The filter text counts only while m_select is checked and the filter box has a current entry. As
// the refill itself is silent, FilterApplied is what tells listeners that the earlier choice is
// gone.
void TItemChooser::ApplyFilter() {
    const QString filter =
        m_select->isChecked() && m_filter->currentIndex() >= 0 ? m_filter->currentText() : QString();
    QStringList names;
    QStringList descriptions;
    ReportedRead(m_data, ReadItemNames(m_data, m_kind, filter, names, &descriptions));
    FillBoxQuietly(m_names, names);
    m_names->SetDescriptions(descriptions);
    Q_EMIT FilterApplied();
}

// Checking m_select fires its toggled handler, which calls ApplyFilter. Calling it here as well
// would read the names twice.
void TItemChooser::FilterLocate() {
    if (m_select->isChecked()) {
        ApplyFilter();
    } else {
        m_select->setChecked(true);
    }
}

void FillBoxQuietly(QComboBox* box, const QStringList& items) {
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    // Adding entries to an empty combo box makes the first one current, so the choice has to be
    // cleared after the filling.
    box->setCurrentIndex(-1);
}

void MakeWeightRow(QWidget* page, QLabel*& caption, const char* captionName, QLabel*& grams,
                   const char* gramsName, QLabel*& unit, const char* unitName) {
    caption = MakeLabel(page, captionName);
    grams = MakeLabel(page, gramsName);
    QFont bold = grams->font();
    bold.setBold(true);
    grams->setFont(bold);
    unit = MakeLabel(page, unitName);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(grams);
    row->addWidget(unit);
    row->addStretch();
}

// Measure type n stands at index n - 1: type 1 at 0, the empty pages of types 2 and 3 at 1 and 2.
// The empty pages must stay, or the index of a type would point at nothing. The three label
// pointers are set for the caller, while the stack owns the labels through its first page.
QStackedWidget* MakeMeasurePages(QWidget* parent, QLabel*& eachWeight, QLabel*& grams, QLabel*& unit) {
    auto* pages = new QStackedWidget(parent);
    pages->setObjectName(QStringLiteral("nteMeasures"));
    auto* type1 = new QWidget;
    type1->setObjectName(QStringLiteral("Type_1"));
    MakeWeightRow(type1, eachWeight, "lblEachWight", grams, "lblGrams_Each", unit, "lblGrams");
    pages->addWidget(type1);
    for (const char* name : {"Type_2", "Type_3"}) {
        auto* empty = new QWidget;
        empty->setObjectName(QLatin1String(name));
        pages->addWidget(empty);
    }
    return pages;
}
