/*
 * Fits the general catalogue page to recipes and adds a switch between values per portion and per
 * 100 g. A click on one of the two mode labels goes to ApplyFilter with the label as the trigger,
 * and HandleOwnTrigger knows the label as this page's own. It changes m_perServe, lets
 * ShowValueMode exchange the grid's columns and asks for a new query. The columns, the active
 * label and the arrangement of the list all rest on m_perServe.
 */
#include "TRecipesPage.h"

#include "base/LanguageTexts.h"
#include "controls/Contrast.h"
#include "controls/PxHotLabel.h"
#include "data/TChangeNotifier.h"
#include "data/TSharedLists.h"
#include "data/dmData.h"
#include "model/TProductTable.h"
#include "reports/ReportDefinitions.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/TListCaptions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// The entries are matched to the members of TCataloguePageSetup by position, so none may be moved
// or left out. The column captions stand here as name, energy, protein, fat, carbohydrates, which
// is not their order on the screen.
const TCataloguePageSetup RecipesSetup = {
    "cmdAddRecipe",
    "cmdEditRecipe",
    "cmdDeleteRecipe",
    "cmdPrintRecipeList",
    "cmdEditRecipeGroups",
    "optFilterAllGroups",
    "optFilterSelectGroup",
    "cboGroup",
    "lblRecipeHint",
    "Image5",
    "lblSearchForRecipe",
    "txtSearchRecipe",
    "grdRecipe",
    "imgArrUpRecipe",
    "imgArrDnRecipe",
    {"lblRecipe_Name", "lblRecipe_Kcal", "lblRecipe_Protein", "lblRecipe_Fat", "lblRecipe_Carbohydrates"},
    34,
    35,
    36,
    37,
    38,
    39,
    40,
    41,
    43,
    "Recipe_Name",
    ReportRecipeList,
};

// Both modes must return four fields in the order protein, fat, carbohydrate, energy, as
// ShowValueMode gives alignments and widths by position.
QStringList ValueColumns(bool perServe) {
    if (perServe) {
        return {QStringLiteral("Protein_PerServe"), QStringLiteral("Fat_PerServe"),
                QStringLiteral("Carbo_PerServe"), QStringLiteral("CJ_PerServe")};
    }
    return {QStringLiteral("Recipe_Protein_Per100g"), QStringLiteral("Recipe_Fat_Per100g"),
            QStringLiteral("Recipe_Carbo_Per100g"), QStringLiteral("CJ_Per100g")};
}

} // namespace

TRecipesPage::TRecipesPage(TfrmData& data, QWidget* parent)
    : TCataloguePage(RecipesSetup, data, data.Lists().qryRecipe, parent) {
    setObjectName(QStringLiteral("page_Recipes"));
    connect(&data.Changes(), &TChangeNotifier::RecipeGroupsChanged, this, &TRecipesPage::RefillGroupBox);
    lblRecipePerServe = MakeCaption("lblRecipePerServe", false);
    lblRecipePer100g = MakeCaption("lblRecipePer100g", false);
    // The two labels share one handler. Each passes itself on, so that HandleOwnTrigger can tell
    // by the pointer which mode was clicked.
    for (TPxHotLabel* mode : {lblRecipePerServe, lblRecipePer100g}) {
        mode->setCursor(Qt::PointingHandCursor);
        // The chosen mode in the link colour, made readable on its shade in a dark scheme as in a light one.
        const QColor shade = palette().color(QPalette::Midlight);
        mode->SetColors(shade, Qt::transparent, ReadableOn(palette().color(QPalette::Link), shade),
                        palette().color(QPalette::WindowText));
        connect(mode, &TPxHotLabel::clicked, this, [this, mode] { ApplyFilter(mode); });
    }
    imgArrRtRecipe = new QLabel(QStringLiteral("\u25B6"), this);
    imgArrRtRecipe->setObjectName(QStringLiteral("imgArrRtRecipe"));
    m_modes = new QHBoxLayout;
    m_modes->addStretch();
    m_modes->addWidget(imgArrRtRecipe);
    m_modes->addWidget(lblRecipePerServe);
    m_modes->addSpacing(12);
    m_modes->addWidget(lblRecipePer100g);
    // Takes the place of the column captions and pushes them down, so the modes stand directly
    // above them.
    m_layout->insertLayout(m_layout->indexOf(m_captions), m_modes);

    panProportionsRecipe = MakeGroupCaption("panProportionsRecipe");
    // The heading spans columns 6 to 8, the three proportions, whose own captions the loop below
    // adds as 6 + i.
    m_captions->AddGroupCaption(panProportionsRecipe, 6, 8);
    // The column numbers follow the field order in ShowValueMode: 0 name, 1 portions, 2 to 4
    // nutrients, 5 energy, 6 to 8 proportions. A column moved there must be moved here too.
    m_captions->AddColumnCaption(MakeCaption("lblRecipe_Name", true), 0, 0);
    lblRecipePortions = MakeCaption("lblRecipePortions", false);
    m_captions->AddColumnCaption(lblRecipePortions, 1, 1);
    m_captions->AddColumnCaption(MakeCaption("lblRecipe_Protein", true), 2, 2);
    m_captions->AddColumnCaption(MakeCaption("lblRecipe_Fat", true), 3, 3);
    m_captions->AddColumnCaption(MakeCaption("lblRecipe_Carbohydrates", true), 4, 4);
    m_captions->AddColumnCaption(MakeCaption("lblRecipe_Kcal", true), 5, 5);
    m_nutrientCaptions = {m_sortCaptions[SortByProtein], m_sortCaptions[SortByFat],
                          m_sortCaptions[SortByCarbo]};
    const char* ratioNames[] = {"lblRecipe_ProteinRatio", "lblRecipe_FatRatio", "lblRecipe_CarboRatio"};
    for (int i = 0; i < 3; ++i) {
        TPxHotLabel* ratio = MakeCaption(ratioNames[i], false);
        m_captions->AddColumnCaption(ratio, 6 + i, 6 + i);
        m_nutrientCaptions << ratio;
    }
    // Gives the grid its first columns. It also moves the arrow and marks the active label, so the
    // labels and m_modes must exist by now.
    ShowValueMode();
}

