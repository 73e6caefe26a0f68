/*
 * Shortens the descriptions of foods to names within a limit and makes the names of a whole table
 * differ. A description is split at its commas into parts, a TChosenParts object marks which of
 * them stay, and ChosenName decides that by state words, then by the caller's preferred parts,
 * then by order. MakeFoodNamesFit applies this to every food, groups the foods whose names have
 * the same NameKey, and in rounds adds the parts that only one food of a group has to its
 * preferred ones. Names that still meet after the rounds get a key in parentheses.
 */
#include "FoodNames.h"

#include "FoodTable.h"
#include "model/NameKey.h"

#include <QHash>
#include <QSet>

namespace {

// The words that tell a food's state, as food tables write them.
const QStringList& StateWords() {
    static const QStringList words = {
        QStringLiteral("raw"),       QStringLiteral("cooked"),       QStringLiteral("boiled"),
        QStringLiteral("fried"),     QStringLiteral("roasted"),      QStringLiteral("baked"),
        QStringLiteral("braised"),   QStringLiteral("stewed"),       QStringLiteral("grilled"),
        QStringLiteral("dried"),     QStringLiteral("canned"),       QStringLiteral("frozen"),
        QStringLiteral("with skin"), QStringLiteral("without skin"), QStringLiteral("meat only")};
    return words;
}

// Rounds of taking in the parts by which foods differ before their keys tell them apart.
constexpr int DifferingRounds = 12;
// The least room in which a part that tells foods apart is still worth showing cut short.
constexpr int LeastPartRoom = 8;

// The text's words in small letters between single blanks, with a blank before and after them all.
QString WordLine(const QString& text) {
    // The line starts with a blank and gets another only when it does not already end in one, so
    // runs of digits, commas and brackets shrink to a single blank: "Beef, raw (80%)" becomes "
    // beef raw ".
    QString line(QLatin1Char(' '));
    for (const QChar c : text) {
        if (c.isLetter()) {
            line += c.toLower();
        } else if (!line.endsWith(QLatin1Char(' '))) {
            line += QLatin1Char(' ');
        }
    }
    if (!line.endsWith(QLatin1Char(' '))) {
        line += QLatin1Char(' ');
    }
    return line;
}

// The parts of a description: its texts between commas outside parentheses, trimmed.
QStringList DescriptionParts(const QString& description) {
    QStringList parts;
    QString part;
    // Open parentheses at this point. A closing one without an opening one is ignored, so the
    // depth never falls below zero; one that is never closed keeps the rest of the text in a
    // single part.
    int depth = 0;
    for (const QChar c : description) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && depth > 0) {
            --depth;
        }
        if (c == QLatin1Char(',') && depth == 0) {
            parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part.trimmed();
    // Empty parts go, so a description of nothing but commas and blanks gives an empty list, which
    // ShortFoodName checks for.
    parts.removeAll(QString());
    return parts;
}

// Some parts of a description, kept in their order and joined as the description joins them (", " or ",").
class TChosenParts {
public:
    explicit TChosenParts(const QString& description)
        : m_parts(DescriptionParts(description)), m_kept(m_parts.size(), false),
          m_separator(description.contains(QStringLiteral(", ")) ? QStringLiteral(", ")
                                                                 : QStringLiteral(",")) {}

