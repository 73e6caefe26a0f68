/*
 * Turns typed text into dates and back, and runs a line edit on those rules. The free functions do
 * the reading and take today's date, the short format and the locale as arguments; the widget
 * supplies them from its members and Today(). ParseDateText reads complete dates, first by
 * splitting the text into numbers and names, then with the locale's own formats. CompleteDateText
 * tries that reading, fills a fragment up from today and parses the result again, so it returns
 * either a real date in the display format or an empty text. The widget filters characters as they
 * are typed and completes the text before it announces that the focus has left.
 */
#include "PxDateEdit.h"
#include "base/Clock.h"
#include "base/LanguageLocale.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

bool IsAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool IsWordCharacter(QChar ch) {
    return ch.isLetter() || ch.isMark();
}

// A date formatted with an upper-cased part of the short format ("MM", "YYYY", "D", "MMM").
QString FormatPart(QDate date, const QString& part, const QLocale& locale) {
    QString format = part;
    // The parts come upper-cased from SplitShortDateFormat, but Qt knows day and year only as "d"
    // and "y". "M" has to stay as it is, since a small "m" means minutes.
    format.replace(QLatin1Char('D'), QLatin1Char('d')).replace(QLatin1Char('Y'), QLatin1Char('y'));
    return locale.toString(date, format);
}

bool IsTypedCharacter(const QKeyEvent* event) {
    // Key combinations go on to QLineEdit, so that copying, pasting and the like keep working.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // Backspace, Enter and the arrow keys carry no printable character, so they are not held
    // against the accepted ones.
    return event->text().size() == 1 && event->text()[0].isPrint();
}

// A name compared without letter case and without a closing point ("Dec", "dec.", "DECEMBER").
bool SameName(const QString& word, QString name) {
    if (name.endsWith(QLatin1Char('.'))) {
        name.chop(1);
    }
    // A locale may have no name for a form; the empty name must not match. The word itself never
    // ends in a point, because ParseFields builds words from letters and marks alone.
    return !name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0;
}

// The month (1 to 12) a word names in the locale, long or short, in running text or standing alone; 0
// for none.
int MonthOfName(const QString& word, const QLocale& locale) {
    for (int month = 1; month <= 12; ++month) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (SameName(word, locale.monthName(month, type)) ||
                SameName(word, locale.standaloneMonthName(month, type))) {
                return month;
            }
        }
    }
    return 0;
}

bool IsDayName(const QString& word, const QLocale& locale) {
    for (int day = 1; day <= 7; ++day) {
        for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            if (SameName(word, locale.dayName(day, type)) ||
                SameName(word, locale.standaloneDayName(day, type))) {
                return true;
            }
        }
    }
    return false;
}

// The order of day, month and year in a format ('D', 'M', 'Y'); day-month-year when it lacks one.
std::array<QChar, 3> FieldOrder(const QString& format) {
    const QString upper = format.toUpper();
    std::array<QChar, 3> order = {QLatin1Char('D'), QLatin1Char('M'), QLatin1Char('Y')};
    if (std::all_of(order.begin(), order.end(), [&upper](QChar part) { return upper.contains(part); })) {
        // Sorts the three letters by where each first stands in the format: "M/d/yyyy" gives M, D,
        // Y and "yyyy-MM-dd" gives Y, M, D.
        std::sort(order.begin(), order.end(),
                  [&upper](QChar a, QChar b) { return upper.indexOf(a) < upper.indexOf(b); });
    }
    return order;
}

// A year typed with one or two digits falls in the hundred years that begin fifty years before today's.
int FullYear(const QString& digits, QDate today) {
    int year = digits.toInt();
    if (digits.size() <= 2) {
        // With today in 2026 the window starts at 1976 and the century added is 1900. "80" becomes
        // 1980 and stays; "30" becomes 1930, lies before the window and moves to 2030. Three or
        // four digits are taken as they stand.
        const int windowStart = today.year() - 50;
        year += windowStart / 100 * 100;
        if (year < windowStart) {
            year += 100;
        }
    }
    return year;
}

// The text with the decimal digits of every script as ASCII digits (some locales show their own).
QString WithAsciiDigits(const QString& text) {
    QString result;
    result.reserve(text.size());
    // Goes by code points, not QChars, because the digits of some scripts lie outside the range of
    // a single QChar.
    for (const char32_t ch : text.toUcs4()) {
        if (QChar::category(ch) == QChar::Number_DecimalDigit) {
            result += QLatin1Char(static_cast<char>('0' + QChar::digitValue(ch)));
        } else {
            result += QString::fromUcs4(&ch, 1);
        }
    }
    return result;
}

