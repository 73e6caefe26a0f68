#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

// The rules of the numeric edit, free of widgets. Number texts use the default locale's decimal
// separator, thousands separator and currency symbol; the minus sign is always "-".

// The value formatted with a number format made of "#" (optional digit), "0" (fixed digit), "," (thousands
// grouping anywhere in the integer part) and "." (decimal separator; shown only when decimals follow):
// "#,0.00", "#0.#", "0.##", "#0.", "0.". Rounding is half to even. Only the first ";" section counts.
QString FormatNumEditValue(long double value, const QString& format);

// The format used while the edit has the focus: the display format without thousands grouping.
QString NumEditEditFormat(const QString& displayFormat);

// Whether typing `ch` over the selection (selStart, selLength; length 0 for a bare caret at selStart)
// of `text` is let through: digits, "-" (only when negatives are allowed) and the decimal separator; a
// character that replaces the whole text always passes, otherwise the resulting text must be a number
// that, rounded to four decimals, lies within -99999999.99 and 99999999.99.
bool NumEditAcceptsKey(const QString& text, int selStart, int selLength, QChar ch, bool allowNegative);

// The value of a text being left: negative when it contains "-" or "(", made of its digits and decimal
// separator, 0 when nothing is left; no value when what is left is not a number ("1.2.3").
std::optional<long double> ParseNumEditText(const QString& text);

// The value a text reads as: thousands separators and currency symbols removed; an empty text, the
// control's own name or a text that is not a number read as 0.
long double ReadNumEditText(const QString& text, const QString& controlName = QString());

// A right-aligned numeric edit. It keeps its value apart from its text: the value changes when the
// program sets it or when the user leaves the edit; reading the value takes the text shown. While it has
// the focus the value shows in the edit format, otherwise in the display format. textChanged() is the
// change event; it fires for the program's changes as well as the user's.
class TPxNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPxNumEdit(QWidget* parent = nullptr);

    // The value of the text shown (so as displayed: 1.04 under "#0.#" reads 1).
    long double AsFloat() const;
    // Stores and shows a value different from the stored one; an equal value changes nothing.
    void SetAsFloat(long double value);
    // The value rounded half to even.
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);

    bool AllowNegative() const { return m_allowNegative; }
    void SetAllowNegative(bool allow) { m_allowNegative = allow; }

    // Default "#,0.00". Setting it also sets the edit format (default "#0.00") and shows the stored value
    // again when the edit has no focus.
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    const QString& EditFormat() const { return m_editFormat; }

Q_SIGNALS:
    // The focus came to the edit (its value now shows in the edit format).
    void Enter();
    // The user left the edit and its value has been taken from the text.
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AcceptsInsert(const QString& insert) const;

    long double m_value = 0;
    bool m_allowNegative = true;
    QString m_displayFormat;
    QString m_editFormat;
};
