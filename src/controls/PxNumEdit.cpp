/*
 * Formats, parses and filters the text of a numeric edit, with the widget built on free functions
 * that need no widget. On entry focusInEvent shows m_value in the edit format; typed characters
 * and input method commits then pass through AcceptsText; on leaving, focusOutEvent parses the
 * text back into m_value and shows it in the display format. AsFloat reads the text rather than
 * m_value, so during typing the two can differ.
 */
#include "PxNumEdit.h"

#include "base/Rounding.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Checked in AcceptsText alone, so it does not bound values set through SetAsFloat or text that
// replaces the whole content.
constexpr long double MaxTypedValue = 99999999.99L;

bool IsAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Converts a plain number: optional sign, digits with at most one decimal separator, at least one digit.
std::optional<long double> ConvertNumber(const QString& text) {
    const QString decimalPoint = QLocale().decimalPoint();
    const QString trimmed = text.trimmed();
    std::string plain;
    plain.reserve(static_cast<size_t>(trimmed.size()));
    qsizetype i = 0;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('-') || trimmed[i] == QLatin1Char('+'))) {
        // A "+" is skipped without being copied, because std::from_chars does not accept a leading
        // plus sign.
        if (trimmed[i] == QLatin1Char('-')) {
            plain += '-';
        }
        ++i;
    }
    bool seenPoint = false;
    bool seenDigit = false;
    while (i < trimmed.size()) {
        if (IsAsciiDigit(trimmed[i])) {
            plain += static_cast<char>(trimmed[i].unicode());
            seenDigit = true;
            ++i;
        } else if (!seenPoint && !decimalPoint.isEmpty() &&
                   QStringView(trimmed).mid(i).startsWith(decimalPoint)) {
            // std::from_chars ignores the locale and expects a point, whatever separator the user
            // typed.
            plain += '.';
            seenPoint = true;
            i += decimalPoint.size();
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) {
        return std::nullopt;
    }
    long double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return value;
}

QString RemoveSeparatorsAndCurrency(QString text) {
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString currency = locale.currencySymbol();
    if (!group.isEmpty()) {
        text.remove(group);
    }
    if (!currency.isEmpty()) {
        text.remove(currency);
    }
    return text;
}

// Checks the characters first, then the text that would result. With "12" in the edit, "-" at
// position 0 gives "-12" and passes, while at position 1 it gives "1-2" and is refused. The insert
// may hold several characters when it comes from an input method.
bool AcceptsText(const QString& text, int selStart, int selLength, const QString& insert,
                 bool allowNegative) {
    const QString decimalPoint = QLocale().decimalPoint();
    for (QChar ch : insert) {
        const bool allowed = IsAsciiDigit(ch) || ch == QLatin1Char('-') || decimalPoint.contains(ch);
        if (!allowed || (ch == QLatin1Char('-') && !allowNegative)) {
            return false;
        }
    }
    // Lets a number be started with "-" or the decimal separator, neither of which converts to a
    // number by itself.
    const bool wholeSelected = selStart <= 0 && selLength >= text.size();
    if (text.isEmpty() || wholeSelected) {
        return true;
    }
    const QString result = text.left(selStart) + insert + text.mid(selStart + selLength);
    const std::optional<long double> value = ConvertNumber(result);
    if (!value) {
        return false;
    }
    const long double rounded = RoundToDecimals(*value, 4);
    return rounded >= -MaxTypedValue && rounded <= MaxTypedValue;
}

// A printable character typed without a command modifier; everything else (Backspace, Delete, Tab,
// Enter, shortcuts such as Ctrl+V) goes to the edit unfiltered.
bool IsTypedCharacter(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    // Backspace and Enter carry control characters as their text; these are not printable, so they
    // reach the edit.
    return event->text().size() == 1 && event->text()[0].isPrint();
}

} // namespace

// Scales the value to whole units of the last decimal, rounds once, and cuts the digit string in
// two. 1234.5 under "#,0.00" becomes 123450 units, split into "1234" and "50", then grouped and
// joined with the locale's separators.
QString FormatNumEditValue(long double value, const QString& format) {
    const QString section = format.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = section.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? section : section.left(point);
    const QString fractionPart = point < 0 ? QString() : section.mid(point + 1);

    const bool grouping = integerPart.contains(QLatin1Char(','));
    // "#0.00" asks for one integer digit, so 0.5 shows as "0.50"; "#.00" asks for none and gives
    // ".50".
    const auto minIntegerDigits = integerPart.count(QLatin1Char('0'));
    qsizetype maxDecimals = 0;
    qsizetype fixedDecimals = 0;
    for (QChar ch : fractionPart) {
        if (ch == QLatin1Char('0')) {
            // Everything up to the last "0" is fixed, so a "#" standing before a "0" is shown as
            // well: "0.#0" has two fixed decimals.
            fixedDecimals = ++maxDecimals;
        } else if (ch == QLatin1Char('#')) {
            ++maxDecimals;
        }
    }

    const QLocale locale;
    const long double scaled = value * std::pow(10.0L, static_cast<long double>(maxDecimals));
    if (!std::isfinite(scaled)) {
        return QString();
    }
    // Past this size the rounded number might not fit a qint64. The text made here has neither
    // grouping nor trimmed decimals.
    if (std::fabs(scaled) >= 9.0e18L) { // beyond whole 64-bit units: no rounding to do
        QString plain = QString::number(static_cast<double>(value), 'f', static_cast<int>(maxDecimals));
        return plain.replace(QLatin1Char('.'), locale.decimalPoint());
    }

    const qint64 units = RoundHalfEven(scaled);
    QString digits = QString::number(units < 0 ? -units : units);
    // Pads until at least one integer digit precedes the decimals: 0.05 with two decimals is 5
    // units, "5" becomes "005" and splits into "0" and "05".
    if (digits.size() <= maxDecimals) {
        digits.prepend(QString(maxDecimals + 1 - digits.size(), QLatin1Char('0')));
    }
    QString whole = digits.left(digits.size() - maxDecimals);
    QString fraction = digits.right(maxDecimals);
    while (fraction.size() > fixedDecimals && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    // Drops the padding zero as well; the format's own "0" count then decides how many integer
    // digits come back.
    while (!whole.isEmpty() && whole[0] == QLatin1Char('0')) {
        whole.remove(0, 1);
    }
    if (whole.size() < minIntegerDigits) {
        whole.prepend(QString(minIntegerDigits - whole.size(), QLatin1Char('0')));
    }
    if (grouping) {
        const QString separator = locale.groupSeparator();
        // Working from the right keeps the remaining positions valid: "1234567" is split at 4,
        // then at 1.
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) {
            whole.insert(at, separator);
        }
    }

    QString result = whole;
    if (!fraction.isEmpty()) {
        result += locale.decimalPoint() + fraction;
    }
    // The sign follows the rounded units, so -0.001 with two decimals shows "0.00" without a
    // minus.
    if (units < 0) {
        result.prepend(QLatin1Char('-'));
    }
    return result;
}

