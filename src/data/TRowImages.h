#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TfrmData;

// Which image of a changed row: as the row was before a step, or as the step left it.
enum class TImageKind { Before = 0, After = 1 };

// The row images behind undo and redo. For each table of the household's data (the catalogue, the people,
// the menus) the connection holds a TEMP table that TEMP triggers fill, while a step is being recorded, with
// each changed row as it was before and after the write. TEMP objects belong to this connection alone: the
// writes of other programs are never recorded, and the data file itself holds nothing of it.
class TRowImages {
public:
    explicit TRowImages(TfrmData& data) : m_data(data) {}

    // Creates the image tables and their triggers on the open connection, once per connection.
    [[nodiscard]] bool Install(QString* error);
    // The connection closed: its TEMP tables went with it.
    void Forget() { m_tables.clear(); }
    bool Installed() const { return !m_tables.isEmpty(); }

    // Records the writes that follow under a step (0: records nothing).
    [[nodiscard]] bool Record(int step, QString* error);
    // Keeps of a step only the first image before and the last image after of each row, and drops the rows
    // that the step left as they were; *changed tells whether any changed row is left.
    [[nodiscard]] bool Compact(int step, bool* changed, QString* error);
    // Within the caller's write transaction: when every row of the step is as its `expected` images show it,
    // puts the rows back as its `target` images show them (a row that stays keeps the choices a page keeps
    // in it) and names the tables changed; else *matched is false and nothing is changed.
    [[nodiscard]] bool Restore(int step, TImageKind expected, TImageKind target, bool* matched,
                               QStringList* tables, QString* error);
    // Forgets the images of the steps from `first` to `last`.
    [[nodiscard]] bool Drop(int first, int last, QString* error);

private:
    struct TTable {
        QString Name;
        QStringList Columns; // every column but the one that is the row's key (its rowid)
        QStringList Changed; // of those, the ones a command changes (not the choices of a page)
    };
    [[nodiscard]] bool ReadTables(QList<TTable>* tables, QString* error);
    [[nodiscard]] bool InstallTable(const TTable& table, QString* error);
    [[nodiscard]] bool Run(const QString& sql, const QVariantMap& params, QString* error);

    TfrmData& m_data;
    QList<TTable> m_tables;
};
