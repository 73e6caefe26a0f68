#include "LegacyReader.h"

#include "base/LanguageTexts.h"
#include "base/LogCategories.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QIODevice>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define CIBARIUM_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CIBARIUM_SANITIZED 1
#endif
#endif
#ifndef CIBARIUM_SANITIZED
#define CIBARIUM_SANITIZED 0
#endif

namespace {

// What the child tells, one frame each: a length, a kind and the kind's values.
enum TFrame : quint8 {
    Refusal = 'E',  // the reason (QString); the last frame
    Contents = 'N', // the user tables (QStringList) and how many rows the asked ones hold (qint64)
    Rows = 'P',     // how many rows have been read (qint64)
    Table = 'T',    // a table read whole
    Done = 'D',     // the last frame of a reading that went through
};
constexpr qint64 RowsPerFrame = 256;
// A child that tells nothing for this long has lost its way in the file: its catalogue takes a moment to
// read, the rows of a table come in frames of a few hundred.
constexpr int CatalogueSilenceMs = 3000;
constexpr int SilenceMs = 10000;
constexpr int PollMs = 100;

QDataStream& operator<<(QDataStream& out, const TLegacyTable& table) {
    out << table.Name << qint64(table.Columns.size());
    for (const TLegacyColumn& column : table.Columns) {
        out << column.Name << qint32(column.JetType) << qint32(column.Kind);
    }
    return out << table.Rows << table.LastKey;
}

QDataStream& operator>>(QDataStream& in, TLegacyTable& table) {
    qint64 columns = 0;
    in >> table.Name >> columns;
    for (qint64 i = 0; i < columns && in.status() == QDataStream::Ok; ++i) {
        TLegacyColumn column;
        qint32 type = 0;
        qint32 kind = 0;
        in >> column.Name >> type >> kind;
        column.JetType = type;
        column.Kind = static_cast<TLegacyKind>(kind);
        table.Columns.append(column);
    }
    return in >> table.Rows >> table.LastKey;
}

// The child's side: writes whole frames to the pipe.
class TFrameWriter {
public:
    explicit TFrameWriter(int fd) : m_fd(fd) {}

    template <typename... T> void Send(TFrame kind, const T&... values) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << quint8(kind);
        ((out << values), ...);
        QByteArray frame;
        QDataStream(&frame, QIODevice::WriteOnly) << quint32(payload.size());
        frame += payload;
        for (qsizetype written = 0; written < frame.size();) {
            const ssize_t now =
                ::write(m_fd, frame.constData() + written, static_cast<size_t>(frame.size() - written));
            if (now < 0 && errno == EINTR) {
                continue;
            }
            if (now <= 0) {
                _exit(1); // the program is gone
            }
            written += now;
        }
    }

private:
    int m_fd;
};

// libmdb writes its warnings and dumps of damaged pages to the standard output and error, which are the
// command-line tool's results and messages: the child's go nowhere (its error stays with the sanitizers,
// which report there).
void SilenceLibmdb() {
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    ::dup2(nowhere, STDOUT_FILENO);
#if !CIBARIUM_SANITIZED
    ::dup2(nowhere, STDERR_FILENO);
#endif
    ::close(nowhere);
}

[[noreturn]] void ReadInChild(int fd, const QByteArray& bytes, const QString& name,
                              const QStringList& asked) {
    SilenceLibmdb();
#if !CIBARIUM_SANITIZED
    // The most memory the child may take, unless the sanitizers run (they map far more address space).
    constexpr rlim_t ChildMemoryBytes = rlim_t{4} << 30;
    const rlimit limit{ChildMemoryBytes, ChildMemoryBytes};
    setrlimit(RLIMIT_AS, &limit);
#endif
    TFrameWriter writer(fd);
    TLegacyFile file;
    QString error;
    if (!file.OpenBytes(bytes, name, &error)) {
        writer.Send(Refusal, error);
        _exit(0);
    }
    const QStringList present = file.TableNames();
    QStringList tables;
    for (const QString& table : asked.isEmpty() ? present : asked) {
        if (present.contains(table, Qt::CaseInsensitive)) {
            tables << table;
        }
    }
    qint64 total = 0;
    for (const QString& table : std::as_const(tables)) {
        total += file.RowCount(table);
    }
    writer.Send(Contents, present, total);
    qint64 done = 0;
    for (const QString& tableName : std::as_const(tables)) {
        TLegacyTable table;
        bool stopped = false;
        const auto step = [&] {
            if (++done % RowsPerFrame == 0) {
                writer.Send(Rows, done);
            }
            return true;
        };
        if (!file.ReadTable(tableName, &table, step, &stopped, &error)) {
            writer.Send(Refusal, error);
            _exit(0);
        }
        writer.Send(Table, table);
    }
    writer.Send(Done);
    _exit(0);
}

