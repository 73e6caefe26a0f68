#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The search of names as the user types: every word typed must begin a word of the name or of its
// description, in any order, and letters may be typed without their marks ("losos" finds "Łosoś").

// A text as the search compares it: small letters without marks, digits, and one blank between words and
// before and after them all (" losos wedzony ").
QString SearchFold(QStringView text);

// How well a name answers the words typed; a lower rank comes first.
enum class TSearchRank {
    Name = 0,    // the name is the text typed
    Start = 1,   // the name starts with the text typed
    Words = 2,   // every word typed starts a word of the name
    Other = 3,   // every word typed starts a word of the name or of the description
    NoMatch = 4, // some word typed starts no word of either
};

// The words typed, ready to rank names (folded with SearchFold) by.
class TSearchWords {
public:
    explicit TSearchWords(const QString& typed);

    bool IsEmpty() const { return m_words.isEmpty(); }
    // The longest word typed, with the blank before it: every answer has it.
    QString LongestWord() const;
    // The rank of a name and its description, both folded with SearchFold (an empty description: none).
    TSearchRank Rank(QStringView foldedName, QStringView foldedDescription = {}) const;

private:
    QString m_text;      // " chicken breast "
    QStringList m_words; // " chicken", " breast": each the start of a word
};

// The texts of many rows as the search compares them (SearchFold), one after another: a word is looked for
// in all of them in one pass.
class TSearchIndex {
public:
    void Clear();
    void Reserve(qsizetype rows, qsizetype characters);
    void Add(QStringView text);
    qsizetype Count() const { return static_cast<qsizetype>(m_starts.size()) - 1; }
    QStringView Text(qsizetype row) const;
    // Sets `found[row]` for every row whose text holds the word (`found` has a place for every row).
    void Mark(const QString& word, std::vector<char>& found) const;

private:
    QString m_texts;                    // each text followed by a line break
    std::vector<qsizetype> m_starts{0}; // where each text starts, and the end of all
};
