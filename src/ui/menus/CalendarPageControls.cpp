/*
 * Makes the calendar page's labels, captions and buttons, each owned by its parent and findable by
 * its object name.
 */
#include "CalendarPageControls.h"

#include "controls/PxFlatButton.h"
#include "controls/TElidedLabel.h"

#include <QLabel>

QLabel* MakeCalendarLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Vertical centring is added to whatever the caller gives, so passing only AlignLeft still
    // centres the text in the height.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

TElidedLabel* MakeCalendarCaption(QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = new TElidedLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

TPxFlatButton* MakeCalendarButton(QWidget* parent, const char* name) {
    auto* button = new TPxFlatButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