void TRecipesPage::ApplyLanguage() {
    TCataloguePage::ApplyLanguage();
    lblRecipePerServe->SetCaption(LanguageText(42));
    lblRecipePer100g->SetCaption(LanguageText(14));
    lblRecipePortions->setText(LanguageTextPlain(44));
    panProportionsRecipe->setText(LanguageTextPlain(15));
    // Comes last, when the captions have their texts in the new language.
    m_captions->FitColumns();
}

void TRecipesPage::ShowValueMode() {
    const Qt::Alignment right = Qt::AlignRight;
    QStringList columns = {QStringLiteral("Recipe_Name"), QStringLiteral("Recipe_People")};
    // Two fields, four values and three proportions make nine columns; the lists of alignments and
    // widths below need nine entries each.
    columns << ValueColumns(m_perServe) << QStringLiteral("Protein_Ratio") << QStringLiteral("Fat_Ratio")
            << QStringLiteral("Carbo_Ratio");
    m_grid->Model().SetColumns(columns,
                               {Qt::AlignLeft, right, right, right, right, right, right, right, right});
    m_grid->SetColumnWidths({QString(), QStringLiteral("Portions"), QStringLiteral("Protein"),
                             QStringLiteral("Protein"), QStringLiteral("Protein"), QStringLiteral("00000"),
                             QStringLiteral("Protein"), QStringLiteral("Protein"),
                             QStringLiteral("Protein")});
    lblRecipePerServe->SetActive(m_perServe);
    lblRecipePer100g->SetActive(!m_perServe);
    // The arrow stands just left of the active mode.
    m_modes->removeWidget(imgArrRtRecipe);
    // The position is looked up after the arrow has been taken out. The row then holds the stretch
    // at 0, per portion at 1, the gap at 2 and per 100 g at 3, so the arrow goes in at 1 or 3 and
    // pushes its label to the right.
    m_modes->insertWidget(m_modes->indexOf(m_perServe ? lblRecipePerServe : lblRecipePer100g),
                          imgArrRtRecipe);
    m_grid->selectRow(m_dataSet.RecNo());
}

// Other triggers are answered with NotMine. A click on the mode already active gives Stop, as
// nothing would change, and a real change gives Requery once the columns have been exchanged.
TCataloguePage::TTriggerResult TRecipesPage::HandleOwnTrigger(QObject* trigger) {
    if (trigger != lblRecipePerServe && trigger != lblRecipePer100g) {
        return TTriggerResult::NotMine;
    }
    const bool perServe = trigger == lblRecipePerServe;
    if (perServe == m_perServe) {
        return TTriggerResult::Stop;
    }
    m_perServe = perServe;
    ShowValueMode();
    return TTriggerResult::Requery;
}

TRowArrangement TRecipesPage::ListArrangement() const {
    // The mode is part of the arrangement, which is why a change of mode needs a new query and not
    // just other columns.
    return RecipeArrangement(m_sort, m_perServe, m_filterSeq);
}

int TRecipesPage::GroupSeqByName(const QString& name) const {
    const TGroup* group = GroupList().FindByName(name);
    // 0 stands for no group of that name.
    return group != nullptr ? group->Seq : 0;
}

void TRecipesPage::FillGroupNames(TComboBoxTarget& box) const {
    GroupList().FillComboBox(box);
}
