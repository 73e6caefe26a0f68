/*
 * Stacks one page for each of three measure types, two of them with a number edit that belongs to
 * a product. Typing writes to the product at once through textEdited; the other direction is not
 * automatic, so ShowProduct has to be called when the product's values change elsewhere. ShowType
 * picks the page, and SetCaptions gives the labels their texts.
 */
#include "TMeasureTypePages.h"

#include "Widgets.h"
#include "base/LanguageTexts.h"
#include "controls/PxNumEdit.h"
#include "model/TProduct.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Without an edit the page stays empty and the labels are not touched; with one, both labels must
// be given too.
QWidget* MakePage(const char* name, QLabel* before, TPxNumEdit* edit, QLabel* after) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    if (edit != nullptr) {
        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QWidget* widget :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(edit), static_cast<QWidget*>(after)}) {
            // The labels and edits were made as children of the stack and move to their page here,
            // so that they show and hide with it.
            widget->setParent(page);
            layout->addWidget(widget);
        }
        layout->addStretch();
    }
    return page;
}

} // namespace

TMeasureTypePages::TMeasureTypePages(TProduct& product, const TNames& names, QWidget* parent)
    : QStackedWidget(parent), m_product(product) {
    setObjectName(QStringLiteral("nteMeasures"));
    m_eachLabel = MakeLabel(this, names.EachLabel);
    m_eachUnit = MakeLabel(this, names.EachUnit);
    m_volumeLabel = MakeLabel(this, names.VolumeLabel);
    m_volumeUnit = MakeLabel(this, names.VolumeUnit);
    txtProduct_Each_Grams = MakeNumberEdit(this, "txtProduct_Each_Grams", "0.");
    txtProduct_Specific_Gravity = MakeNumberEdit(this, "txtProduct_Specific_Gravity", "#0.#");
    // The order of the pages matters: ShowType finds type n at index n - 1.
    addWidget(MakePage("Type_1", m_eachLabel, txtProduct_Each_Grams, m_eachUnit));
    addWidget(MakePage("Type_2", nullptr, nullptr, nullptr));
    addWidget(MakePage("Type_3", m_volumeLabel, txtProduct_Specific_Gravity, m_volumeUnit));
    // Only what the user types changes the product: a value shown rounded stays as stored.
    connect(txtProduct_Each_Grams, &QLineEdit::textEdited, this,
            [this] { m_product.SetEachGramsShown(txtProduct_Each_Grams->AsFloat()); });
    // The edit shows the weight of 100 ml; the product keeps grams per millilitre.
    connect(txtProduct_Specific_Gravity, &QLineEdit::textEdited, this,
            [this] { m_product.SetHundredMillilitreGrams(txtProduct_Specific_Gravity->AsFloat()); });
}

void TMeasureTypePages::SetCaptions() {
    m_eachLabel->setText(LanguageText(138));
    m_eachUnit->setText(LanguageText(26));
    m_volumeLabel->setText(LanguageText(25));
    m_volumeUnit->setText(LanguageText(26));
}

// Types out of range go to the nearest page: 0 shows the first, 7 the third.
void TMeasureTypePages::ShowType(int measureType) {
    setCurrentIndex(std::clamp(measureType, 1, 3) - 1);
}

// QLineEdit emits textEdited only for the user's own editing, so filling the edits here does not
// write rounded values back.
void TMeasureTypePages::ShowProduct() {
    txtProduct_Each_Grams->SetAsFloat(m_product.EachGrams);
    txtProduct_Specific_Gravity->SetAsFloat(m_product.HundredMillilitreGrams());
}
