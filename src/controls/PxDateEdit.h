#pragma once

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QStringList>

// The rules of the date edit, free of widgets. A short date format is a Qt date format such as
// "dd/MM/yyyy", "dd.MM.yy" or "d MMM yyyy"; its separator is its first character that is not a letter.
// Month and day names are those of the locale given.

struct TShortDateFormat {
    QChar Separator;
    QStringList Parts; // the format split at the separator, upper-cased ("DD", "MM", "YYYY"); always three
};

TShortDateFormat SplitShortDateFormat(const QString& shortFormat);

// The format dates are shown in: the short format, with a four-digit year where it has a two-digit one.
QString DateDisplayFormat(const QString& shortFormat);

// A date as a date edit shows it.
QString FormatDateText(const QDate& date, const QString& shortFormat, const QLocale& locale = QLocale());

// The date a text names; null when it names none. Read, in this order:
// - a year of four digits followed by a month and a day (2026-12-15, 2026.12.15), whatever the format;
// - two or three fields in the format's order of day, month and year, separated by anything but letters
//   and digits; the month may be given by its name (long or short, any letter case) and day names are
//   passed over. Two fields are a day and a month of today's year; a year of one or two digits falls in
//   the hundred years that begin fifty years before today's year;
// - the locale's own reading of its short and long formats and of the display format.
QDate ParseDateText(const QString& text, const QString& shortFormat, QDate today,
                    const QLocale& locale = QLocale());

// What a date edit's text becomes when it is left: a partial date completed from today ("5" is the 5th
// of today's month and year with a day-month-year format; "5.3" the 5th of March of today's year;
// "050380" the 5th of March 1980), shown in the display format; empty when it is no valid date.
QString CompleteDateText(const QString& text, const QString& shortFormat, QDate today,
                         const QLocale& locale = QLocale());

// Whether a typed character may enter a date edit: digits, blank, "-", ".", "/" and the separator, and
// letters too when the format names its months (monthNames).
bool DateEditAcceptsKey(QChar ch, QChar separator, bool monthNames = false);

// A date edit that completes partial dates when it is left. It keeps the date set by the program; the
// date read back always comes from the text. The short date format and the names are the default
// locale's, taken when the edit is made. A text that names no date is left as typed, for the user to
// correct: the window that uses the date refuses it.
class TPxDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPxDateEdit(QWidget* parent = nullptr);

    // The date of the text shown; null when the text is empty or no valid date.
    QDate Date() const;
    // Stores the date and shows it; a null date shows an empty text.
    void SetDate(const QDate& date);
    // Completes the text as leaving the edit does (a window calls it before it uses the date, so that a
    // partial date typed before Enter counts as well). A text that names no date stays as it is.
    void Complete();
    // A date as this edit shows it.
    QString FormatDate(const QDate& date) const;

    const QString& ShortDateFormat() const { return m_shortFormat; }
    QChar DateSeparator() const { return m_format.Separator; }
    const QStringList& DateParts() const { return m_format.Parts; }

Q_SIGNALS:
    // The focus came to the edit.
    void Enter();
    // The user left the edit and its text has been completed.
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AcceptsKey(QChar ch) const;

    QLocale m_locale;
    QString m_shortFormat;
    TShortDateFormat m_format;
    QDate m_date;
};