QString NumEditEditFormat(const QString& displayFormat) {
    const qsizetype point = displayFormat.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? displayFormat : displayFormat.left(point);
    return integerPart.remove(QLatin1Char(',')) + (point < 0 ? QString() : displayFormat.mid(point));
}

bool NumEditAcceptsKey(const QString& text, int selStart, int selLength, QChar ch, bool allowNegative) {
    return AcceptsText(text, selStart, selLength, QString(ch), allowNegative);
}

std::optional<long double> ParseNumEditText(const QString& text) {
    // The sign is noted before the filter below drops it, so it may stand anywhere: both "5-" and
    // "(5)" give -5.
    const bool negative = text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('('));
    const QString decimalPoint = QLocale().decimalPoint();
    QString kept;
    for (QChar ch : text) {
        if (IsAsciiDigit(ch) || decimalPoint.contains(ch)) {
            kept += ch;
        }
    }
    kept = RemoveSeparatorsAndCurrency(kept);
    if (kept.isEmpty()) {
        return 0.0L;
    }
    const std::optional<long double> value = ConvertNumber(kept);
    if (!value) {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

// Stricter than ParseNumEditText: other characters are not filtered out, so "(5)" reads as 0 here
// but as -5 there.
long double ReadNumEditText(const QString& text, const QString& controlName) {
    if (text.isEmpty() || text == controlName) {
        return 0;
    }
    return ConvertNumber(RemoveSeparatorsAndCurrency(text)).value_or(0.0L);
}

TPxNumEdit::TPxNumEdit(QWidget* parent)
    : QLineEdit(parent), m_displayFormat(QStringLiteral("#,0.00")), m_editFormat(QStringLiteral("#0.00")) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(FormatNumEditValue(m_value, m_displayFormat));
}

long double TPxNumEdit::AsFloat() const {
    return ReadNumEditText(text(), objectName());
}

void TPxNumEdit::SetAsFloat(long double value) {
    // Compared with the stored value, not the text, so setting the same value again leaves what
    // the user is typing alone.
    if (value == m_value) {
        return;
    }
    m_value = value;
    setText(FormatNumEditValue(m_value, m_displayFormat));
}

qint64 TPxNumEdit::AsInteger() const {
    return RoundHalfEven(AsFloat());
}

void TPxNumEdit::SetAsInteger(qint64 value) {
    SetAsFloat(static_cast<long double>(value));
}

void TPxNumEdit::SetDisplayFormat(const QString& format) {
    m_displayFormat = format;
    m_editFormat = NumEditEditFormat(format);
    setText(FormatNumEditValue(m_value, hasFocus() ? m_editFormat : m_displayFormat));
}

bool TPxNumEdit::AcceptsInsert(const QString& insert) const {
    // selectionStart() is -1 without a selection, hence the caret position.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return AcceptsText(text(), start, static_cast<int>(selectedText().size()), insert, m_allowNegative);
}

void TPxNumEdit::keyPressEvent(QKeyEvent* event) {
    if (IsTypedCharacter(event) && !AcceptsInsert(event->text())) {
        event->accept(); // refused: the character goes nowhere
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPxNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed has no commit string and passes; a commit with one refused
    // character is dropped whole.
    if (!event->commitString().isEmpty() && !AcceptsInsert(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TPxNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Switching windows or closing a pop-up menu is not entering the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    setText(FormatNumEditValue(m_value, m_editFormat));
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        // The click that brought the focus places the caret after this; select again once it is done.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    Q_EMIT Enter();
}

void TPxNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    const std::optional<long double> value = ParseNumEditText(text());
    if (value) {
        m_value = *value;
    }
    // When the text was not a number, m_value is unchanged and this puts the last good value back.
    setText(FormatNumEditValue(m_value, m_displayFormat));
    if (!value) {
        QApplication::beep();
        // Deferred because the focus is still moving to another widget at this point. The return
        // runs focusInEvent, which selects the text and emits Enter again; Exit is not emitted for
        // the failed attempt.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    Q_EMIT Exit();
}
