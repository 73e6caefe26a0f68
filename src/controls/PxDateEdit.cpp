#include "PxDateEdit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

QDate TodayForTests;

bool IsAsciiDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool IsNumber(const QString& field) {
    return !field.isEmpty() && field.size() <= 4 && std::all_of(field.begin(), field.end(), IsAsciiDigit);
}

// A date formatted with an upper-cased part of the short format ("MM", "YYYY", "D").
QString FormatPart(QDate date, const QString& part) {
    QString format = part;
    format.replace(QLatin1Char('D'), QLatin1Char('d')).replace(QLatin1Char('Y'), QLatin1Char('y'));
    return date.toString(format);
}

bool IsTypedCharacter(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return event->text().size() == 1 && event->text()[0].isPrint();
}

} // namespace

TShortDateFormat SplitShortDateFormat(const QString& shortFormat) {
    TShortDateFormat result;
    const auto separator =
        std::find_if(shortFormat.begin(), shortFormat.end(), [](QChar ch) { return !ch.isLetter(); });
    result.Separator = separator != shortFormat.end() ? *separator : QLatin1Char('/');
    for (const QString& part : shortFormat.split(result.Separator)) {
        result.Parts << part.trimmed().toUpper();
    }
    while (result.Parts.size() < 3) {
        result.Parts << QString();
    }
    return result;
}

QString DateDisplayFormat(const QString& shortFormat) {
    QString format = shortFormat;
    if (!format.contains(QLatin1String("yyyy"))) {
        const qsizetype at = format.indexOf(QLatin1String("yy"));
        if (at >= 0) {
            format.replace(at, 2, QStringLiteral("yyyy"));
        }
    }
    return format;
}

QDate ParseDateText(const QString& text, const QString& shortFormat, QDate today) {
    const QChar separator = SplitShortDateFormat(shortFormat).Separator;
    const QStringList fields = text.split(separator);
    if (fields.size() < 2 || fields.size() > 3 || !std::all_of(fields.begin(), fields.end(), IsNumber)) {
        return {};
    }

    // The order of day, month and year in the format; a format without one of them counts as day-month-year.
    const QString upper = shortFormat.toUpper();
    std::array<QChar, 3> order = {QLatin1Char('D'), QLatin1Char('M'), QLatin1Char('Y')};
    if (upper.contains(QLatin1Char('D')) && upper.contains(QLatin1Char('M')) &&
        upper.contains(QLatin1Char('Y'))) {
        std::sort(order.begin(), order.end(),
                  [&upper](QChar a, QChar b) { return upper.indexOf(a) < upper.indexOf(b); });
    }

    int day = 0;
    int month = 0;
    int year = today.year();
    qsizetype yearDigits = 4;
    qsizetype field = 0;
    for (QChar part : order) {
        if (part == QLatin1Char('Y')) {
            if (fields.size() == 2) {
                continue; // a day and a month: today's year
            }
            year = fields[field].toInt();
            yearDigits = fields[field].size();
        } else if (part == QLatin1Char('D')) {
            day = fields[field].toInt();
        } else {
            month = fields[field].toInt();
        }
        ++field;
    }
    if (yearDigits <= 2) {
        const int windowStart = today.year() - 50;
        year += windowStart / 100 * 100;
        if (year < windowStart) {
            year += 100;
        }
    }
    return QDate(year, month, day);
}

QString CompleteDateText(const QString& text, const QString& shortFormat, QDate today) {
    QString result = text.toUpper();
    if (result.isEmpty()) {
        return {};
    }
    const TShortDateFormat format = SplitShortDateFormat(shortFormat);
    const QString separator = format.Separator;
    for (QChar& ch : result) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('.') || ch == QLatin1Char('-') ||
            ch == QLatin1Char('/')) {
            ch = format.Separator;
        }
    }

    const QString s = QRegularExpression::escape(separator);
    static const QString number = QStringLiteral("[0-9]{1,2}");
    const auto matches = [&result](const QString& pattern) {
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(result).hasMatch();
    };
    const QString second = FormatPart(today, format.Parts[1]);
    const QString third = FormatPart(today, format.Parts[2]);
    if (matches(number)) { // one number: today's month and year follow
        result += separator + second + separator + third;
    } else if (matches(number + s)) {
        result += second + separator + third;
    } else if (matches(number + s + number)) { // two numbers: today's year follows
        result += separator + third;
    } else if (matches(number + s + number + s)) {
        result += third;
    } else if (!result.contains(format.Separator) && (result.size() == 6 || result.size() == 8)) {
        result.insert(4, separator);
        result.insert(2, separator);
    }

    const QDate date = ParseDateText(result, shortFormat, today);
    return date.isValid() ? date.toString(DateDisplayFormat(shortFormat)) : QString();
}

bool DateEditAcceptsKey(QChar ch, QChar separator) {
    return IsAsciiDigit(ch) || ch == separator || ch == QLatin1Char(' ') || ch == QLatin1Char('-') ||
           ch == QLatin1Char('.') || ch == QLatin1Char('/');
}

TPxDateEdit::TPxDateEdit(QWidget* parent)
    : QLineEdit(parent), m_shortFormat(QLocale().dateFormat(QLocale::ShortFormat)),
      m_format(SplitShortDateFormat(m_shortFormat)) {}

QDate TPxDateEdit::Date() const {
    return ParseDateText(text(), m_shortFormat, Today());
}

void TPxDateEdit::SetDate(const QDate& date) {
    m_date = date;
    setText(m_date.isValid() ? m_date.toString(DateDisplayFormat(m_shortFormat)) : QString());
}

QDate TPxDateEdit::Today() {
    return TodayForTests.isValid() ? TodayForTests : QDate::currentDate();
}

void TPxDateEdit::SetTodayForTests(const QDate& today) {
    TodayForTests = today;
}

void TPxDateEdit::keyPressEvent(QKeyEvent* event) {
    if (IsTypedCharacter(event) && !DateEditAcceptsKey(event->text()[0], m_format.Separator)) {
        event->accept(); // refused
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPxDateEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!std::all_of(commit.begin(), commit.end(),
                     [this](QChar ch) { return DateEditAcceptsKey(ch, m_format.Separator); })) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void TPxDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    selectAll();
    if (event->reason() == Qt::MouseFocusReason) {
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    Q_EMIT Enter();
}

void TPxDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    setText(CompleteDateText(text(), m_shortFormat, Today()));
    Q_EMIT Exit();
}
