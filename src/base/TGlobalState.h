#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The program-wide state of a run: language, open data file and its settings.
struct TGlobalState {
    int LanguageNumber = 1;                    // language of the loaded texts: 1, 2 or 3
    QStringList LanguageTexts;                 // entry N is language text N
    QChar DecimalSeparator = QLatin1Char('.'); // the user's separator, taken by every LoadLanguage
    QString DatabaseName;                      // full path of the open data file
    bool UseKcal = true;                       // energy shown in kilocalories (true) or kilojoules
    int MenuCycle = 0;                         // cycle length code: 0 = 7, 1 = 14, 2 = 28 days
    QDate MenuCycleStart;                      // a date on which day 1 of the cycle falls
    int ScrollBarWidth = 16;                   // width of the system's vertical scroll bar
    int LastSavedSeq = 0;                      // key of the product, recipe or person saved last
    QStringList NetworkFilesWarned;            // data files on a network filesystem warned of in this run
};

TGlobalState& Global();
