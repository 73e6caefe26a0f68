/*
 * Matches typed words against names and descriptions without regard to case, marks or punctuation.
 * SearchFold brings both sides into one form, in which a blank stands before and after each word,
 * so the beginning of a word is found by a plain substring search. TSearchWords ranks one row,
 * while TSearchIndex joins many folded texts into one string and scans it in one go. Rank and Mark
 * fold nothing themselves and expect folded input.
 */
#include "SearchText.h"

#include <QStringMatcher>

#include <algorithm>

namespace {

// The letter without its marks, in small letters; the letters that no decomposition takes the marks off
// ("ł", "ø", "đ") by name.
QChar PlainLetter(QChar c) {
    if (c.unicode() < 0x80) {
        return c.toLower();
    }
    switch (c.toLower().unicode()) {
    case 0x0142: // ł
        return QLatin1Char('l');
    case 0x00F8: // ø
        return QLatin1Char('o');
    case 0x0111: // đ
        return QLatin1Char('d');
    default:
        break;
    }
    const QString decomposed = c.decomposition();
    // Only a canonical decomposition is followed: "é" becomes "e", but "²" stays as it is.
    const QChar base =
        decomposed.isEmpty() || c.decompositionTag() != QChar::Canonical ? c : decomposed.at(0);
    return base.toLower();
}

} // namespace

// "Żółty ser (30%)" becomes " zolty ser 30 "; a text without letters or digits becomes a single
// blank.
QString SearchFold(QStringView text) {
    QString folded;
    folded.reserve(text.size() + 2);
    folded += QLatin1Char(' ');
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            folded += PlainLetter(c);
        } else if (c.isMark()) {
            continue; // a mark typed or stored apart from its letter
        } else if (!folded.endsWith(QLatin1Char(' '))) {
            folded += QLatin1Char(' ');
        }
    }
    if (!folded.endsWith(QLatin1Char(' '))) {
        folded += QLatin1Char(' ');
    }
    return folded;
}

TSearchWords::TSearchWords(const QString& typed) : m_text(SearchFold(typed)) {
    for (const QStringView word : QStringView(m_text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The blank in front ties the word to the beginning of a word, and none follows, so "ser"
        // finds "serek" but not "deser".
        m_words << QLatin1Char(' ') + word.toString();
    }
}

TSearchRank TSearchWords::Rank(QStringView foldedName, QStringView foldedDescription) const {
    if (m_words.isEmpty()) {
        return TSearchRank::Start;
    }
    bool inName = true;
    for (const QString& word : m_words) {
        if (foldedName.contains(word)) {
            continue;
        }
        if (!foldedDescription.contains(word)) {
            return TSearchRank::NoMatch;
        }
        // One word found only in the description is enough to lower the whole row to Other.
        inName = false;
    }
    if (!inName) {
        return TSearchRank::Other;
    }
    if (foldedName == m_text) {
        return TSearchRank::Name;
    }
    // The text without its closing blank, so that a word typed in part still starts the name.
    return foldedName.startsWith(QStringView(m_text).chopped(1)) ? TSearchRank::Start : TSearchRank::Words;
}

QString TSearchWords::LongestWord() const {
    QString longest;
    for (const QString& word : m_words) {
        if (word.size() > longest.size()) {
            longest = word;
        }
    }
    return longest;
}

void TSearchIndex::Clear() {
    m_texts.clear();
    // The starts hold one entry more than there are rows: the leading 0, then the end of each row
    // as Add appends it.
    m_starts.assign(1, 0);
}

void TSearchIndex::Reserve(qsizetype rows, qsizetype characters) {
    m_texts.reserve(characters);
    m_starts.reserve(static_cast<size_t>(rows) + 1);
}

void TSearchIndex::Add(QStringView text) {
    m_texts += SearchFold(text);
    // Folded text contains no line feed, so no match can run from one row into the next.
    m_texts += QLatin1Char('\n');
    m_starts.push_back(m_texts.size());
}

QStringView TSearchIndex::Text(qsizetype row) const {
    const auto at = static_cast<size_t>(row);
    // After "ser" and "mleko" the starts are 0, 6 and 14; row 0 is the 5 characters from 0, its
    // line feed left out.
    return QStringView(m_texts).mid(m_starts[at], m_starts[at + 1] - m_starts[at] - 1);
}

void TSearchIndex::Mark(const QString& word, std::vector<char>& found) const {
    const QStringMatcher matcher(word, Qt::CaseSensitive);
    for (qsizetype from = matcher.indexIn(m_texts); from >= 0;) {
        // The first start beyond the hit belongs to the next row, so the entry before it is the
        // row that was hit. The search goes on from that next start, as one hit settles a row.
        const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), from);
        found[static_cast<size_t>(next - m_starts.cbegin() - 1)] = 1;
        from = matcher.indexIn(m_texts, *next);
    }
}
