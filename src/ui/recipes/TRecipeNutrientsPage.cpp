/*
 * Sums the nutrients of a recipe's ingredients and shows each total as a grid row. The definitions
 * are loaded once, in the constructor; if that fails, m_unread keeps the reason and ShowRecipe
 * leaves the page empty from then on. Row n of the grid stands for entry n of m_totals, which is
 * how ShowLacking finds the total of the chosen row, so the two must be filled in the same order.
 */
#include "TRecipeNutrientsPage.h"

#include "base/LanguageTexts.h"
#include "data/dmData.h"
#include "model/TRecipe.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order must match the header labels in SetCaptions and the items of a row in ShowRecipe.
// ColumnCount has to stay last, as its value is the number of columns.
enum TColumn { NameColumn, Per100gColumn, PerPortionColumn, LackingColumn, ColumnCount };

} // namespace

TRecipeNutrientsPage::TRecipeNutrientsPage(TfrmData& data, QWidget* parent) : QWidget(parent), m_data(data) {
    setObjectName(QStringLiteral("pageNutrients"));
    // An empty m_unread means that the definitions were read, so a failure without a message gets
    // a question mark. Otherwise ShowRecipe would go on with definitions that did not load.
    if (!m_definitions.Load(m_data, &m_unread) && m_unread.isEmpty()) {
        m_unread = QStringLiteral("?");
    }
    lblRecipeNutrientsHint = MakeLabel(this, "lblRecipeNutrientsHint");
    lblRecipeNutrientsHint->setWordWrap(true);
    m_rows = new QStandardItemModel(0, ColumnCount, this);
    grdRecipeNutrients = new QTableView(this);
    grdRecipeNutrients->setObjectName(QStringLiteral("grdRecipeNutrients"));
    grdRecipeNutrients->setModel(m_rows);
    grdRecipeNutrients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecipeNutrients->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetChosenRowColors(grdRecipeNutrients, QColor(190, 149, 5), QColor(253, 241, 200));
    grdRecipeNutrients->verticalHeader()->hide();
    grdRecipeNutrients->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdRecipeNutrients->horizontalHeader()->setSectionResizeMode(LackingColumn, QHeaderView::Stretch);
    lblRecipeNutrientsLacking = MakeLabel(this, "lblRecipeNutrientsLacking");
    lblRecipeNutrientsLacking->setWordWrap(true);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(grdRecipeNutrients->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TRecipeNutrientsPage::ShowLacking);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblRecipeNutrientsHint);
    layout->addWidget(grdRecipeNutrients, 1);
    layout->addWidget(lblRecipeNutrientsLacking);
}

void TRecipeNutrientsPage::ShowHint(const QString& failure) {
    lblRecipeNutrientsHint->setText(
        failure.isEmpty()
            ? Caption(
                  "A figure marked ≥ is at least that much: some ingredients have no value of the nutrient, "
                  "and what they hold is not counted.",
                  "Wartość oznaczona ≥ to co najmniej tyle: niektóre składniki nie mają wartości tego "
                  "składnika odżywczego i to, co zawierają, nie jest policzone.")
            : Caption("The nutrients could not be read from the data file: %1",
                      "Nie udało się odczytać składników odżywczych z pliku danych: %1")
                  .arg(failure));
}

void TRecipeNutrientsPage::SetCaptions() {
    ShowHint(m_unread);
    m_rows->setHorizontalHeaderLabels({Caption("Nutrient", "Składnik odżywczy"),
                                       Caption("Per 100 g", "W 100 g"), Caption("Per portion", "W porcji"),
                                       Caption("Without a value", "Bez wartości")});
}

void TRecipeNutrientsPage::ShowRecipe(const TRecipe& recipe) {
    // What was shown before goes first, so that the early returns below leave an empty page and
    // not figures of an earlier state.
    m_rows->setRowCount(0);
    m_totals.clear();
    lblRecipeNutrientsLacking->clear();
    QList<TNutrientIngredient> ingredients;
    if (!m_unread.isEmpty()) {
        return;
    }
    if (!ReadNutrientIngredients(m_data, recipe, &ingredients)) {
        ShowHint(m_data.LastError());
        return;
    }
    // The cooked weight and the number of portions go into the sums, so a change of either needs a
    // new call, just as a changed ingredient does.
    m_totals = SumNutrients(ingredients, m_definitions, recipe.CookedWeight, recipe.People);
    for (const TNutrientTotal& total : std::as_const(m_totals)) {
        // The sums were made with m_definitions, so the nutrient is looked up in the same place
        // for its name and the form of its values.
        const TNutrientDefinition* nutrient = m_definitions.FindBySeq(total.NutrientSeq);
        const bool lower = total.IsLowerBound();
        QList<QStandardItem*> row = {
            new QStandardItem(nutrient->Name()),
            new QStandardItem(NutrientValueText(*nutrient, total.Per100g, lower)),
            new QStandardItem(NutrientValueText(*nutrient, total.PerPortion, lower)),
            new QStandardItem(LackingText(total, static_cast<int>(ingredients.size())))};
        row.at(Per100gColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.at(PerPortionColumn)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rows->appendRow(row);
    }
    grdRecipeNutrients->resizeColumnToContents(NameColumn);
    grdRecipeNutrients->resizeColumnToContents(Per100gColumn);
    grdRecipeNutrients->resizeColumnToContents(PerPortionColumn);
    // The first lower bound is chosen, so that its ingredients are named at once.
    const auto lower = std::find_if(m_totals.cbegin(), m_totals.cend(),
                                    [](const TNutrientTotal& total) { return total.IsLowerBound(); });
    // The distance from the start of m_totals is the row number: if entries 0 and 1 are complete
    // and entry 2 is a lower bound, row 2 is chosen. Without a lower bound it is row 0, and with
    // no totals the index is invalid and no row is current.
    grdRecipeNutrients->setCurrentIndex(
        m_rows->index(lower != m_totals.cend() ? lower - m_totals.cbegin() : 0, 0));
    // Called directly as well, because the signal comes only when the current row changes.
    ShowLacking();
}

void TRecipeNutrientsPage::ShowLacking() {
    const int row = grdRecipeNutrients->currentIndex().row();
    // Without a current row the index is invalid and its row is -1; the text below the grid is
    // then emptied.
    if (row < 0 || row >= m_totals.size()) {
        lblRecipeNutrientsLacking->clear();
        return;
    }
    const TNutrientTotal& total = m_totals.at(row);
    lblRecipeNutrientsLacking->setText(LackingNamesText(*m_definitions.FindBySeq(total.NutrientSeq), total));
}
