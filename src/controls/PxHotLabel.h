#pragma once

#include <QColor>
#include <QLabel>

// A clickable label that takes its hot colours while the mouse is over it; an active label keeps them.
// Its caption may carry an "&" accelerator mark, shown underlined.
class TPxHotLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPxHotLabel(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    const QString& Caption() const { return m_caption; }

    void SetColors(const QColor& colorHot, const QColor& colorCold, const QColor& fontColorHot,
                   const QColor& fontColorCold);
    bool Active() const { return m_active; }
    void SetActive(bool active);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyColors(bool hot);

    QString m_caption;
    QColor m_colorHot = Qt::transparent;
    QColor m_colorCold = Qt::transparent;
    QColor m_fontColorHot;
    QColor m_fontColorCold;
    bool m_active = false;
    int m_tag = 0;
};