// The date of a text made of numbers and names, separated by anything else; null when it is none.
QDate ParseFields(const QString& original, const QString& shortFormat, QDate today, const QLocale& locale) {
    const QString text = WithAsciiDigits(original);
    QStringList numbers;
    int namedMonth = 0;
    // Cuts the text into runs of digits and runs of letters, so "15Dec2026" gives three tokens
    // without any separator. Whatever is neither only moves the position on.
    for (qsizetype at = 0; at < text.size();) {
        const QChar ch = text.at(at);
        if (IsAsciiDigit(ch) || IsWordCharacter(ch)) {
            const bool number = IsAsciiDigit(ch);
            qsizetype end = at;
            while (end < text.size() &&
                   (number ? IsAsciiDigit(text.at(end)) : IsWordCharacter(text.at(end)))) {
                ++end;
            }
            const QString token = text.mid(at, end - at);
            at = end;
            if (number) {
                // No field has more than four digits. A run such as "150626" is refused here and
                // gets its separators in CompleteDateText.
                if (token.size() > 4) {
                    return {};
                }
                numbers << token;
            } else if (const int month = MonthOfName(token, locale); month != 0 && namedMonth == 0) {
                namedMonth = month;
            } else if (!IsDayName(token, locale)) {
                return {};
            }
        } else {
            ++at;
        }
    }

    // Year, month and day: a four-digit year first reads in that order whatever the format.
    if (namedMonth == 0 && numbers.size() == 3 && numbers.first().size() == 4) {
        // The result may be invalid, as for month 13; ParseDateText checks it and goes on to the
        // locale's formats.
        return QDate(numbers.at(0).toInt(), numbers.at(1).toInt(), numbers.at(2).toInt());
    }
    const std::array<QChar, 3> order = FieldOrder(shortFormat);
    // A named month leaves the day as the only number needed, otherwise day and month are both
    // numbers. One number more is the year, and any other count is no date.
    const qsizetype wanted = namedMonth != 0 ? 1 : 2; // the fields besides the year
    if (numbers.size() != wanted && numbers.size() != wanted + 1) {
        return {};
    }
    const bool withYear = numbers.size() == wanted + 1;
    int day = 0;
    int month = namedMonth;
    int year = today.year();
    qsizetype field = 0;
    // Hands the numbers out in the format's order and passes over fields that have none. With
    // "M/d/yyyy", "5/3" gives month 5 and day 3; "15 Dec 2026" gives day 15, skips the month and
    // takes 2026 as the year. The count checked above equals the fields not skipped, so the index
    // stays in range.
    for (QChar part : order) {
        if ((part == QLatin1Char('Y') && !withYear) || (part == QLatin1Char('M') && namedMonth != 0)) {
            continue;
        }
        const QString& value = numbers.at(field++);
        if (part == QLatin1Char('Y')) {
            year = FullYear(value, today);
        } else if (part == QLatin1Char('D')) {
            day = value.toInt();
        } else {
            month = value.toInt();
        }
    }
    // A day the month does not have, such as 31 February, makes an invalid QDate rather than
    // running over into the next month.
    return QDate(year, month, day);
}

} // namespace

TShortDateFormat SplitShortDateFormat(const QString& shortFormat) {
    TShortDateFormat result;
    const auto separator =
        std::find_if(shortFormat.begin(), shortFormat.end(), [](QChar ch) { return !ch.isLetter(); });
    result.Separator = separator != shortFormat.end() ? *separator : QLatin1Char('/');
    // The parts are trimmed because a format may have blanks beside its separator: "d. M. yyyy"
    // gives "D", "M", "YYYY".
    for (const QString& part : shortFormat.split(result.Separator)) {
        result.Parts << part.trimmed().toUpper();
    }
    // The padding lets CompleteDateText use Parts[1] and Parts[2] without checking how many fields
    // the format has.
    while (result.Parts.size() < 3) {
        result.Parts << QString();
    }
    return result;
}

QString DateDisplayFormat(const QString& shortFormat) {
    QString format = shortFormat;
    // "yyyy" also contains "yy", so without this test a four-digit year would grow to six letters.
    if (!format.contains(QLatin1String("yyyy"))) {
        const qsizetype at = format.indexOf(QLatin1String("yy"));
        if (at >= 0) {
            format.replace(at, 2, QStringLiteral("yyyy"));
        }
    }
    return format;
}

QString FormatDateText(const QDate& date, const QString& shortFormat, const QLocale& locale) {
    return date.isValid() ? locale.toString(date, DateDisplayFormat(shortFormat)) : QString();
}

QDate ParseDateText(const QString& text, const QString& shortFormat, QDate today, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    const QDate date = ParseFields(trimmed, shortFormat, today, locale);
    if (date.isValid()) {
        return date;
    }
    // Reached for texts with words that are neither month nor day names, such as the "de" in a
    // Spanish long date, which ParseFields refuses.
    for (const QString& format :
         {DateDisplayFormat(shortFormat), shortFormat, locale.dateFormat(QLocale::LongFormat)}) {
        if (const QDate own = locale.toDate(trimmed, format); own.isValid()) {
            return own;
        }
    }
    return {};
}

