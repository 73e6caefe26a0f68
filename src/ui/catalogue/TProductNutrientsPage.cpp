#include "TProductNutrientsPage.h"

#include "TypedNumber.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "controls/PxNumEdit.h"
#include "ui/common/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int GroupCount = 4;

// Salt is shown to hundredths of a gram at least.
constexpr int SaltDecimals = 2;

} // namespace

TProductNutrientsPage::TProductNutrientsPage(const TNutrientDefinitions& definitions, QWidget* parent)
    : QWidget(parent), m_definitions(definitions) {
    setObjectName(QStringLiteral("pageNutrients"));
    lblNutrientsHint = MakeLabel(this, "lblNutrientsHint");
    lblNutrientsHint->setWordWrap(true);
    BuildRows();
}

void TProductNutrientsPage::BuildRows() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrNutrients"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* grid = new QGridLayout(inner);
    int line = 0;
    for (int group = 0; group < GroupCount; ++group) {
        auto* heading = new QLabel(inner);
        heading->setObjectName(QStringLiteral("lblNutrientGroup%1").arg(group));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        m_groupHeadings.append(heading);
        bool any = false;
        for (const TNutrientDefinition& nutrient : m_definitions.Items()) {
            if (static_cast<int>(nutrient.Group) != group) {
                continue;
            }
            if (!any) {
                grid->addWidget(heading, line++, 0, 1, 3);
                any = true;
            }
            TRow row{&nutrient, new QLabel(inner), new QLineEdit(inner), new QLabel(inner)};
            row.Name->setObjectName(QStringLiteral("lblNutrient_%1").arg(nutrient.Code));
            row.Edit->setObjectName(QStringLiteral("txtNutrient_%1").arg(nutrient.Code));
            row.Edit->setAlignment(Qt::AlignRight);
            row.Edit->setMaximumWidth(fontMetrics().averageCharWidth() * 14);
            row.Name->setBuddy(row.Edit);
            grid->addWidget(row.Name, line, 0);
            grid->addWidget(row.Edit, line, 1);
            grid->addWidget(row.Unit, line++, 2);
            m_rows.append(row);
            if (nutrient.Code == SodiumCode) {
                m_sodium = row.Edit;
                connect(row.Edit, &QLineEdit::textEdited, this, &TProductNutrientsPage::SodiumTyped);
                lblNutrient_Salt = MakeLabel(inner, "lblNutrient_Salt");
                txtNutrient_Salt = new QLineEdit(inner);
                txtNutrient_Salt->setObjectName(QStringLiteral("txtNutrient_Salt"));
                txtNutrient_Salt->setAlignment(Qt::AlignRight);
                txtNutrient_Salt->setMaximumWidth(row.Edit->maximumWidth());
                lblNutrient_Salt->setBuddy(txtNutrient_Salt);
                connect(txtNutrient_Salt, &QLineEdit::textEdited, this, &TProductNutrientsPage::SaltTyped);
                grid->addWidget(lblNutrient_Salt, line, 0);
                grid->addWidget(txtNutrient_Salt, line, 1);
                grid->addWidget(new QLabel(QStringLiteral("g"), inner), line++, 2);
            }
        }
    }
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(line, 1);
    scroll->setWidget(inner);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblNutrientsHint);
    layout->addWidget(scroll, 1);
}

void TProductNutrientsPage::SetCaptions() {
    lblNutrientsHint->setText(Caption("Per 100 g. Leave a field blank when the value was not measured: a "
                                      "blank is not counted as zero, 0 is a measured zero.",
                                      "W 100 g. Pole zostaw puste, jeśli wartości nie zmierzono: puste pole "
                                      "nie liczy się jako zero, 0 oznacza zmierzone zero."));
    const QString headings[GroupCount] = {
        Caption("Main", "Podstawowe"), Caption("To limit", "Do ograniczenia"),
        Caption("Vitamins", "Witaminy"), Caption("Minerals", "Składniki mineralne")};
    for (int group = 0; group < GroupCount; ++group) {
        m_groupHeadings.at(group)->setText(headings[group]);
    }
    for (const TRow& row : std::as_const(m_rows)) {
        row.Name->setText(row.Nutrient->Name() + QLatin1Char(':'));
        row.Unit->setText(row.Nutrient->Unit);
    }
    if (lblNutrient_Salt != nullptr) {
        lblNutrient_Salt->setText(Caption("Salt (sodium × 2.5):", "Sól (sód × 2,5):"));
    }
}

QString TProductNutrientsPage::ValueText(int decimals, Currency value) {
    QString format = QStringLiteral("0.");
    for (int i = 0; i < 4; ++i) {
        format += QLatin1Char(i < decimals ? '0' : '#');
    }
    return FormatNumEditValue(value.Value(), format);
}

void TProductNutrientsPage::ShowValues(const TNutrientValues& values) {
    for (const TRow& row : std::as_const(m_rows)) {
        const auto value = values.constFind(row.Nutrient->Seq);
        row.Edit->setText(value != values.cend() ? ValueText(row.Nutrient->Decimals, *value) : QString());
    }
    SodiumTyped();
}

void TProductNutrientsPage::SodiumTyped() {
    Currency sodium;
    if (txtNutrient_Salt == nullptr) {
        return;
    }
    if (m_sodium->text().trimmed().isEmpty() || !ReadTypedNumber(m_sodium->text(), &sodium)) {
        txtNutrient_Salt->clear();
        return;
    }
    txtNutrient_Salt->setText(ValueText(SaltDecimals, SaltGramsOfSodium(sodium)));
}

void TProductNutrientsPage::SaltTyped() {
    Currency salt;
    const TNutrientDefinition* sodium = m_definitions.FindByCode(SodiumCode);
    if (txtNutrient_Salt->text().trimmed().isEmpty()) {
        m_sodium->clear();
    } else if (ReadTypedNumber(txtNutrient_Salt->text(), &salt)) {
        m_sodium->setText(ValueText(sodium->Decimals, SodiumOfSaltGrams(salt)));
    }
}

bool TProductNutrientsPage::Read(TNutrientValues* values, QString* error, QWidget** at) const {
    TNutrientValues typed;
    for (const TRow& row : m_rows) {
        const QString text = row.Edit->text().trimmed();
        if (text.isEmpty()) {
            continue; // not measured
        }
        Currency value;
        if (!ReadTypedNumber(text, &value)) {
            *at = row.Edit;
            return Fail(error, Caption("%1: \"%2\" is not a number. Type the amount in 100 g, or leave the "
                                       "field blank when it was not measured.",
                                       "%1: „%2” nie jest liczbą. Wpisz ilość w 100 g albo zostaw pole "
                                       "puste, jeśli jej nie zmierzono.")
                                   .arg(row.Nutrient->Name(), text));
        }
        if (!TNutrientDefinitions::CheckValue(*row.Nutrient, value, error)) {
            *at = row.Edit;
            return false;
        }
        typed.insert(row.Nutrient->Seq, value);
    }
    *values = typed;
    return true;
}