    qsizetype Count() const { return m_parts.size(); }
    const QString& Part(qsizetype i) const { return m_parts.at(i); }
    void SetPart(qsizetype i, const QString& text) { m_parts[i] = text; }
    bool IsKept(qsizetype i) const { return m_kept.at(i); }
    void Keep(qsizetype i) { m_kept[i] = true; }
    // The length of the name with part i kept as well.
    qsizetype LengthWith(qsizetype i) const {
        // A separator counts only between two parts: kept parts of 7 and 3 characters joined by ",
        // " make 7 + 2 + 3 = 12. Length() passes -1, which matches no part and so counts the kept
        // ones alone.
        qsizetype length = 0;
        for (qsizetype j = 0; j < m_parts.size(); ++j) {
            if (m_kept.at(j) || j == i) {
                length += (length > 0 ? m_separator.size() : 0) + m_parts.at(j).size();
            }
        }
        return length;
    }
    qsizetype Length() const { return LengthWith(-1); }
    QString Text() const {
        QStringList kept;
        for (qsizetype j = 0; j < m_parts.size(); ++j) {
            if (m_kept.at(j)) {
                kept << m_parts.at(j);
            }
        }
        return kept.join(m_separator);
    }
    qsizetype SeparatorSize() const { return m_separator.size(); }

private:
    // Must stay declared before m_kept: members are initialised in this order, and the constructor
    // takes the size of m_kept from m_parts.
    QStringList m_parts;
    QList<bool> m_kept;
    QString m_separator;
};

// Needs at least one part, since part 0, the food, is kept without a check. The order of the steps
// is the order of importance: each later step may only use the room that the earlier ones left.
QString ChosenName(TChosenParts& chosen, int limit, const QList<int>& preferred) {
    chosen.Keep(0);
    for (qsizetype i = 1; i < chosen.Count(); ++i) {
        if (!FoodStateWords(chosen.Part(i)).isEmpty()) {
            chosen.Keep(i);
        }
    }
    // The longest parts that tell the state give way to their state words first.
    for (qsizetype longest = 0; chosen.Length() > limit && longest >= 0;) {
        // Each pass replaces the longest kept part that is not yet bare state words, for example
        // "braised until very soft" by "braised". When no such part is left, longest stays -1 and
        // ends the loop even if the name is still too long.
        longest = -1;
        for (qsizetype i = 1; i < chosen.Count(); ++i) {
            const QString words = FoodStateWords(chosen.Part(i)).join(QLatin1Char(' '));
            if (chosen.IsKept(i) && chosen.Part(i) != words &&
                (longest < 0 || chosen.Part(i).size() > chosen.Part(longest).size())) {
                longest = i;
            }
        }
        if (longest >= 0) {
            chosen.SetPart(longest, FoodStateWords(chosen.Part(longest)).join(QLatin1Char(' ')));
        }
    }
    if (chosen.Length() > limit) {
        // Even the food is too long: it is cut, and its own state words follow it.
        const QStringList own = FoodStateWords(chosen.Part(0));
        const QString words = own.isEmpty() ? QString() : QStringLiteral(", ") + own.join(QLatin1Char(' '));
        // What the other kept parts and their separators take. With a limit of 30, others of 8 (",
        // cooked") and own words of 5 (", raw"), the food is cut to 17 characters, and the whole
        // comes to at most 30.
        const qsizetype others = chosen.Length() - chosen.Part(0).size();
        chosen.SetPart(0, ShortenFoodName(chosen.Part(0), limit - static_cast<int>(others + words.size())) +
                              words);
        // If the state words alone take more than the limit, the food is cut to nothing above, and
        // this last cut is what still holds the limit.
        return ShortenFoodName(chosen.Text(), limit);
    }
    for (const int i : preferred) {
        // Indexes outside the description are passed over, as are the food itself and parts
        // already kept for their state.
        if (i <= 0 || i >= chosen.Count() || chosen.IsKept(i)) {
            continue;
        }
        // The separator before the new part is taken off too: a limit of 40 and a length of 25
        // with ", " leave 13, so a part of 20 characters is cut to at most 13. With less than
        // LeastPartRoom left the part stays whole, does not fit and is skipped, while a shorter
        // one after it may still go in.
        const qsizetype room = limit - chosen.Length() - chosen.SeparatorSize();
        if (chosen.LengthWith(i) > limit && room >= LeastPartRoom) {
            chosen.SetPart(i, ShortenFoodName(chosen.Part(i), static_cast<int>(room)));
        }
        if (chosen.LengthWith(i) <= limit) {
            chosen.Keep(i);
        }
    }
    // A part that is too long does not end the search, so shorter ones behind it can fill the
    // room. Text() joins the parts in the description's order, whatever the order in which they
    // were kept.
    for (qsizetype i = 1; i < chosen.Count(); ++i) {
        if (!chosen.IsKept(i) && chosen.LengthWith(i) <= limit) {
            chosen.Keep(i);
        }
    }
    return chosen.Text();
}

} // namespace

QStringList FoodStateWords(const QString& description) {
    // The blanks around each word let a plain search find whole words only: "uncooked" does not
    // count as "cooked", nor "without skin" as "with skin".
    const QString line = WordLine(description);
    QStringList found;
    for (const QString& words : StateWords()) {
        if (line.contains(QLatin1Char(' ') + words + QLatin1Char(' '))) {
            found << words;
        }
    }
    return found;
}

bool NeedsNoBuying(const QString& description) {
    // The food itself, not what it was rinsed or brewed with: "water" and "tap" as parts of their own.
    const QStringList parts = DescriptionParts(description.toLower());
    return parts.contains(QStringLiteral("tap water")) ||
           (parts.contains(QStringLiteral("water")) && parts.contains(QStringLiteral("tap")));
}