QString CompleteDateText(const QString& text, const QString& shortFormat, QDate today,
                         const QLocale& locale) {
    // A text that is already a whole date is only brought into the display format; the steps below
    // are for fragments.
    if (const QDate whole = ParseDateText(text, shortFormat, today, locale); whole.isValid()) {
        return FormatDateText(whole, shortFormat, locale);
    }
    QString result = text.trimmed().toUpper();
    if (result.isEmpty()) {
        return {};
    }
    const TShortDateFormat format = SplitShortDateFormat(shortFormat);
    // Escaped in the pattern below, since a bare point there would match any character and "123"
    // would pass for one number with a separator.
    const QString separator = format.Separator;
    // Brings the usual separators to the format's own, so that "5-" is understood in a format with
    // points as well.
    for (QChar& ch : result) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('.') || ch == QLatin1Char('-') ||
            ch == QLatin1Char('/')) {
            ch = format.Separator;
        }
    }

    // One number, with or without a separator after it: today's month and year follow (in the format's
    // second and third parts). Six or eight digits: separators after the second and fourth.
    const QRegularExpression oneNumber(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{1,2})(?:%1)?").arg(QRegularExpression::escape(separator))));
    // The number fills the format's first part, whichever that is. On 14 August 2026, "5" becomes
    // "5.08.2026" with "dd.MM.yyyy", but "5/14/2026" with "M/d/yyyy", where it is the month.
    if (const QRegularExpressionMatch match = oneNumber.match(result); match.hasMatch()) {
        result = match.captured(1) + separator + FormatPart(today, format.Parts[1], locale) + separator +
                 FormatPart(today, format.Parts[2], locale);
    } else if (!result.contains(format.Separator) && (result.size() == 6 || result.size() == 8)) {
        // The later position goes first, because inserting at 2 would shift it: "150626" becomes
        // "1506.26", then "15.06.26".
        result.insert(4, separator);
        result.insert(2, separator);
    }
    // Parsing again catches impossible completions: "31" typed in June makes 31 June, which gives
    // an empty text.
    return FormatDateText(ParseDateText(result, shortFormat, today, locale), shortFormat, locale);
}

bool DateEditAcceptsKey(QChar ch, QChar separator, bool monthNames) {
    return IsAsciiDigit(ch) || ch == separator || ch == QLatin1Char(' ') || ch == QLatin1Char('-') ||
           ch == QLatin1Char('.') || ch == QLatin1Char('/') || (monthNames && IsWordCharacter(ch));
}

// The names come from LanguageLocale(), the format from the default QLocale. m_format is made from
// m_shortFormat and so has to stay declared after it.
TPxDateEdit::TPxDateEdit(QWidget* parent)
    : QLineEdit(parent), m_locale(LanguageLocale()),
      m_shortFormat(QLocale().dateFormat(QLocale::ShortFormat)),
      m_format(SplitShortDateFormat(m_shortFormat)) {}

QDate TPxDateEdit::Date() const {
    // Reads without completing, so a lone "5" gives a null date until Complete() has run.
    return ParseDateText(text(), m_shortFormat, Today(), m_locale);
}

void TPxDateEdit::SetDate(const QDate& date) {
    m_date = date;
    setText(FormatDate(m_date));
}

void TPxDateEdit::Complete() {
    const QString completed = CompleteDateText(text(), m_shortFormat, Today(), m_locale);
    // An empty result replaces the text only when that was blank anyway; otherwise the user would
    // lose what was typed.
    if (!completed.isEmpty() || text().trimmed().isEmpty()) {
        setText(completed);
    }
}

QString TPxDateEdit::FormatDate(const QDate& date) const {
    return FormatDateText(date, m_shortFormat, m_locale);
}

bool TPxDateEdit::AcceptsKey(QChar ch) const {
    // "MMM" is found in "MMMM" too, so short and long month names both let letters in.
    return DateEditAcceptsKey(ch, m_format.Separator, m_shortFormat.contains(QLatin1String("MMM")));
}

void TPxDateEdit::keyPressEvent(QKeyEvent* event) {
    if (IsTypedCharacter(event) && !AcceptsKey(event->text()[0])) {
        // Accepted without reaching QLineEdit, so the character is not inserted and the key does
        // not travel on to the parent widget.
        event->accept(); // refused
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPxDateEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // One refused character turns down the whole commit. An empty commit string passes, so a
    // composition still under way reaches QLineEdit.
    if (!std::all_of(commit.begin(), commit.end(), [this](QChar ch) { return AcceptsKey(ch); })) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TPxDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from another window or from a pop-up such as the context menu is no new entry,
    // so the selection stays and Enter() is not sent.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        // The mouse press is handled after the focus arrives and would drop the selection by
        // setting the caret. The zero timer selects again once that event is done.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    Q_EMIT Enter();
}

void TPxDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening the context menu or switching windows must not complete a date that is half typed.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Completes before Exit() is sent, so that its receivers find the finished text.
    Complete();
    Q_EMIT Exit();
}
