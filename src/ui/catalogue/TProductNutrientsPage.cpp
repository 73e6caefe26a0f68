/*
 * Shows the nutrients of a product in a grid, grouped under headings, and reads the typed amounts
 * back. The constructor lays out the rows once from the definitions, and the line numbers recorded
 * then are what the other methods use to find their cells, so rows must not be added, removed or
 * sorted later. SetCaptions fills in names and units, ShowValues the amounts, and Read returns
 * them keyed by nutrient. The salt row is an extra way to type sodium: AmountChanged keeps the two
 * in step, and only sodium is returned.
 */
#include "TProductNutrientsPage.h"

#include "TypedNumber.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "controls/PxNumEdit.h"
#include "ui/common/TDataGrid.h"
#include "ui/common/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Groups are numbered from 0 to 3. A nutrient whose group lies outside this range would get no
// row, so a new group needs a higher count.
constexpr int GroupCount = 4;
constexpr int NameColumn = 0;
constexpr int UnitColumn = 2;
// Marks the salt row, which has no definition of its own and is not listed in m_nutrientRows.
const QString SaltCode = QStringLiteral("Salt");

// Both arguments go into one arg call, so a "%2" inside the name is not mistaken for the place of
// the text.
QString NotANumber(const QString& name, const QString& text) {
    return Caption("%1: \"%2\" is not a number. Type the amount in 100 g, or leave it blank when it was not "
                   "measured.",
                   "%1: „%2” nie jest liczbą. Wpisz ilość w 100 g albo zostaw pole puste, jeśli jej nie "
                   "zmierzono.")
        .arg(name, text.trimmed());
}

QStandardItem* FixedItem(const QString& text = {}) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace

// The rows keep pointers to the definitions, so the definitions must outlive the page and stay
// where they are in memory.
TProductNutrientsPage::TProductNutrientsPage(const TNutrientDefinitions& definitions, QWidget* parent)
    : QWidget(parent), m_definitions(definitions) {
    setObjectName(QStringLiteral("pageNutrients"));
    lblNutrientsHint = MakeLabel(this, "lblNutrientsHint");
    lblNutrientsHint->setWordWrap(true);
    m_rows = new QStandardItemModel(0, 3, this);
    grdNutrients = new QTableView(this);
    grdNutrients->setObjectName(QStringLiteral("grdNutrients"));
    grdNutrients->setModel(m_rows);
    grdNutrients->verticalHeader()->hide();
    grdNutrients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNutrients->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNutrients->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    SetChosenRowColors(grdNutrients, QColor(209, 215, 243), QColor(241, 239, 248));
    BuildRows();
    // Connected after BuildRows, whose setFont on a heading already in the model would otherwise
    // call the handler.
    connect(m_rows, &QStandardItemModel::itemChanged, this, &TProductNutrientsPage::AmountChanged);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNutrientsHint);
    layout->addWidget(grdNutrients, 1);
}

void TProductNutrientsPage::BuildRows() {
    const auto addRow = [this](const QString& code, bool editable) {
        QStandardItem* name = FixedItem();
        name->setData(code, CodeRole);
        QStandardItem* amount = editable ? new QStandardItem : FixedItem();
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_rows->appendRow({name, amount, FixedItem()});
        return m_rows->rowCount() - 1;
    };
    for (int group = 0; group < GroupCount; ++group) {
        // An entry is added even for a group that stays empty, so the index in m_headingLines is
        // always the group number.
        m_headingLines.append(-1);
        for (const TNutrientDefinition& nutrient : m_definitions.Items()) {
            if (static_cast<int>(nutrient.Group) != group) {
                continue;
            }
            // The heading is added with the first nutrient found, so a group without nutrients
            // shows none.
            if (m_headingLines.last() < 0) {
                m_headingLines.last() = addRow(QString(), false);
                QFont bold = grdNutrients->font();
                bold.setBold(true);
                m_rows->item(m_headingLines.last(), NameColumn)->setFont(bold);
            }
            const int line = addRow(nutrient.Code, true);
            m_nutrientRows.append({&nutrient, line});
            if (nutrient.Code == SodiumCode) {
                m_sodiumLine = line;
                // Salt comes directly below sodium. Both lines are set together, so a valid salt
                // line implies a sodium line.
                m_saltLine = addRow(SaltCode, true);
            }
        }
    }
    grdNutrients->resizeColumnToContents(UnitColumn);
}

