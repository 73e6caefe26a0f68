#pragma once

#include <QKeySequence>

class QWidget;

// The standard keys of a window that act on a control of the page shown: Find goes to the page's search box,
// Print and Delete press the page's print and delete buttons.

// Marks the control of a page that a standard key acts on.
void SetPageKey(QWidget* control, QKeySequence::StandardKey key);

// Acts on the control of `page` marked with the key: a button is clicked, any other control gets the focus
// with its text selected. False when the page has no such control, or it is hidden or disabled.
bool TriggerPageKey(const QWidget* page, QKeySequence::StandardKey key);
