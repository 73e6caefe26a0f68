/*
 * Keeps a stack of cursor shapes and shows the top one after each change if a show function is
 * installed; the hourglass guard pushes when made and pops when destroyed.
 */
#include "TCursorList.h"

#include "TBaseServices.h"

#include <Qt>

void TCursorList::Push(int cursor) {
    m_cursors.append(cursor);
    if (m_show) {
        m_show(cursor);
    }
}

void TCursorList::Pop() {
    if (m_cursors.size() <= 1) {
        return;
    }
    m_cursors.removeLast();
    if (m_show) {
        m_show(m_cursors.last());
    }
}

TCursorList& Cursors() {
    return BaseServices().Cursors;
}

void PushCursor(int cursor) {
    Cursors().Push(cursor);
}

void PopCursor() {
    Cursors().Pop();
}

THourglass::THourglass() {
    PushCursor(Qt::WaitCursor);
}

THourglass::~THourglass() {
    PopCursor();
}
