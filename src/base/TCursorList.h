#pragma once

#include <QList>

#include <functional>

// A stack of mouse cursors: the last entry is the cursor on screen. Nested operations push the hourglass
// and pop it again, so whatever was shown before comes back. Cursor identifiers are Qt::CursorShape values.
class TCursorList {
public:
    using TShowCursor = std::function<void(int cursor)>;

    // The function that puts a cursor on screen (installed by the window library).
    void SetShowCursor(TShowCursor show) { m_show = std::move(show); }

    void Push(int cursor);
    // Drops the top entry and shows the one below; the bottom entry stays.
    void Pop();

    int Count() const { return static_cast<int>(m_cursors.size()); }
    int Current() const { return m_cursors.isEmpty() ? 0 : m_cursors.last(); }

private:
    QList<int> m_cursors;
    TShowCursor m_show;
};

// The cursor stack of the run.
TCursorList& Cursors();
void PushCursor(int cursor);
void PopCursor();

// Shows the hourglass for the lifetime of the guard.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};