void TProductNutrientsPage::SetCaptions() {
    lblNutrientsHint->setText(Caption("Per 100 g. Leave an amount blank when it was not measured: a blank is "
                                      "not counted as zero, 0 is a measured zero.",
                                      "W 100 g. Ilość zostaw pustą, jeśli jej nie zmierzono: puste pole nie "
                                      "liczy się jako zero, 0 oznacza zmierzone zero."));
    m_rows->setHorizontalHeaderLabels({Caption("Nutrient", "Składnik odżywczy"),
                                       Caption("In 100 g", "W 100 g"), Caption("Unit", "Jednostka")});
    for (int group = 0; group < GroupCount; ++group) {
        if (m_headingLines.at(group) >= 0) {
            m_rows->item(m_headingLines.at(group), NameColumn)
                ->setText(NutrientGroupName(static_cast<TNutrientGroup>(group)));
        }
    }
    // These setText calls also raise itemChanged. AmountChanged ignores them because they are not
    // in the amount column.
    for (const TRow& row : std::as_const(m_nutrientRows)) {
        m_rows->item(row.Line, NameColumn)->setText(row.Nutrient->Name());
        m_rows->item(row.Line, UnitColumn)->setText(row.Nutrient->Unit);
    }
    if (m_saltLine >= 0) {
        m_rows->item(m_saltLine, NameColumn)->setText(Caption("Salt (sodium × 2.5)", "Sól (sód × 2,5)"));
        m_rows->item(m_saltLine, UnitColumn)->setText(QStringLiteral("g"));
    }
    grdNutrients->resizeColumnToContents(UnitColumn);
}

// Builds a format with the nutrient's own decimals as required digits and the rest, up to four, as
// optional ones: 1 gives "0.0###" and 2 gives "0.00##". Further digits of a stored amount are
// therefore not hidden by a nutrient's usual precision.
QString TProductNutrientsPage::ValueText(int decimals, Currency value) {
    QString format = QStringLiteral("0.");
    for (int i = 0; i < 4; ++i) {
        format += QLatin1Char(i < decimals ? '0' : '#');
    }
    return FormatNumEditValue(value.Value(), format);
}

QStandardItem* TProductNutrientsPage::Amount(int line) const {
    return m_rows->item(line, AmountColumn);
}

void TProductNutrientsPage::ShowValues(const TNutrientValues& values) {
    for (const TRow& row : std::as_const(m_nutrientRows)) {
        const auto value = values.constFind(row.Nutrient->Seq);
        // A nutrient without a value gets a blank cell and not 0, as Read treats the two
        // differently. Salt is not in this loop: changing the sodium text fills it through
        // AmountChanged.
        Amount(row.Line)->setText(value != values.cend() ? ValueText(row.Nutrient->Decimals, *value)
                                                         : QString());
    }
}

void TProductNutrientsPage::AmountChanged(QStandardItem* item) {
    if (m_converting || item->column() != AmountColumn || m_saltLine < 0 ||
        (item->row() != m_sodiumLine && item->row() != m_saltLine)) {
        return;
    }
    // Setting the other cell raises itemChanged again before setText returns. Without this flag
    // the converted amount would be converted back and overwrite what the user is typing with a
    // rounded value.
    m_converting = true;
    const bool salt = item->row() == m_saltLine;
    QStandardItem* other = Amount(salt ? m_sodiumLine : m_saltLine);
    Currency typed;
    // A blank clears the partner too, so an unmeasured amount never turns into zero. Text that is
    // not a number leaves the partner as it was, and Read refuses it later.
    if (item->text().trimmed().isEmpty()) {
        other->setText(QString());
    } else if (ReadTypedNumber(item->text(), &typed)) {
        const TNutrientDefinition* sodium = m_definitions.FindByCode(SodiumCode);
        other->setText(salt ? ValueText(sodium->Decimals, SodiumOfSaltGrams(typed))
                            : ValueText(SaltDecimals, SaltGramsOfSodium(typed)));
    }
    m_converting = false;
}

// Writes the values only on success and the row only on failure, so the caller may use just the
// one that fits the result. Salt is checked before the nutrients and is therefore reported first,
// even when a line above it is also wrong. Its number is not used further, because the sodium row
// already holds the converted amount.
bool TProductNutrientsPage::Read(TNutrientValues* values, QString* error, int* row) const {
    // Salt gives sodium as soon as it is a number; one that is not is refused as such.
    Currency salt;
    if (m_saltLine >= 0 && !Amount(m_saltLine)->text().trimmed().isEmpty() &&
        !ReadTypedNumber(Amount(m_saltLine)->text(), &salt)) {
        *row = m_saltLine;
        return Fail(error,
                    NotANumber(m_rows->item(m_saltLine, NameColumn)->text(), Amount(m_saltLine)->text()));
    }
    TNutrientValues typed;
    for (const TRow& nutrient : m_nutrientRows) {
        const QString text = Amount(nutrient.Line)->text().trimmed();
        // A blank leaves the nutrient out of the result, while a typed 0 is inserted as a measured
        // zero.
        if (text.isEmpty()) {
            continue; // not measured
        }
        Currency value;
        if (!ReadTypedNumber(text, &value)) {
            *row = nutrient.Line;
            return Fail(error, NotANumber(nutrient.Nutrient->Name(), text));
        }
        // CheckValue receives the error text to fill in itself, so only the row is added here.
        if (!TNutrientDefinitions::CheckValue(*nutrient.Nutrient, value, error)) {
            *row = nutrient.Line;
            return false;
        }
        typed.insert(nutrient.Nutrient->Seq, value);
    }
    *values = typed;
    return true;
}

void TProductNutrientsPage::FocusRow(int row) {
    if (row >= 0 && row < m_rows->rowCount()) {
        grdNutrients->setCurrentIndex(m_rows->index(row, AmountColumn));
    }
    grdNutrients->setFocus();
}