// The program's side: takes the frames as they come.
class TFrameReader {
public:
    TFrameReader(const std::function<bool(qint64, qint64)>& step, TLegacyTables* result, QString* error)
        : m_step(step), m_result(result), m_error(error) {}

    bool Finished() const { return m_finished; }
    // Whether the child has read the file's catalogue.
    bool HasContents() const { return m_contents; }
    bool Cancelled() const { return m_cancelled; }

    // Takes bytes from the pipe; false when the reading is to stop (cancelled, or a frame that makes no
    // sense).
    bool Take(const char* bytes, qsizetype size) {
        m_buffer.append(bytes, size);
        while (m_buffer.size() >= 4) {
            quint32 length = 0;
            QDataStream(m_buffer) >> length;
            if (m_buffer.size() < 4 + qsizetype{length}) {
                break;
            }
            const QByteArray payload = m_buffer.mid(4, length);
            m_buffer.remove(0, 4 + length);
            if (!TakeFrame(payload)) {
                return false;
            }
        }
        return true;
    }
    // Tells the progress while the child is silent; false when the user cancelled.
    bool Tick() {
        m_cancelled = m_cancelled || !m_step(m_done, m_total);
        return !m_cancelled;
    }

private:
    bool TakeFrame(const QByteArray& payload) {
        QDataStream in(payload);
        quint8 kind = 0;
        in >> kind;
        switch (kind) {
        case Refusal:
            in >> *m_error;
            m_finished = true;
            break;
        case Contents:
            in >> m_result->Present >> m_total;
            m_contents = true;
            break;
        case Rows:
            in >> m_done;
            break;
        case Table: {
            TLegacyTable table;
            in >> table;
            m_result->Tables.append(table);
            break;
        }
        case Done:
            m_finished = true;
            break;
        default:
            return false;
        }
        return in.status() == QDataStream::Ok && Tick();
    }

    const std::function<bool(qint64, qint64)>& m_step;
    TLegacyTables* m_result;
    QString* m_error;
    QByteArray m_buffer;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_finished = false;
    bool m_contents = false;
    bool m_cancelled = false;
};

QString StoppedText(const QString& name) {
    return LegacyDamagedText(name, Caption("the reader of Jet files lost its way in it and was stopped.",
                                           "czytnik plików Jet pogubił się w nim i został zatrzymany."));
}

} // namespace

TReadOutcome ReadLegacyTables(const QByteArray& bytes, const QString& name, const QStringList& tables,
                              const std::function<bool(qint64 done, qint64 total)>& step,
                              TLegacyTables* result, QString* error) {
    *result = TLegacyTables{};
    error->clear();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = Caption("The file \"%1\" cannot be read: the system refused a pipe.",
                         "Nie można odczytać pliku „%1”: system odmówił potoku.")
                     .arg(name);
        return TReadOutcome::Refused;
    }
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        ReadInChild(fds[1], bytes, name, tables);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        *error = Caption("The file \"%1\" cannot be read: the system refused a process.",
                         "Nie można odczytać pliku „%1”: system odmówił procesu.")
                     .arg(name);
        return TReadOutcome::Refused;
    }
    TFrameReader reader(step, result, error);
    QElapsedTimer silence;
    silence.start();
    bool stop = false;
    char chunk[65536];
    while (!stop && !reader.Finished()) {
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, PollMs);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (ready == 0) {
            stop =
                !reader.Tick() || silence.elapsed() > (reader.HasContents() ? SilenceMs : CatalogueSilenceMs);
            continue;
        }
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break; // the child is gone
        }
        silence.restart();
        stop = !reader.Take(chunk, got);
    }
    ::close(fds[0]);
    if (!reader.Finished()) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (reader.Cancelled()) {
        return TReadOutcome::Cancelled;
    }
    if (!reader.Finished() || !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        qCWarning(lcData).noquote() << "The reader of a legacy file stopped on" << name << "with status"
                                    << status;
        *error = StoppedText(name);
        return TReadOutcome::Stopped;
    }
    return error->isEmpty() ? TReadOutcome::Read : TReadOutcome::Refused;
}
