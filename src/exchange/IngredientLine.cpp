/*
 * Splits one recipe ingredient line, English or Polish, into quantity, unit, food and note.
 * ParseIngredientLine first strips the remarks (brackets, dash, comma), then tries an amount at
 * the start, an amount at the end and a lone pinch or handful, and last cleans the food of usage
 * and preparation words. The helpers fill one TIngredientLine and one list of notes; those that
 * try an amount leave both untouched when they fail, so the next can start afresh. One table of
 * unit words serves the reading as well as the names, codes and forms given to callers.
 */
#include "IngredientLine.h"

#include "base/LanguageTexts.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

// One row of the unit table. English and Polish are the two names UnitName hands to Caption; Code
// is what UnitCode returns.
struct TUnitWords {
    TLineUnit Unit;
    const char* English;
    const char* Polish;
    // Must stay within Latin-1, because UnitCode reads it with fromLatin1; the Polish letters of
    // Words are read as UTF-8.
    const char* Code;
    const char* Words; // every form, lower case, blank separated
};

// Each unit but None needs a row, or its name, code and forms come out empty. Words is split at
// single blanks, so a double blank would add an empty form and a unit of two words cannot be
// listed; LeadingUnit reads "fl oz" with a pattern of its own.
constexpr TUnitWords Units[] = {
    {TLineUnit::Piece, "piece", "sztuka", "piece",
     "piece pieces pc pcs stalk stalks sheet sheets head heads sztuka sztuki sztuk sztukę szt"},
    {TLineUnit::Clove, "clove", "ząbek", "clove", "clove cloves ząbek ząbki ząbka ząbków ząbkami"},
    {TLineUnit::Slice, "slice", "plaster", "slice",
     "slice slices plaster plastry plastra plastrów plasterek plasterki plasterka plasterków kromka kromki "
     "kromek"},
    {TLineUnit::Can, "can", "puszka", "can", "can cans tin tins puszka puszki puszkę puszek puszce"},
    {TLineUnit::Package, "package", "opakowanie", "package",
     "package packages packet packets pack packs pkg opakowanie opakowania opakowań opak paczka paczki "
     "paczkę paczek"},
    {TLineUnit::Handful, "handful", "garść", "handful",
     "handful handfuls garść garści garście garstka garstki"},
    {TLineUnit::Pinch, "pinch", "szczypta", "pinch",
     "pinch pinches szczypta szczypty szczyptę szczypt szczyptą"},
    {TLineUnit::Gram, "g", "g", "g", "g gram grams gramme grammes gr gramy gramów"},
    {TLineUnit::Decagram, "dag", "dag", "dag", "dag dkg dekagram dekagramy dekagramów deko"},
    {TLineUnit::Kilogram, "kg", "kg", "kg", "kg kilogram kilograms kilo kilos kilogramy kilogramów"},
    {TLineUnit::Ounce, "oz", "uncja", "oz", "oz ounce ounces uncja uncje uncji"},
    {TLineUnit::Pound, "lb", "funt", "lb", "lb lbs pound pounds funt funty funtów"},
    {TLineUnit::Millilitre, "ml", "ml", "ml",
     "ml milliliter milliliters millilitre millilitres mililitr mililitry mililitrów"},
    {TLineUnit::Litre, "l", "l", "l", "l liter liters litre litres litr litry litra litrów"},
    {TLineUnit::Teaspoon, "teaspoon", "łyżeczka", "tsp",
     "teaspoon teaspoons tsp tsps łyżeczka łyżeczki łyżeczkę łyżeczek łyżeczce łyżeczkami łyżeczkach"},
    {TLineUnit::Tablespoon, "tablespoon", "łyżka", "tbsp",
     "tablespoon tablespoons tbsp tbsps tbs tbl łyżka łyżki łyżkę łyżek łyżce łyżkami łyżkach"},
    {TLineUnit::Cup, "cup", "szklanka", "cup",
     "cup cups c szklanka szklanki szklankę szklanek szklance szklankami szklankach szkl"},
    {TLineUnit::FluidOunce, "fl oz", "fl oz", "floz", "floz"},
};

// TLineUnit::None has no row, so the result can be null and callers must check it.
const TUnitWords* Words(TLineUnit unit) {
    for (const TUnitWords& words : Units) {
        if (words.Unit == unit) {
            return &words;
        }
    }
    return nullptr;
}

