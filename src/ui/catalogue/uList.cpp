/*
 * Shows the names of product tables or recipe groups in a window and passes adding, renaming and
 * deleting on to EditGroup and DeleteGroupName. Each kind has its own grid, bound to a data set
 * shared through TfrmData. m_kind decides which of the two is in use: ShowKind sets it together
 * with the band, the title and the visible grid, and CurrentList translates it to the data set the
 * commands read. ShowKind has to run before the window is used, since the constructor leaves the
 * title empty and opens no list.
 */
#include "uList.h"

#include "base/LanguageTexts.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TAppContext.h"
#include "model/TProductTable.h"
#include "uEdit.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

TDataGrid* MakeList(TDataSet& dataSet, QWidget* parent) {
    auto* grid = new TDataGrid(dataSet, parent);
    grid->setObjectName(QStringLiteral("grdList"));
    grid->Model().SetColumns({QStringLiteral("Name")}, {Qt::AlignLeft});
    // An empty width sample marks the column that takes the room left.
    grid->SetColumnWidths({QString()});
    SetChosenRowColors(grid, QColor(209, 215, 243), QColor(241, 239, 248));
    return grid;
}

TPxFlatButton* MakeButton(QWidget* parent, const char* name, int text) {
    auto* button = new TPxFlatButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetCaption(LanguageText(text));
    return button;
}

} // namespace

TfrmList::TfrmList(QWidget* parent) : QDialog(parent), m_data(TAppContext::Current().Data()) {
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(LanguageTextPlain(194));
    m_band = new TNavigationBand(this);
    m_band->AddSelector("cmdProducts", GroupKindProductTable)->SetCaption(LanguageText(195));
    m_band->AddSelector("lblRecipes", GroupKindRecipeGroup)->SetCaption(LanguageText(196));
    m_band->AddStretch();
    connect(m_band, &TNavigationBand::Selected, this, &TfrmList::ShowKind);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    m_productTables = MakeList(m_data.Lists().qryProductTable, this);
    m_groups = MakeList(m_data.Lists().qryGroup, this);
    m_grids = new QStackedWidget(this);
    // The order matters: ShowKind uses the kind as the stack's index, so product tables have to be
    // 0 and recipe groups 1.
    m_grids->addWidget(m_productTables);
    m_grids->addWidget(m_groups);
    // Both grids share the handlers, which ask CurrentList for the row, so a double click or the
    // delete key acts like the matching button.
    for (TDataGrid* grid : {m_productTables, m_groups}) {
        connect(grid, &TDataGrid::doubleClicked, this, &TfrmList::EditClicked);
        connect(grid, &TDataGrid::DeletePressed, this, &TfrmList::DeleteClicked);
    }

    cmdAddRecipe = MakeButton(this, "cmdAddRecipe", 197);
    cmdEditRecipe = MakeButton(this, "cmdEditRecipe", 198);
    cmdDeleteRecipe = MakeButton(this, "cmdDeleteRecipe", 199);
    cmdClose = MakeButton(this, "cmdClose", 193);
    cmdClose->SetKind(bkCancel);
    cmdClose->SetCaption(LanguageText(193)); // the kind clears the caption
    connect(cmdAddRecipe, &QAbstractButton::clicked, this, &TfrmList::AddClicked);
    connect(cmdEditRecipe, &QAbstractButton::clicked, this, &TfrmList::EditClicked);
    connect(cmdDeleteRecipe, &QAbstractButton::clicked, this, &TfrmList::DeleteClicked);
    connect(cmdClose, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (TPxFlatButton* button : {cmdAddRecipe, cmdEditRecipe, cmdDeleteRecipe}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* list = new QVBoxLayout;
    list->addWidget(lblTitle);
    list->addWidget(m_grids, 1);
    auto* content = new QHBoxLayout;
    content->addLayout(list, 1);
    content->addLayout(buttons);
    LayOutBesideBand(this, m_band, content);
    resize(fontMetrics().averageCharWidth() * 80, fontMetrics().height() * 24);
}

TDataSet& TfrmList::CurrentList() const {
    return m_kind == GroupKindRecipeGroup ? m_data.Lists().qryGroup : m_data.Lists().qryProductTable;
}

void TfrmList::ShowKind(int kind) {
    // Painting is held back so that the switch of band, grid, title and data shows as one step.
    setUpdatesEnabled(false);
    m_kind = kind;
    m_band->SetActive(kind);
    m_grids->setCurrentIndex(kind);
    lblTitle->setText(LanguageText(kind == GroupKindRecipeGroup ? 201 : 200));
    CurrentList().Open(m_data.Database());
    setUpdatesEnabled(true);
}

void TfrmList::AddClicked() {
    // Seq 0 and an empty name ask EditGroup for a new entry of the kind on show.
    EditGroup(0, QString(), m_kind);
}

void TfrmList::EditClicked() {
    const TDataSet& list = CurrentList();
    EditGroup(list.FieldByName(QStringLiteral("Seq")).toInt(),
              list.FieldByName(QStringLiteral("Name")).toString(), m_kind);
}

void TfrmList::DeleteClicked() {
    const TDataSet& list = CurrentList();
    // An empty list has no row to name in the question or to delete.
    if (list.RecordCount() == 0) {
        return;
    }
    const bool recipeGroup = m_kind == GroupKindRecipeGroup;
    const QString question =
        LanguageText(recipeGroup ? 535 : 534).arg(list.FieldByName(QStringLiteral("Name")).toString());
    // Any answer but Yes leaves the name in place.
    if (Confirm(question) == TReply::Yes) {
        Reported(m_data,
                 DeleteGroupName(m_data, recipeGroup, list.FieldByName(QStringLiteral("Seq")).toInt()));
    }
}

void ShowGroupList(int kind) {
    TfrmList window(QApplication::activeWindow());
    // The kind is set before exec(), so the window appears with its list, title and active
    // selector already in place.
    window.ShowKind(kind);
    window.exec();
}