QString ShortFoodName(const QString& description, int limit, const QList<int>& preferred) {
    if (description.size() <= limit) {
        return description;
    }
    if (limit < 1) {
        return {};
    }
    TChosenParts chosen(description);
    // There is no part to choose from, so the text is simply cut.
    if (chosen.Count() == 0) {
        return ShortenFoodName(description, limit);
    }
    return ChosenName(chosen, limit, preferred);
}

void MakeFoodNamesFit(QList<TFoodRecord>& foods, int limit) {
    QStringList full;
    QList<QStringList> parts;
    // For each food the indexes of the parts that tell it apart, in step with foods, full and
    // parts. The lists only grow from round to round.
    QList<QList<int>> preferred(foods.size());
    full.reserve(foods.size());
    parts.reserve(foods.size());
    for (TFoodRecord& food : foods) {
        full.append(food.Name.trimmed());
        // Split from the same trimmed text that ShortFoodName gets later; otherwise the indexes in
        // preferred would point at other parts there.
        parts.append(DescriptionParts(full.back()));
        food.Name = ShortFoodName(full.back(), limit);
    }
    const auto keepDescriptions = [&foods, &full] {
        // Runs once the names are final, on both ways out, because it compares them with the full
        // texts. A name that is the full text leaves the description empty.
        for (qsizetype i = 0; i < foods.size(); ++i) {
            foods[i].Description = foods.at(i).Name == full.at(i) ? QString() : full.at(i);
        }
    };
    // The foods of each name that more than one has.
    const auto meeting = [&foods] {
        // The hash has no fixed order, but that does not change the result: no food is in two
        // groups, the indexes within a group rise, and a new name depends only on the food's own
        // group.
        QHash<QString, QList<qsizetype>> byName;
        for (qsizetype i = 0; i < foods.size(); ++i) {
            byName[NameKey(foods.at(i).Name)].append(i);
        }
        QList<QList<qsizetype>> groups;
        for (const QList<qsizetype>& group : std::as_const(byName)) {
            if (group.size() > 1) {
                groups.append(group);
            }
        }
        return groups;
    };
    // The groups are built anew in each round, because a changed name may meet that of a food
    // outside its old group. Foods with the same parts gain nothing here and go on to the keys
    // below.
    for (int round = 0; round < DifferingRounds; ++round) {
        const QList<QList<qsizetype>> groups = meeting();
        if (groups.isEmpty()) {
            keepDescriptions();
            return;
        }
        for (const QList<qsizetype>& group : groups) {
            for (const qsizetype i : group) {
                QSet<QString> others;
                for (const qsizetype j : group) {
                    if (j != i) {
                        for (const QString& part : parts.at(j)) {
                            others.insert(part.toLower());
                        }
                    }
                }
                // Takes only parts that no other food of the group has, in any letter case. Of
                // "Beef, rib, raw" and "Beef, loin, raw" each gets index 1. A part shared by some
                // of a larger group may still be taken in a later round, when the group has become
                // smaller.
                for (int p = 0; p < parts.at(i).size(); ++p) {
                    if (!others.contains(parts.at(i).at(p).toLower()) && !preferred.at(i).contains(p)) {
                        preferred[i].append(p);
                    }
                }
                foods[i].Name = ShortFoodName(full.at(i), limit, preferred.at(i));
            }
        }
    }
    // The groups are a copy made before the loop, so renaming a food here does not disturb them.
    for (const QList<qsizetype>& group : meeting()) {
        for (const qsizetype i : group) {
            TFoodRecord& food = foods[i];
            // A food without a source id is marked by its place, counted from 1.
            const QString key = food.SourceId.isEmpty() ? QString::number(i + 1) : food.SourceId;
            QString suffix = QStringLiteral(" (%1)").arg(key);
            if (suffix.size() > limit / 2) {
                suffix = QStringLiteral(" (#%1)").arg(i + 1);
            }
            if (suffix.size() >= limit) {
                suffix.clear(); // a limit too small for any mark
            }
            // The name is shortened anew to leave room for the mark: with a limit of 40, "
            // (123456)" takes 9 and the name gets 31.
            food.Name =
                ShortFoodName(full.at(i), limit - static_cast<int>(suffix.size()), preferred.at(i)) + suffix;
        }
    }
    keepDescriptions();
}
