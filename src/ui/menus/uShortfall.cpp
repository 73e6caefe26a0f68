/*
 * Shows how much of one nutrient a person got over some days, which foods gave it and which foods
 * are richest in it. The constructor loads the nutrient definitions, builds the controls and shows
 * the first result at once, and the Show button repeats that last step. ShowChosen reads the
 * figures for the chosen inputs into m_shortfall, and Fill puts them on screen. The person box
 * relies on m_personSeqs having the same order as its entries, while the nutrient box carries each
 * key as item data.
 */
#include "uShortfall.h"

#include "base/LanguageTexts.h"
#include "controls/PxDateEdit.h"
#include "controls/PxFlatButton.h"
#include "model/TPerson.h"
#include "ui/common/HeightForWidth.h"
#include "ui/common/Messages.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The foods of the catalogue each list of the richest shows.
constexpr int RichestShown = 10;

// Makes an empty table for reading only, in which whole rows are selected one at a time. The first
// column takes the spare width; the others get theirs from FillList once there is text to measure.
QTableWidget* MakeList(QWidget* parent, const char* name, int columns) {
    auto* list = new QTableWidget(0, columns, parent);
    list->setObjectName(QLatin1String(name));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setMinimumHeight(90);
    SetChosenRowColors(list, ChosenRed, ChosenPaleRed);
    return list;
}

// Replaces the contents of a table. The table owns its cells and deletes the old one when a new
// one is set in its place, so nothing has to be freed here. Columns after the first hold figures
// and are aligned to the right.
void FillList(QTableWidget* list, const QList<QStringList>& rows) {
    list->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column) {
            auto* cell = new QTableWidgetItem(rows.at(row).at(column));
            if (column > 0) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            list->setItem(row, column, cell);
        }
    }
    // Starts at 1 because column 0 stretches over whatever width the fitted columns leave.
    for (int column = 1; column < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
    }
}

} // namespace

// The order matters: the nutrient box is filled from the definitions, the captions need the
// finished labels, and the first reading needs the chosen entries. A failed load is told, and the
// window is built all the same.
TfrmShortfall::TfrmShortfall(TfrmData& data, int personSeq, int nutrientSeq, const QDate& first, int days,
                             QWidget* parent)
    : QDialog(parent), m_data(data) {
    setObjectName(QStringLiteral("frmShortfall"));
    QString error;
    if (!m_definitions.Load(m_data, &error)) {
        TellError(error);
    }
    BuildControls(personSeq, nutrientSeq, first, days);
    SetCaptions();
    (void)ShowChosen();
}

