/*
 * Imports foods from a delimited text file or a USDA table in four pages: file, columns,
 * duplicates and run. ReadFile loads the chosen file and sets m_usda, on which the later steps
 * branch. A USDA table fills m_table at once; for a delimited file the user matches columns to
 * fields, Mapping collects these choices, and MapFoods turns the rows of m_file into m_table.
 * RunImport then stores m_table, whichever way it was filled. The entries of cboFields[0] also
 * serve as the list of the file's columns, so the field boxes must be filled before the nutrient
 * grid, the mapping or the preview is used.
 */
#include "uFoodImport.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "base/TGlobalState.h"
#include "data/dmData.h"
#include "exchange/TFoodTableImport.h"
#include "exchange/UsdaTable.h"
#include "model/InputLimits.h"
#include "model/TAppContext.h"
#include "ui/common/Messages.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These numbers must match the order in which BuildControls adds the pages, with BuildColumnsPage
// and AddDuplicatesPage adding one each.
constexpr int PageFile = 0;
constexpr int PageColumns = 1;
constexpr int PageDuplicates = 2;
constexpr int PageReady = 3;

constexpr int PreviewRows = 10;

// The position in this array is the field's index everywhere: in cboFields, in
// TFoodColumnMapping::Columns, in FoodFieldTexts and in the preview's cells. A change of order
// here has to be made in all of them. The names themselves only form object names, such as
// "lblFat" and "cboFat".
const char* const FieldNames[FoodFieldCount] = {"Name", "Group", "Energy",    "Protein",
                                                "Fat",  "Carbo", "EachGrams", "SourceId"};

QString Number(double value) {
    return QLocale().toString(value, 'f', 2);
}

} // namespace

TfrmFoodImport::TfrmFoodImport(QWidget* parent)
    : TExchangeWizard("frmFoodImport", "cmdFoodImport", 561, 125, parent),
      m_data(TAppContext::Current().Data()) {
    BuildControls();
    SetCaptions();
    chkHeaderRow->setChecked(true);
    ShowPage(PageFile);
}

void TfrmFoodImport::BuildControls() {
    QWidget* file = AddPage("pageFile");
    lblFoodFile = MakeLabel(file, "lblFoodFile");
    lblFoodFile->setWordWrap(true);
    cmdSelectFile = MakeSelectFileButton(file, 563);
    connect(cmdSelectFile, &QToolButton::clicked, this, &TfrmFoodImport::SelectFile);
    MakeImportFileLabel(file);
    panImportFile->setWordWrap(true);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(cmdSelectFile);
    chosen->addWidget(panImportFile, 1);
    auto* fileLayout = new QVBoxLayout(file);
    fileLayout->addWidget(lblFoodFile);
    fileLayout->addLayout(chosen);
    fileLayout->addStretch();

    BuildColumnsPage();

    AddDuplicatesPage();

    QWidget* ready = AddPage("pageReady");
    lblReady = MakeLabel(ready, "lblReady");
    lblReady->setWordWrap(true);
    auto* readyLayout = new QVBoxLayout(ready);
    readyLayout->addWidget(lblReady);
    readyLayout->addStretch();
}

