#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>

#include <memory>

class TProgress;

// How a connection waits for a file that another program holds locked: it tries again for a while, and
// after a second it says what it is waiting for (through the progress window), so that a read behind a long
// change of another program does not wait in silence. After the waiting time the statement fails as busy.
class TBusyWait {
public:
    // The longest wait for another program's lock: the user setting of this name (in milliseconds), this
    // long when it is not set or not a number, and kept within the bounds.
    static constexpr const char* TimeoutSetting = "BusyTimeoutMs";
    static constexpr int DefaultTimeoutMs = 5000;
    static constexpr int MinTimeoutMs = 100;
    static constexpr int MaxTimeoutMs = 120000;
    static int TimeoutMs();
    // How long a wait goes unannounced.
    static constexpr int SilentMs = 1000;

    TBusyWait();
    ~TBusyWait();
    TBusyWait(const TBusyWait&) = delete;
    TBusyWait& operator=(const TBusyWait&) = delete;

    // Makes the connection wait through this object; false when it is not an SQLite connection.
    [[nodiscard]] bool Install(const QSqlDatabase& db);
    // The statement that waited has ended: the waiting text goes away.
    void End();

private:
    static int OnBusy(void* self, int count);
    bool Wait(int count);

    QElapsedTimer m_waited;
    int m_timeoutMs = DefaultTimeoutMs; // of the wait under way
    std::unique_ptr<TProgress> m_progress;
    qint64 m_shownSteps = 0;
};
