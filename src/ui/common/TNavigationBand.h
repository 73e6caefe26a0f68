#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QFrame;
class QVBoxLayout;
class TPxHotLabel;

// The coloured band on the left of a window with hot labels that select its pages; a highlight stands behind
// the label of the page shown. Its colours come from the palette it is made with. Alt and the underlined
// letter of a label's caption, pressed anywhere in the band's window, select the label's page as a click does
// (in languages 1 and 2, whose captions mark their letters; before the window's controls see the key).
class TNavigationBand : public QWidget {
    Q_OBJECT
public:
    explicit TNavigationBand(QWidget* parent = nullptr);

    TPxHotLabel* AddSelector(const char* name, int tag);
    void AddStretch();
    // Marks the selector of a tag as the one shown.
    void SetActive(int tag);
    int Active() const { return m_active; }
    TPxHotLabel* Selector(int tag) const;
    // The tag of the selector whose caption marks a letter (upper case); -1 for none, and in other languages.
    int TagOfLetter(QChar letter) const;

Q_SIGNALS:
    void Selected(int tag);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceHighlight();
    int MinimumSelectorWidth() const;
    // Widens the selectors to their captions' longest words, which a wrapping label cannot break.
    void FitLongestWords();

    QVBoxLayout* m_layout;
    QFrame* shpButton;
    QList<TPxHotLabel*> m_selectors;
    QColor m_bandColor;
    QColor m_text;
    QColor m_hotText;
    QColor m_activeText;
    int m_active = -1;
};

// Offers Alt plus a letter pressed anywhere in a window (Alt alone held; the letter upper case) to a function
// before the controls and their shortcuts see it. A letter the function takes goes no further.
class TWindowAltKeys : public QObject {
    Q_OBJECT
public:
    TWindowAltKeys(QWidget* window, std::function<bool(QChar letter)> handler);
    ~TWindowAltKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<bool(QChar)> m_handler;
    int m_taken = 0; // the key whose press is still to come after it was taken
};