std::optional<TLineUnit> UnitOfWord(const QString& word) {
    // Built once, at the first call, and shared by all later ones.
    static const QHash<QString, TLineUnit> byWord = [] {
        QHash<QString, TLineUnit> all;
        for (const TUnitWords& words : Units) {
            for (const QString& form : QString::fromUtf8(words.Words).split(QLatin1Char(' '))) {
                // A form listed under two units would go to the later row, because insert replaces
                // the value of an existing key.
                all.insert(form, words.Unit);
            }
        }
        return all;
    }();
    // The table is in lower case and without dots, so "Tbsp." is looked up as "tbsp".
    QString key = word.toLower();
    if (key.endsWith(QLatin1Char('.'))) {
        key.chop(1);
    }
    const auto found = byWord.constFind(key);
    return found == byWord.cend() ? std::nullopt : std::optional<TLineUnit>(*found);
}

// The value of a one-character fraction such as "½", or 0 for any other character, which
// QuantityValue takes to mean "not a fraction". The cases cover the same two character ranges as
// QuantityPattern; extend both together.
double FractionValue(QChar c) {
    switch (c.unicode()) {
    case 0x00BC:
        return 0.25;
    case 0x00BD:
        return 0.5;
    case 0x00BE:
        return 0.75;
    case 0x2150:
        return 1.0 / 7;
    case 0x2151:
        return 1.0 / 9;
    case 0x2152:
        return 0.1;
    case 0x2153:
        return 1.0 / 3;
    case 0x2154:
        return 2.0 / 3;
    case 0x2155:
        return 0.2;
    case 0x2156:
        return 0.4;
    case 0x2157:
        return 0.6;
    case 0x2158:
        return 0.8;
    case 0x2159:
        return 1.0 / 6;
    case 0x215A:
        return 5.0 / 6;
    case 0x215B:
        return 0.125;
    case 0x215C:
        return 0.375;
    case 0x215D:
        return 0.625;
    case 0x215E:
        return 0.875;
    default:
        return 0;
    }
}

// One quantity: "1 1/2", "1 i 1/2", "1½", "½", "3/4", "1,5", "2".
const QString QuantityPattern =
    QStringLiteral("(?:\\d+(?:\\s+i)?\\s+\\d+\\s*/\\s*\\d+|\\d+\\s*[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]|"
                   "[\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]|\\d+\\s*/\\s*\\d+|\\d+(?:[.,]\\d+)?)");

// Expects a text that QuantityPattern matched. Three shapes are tried in turn: a written fraction,
// a closing fraction character, a plain number.
double QuantityValue(const QString& text) {
    static const QRegularExpression parts(QStringLiteral("^(?:(\\d+)(?:\\s+i)?\\s+)?(\\d+)\\s*/\\s*(\\d+)$"));
    const QString quantity = text.trimmed();
    const QRegularExpressionMatch fraction = parts.match(quantity);
    if (fraction.hasMatch()) {
        const double denominator = fraction.captured(3).toDouble();
        // "1 1/2" captures 1, 1 and 2 and gives 1 + 1/2 = 1.5. For "3/4" the first capture is
        // empty and converts to 0, which leaves 0.75. A zero denominator drops the fraction, so "1
        // 1/0" is 1.
        return fraction.captured(1).toDouble() +
               (denominator == 0 ? 0 : fraction.captured(2).toDouble() / denominator);
    }
    const QChar last = quantity.isEmpty() ? QChar() : quantity.back();
    if (FractionValue(last) > 0) {
        // For "1½" the part before the last character is "1", giving 1.5; for "½" alone it is
        // empty and counts as 0.
        return quantity.chopped(1).trimmed().toDouble() + FractionValue(last);
    }
    QString decimal = quantity;
    return decimal.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// Takes out the parts in parentheses or brackets as notes.
QString TakeParentheses(const QString& text, QStringList* notes) {
    QString rest;
    int depth = 0;
    QString note;
    for (const QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            // Only the outermost pair is dropped. Inner brackets stay in the note, so "flour (type
            // 00 (fine))" gives the note "type 00 (fine)". Round and square brackets share one
            // depth and are not matched by kind.
            if (depth++ > 0) {
                note += c;
            }
        } else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0) {
            if (--depth > 0) {
                note += c;
            } else {
                *notes << note.trimmed();
                note.clear();
            }
        } else if (depth > 0) {
            note += c;
        } else {
            rest += c;
        }
    }
    // A bracket that is never closed makes everything after it a note.
    if (depth > 0) {
        *notes << note.trimmed();
    }
    notes->removeAll(QString());
    // Closes the gap a note leaves: "1 (large) onion" becomes "1 onion". It also trims the start,
    // which matters because the patterns for a leading amount are anchored there.
    return rest.simplified();
}

