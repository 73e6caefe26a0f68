#pragma once

#include <Qt>

class QLabel;
class QWidget;
class TPxFlatButton;

// Builders of the calendar page's labels and buttons.

// A label of the given name with its text aligned as given (and centred vertically).
QLabel* MakeCalendarLabel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignCenter);
// A flat button of the given name that Enter does not press.
TPxFlatButton* MakeCalendarButton(QWidget* parent, const char* name);
