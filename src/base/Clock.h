#pragma once

#include <QDate>

// The day the program takes for today: the system's, unless a test has fixed it. The main window, the
// date edits, the command-line tool and the printed reports all ask here.
QDate Today();

// Fixes today for as long as it lives (a null date leaves the system's day); the day fixed before comes back
// when it goes.
class TFixedToday {
public:
    explicit TFixedToday(const QDate& today);
    ~TFixedToday();
    TFixedToday(const TFixedToday&) = delete;
    TFixedToday& operator=(const TFixedToday&) = delete;

private:
    QDate m_previous;
};