// A unit at the start of the text ("cups flour", "fl oz cream", "g mąki"): its length with the blank after
// it.
std::optional<TLineUnit> LeadingUnit(const QString& text, qsizetype* length) {
    // Tried before the single word, since "fl" alone is in no row of the table and the unit would
    // be missed.
    static const QRegularExpression fluid(QStringLiteral("^(fl\\.?\\s*oz\\.?|fluid\\s+ounces?)(\\s+|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch fluidMatch = fluid.match(text);
    if (fluidMatch.hasMatch()) {
        *length = fluidMatch.capturedLength();
        return TLineUnit::FluidOunce;
    }
    // The word must be followed by a blank or the end of the text. Unicode properties make \w
    // match Polish letters; without them "łyżka" would not count as a word.
    static const QRegularExpression word(QStringLiteral("^(\\w+\\.?)(\\s+|$)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch wordMatch = word.match(text);
    if (!wordMatch.hasMatch()) {
        return std::nullopt;
    }
    const std::optional<TLineUnit> unit = UnitOfWord(wordMatch.captured(1));
    // The length is set only when a unit is found, so callers may use it only then.
    if (unit) {
        *length = wordMatch.capturedLength();
    }
    return unit;
}

// The amount at the start of the text: a quantity or range, the size of what is counted ("2 x 400 g / 14 oz
// can", "1 8oz package"), a unit and the same amount in other units ("30 ml / 2 tbsp"); `food` gets the
// rest. False when the text starts with no quantity.
bool TakeLeadingAmount(const QString& text, TIngredientLine* parsed, QStringList* notes, QString* food) {
    // The range part counts only when a second quantity follows the joining word. In "1 orange"
    // the "or" is followed by "ange", so the group is skipped and the food stays "orange".
    // QuantityPattern captures nothing itself, which keeps the two bounds in groups 1 and 2.
    static const QRegularExpression leading(
        QStringLiteral("^(%1)(?:\\s*(?:-|–|—|to|do|or|lub|albo)\\s*(%1))?\\s*").arg(QuantityPattern),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    parsed->Quantity = QuantityValue(match.captured(1));
    // The upper bound is not kept; ParseIngredientLine adds a note about it when Range is set.
    parsed->Range = match.capturedLength(2) > 0;
    *food = text.mid(match.capturedEnd());
    // A size needs its own number, so in "400 g flour", where 400 is already taken as the
    // quantity, "g" is left to be read as the unit.
    static const QString sizePart = QStringLiteral("\\d+(?:[.,]\\d+)?\\s*-?\\s*(?:oz|ounces?|g|ml|lbs?)\\.?");
    static const QRegularExpression size(QStringLiteral("^(?:x\\s+)?(%1(?:\\s*/\\s*%1)?)\\s+").arg(sizePart),
                                         QRegularExpression::CaseInsensitiveOption);
    // Must come before the unit is read. "2 x 400 g / 14 oz can tomatoes" has quantity 2 and "x
    // 400 g / 14 oz can tomatoes" left; the size goes to the notes, and "can" then stands first
    // and becomes the unit.
    if (const QRegularExpressionMatch sized = size.match(*food); sized.hasMatch()) {
        notes->prepend(sized.captured(1));
        *food = food->mid(sized.capturedEnd());
    }
    qsizetype unitLength = 0;
    if (const std::optional<TLineUnit> unit = LeadingUnit(*food, &unitLength)) {
        parsed->Unit = *unit;
        *food = food->mid(unitLength);
        // For "30 ml / 2 tbsp oil" the text is now "/ 2 tbsp oil": "2 tbsp" becomes a note and
        // "oil" the food. The first amount is the one kept.
        static const QRegularExpression other(
            QStringLiteral("^/\\s*(%1\\s*[\\w.]+)\\s+").arg(QuantityPattern),
            QRegularExpression::UseUnicodePropertiesOption);
        if (const QRegularExpressionMatch same = other.match(*food); same.hasMatch()) {
            notes->prepend(same.captured(1));
            *food = food->mid(same.capturedEnd());
        }
    }
    static const QRegularExpression of(QStringLiteral("^of\\s+"), QRegularExpression::CaseInsensitiveOption);
    // "2 cups of flour" leaves "of flour" here; the pattern is anchored, so an "of" further on
    // stays in the food.
    food->remove(of);
    return true;
}

// The amount after the food, as Polish pages often put it ("cebula 1 sztuka"); `food` gets what is before
// it. False when the text does not end with a quantity and perhaps a unit.
bool TakeTrailingAmount(const QString& text, TIngredientLine* parsed, QString* food) {
    // The blank in front makes sure some text comes before the number. Only dashes join a range
    // here, not words such as "to" or "do".
    static const QRegularExpression trailing(
        QStringLiteral("\\s(%1)(?:\\s*(?:-|–|—)\\s*(%1))?\\s*([\\w.]*)$").arg(QuantityPattern),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = trailing.match(text);
    // Looking up the unit before checking the match does no harm: a failed match captures an empty
    // text, which is no unit.
    const std::optional<TLineUnit> unit = UnitOfWord(match.captured(3));
    // A number followed by an unknown word is part of the food: "mąka typ 450 tortowa" is refused,
    // because "tortowa" is no unit. A number with nothing after it is accepted with the unit None.
    if (!match.hasMatch() || (!match.captured(3).isEmpty() && !unit)) {
        return false;
    }
    parsed->Quantity = QuantityValue(match.captured(1));
    parsed->Range = match.capturedLength(2) > 0;
    parsed->Unit = unit.value_or(TLineUnit::None);
    *food = text.left(match.capturedStart());
    return true;
}

// A line without a number: "szczypta soli" and "pinch of salt" are one pinch, "garść rodzynek" one handful;
// anything else is only the food. Returns the food.
QString TakeBareUnit(const QString& text, TIngredientLine* parsed) {
    qsizetype unitLength = 0;
    const std::optional<TLineUnit> unit = LeadingUnit(text, &unitLength);
    // Other units without a number leave the line whole: "clove garlic" stays the food, with
    // quantity 0 and no unit.
    if (!unit || (*unit != TLineUnit::Pinch && *unit != TLineUnit::Handful)) {
        return text;
    }
    parsed->Unit = *unit;
    parsed->Quantity = 1;
    static const QRegularExpression of(QStringLiteral("^of\\s+"), QRegularExpression::CaseInsensitiveOption);
    return text.mid(unitLength).remove(of);
}

// Words of a food that say how to use it, not what it is: they go to the note.
QString TakeUsageNotes(QString food, QStringList* notes) {
    // Unicode properties let \b see Polish letters as parts of words, so a phrase is not found
    // inside a longer Polish word.
    static const QRegularExpression usage(
        QStringLiteral("\\b(to taste|do smaku|for serving|for garnish|do podania|do dekoracji|optional|"
                       "opcjonalnie|as needed|według uznania)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QRegularExpressionMatch match = usage.match(food);
    // The search starts again after every removal, because removing a phrase shifts the positions
    // behind it. Each pass shortens the food, so the loop ends.
    while (match.hasMatch()) {
        *notes << match.captured(1);
        food.remove(match.capturedStart(), match.capturedLength());
        match = usage.match(food);
    }
    return food.simplified();
}

// Words at the end of a food that say how it is prepared ("onion finely chopped", "brown sugar packed",
// "eggs room temp."): they go to the note, and the food keeps at least one word.
QString TakePreparation(const QString& food, QStringList* notes) {
    static const QStringList preparation =
        QStringLiteral(
            "finely roughly thinly coarsely freshly chopped diced minced sliced grated crushed peeled "
            "melted softened beaten drained rinsed halved quartered cubed shredded packed sifted "
            "divided cold warm room temp temperature posiekany posiekana posiekane pokrojony "
            "pokrojona pokrojone starty starta starte obrany obrana obrane roztopiony roztopiona "
            "roztopione")
            .split(QLatin1Char(' '));
    QStringList words = food.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList taken;
    // Words are taken from the end until one is not in the list, so "chopped onion" stays as it
    // is. With "onion finely chopped" first "chopped" and then "finely" go, leaving "onion". A
    // line that is only "chopped" keeps it as its food.
    while (words.size() > 1) {
        QString last = words.last().toLower();
        // The dot is removed only for the lookup; the note keeps the word as written, as in "room
        // temp.".
        last.remove(QLatin1Char('.'));
        if (!preparation.contains(last)) {
            break;
        }
        // Taken last to first, so prepending restores the order of the line.
        taken.prepend(words.takeLast());
    }
    if (!taken.isEmpty()) {
        notes->prepend(taken.join(QLatin1Char(' ')));
    }
    return words.join(QLatin1Char(' '));
}

// The comma after which the line says how the food is prepared ("onion, chopped"); -1 when there is none.
// A decimal comma is none, and neither is one after a Polish adjective ("gęstej, kwaśnej śmietany").
qsizetype NoteComma(const QString& text) {
    // A comma is skipped only when digits stand on both sides, as in "1,5".
    static const QRegularExpression comma(QStringLiteral("(?<!\\d),|,(?!\\d)"));
    static const QRegularExpression adjective(QStringLiteral("(ej|ego|ych|ich|ym|ymi)$"));
    for (QRegularExpressionMatchIterator found = comma.globalMatch(text); found.hasNext();) {
        const qsizetype at = found.next().capturedStart();
        // The search goes on after a skipped comma: in "gęstej, kwaśnej śmietany, zimnej" the
        // first follows "-ej" and is passed over, and the second follows "śmietany" and is
        // returned.
        if (!text.left(at).trimmed().contains(adjective)) {
            return at;
        }
    }
    return -1;
}

} // namespace

QString UnitName(TLineUnit unit) {
    const TUnitWords* words = Words(unit);
    return words == nullptr ? QString() : Caption(words->English, words->Polish);
}

QString UnitCode(TLineUnit unit) {
    const TUnitWords* words = Words(unit);
    return words == nullptr ? QString() : QString::fromLatin1(words->Code);
}

QStringList UnitForms(TLineUnit unit) {
    const TUnitWords* words = Words(unit);
    return words == nullptr ? QStringList() : QString::fromUtf8(words->Words).split(QLatin1Char(' '));
}

// For example, "1 onion (red, large), chopped" gives quantity 1, no unit, the food "onion" and the
// note "chopped; red, large".
TIngredientLine ParseIngredientLine(const QString& line) {
    TIngredientLine parsed;
    parsed.Text = line;
    QStringList notes;
    // Brackets go first, so that a dash or comma inside them cannot split the line.
    QString text = TakeParentheses(line, &notes);
    // What follows a dash between blanks is a remark.
    static const QRegularExpression dash(QStringLiteral("\\s[–—-]\\s"));
    // The dash is handled before the comma, so that "2 eggs - large, brown" keeps "large, brown"
    // as one remark. It must have blanks around it, which leaves "2-3" and hyphenated words whole.
    if (const QRegularExpressionMatch remark = dash.match(text); remark.hasMatch()) {
        notes << text.mid(remark.capturedEnd()).trimmed();
        text = text.left(remark.capturedStart()).trimmed();
    }
    const qsizetype comma = NoteComma(text);
    if (comma >= 0) {
        notes.prepend(text.mid(comma + 1).trimmed());
        text = text.left(comma).trimmed();
    }
    QString food;
    // The order matters: an amount at the start wins over one at the end, and a unit without a
    // number is tried only when neither is there.
    if (!TakeLeadingAmount(text, &parsed, &notes, &food) && !TakeTrailingAmount(text, &parsed, &food)) {
        food = TakeBareUnit(text, &parsed);
    }
    // A footnote mark says nothing of the food.
    food.remove(QLatin1Char('*'));
    // Usage phrases go first because they can hide preparation words: in "onion chopped optional",
    // "chopped" comes last only once "optional" is gone.
    parsed.Food = TakePreparation(TakeUsageNotes(food.trimmed(), &notes), &notes);
    if (parsed.Range) {
        notes << Caption("a range: its lower bound taken", "zakres: przyjęto dolną granicę");
    }
    // An empty note arises when nothing follows the comma, as in "onion,"; it would leave a stray
    // separator in the joined text.
    notes.removeAll(QString());
    parsed.Note = notes.join(QStringLiteral("; "));
    return parsed;
}