// Builds the page from the top down: the field boxes, the source name, then the nutrient grid
// beside the preview. For a USDA table ShowMapping hides panMapping and panNutrients, which is why
// each of these groups has a widget of its own.
QWidget* TfrmFoodImport::BuildColumnsPage() {
    QWidget* page = AddPage("pageColumns");
    lblColumns = MakeLabel(page, "lblColumns");
    lblColumns->setWordWrap(true);
    panMapping = new QWidget(page);
    panMapping->setObjectName(QStringLiteral("panMapping"));
    auto* grid = new QGridLayout(panMapping);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < FoodFieldCount; ++i) {
        lblFields[i] =
            MakeLabel(panMapping, qPrintable(QStringLiteral("lbl%1").arg(QLatin1String(FieldNames[i]))));
        cboFields[i] = new QComboBox(panMapping);
        cboFields[i]->setObjectName(QStringLiteral("cbo%1").arg(QLatin1String(FieldNames[i])));
        // The box's width comes from a fixed number of characters and not from its longest entry,
        // so a long column heading in the file cannot stretch the window.
        cboFields[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cboFields[i]->setMinimumContentsLength(10);
        lblFields[i]->setBuddy(cboFields[i]);
        // Two columns of fields.
        const int row = i % 4;
        // Each field takes two grid columns, the label and its box. Field 5 goes to row 1, with
        // its label in column 2 and its box in column 3.
        const int column = (i / 4) * 2;
        grid->addWidget(lblFields[i], row, column);
        grid->addWidget(cboFields[i], row, column + 1);
        // FreeFieldColumns goes first, so that the preview is drawn from the settled choices. It
        // resets nutrient boxes with their signals blocked, and the preview is therefore drawn
        // once per change.
        connect(cboFields[i], &QComboBox::currentIndexChanged, this, [this] {
            FreeFieldColumns();
            ShowPreview();
        });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    chkEnergyKj = new QCheckBox(panMapping);
    chkEnergyKj->setObjectName(QStringLiteral("chkEnergyKj"));
    chkHeaderRow = new QCheckBox(panMapping);
    chkHeaderRow->setObjectName(QStringLiteral("chkHeaderRow"));
    connect(chkHeaderRow, &QCheckBox::toggled, this, &TfrmFoodImport::ShowPreview);
    grid->addWidget(chkEnergyKj, 4, 0, 1, 2);
    grid->addWidget(chkHeaderRow, 4, 2, 1, 2);
    lblSource = MakeLabel(page, "lblSource");
    txtSource = new QLineEdit(page);
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtSource->setMaxLength(50);
    lblSource->setBuddy(txtSource);
    panNutrients = new QWidget(page);
    panNutrients->setObjectName(QStringLiteral("panNutrients"));
    lblNutrientColumns = MakeLabel(panNutrients, "lblNutrientColumns");
    lblNutrientColumns->setWordWrap(true);
    grdNutrientColumns = new QTableWidget(panNutrients);
    grdNutrientColumns->setObjectName(QStringLiteral("grdNutrientColumns"));
    grdNutrientColumns->setColumnCount(2);
    grdNutrientColumns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNutrientColumns->verticalHeader()->hide();
    grdNutrientColumns->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdNutrientColumns->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Room for a column's name and a nutrient's name beside it.
    panNutrients->setMinimumWidth(fontMetrics().averageCharWidth() * 44);
    SetChosenRowColors(grdNutrientColumns, QColor(209, 215, 243), QColor(241, 239, 248));
    grdNutrientColumns->setMinimumHeight(fontMetrics().height() * 4);
    lblNutrientColumns->setBuddy(grdNutrientColumns);
    auto* nutrients = new QVBoxLayout(panNutrients);
    nutrients->setContentsMargins(0, 0, 0, 0);
    nutrients->addWidget(lblNutrientColumns);
    nutrients->addWidget(grdNutrientColumns, 1);
    lblPreview = MakeLabel(page, "lblPreview");
    grdPreview = new QTableWidget(page);
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->verticalHeader()->hide();
    // The theme's chosen row is not legible enough under every palette.
    SetChosenRowColors(grdPreview, QColor(209, 215, 243), QColor(241, 239, 248));
    grdPreview->setMinimumHeight(fontMetrics().height() * 4);
    lblPreview->setBuddy(grdPreview);
    auto* source = new QHBoxLayout;
    source->addWidget(lblSource);
    source->addWidget(txtSource, 1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(lblPreview);
    preview->addWidget(grdPreview, 1);
    // The nutrients of the columns beside the rows they read.
    auto* lower = new QHBoxLayout;
    lower->addWidget(panNutrients, 1);
    lower->addLayout(preview, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblColumns);
    layout->addWidget(panMapping);
    layout->addLayout(source);
    layout->addLayout(lower, 1);
    return page;
}

void TfrmFoodImport::SetCaptions() {
    lblFoodFile->setText(LanguageText(562));
    lblColumns->setText(LanguageText(573));
    for (int i = 0; i < FoodFieldCount; ++i) {
        lblFields[i]->setText(LanguageText(FoodFieldTexts[i]));
    }
    chkEnergyKj->setText(LanguageText(583));
    chkHeaderRow->setText(LanguageText(584));
    lblSource->setText(LanguageText(586));
    lblNutrientColumns->setText(Caption("N&utrients of other columns (in the unit shown; a blank cell is not "
                                        "measured):",
                                        "Składniki &odżywcze innych kolumn (w podanej jednostce; puste pole: "
                                        "nie zmierzono):"));
    grdNutrientColumns->setHorizontalHeaderLabels(
        {Caption("Column", "Kolumna"), Caption("Nutrient", "Składnik odżywczy")});
    lblPreview->setText(LanguageText(585));
    lblReady->setText(LanguageText(210));
}

void TfrmFoodImport::SelectFile() {
    ChooseImportFile(563, 564);
}

// Returns true when the columns page can be shown, and otherwise tells the user why not. The USDA
// branch ends early, since its foods need no mapping. The other branch loads the file and the
// nutrient list, then sets the boxes from the mapping saved for this layout or from the defaults.
// It draws no preview: ShowMapping does that once everything is in place.
bool TfrmFoodImport::ReadFile() {
    const QString path = ImportFileName();
    const QString folder = UsdaFolderOf(path);
    // This is decided anew at each reading, so the user can go back and choose a file of the other
    // sort.
    m_usda = !folder.isEmpty();
    QString error;
    if (m_usda) {
        if (!ReadUsdaTable(folder, &m_table, &error)) {
            TellError(error);
            return false;
        }
        txtSource->setText(m_table.Source);
        return true;
    }
    // A file that is not UTF-8 is read in the code page of the program's language.
    if (!ReadDelimitedFile(path, Global().LanguageNumber == 2 ? 1250 : 1252, &m_file, &error)) {
        TellError(error);
        return false;
    }
    if (m_file.Rows.isEmpty()) {
        TellError(LanguageText(565).arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The nutrients have to be loaded before FillNutrientColumns, which offers them in its boxes.
    if (!m_nutrients.Load(m_data, &error)) {
        TellError(error);
        return false;
    }
    // Only the last suffix is dropped for the proposed source name: "foods.v2.csv" gives
    // "foods.v2". The user can change the name on the columns page.
    txtSource->setText(TidyName(QFileInfo(path).completeBaseName()));
    TFoodColumnMapping mapping;
    // MapFoods saves the mapping under the same layout key. When none can be loaded, the
    // assignment makes sure that plain defaults are used, whatever the failed call left in the
    // variable.
    if (!LoadFoodMapping(FoodLayoutKey(m_file), &mapping)) {
        mapping = TFoodColumnMapping{};
    }
    // Rows may differ in length, so the longest one sets the number of columns. A column beyond
    // the end of the first row is offered with its number and an empty name.
    qsizetype columns = 0;
    for (const QStringList& row : std::as_const(m_file.Rows)) {
        columns = std::max(columns, row.size());
    }
    const QStringList& header = m_file.Rows.first();
    for (int i = 0; i < FoodFieldCount; ++i) {
        QComboBox* box = cboFields[i];
        // Clearing and filling the box changes its current index. Without the blocker each change
        // would run FreeFieldColumns and ShowPreview while the boxes are only partly filled.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItem(LanguageText(582));
        for (qsizetype c = 0; c < columns; ++c) {
            const QString name = c < header.size() ? header.at(c).trimmed() : QString();
            box->addItem(QStringLiteral("%1: %2").arg(c + 1).arg(name));
        }
        // Entry 0 stands for no column, so column c is entry c + 1: a stored -1 selects entry 0
        // and a stored 2 selects entry 3, "3: ...". The clamp keeps the index within the entries
        // of this file.
        box->setCurrentIndex(std::clamp(mapping.Columns[i] + 1, 0, static_cast<int>(columns)));
    }
    {
        // The signal is blocked because the nutrient grid is not yet filled for this file, and a
        // preview now would mix in its earlier choices.
        const QSignalBlocker blocker(chkHeaderRow);
        chkHeaderRow->setChecked(mapping.HeaderRow);
    }
    chkEnergyKj->setChecked(mapping.EnergyInKj);
    FillNutrientColumns(mapping);
    // This comes last because it compares the field boxes with the nutrient boxes, and a saved
    // nutrient must give way to a field on the same column.
    FreeFieldColumns();
    return true;
}

// Makes one row per column of the file: the column's name as in the field boxes, and a box with
// the known nutrients. The nutrient's code is stored as the entry's data, and Mapping and MapFoods
// read that code, so the visible text can change freely.
void TfrmFoodImport::FillNutrientColumns(const TFoodColumnMapping& mapping) {
    // The first entry of a field box stands for no column and is not counted.
    const int columns = cboFields[0]->count() - 1;
    grdNutrientColumns->clearContents();
    grdNutrientColumns->setRowCount(columns);
    for (int c = 0; c < columns; ++c) {
        grdNutrientColumns->setItem(c, 0, new QTableWidgetItem(cboFields[0]->itemText(c + 1)));
        auto* box = new QComboBox(grdNutrientColumns);
        box->setObjectName(QStringLiteral("cboNutrient%1").arg(c + 1));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
        box->addItem(LanguageText(582));
        for (const TNutrientDefinition& nutrient : m_nutrients.Items()) {
            box->addItem(QStringLiteral("%1 (%2, %3)").arg(nutrient.Name(), nutrient.Code, nutrient.Unit),
                         nutrient.Code);
        }
        // findData gives -1 when the saved code is not among the nutrients; max turns that into
        // entry 0, no nutrient.
        box->setCurrentIndex(std::max(0, box->findData(mapping.Nutrients.key(c))));
        // Connected only after the saved choice is set, so that filling the grid does not draw a
        // preview for each row.
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmFoodImport::ShowPreview);
        grdNutrientColumns->setCellWidget(c, 1, box);
    }
}

// Keeps the rule that a column read as a food field gives no nutrient. With the fat box on entry
// 4, column 3 is taken, so the nutrient box in row 3 is reset and disabled. When the field moves
// elsewhere the box is enabled again, but its former nutrient does not come back.
void TfrmFoodImport::FreeFieldColumns() {
    for (int c = 0; c < grdNutrientColumns->rowCount(); ++c) {
        auto* box = qobject_cast<QComboBox*>(grdNutrientColumns->cellWidget(c, 1));
        const bool taken = std::any_of(cboFields.cbegin(), cboFields.cend(), [c](const QComboBox* field) {
            return field->currentIndex() - 1 == c;
        });
        if (taken) {
            // The nutrient box is connected to ShowPreview; the blocker keeps this reset from
            // drawing the preview, which the caller does afterwards.
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(0);
        }
        box->setEnabled(!taken);
    }
}

// Reads the choices from the controls at each call, so there is no stored copy to keep in step. A
// field without a column gets -1. Nutrients maps a code to its column, so if two columns name the
// same nutrient the later one replaces the earlier; MapFoods looks for that case in the boxes
// themselves.
TFoodColumnMapping TfrmFoodImport::Mapping() const {
    TFoodColumnMapping mapping;
    for (int i = 0; i < FoodFieldCount; ++i) {
        mapping.Columns[i] = cboFields[i]->currentIndex() - 1;
    }
    for (int c = 0; c < grdNutrientColumns->rowCount(); ++c) {
        const auto* box = qobject_cast<const QComboBox*>(grdNutrientColumns->cellWidget(c, 1));
        if (box->isEnabled() && box->currentIndex() > 0) {
            mapping.Nutrients.insert(box->currentData().toString(), c);
        }
    }
    mapping.EnergyInKj = chkEnergyKj->isChecked();
    mapping.HeaderRow = chkHeaderRow->isChecked();
    return mapping;
}

// Call this after a successful ReadFile, since it depends on m_usda and the loaded data. For a
// USDA table the heading gives the number of foods and of different groups, counted through a set
// so that a repeated group counts once.
void TfrmFoodImport::ShowMapping() {
    panMapping->setVisible(!m_usda);
    panNutrients->setVisible(!m_usda);
    lblColumns->setText(m_usda ? LanguageText(589).arg(m_table.Foods.size()).arg([this] {
        QSet<QString> groups;
        for (const TFoodRecord& food : std::as_const(m_table.Foods)) {
            groups.insert(food.Group);
        }
        return groups.size();
    }())
                               : LanguageText(573));
    ShowPreview();
}

void TfrmFoodImport::ShowPreview() {
    grdPreview->clear();
    if (m_usda) {
        // The foods as they will be stored.
        QStringList headers;
        for (const int text : FoodFieldTexts) {
            // The field texts are captions that may carry a colon, which is taken out for a table
            // heading.
            headers.append(LanguageTextPlain(text).remove(QLatin1Char(':')));
        }
        const int rows = static_cast<int>(std::min<qsizetype>(PreviewRows, m_table.Foods.size()));
        grdPreview->setColumnCount(FoodFieldCount);
        grdPreview->setRowCount(rows);
        grdPreview->setHorizontalHeaderLabels(headers);
        for (int r = 0; r < rows; ++r) {
            const TFoodRecord& food = m_table.Foods.at(r);
            // The cells must follow the order of FoodFieldTexts, which gives the headings. A food
            // without a weight per piece shows a blank cell instead of 0.
            const QStringList cells = {food.Name,
                                       food.Group,
                                       Number(food.KcalPer100g),
                                       Number(food.ProteinPer100g.ToDouble()),
                                       Number(food.FatPer100g.ToDouble()),
                                       Number(food.CarboPer100g.ToDouble()),
                                       food.EachGrams > 0 ? QString::number(food.EachGrams) : QString(),
                                       food.SourceId};
            for (int c = 0; c < FoodFieldCount; ++c) {
                grdPreview->setItem(r, c, new QTableWidgetItem(cells.at(c)));
            }
        }
        return;
    }
    // The file's first rows, each column headed by the field it gives.
    const TFoodColumnMapping mapping = Mapping();
    const qsizetype first = mapping.HeaderRow ? 1 : 0;
    // With a heading row, a file of 25 rows leaves 24, of which 10 are shown. A file that has only
    // the heading row shows none.
    const int rows = static_cast<int>(std::clamp<qsizetype>(m_file.Rows.size() - first, 0, PreviewRows));
    const int columns = cboFields[0]->count() - 1;
    grdPreview->setColumnCount(columns);
    grdPreview->setRowCount(rows);
    QStringList headers;
    for (int c = 0; c < columns; ++c) {
        // The heading is the nutrient's code if the column gives one, else the column's own name.
        // A field that reads this column then replaces it, and if several fields do, the last one
        // is shown.
        QString header = mapping.Nutrients.key(c, cboFields[0]->itemText(c + 1));
        for (int i = 0; i < FoodFieldCount; ++i) {
            if (mapping.Columns[i] == c) {
                header = LanguageTextPlain(FoodFieldTexts[i]).remove(QLatin1Char(':'));
            }
        }
        headers.append(header);
    }
    grdPreview->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        const QStringList& row = m_file.Rows.at(first + r);
        // A row shorter than the widest one leaves its remaining cells empty; the test on
        // row.size() keeps at() within the row.
        for (int c = 0; c < columns && c < row.size(); ++c) {
            grdPreview->setItem(r, c, new QTableWidgetItem(row.at(c)));
        }
    }
}

// Checks the choices on the columns page and fills m_table from the file's rows. False leaves the
// user on that page, after a message. A USDA table is complete since ReadFile, so there is nothing
// to do for it.
bool TfrmFoodImport::MapFoods() {
    if (m_usda) {
        return true;
    }
    const TFoodColumnMapping mapping = Mapping();
    // A nutrient comes from one column.
    QMap<QString, int> chosen;
    for (int c = 0; c < grdNutrientColumns->rowCount(); ++c) {
        const auto* box = qobject_cast<const QComboBox*>(grdNutrientColumns->cellWidget(c, 1));
        if (!box->isEnabled() || box->currentIndex() == 0) {
            continue;
        }
        // The columns are counted from 0 here but named from 1 in the grid, hence the + 1: when
        // columns 6 and 8 give the same nutrient, the message speaks of columns 7 and 9.
        if (const auto first = chosen.constFind(box->currentData().toString()); first != chosen.cend()) {
            TellError(
                Caption("Columns %1 and %2 both give \"%3\"; a nutrient comes from one column.",
                        "Kolumny %1 i %2 podają ten sam składnik „%3”; składnik pochodzi z jednej kolumny.")
                    .arg(*first + 1)
                    .arg(c + 1)
                    .arg(box->currentText()));
            return false;
        }
        chosen.insert(box->currentData().toString(), c);
    }
    QString error;
    m_table.Source = txtSource->text().trimmed();
    // A delimited file has one name for both; for a USDA table only Source is replaced by the
    // user's text, in RunImport.
    m_table.Family = m_table.Source;
    if (!MapFoodRows(m_file, mapping, &m_table, &error)) {
        TellError(error);
        return false;
    }
    // The rows can be mapped without an error and still give no food, for example when a file
    // holds nothing but its heading row.
    if (m_table.Foods.isEmpty()) {
        TellError(LanguageText(565).arg(panImportFile->text()));
        return false;
    }
    // Saved only after the mapping has produced foods, so a refused choice is not proposed for the
    // next file of this layout.
    SaveFoodMapping(FoodLayoutKey(m_file), mapping);
    return true;
}

// Each step moves on only when its own work succeeds; otherwise the page stays and the called
// method has already told the user why. Next on the file page reads the file each time, so going
// back that far and on again sets the boxes from the last saved mapping.
void TfrmFoodImport::NextClicked() {
    switch (Page()) {
    case PageFile:
        // Without a file the user is told so and the file dialog opens at once. The page stays
        // even if a file is chosen, and the next press reads it.
        if (panImportFile->text().isEmpty()) {
            Tell(LanguageText(211));
            SelectFile();
            return;
        }
        if (ReadFile()) {
            ShowMapping();
            ShowPage(PageColumns);
        }
        return;
    case PageColumns:
        if (MapFoods()) {
            ShowPage(PageDuplicates);
        }
        return;
    case PageDuplicates:
        ShowPage(PageReady);
        return;
    default:
        RunImport();
        return;
    }
}

// Previous is hidden on the first page, so this cannot go below 0. Going back does not undo what
// was read or mapped.
void TfrmFoodImport::PreviousClicked() {
    ShowPage(Page() - 1);
}

void TfrmFoodImport::RunImport() {
    if (m_usda) {
        // MapFoods returns early for a USDA table, so the source name the user may have edited is
        // taken over here.
        m_table.Source = txtSource->text().trimmed();
    }
    // Two stages: the foods, then the recipes that use changed products.
    const std::unique_ptr<TProgress> progress = StartProgress(LanguageText(587), 2);
    // StartProgress may give no window; the run then goes on without one and cannot be cancelled,
    // as the callback below returns true each time.
    if (progress) {
        progress->AllowCancel();
    }
    TFoodTableImport importer(m_data);
    // Returning false asks the importer to stop. The callback refers to the local progress, which
    // is declared before the importer and so outlives it.
    importer.SetProgress([&progress](int done, int total) {
        if (!progress) {
            return true;
        }
        // A count of 1 marks the start of a stage and sets the length of the bar. With 300 foods
        // and then 20 recipes, the first report of each stage sets 300 and later 20 steps. This
        // must come before StepProgress, so that the first step counts in its own stage.
        if (done == 1) {
            progress->SetStepCount(total);
        }
        progress->StepProgress();
        return !progress->Cancelled();
    });
    TFoodImportResult result;
    QString error;
    const bool ok = importer.Run(m_table, optUpdate->isChecked(), &result, &error);
    // The window stays on the last page with m_table still filled, so the user can start again or
    // go back to change a choice.
    if (!ok) {
        TellError(error);
        return;
    }
    m_resultText = LanguageText(588).arg(result.Added).arg(result.Updated).arg(result.Kept);
    Tell(m_resultText);
    accept();
}

// StartWithFile runs before exec, so with a readable file the window opens on its columns page. If
// the file cannot be read, the message comes first and the window then opens on the file page,
// with the path filled in.
bool ImportFoodTable(QWidget* parent, const QString& file) {
    TfrmFoodImport window(parent != nullptr ? parent : QApplication::activeWindow());
    if (!file.isEmpty()) {
        window.StartWithFile(file);
    }
    return window.exec() == QDialog::Accepted;
}