// Creates and fills the inputs, chooses their starting entries and lays out the window. The key
// passed in nutrientSeq may be replaced on the way, when the caller leaves the choice of nutrient
// open with 0.
void TfrmShortfall::BuildControls(int personSeq, int nutrientSeq, const QDate& first, int days) {
    cboShortfallPerson = new QComboBox(this);
    cboShortfallPerson->setObjectName(QStringLiteral("cboShortfallPerson"));
    TPersonList persons;
    if (!persons.LoadFromDatabase(m_data)) {
        TellError(Caption("The persons could not be read.", "Nie można odczytać osób."));
    }
    for (int i = 0; i < persons.Count(); ++i) {
        cboShortfallPerson->addItem(persons.At(i).Person_Name);
        // Added in step with the box, so that the index of an entry finds its person's key here.
        m_personSeqs << persons.At(i).Seq;
    }
    // A key that is not in the list gives -1, which clears the choice that the box made by itself
    // when the first name was added. ShowChosen then asks for a person.
    cboShortfallPerson->setCurrentIndex(static_cast<int>(m_personSeqs.indexOf(personSeq)));
    cboShortfallNutrient = new QComboBox(this);
    cboShortfallNutrient->setObjectName(QStringLiteral("cboShortfallNutrient"));
    for (const TNutrientDefinition& nutrient : m_definitions.Items()) {
        cboShortfallNutrient->addItem(
            nutrient.Name() + QStringLiteral(" (") + nutrient.Unit + QLatin1Char(')'), nutrient.Seq);
    }
    // Without a nutrient given, the one that falls furthest short in the period, else the first.
    if (nutrientSeq == 0 && personSeq > 0) {
        QString error;
        // Writes the nutrient it finds over the parameter, which the lookup below then selects. It
        // is asked only when a person is given, since the shortfall is measured over that person's
        // menus.
        if (!ReadLargestShortfall(m_data, m_definitions, personSeq, first, days, &nutrientSeq, &error)) {
            TellError(error);
        }
    }
    // An unknown key gives -1 from findData, which is raised to 0, so the first nutrient is
    // chosen. In an empty box index 0 has no effect and nothing is chosen.
    cboShortfallNutrient->setCurrentIndex(std::max(0, cboShortfallNutrient->findData(nutrientSeq)));
    txtShortfallFrom = new TPxDateEdit(this);
    txtShortfallFrom->setObjectName(QStringLiteral("txtShortfallFrom"));
    txtShortfallFrom->SetDate(first);
    // Room for a whole date in the longest month name.
    txtShortfallFrom->setMinimumWidth(
        txtShortfallFrom->fontMetrics().horizontalAdvance(txtShortfallFrom->FormatDate(QDate(2027, 9, 30))) +
        16);
    spnShortfallDays = new QSpinBox(this);
    spnShortfallDays->setObjectName(QStringLiteral("spnShortfallDays"));
    spnShortfallDays->setRange(1, MaxNutrientPeriodDays);
    // A period outside the range is brought to its nearest end, so 0 days becomes 1.
    spnShortfallDays->setValue(std::clamp(days, 1, MaxNutrientPeriodDays));
    cmdShortfallShow = MakeFlatButton(this, "cmdShortfallShow");
    lblShortfallAverage = MakeLabel(this, "lblShortfallAverage");
    lblShortfallAverage->setWordWrap(true);
    QFont bold = lblShortfallAverage->font();
    bold.setBold(true);
    lblShortfallAverage->setFont(bold);
    lblShortfallSources = MakeLabel(this, "lblShortfallSources");
    grdShortfallSources = MakeList(this, "grdShortfallSources", 4);
    lblShortfallPer100g = MakeLabel(this, "lblShortfallPer100g");
    grdShortfallPer100g = MakeList(this, "grdShortfallPer100g", 3);
    lblShortfallPer100kcal = MakeLabel(this, "lblShortfallPer100kcal");
    grdShortfallPer100kcal = MakeList(this, "grdShortfallPer100kcal", 3);
    cmdShortfallClose = MakeFlatButton(this, "cmdShortfallClose");
    cmdShortfallClose->SetKind(bkCancel);
    for (QLabel* label : {lblShortfallSources, lblShortfallPer100g, lblShortfallPer100kcal}) {
        label->setWordWrap(true);
    }
    // A label passes its shortcut key on to its buddy, so the marked letters in these captions
    // move the focus to the tables.
    lblShortfallSources->setBuddy(grdShortfallSources);
    lblShortfallPer100g->setBuddy(grdShortfallPer100g);
    lblShortfallPer100kcal->setBuddy(grdShortfallPer100kcal);

    auto* choice = new QGridLayout;
    const QList<QWidget*> inputs = {cboShortfallPerson, cboShortfallNutrient, txtShortfallFrom,
                                    spnShortfallDays};
    for (int i = 0; i < inputs.size(); ++i) {
        auto* caption = new QLabel(this);
        // The captions have no members of their own. SetCaptions finds them by these names,
        // lblShortfallInput1 to lblShortfallInput4, so the two places must change together.
        caption->setObjectName(QStringLiteral("lblShortfallInput%1").arg(i + 1));
        caption->setBuddy(inputs.at(i));
        // Puts two inputs in a row, each as a caption and a control. Input 0 takes columns 0 and 1
        // of row 0, and input 3 takes columns 2 and 3 of row 1. The Show button follows in column
        // 4.
        choice->addWidget(caption, i / 2, (i % 2) * 2);
        choice->addWidget(inputs.at(i), i / 2, (i % 2) * 2 + 1);
    }
    choice->setColumnStretch(1, 1);
    choice->setColumnStretch(3, 1);
    choice->addWidget(cmdShortfallShow, 1, 4);
    auto* richest = new QGridLayout;
    richest->addWidget(lblShortfallPer100g, 0, 0);
    richest->addWidget(lblShortfallPer100kcal, 0, 1);
    richest->addWidget(grdShortfallPer100g, 1, 0);
    richest->addWidget(grdShortfallPer100kcal, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShortfallClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(lblShortfallAverage);
    layout->addWidget(lblShortfallSources);
    layout->addWidget(grdShortfallSources, 3);
    layout->addLayout(richest, 2);
    layout->addLayout(buttons);
    KeepWrappedTextsWhole(this);

    connect(cmdShortfallShow, &QAbstractButton::clicked, this, [this] { (void)ShowChosen(); });
    connect(cmdShortfallClose, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TfrmShortfall::SetCaptions() {
    setWindowTitle(Caption("Where a nutrient comes from", "Skąd pochodzi składnik"));
    // Must have the order and the number of the inputs in BuildControls, because the position
    // alone decides which caption label gets which text.
    const QStringList inputs = {Caption("&Person:", "&Osoba:"), Caption("N&utrient:", "&Składnik:"),
                                Caption("&From:", "O&d:"), Caption("D&ays:", "Dn&i:")};
    for (int i = 0; i < inputs.size(); ++i) {
        // The label found is used without a test, so BuildControls must have run and given out the
        // same names.
        findChild<QLabel*>(QStringLiteral("lblShortfallInput%1").arg(i + 1))->setText(inputs.at(i));
    }
    cmdShortfallShow->setText(Caption("&Show", "&Pokaż"));
    lblShortfallSources->setText(
        Caption("What gave &most of it in the period's menus:", "Co dało go naj&więcej w menu tego okresu:"));
    lblShortfallPer100g->setText(
        Caption("Richest per 100 &g (what to add):", "Najbogatsze na 100 &g (co dodać):"));
    lblShortfallPer100kcal->setText(
        Caption("Richest per 100 &kcal (what to add):", "Najbogatsze na 100 &kcal (co dodać):"));
    grdShortfallSources->setHorizontalHeaderLabels({Caption("Food or recipe", "Produkt lub przepis"),
                                                    Caption("Eaten", "Zjedzono"), Caption("Amount", "Ilość"),
                                                    Caption("Share", "Udział")});
    for (QTableWidget* list : {grdShortfallPer100g, grdShortfallPer100kcal}) {
        list->setHorizontalHeaderLabels({Caption("Food", "Produkt"), Caption("Per 100 g", "Na 100 g"),
                                         Caption("Per 100 kcal", "Na 100 kcal")});
    }
    cmdShortfallClose->setText(Caption("&Close", "&Zamknij"));
}

// Reads and shows the figures for the chosen person, nutrient and period. The old result is
// dropped first, so a choice that cannot be read does not leave the previous figures standing
// under the new inputs.
bool TfrmShortfall::ShowChosen() {
    m_shortfall = {};
    const int person = cboShortfallPerson->currentIndex();
    txtShortfallFrom->Complete();
    QString error;
    // The tests on the left stop the expression before a missing choice, index -1, could be used
    // to look up a person's key.
    const bool read = person >= 0 && cboShortfallNutrient->currentIndex() >= 0 &&
                      ReadShortfall(m_data, m_definitions, m_personSeqs.at(person),
                                    cboShortfallNutrient->currentData().toInt(), txtShortfallFrom->Date(),
                                    spnShortfallDays->value(), RichestShown, &m_shortfall, &error);
    // Runs after a failure too, and before the message, so that the tables already match the new
    // choice while the message is open.
    Fill();
    if (!read) {
        // With no person or nutrient chosen nothing was read and the error is still empty, so the
        // user is asked to choose.
        TellError(error.isEmpty() ? Caption("Choose a person and a nutrient.", "Wybierz osobę i składnik.")
                                  : error);
    }
    return read;
}

// Shows m_shortfall as it stands, without reading any data. The nutrient is looked up again from
// the box, because the cell texts are made with its definition.
void TfrmShortfall::Fill() {
    const TNutrientDefinition* nutrient =
        m_definitions.FindBySeq(cboShortfallNutrient->currentData().toInt());
    // Without a definition for the chosen key no cell can be written, so the summary and all three
    // tables are emptied.
    if (nutrient == nullptr) {
        lblShortfallAverage->clear();
        for (QTableWidget* list : {grdShortfallSources, grdShortfallPer100g, grdShortfallPer100kcal}) {
            list->setRowCount(0);
        }
        return;
    }
    lblShortfallAverage->setText(ShortfallSummary(m_shortfall));
    QList<QStringList> rows;
    for (const TNutrientSource& source : m_shortfall.Sources.Items) {
        rows << SourceCells(source, *nutrient);
    }
    FillList(grdShortfallSources, rows);
    // Both tables of the richest foods have the same columns and differ only in which list fills
    // them. The pairs hold pointers to the lists, which avoids copying them.
    for (const auto& [list, foods] : {std::pair{grdShortfallPer100g, &m_shortfall.Richest.ByWeight},
                                      std::pair{grdShortfallPer100kcal, &m_shortfall.Richest.ByEnergy}}) {
        rows.clear();
        for (const TRichFood& food : *foods) {
            rows << RichFoodCells(food, *nutrient);
        }
        FillList(list, rows);
    }
}

// Runs the window modally and returns when it is closed. A nutrientSeq of 0 leaves the choice of
// nutrient to the window.
void ShowNutrientShortfall(TfrmData& data, int personSeq, int nutrientSeq, const QDate& first, int days,
                           QWidget* parent) {
    TfrmShortfall window(data, personSeq, nutrientSeq, first, days, parent);
    window.exec();
}
