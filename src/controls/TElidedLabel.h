#pragma once

#include <QLabel>

// A one-line label that gives way on a narrow window: a text longer than the label is shown cut with "…",
// and the whole text comes as the label's tooltip. text() is always the whole text.
class TElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    // The text as shown at the label's present width.
    QString ShownText() const;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
