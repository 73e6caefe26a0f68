#include "NameOrder.h"

#include "TGlobalState.h"

namespace {

constexpr int PolishLanguage = 2;

} // namespace

QLocale NameLocale() {
    return Global().LanguageNumber == PolishLanguage ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale();
}

TNameOrder::TNameOrder() {
    Follow();
}

void TNameOrder::Follow() const {
    if (m_language == Global().LanguageNumber) {
        return;
    }
    m_language = Global().LanguageNumber;
    m_collator = QCollator(NameLocale());
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int TNameOrder::Compare(const QString& a, const QString& b) const {
    Follow();
    return m_collator.compare(a, b);
}

QCollatorSortKey TNameOrder::SortKey(const QString& name) const {
    Follow();
    // The C locale's collator compares the texts themselves, its case left out as asked, but its keys keep
    // the case: a key of the case-folded name compares as the collator does.
    return m_collator.sortKey(m_collator.locale().language() == QLocale::C ? name.toCaseFolded() : name);
}
