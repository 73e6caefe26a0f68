/*
 * Hooks into SQLite's busy handler, which SQLite calls again and again while a lock stands in the
 * way. Each call either naps and asks for another try or gives up once the time is over. SQLite
 * keeps this object's bare address, so the object must outlive its use by the connection.
 */
#include "TBusyWait.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "base/UserSettings.h"

#include <QSqlDriver>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The progress window counts the waiting time in these steps.
constexpr int StepMs = 100;

} // namespace

TBusyWait::TBusyWait() = default;

TBusyWait::~TBusyWait() = default;

int TBusyWait::TimeoutMs() {
    bool number = false;
    const int setting = UserSettings().value(QLatin1String(TimeoutSetting)).toInt(&number);
    // A setting of 50 gives 100, 200000 gives 120000, and "abc" gives 5000.
    return number ? std::clamp(setting, MinTimeoutMs, MaxTimeoutMs) : DefaultTimeoutMs;
}

bool TBusyWait::Install(const QSqlDatabase& db) {
    const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    // The type name is checked before the cast below, which would misread another driver's handle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return false;
    }
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return sqlite3_busy_handler(connection, &TBusyWait::OnBusy, this) == SQLITE_OK;
}

void TBusyWait::End() {
    m_progress.reset();
    m_shownSteps = 0;
}

int TBusyWait::OnBusy(void* self, int count) {
    // Nonzero makes SQLite try the lock again; 0 makes the statement fail as busy.
    return static_cast<TBusyWait*>(self)->Wait(count) ? 1 : 0;
}

bool TBusyWait::Wait(int count) {
    // SQLite counts from 0 for each new wait, so the clock, window and setting start afresh here.
    if (count == 0) {
        End();
        m_timeoutMs = TimeoutMs();
        m_waited.start();
    }
    const qint64 waited = m_waited.elapsed();
    if (waited >= m_timeoutMs) {
        End();
        return false;
    }
    if (waited >= SilentMs) {
        if (!m_progress) {
            m_progress = StartProgress(Caption("Waiting for another program to finish changing the data "
                                               "file…",
                                               "Oczekiwanie, aż inny program skończy zmieniać plik danych…"),
                                       1);
            // With 5000 ms this is (5000 - 1000) / 100 = 40 steps. A timeout of 1000 ms or less
            // gives up before reaching here.
            m_progress->SetStepCount((m_timeoutMs - SilentMs) / StepMs);
        }
        // Naps are shorter than a step, so steps follow the clock: at 1250 ms, two are due.
        for (const qint64 steps = (waited - SilentMs) / StepMs; m_shownSteps < steps; ++m_shownSteps) {
            m_progress->StepProgress();
        }
    }
    // Short naps first: most locks are let go within milliseconds.
    QThread::msleep(count < 10 ? 1 : 10);
    return true;
}
