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
    // The longest wait for another program's lock.
    static constexpr int TimeoutMs = 5000;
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
    std::unique_ptr<TProgress> m_progress;
    qint64 m_shownSteps = 0;
};
