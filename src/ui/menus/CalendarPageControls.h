#pragma once

#include <Qt>

class QLabel;
class QWidget;
class TElidedLabel;
class TPxFlatButton;

// Builders of the calendar page's labels and buttons.

// A label of the given name with its text aligned as given (and centred vertically).
QLabel* MakeCalendarLabel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignCenter);
// A caption over the menu's columns, which shows as much of its text as its column has room for.
TElidedLabel* MakeCalendarCaption(QWidget* parent, const char* name,
                                  Qt::Alignment alignment = Qt::AlignCenter);
// A flat button of the given name that Enter does not press.
TPxFlatButton* MakeCalendarButton(QWidget* parent, const char* name);
