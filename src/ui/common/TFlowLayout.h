#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in a row from the left, as a horizontal box does, and goes on in a further row where
// the width runs out: a row of buttons that gives way on a narrow window instead of widening it. The last
// item may stand at the right end of its row, as after a stretch.
class TFlowLayout : public QLayout {
public:
    explicit TFlowLayout(QWidget* parent = nullptr);
    ~TFlowLayout() override;

    // A layout as one of the items (a caption and its box that stay together).
    void AddLayout(QLayout* layout);
    void SetLastAtTheRight(bool right) { m_lastAtTheRight = right; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle (only measures when told) and gives the height they take.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    bool m_lastAtTheRight = false;
};
