// How the windows look: every caption legible under a dark and under the light palette, the frame that the
// editors share, the person editor's first page marked, and the icons and tooltips of the tool buttons.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "TTestWindows.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "controls/Contrast.h"
#include "controls/PxFlatButton.h"
#include "controls/PxHotLabel.h"
#include "controls/ThemeIcon.h"
#include "data/LoadLanguage.h"
#include "ui/common/TNavigationBand.h"
#include "ui/common/UiServices.h"
#include "ui/common/Widgets.h"
#include "ui/main/uMain.h"
#include "ui/menus/TMenuGridView.h"
#include "ui/people/uPerson.h"
#include "ui/recipes/TInstructionsEditor.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

namespace {

constexpr double LegibleContrast = 4.5;

// Fusion's colours for a dark desktop, as dark themes set them.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(Qt::white);
    const QColor highlight(42, 130, 218);
    // Without a group, setColor sets the role for the active, inactive and disabled state alike.
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(114, 180, 255));
    dark.setColor(QPalette::Highlight, highlight);
    dark.setColor(QPalette::HighlightedText, Qt::black);
    // The shades are derived from the window colour: lighter(150) makes 53 about 80, lighter(110)
    // about 58, and darker(150) about 35. Frames and bevels therefore keep their order of
    // brightness around the window.
    dark.setColor(QPalette::Light, window.lighter(150));
    dark.setColor(QPalette::Midlight, window.lighter(125));
    dark.setColor(QPalette::Mid, window.lighter(110));
    dark.setColor(QPalette::Dark, window.darker(150));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    // Has to come after the assignments above, which also wrote the disabled state and would
    // overwrite these greys.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

// The mean colour of an icon's strokes (its pixels that are more opaque than not).
QColor InkOf(const QImage& image) {
    double red = 0;
    double green = 0;
    double blue = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Leaves out the faint pixels at smoothed edges, whose colour is not that of the
            // stroke.
            if (pixel.alpha() > 127) {
                red += pixel.redF();
                green += pixel.greenF();
                blue += pixel.blueF();
                ++count;
            }
        }
    }
    // An image without such pixels, or a null image, gives an invalid colour instead of a division
    // by zero.
    return count == 0 ? QColor() : QColor::fromRgbF(red / count, green / count, blue / count);
}

// Whether a widget stands over another (a later sibling is drawn over an earlier one).
bool Covers(const QWidget* below, const QWidget* widget) {
    // geometry() is relative to the parent, so the two can be compared only as siblings. The
    // centre decides: a panel from x 0 to 99 does not cover a label from 80 to 139, whose centre
    // is 109.
    return below != widget && below->isVisible() && below->autoFillBackground() &&
           below->geometry().contains(widget->geometry().center());
}

// The colour a widget is painted on: the first colour filled behind it, from the widget itself outwards (a
// sibling beneath it, the viewport of a list, a parent that fills its background), or the window's own.
QColor BackgroundOf(const QWidget* widget) {
    // At each level the widget itself is asked first, then its earlier siblings, then the parent.
    // A label on a panel that lies beside it in the same window thus gets the panel's colour
    // before the window is asked.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            const QColor color = w->palette().color(w->backgroundRole());
            // A translucent colour lets what is behind it show through, so the search goes on
            // outwards.
            if (color.alpha() == 255) {
                return color;
            }
        }
        if (w->parentWidget() == nullptr) {
            break;
        }
        // Siblings beneath: those before it among the parent's children.
        const QObjectList siblings = w->parentWidget()->children();
        for (const QObject* object : siblings) {
            if (object == w) {
                break;
            }
            const auto* below = qobject_cast<const QWidget*>(object);
            if (below != nullptr && Covers(below, w)) {
                return below->palette().color(below->backgroundRole());
            }
        }
    }
    // Reached when nothing opaque was found up to the top of the parents.
    return widget->palette().color(QPalette::Window);
}

// One pair of colours to compare. A widget may give several pairs, and the name then says which: a
// link, a chosen row, a weekday.
struct TCaption {
    QString Name;
    QColor Text;
    QColor Background;
};

// The text colours of a list against the colours behind them: rows and the chosen row, with and without
// the focus.
void AddListColours(const QAbstractItemView* view, QList<TCaption>& captions) {
    // A palette may hold other selection colours for a list without the focus, so both groups are
    // read explicitly; the current state of the list would show only one of them.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QString name =
            view->objectName() +
            (group == QPalette::Active ? QStringLiteral(" (focused)") : QStringLiteral(" (unfocused)"));
        // Taken from the palette and not from rows, so a list without rows is checked too. Each
        // list gives four pairs: rows and chosen row, in both states.
        captions.append({name, view->palette().color(group, QPalette::Text),
                         view->palette().color(group, QPalette::Base)});
        captions.append({name + QStringLiteral(" chosen row"),
                         view->palette().color(group, QPalette::HighlightedText),
                         view->palette().color(group, QPalette::Highlight)});
    }
}

// The day numbers of a calendar: plain days, weekend days and the chosen day.
void AddCalendarColours(const QCalendarWidget* calendar, QList<TCaption>& captions) {
    const QPalette& palette = calendar->palette();
    const QColor base = palette.color(QPalette::Base);
    // Monday stands for the plain days; Saturday and Sunday can have formats of their own.
    for (const Qt::DayOfWeek day : {Qt::Monday, Qt::Saturday, Qt::Sunday}) {
        const QTextCharFormat format = calendar->weekdayTextFormat(day);
        // A format without a brush sets no colour, and the day is then drawn in the palette's text
        // colour.
        const QColor text = format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                       : palette.color(QPalette::Text);
        captions.append({calendar->objectName() + QStringLiteral(" day %1").arg(day), text, base});
    }
    captions.append({calendar->objectName() + QStringLiteral(" chosen day"),
                     palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)});
}

// The text of a rich-text control in the colours its paragraphs set (the rest is in the palette's colours).
void AddDocumentColours(const QTextEdit* text, QList<TCaption>& captions) {
    const QColor base = text->palette().color(QPalette::Base);
    // Goes through the paragraphs and, within each, through the runs of equally formatted text, so
    // one coloured word in a line is compared by itself. Runs without a colour of their own add
    // nothing.
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.foreground().style() != Qt::NoBrush) {
                captions.append(
                    {text->objectName() + QStringLiteral(" \"%1\"").arg(fragment.fragment().text()),
                     format.foreground().color(), base});
            }
        }
    }
}

// Every caption of a window that is shown and enabled, with the colours it is painted in.
QList<TCaption> Captions(const QWidget* window) {
    QList<TCaption> captions;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : std::as_const(widgets)) {
        // Disabled controls are left out because their text is meant to be faint: DarkPalette
        // gives it a mid grey.
        if (!widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        const QPalette& palette = widget->palette();
        // Controls without an object name are reported by their class, so that a failure can still
        // be traced.
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        // The order of these branches matters where a type derives from a later one. Radio buttons
        // and check boxes are also QAbstractButtons and must be taken before the general button
        // branch, since their words stand on the background and not on a button's face.
        if (const auto* flat = qobject_cast<const TPxFlatButton*>(widget)) {
            if (!flat->text().isEmpty()) {
                // This button has its own caption and face colours, so the palette is not asked.
                captions.append({name, flat->CaptionColor(), flat->Color()});
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty()) {
                captions.append({name, palette.color(label->foregroundRole()), BackgroundOf(label)});
                // A link is painted in the palette's link colour and not in the label's, so it is
                // a second pair on the same background.
                if (label->text().contains(QLatin1String("<a "))) {
                    captions.append(
                        {name + QStringLiteral(" link"), palette.color(QPalette::Link), BackgroundOf(label)});
                }
            }
        } else if (qobject_cast<const QRadioButton*>(widget) != nullptr ||
                   qobject_cast<const QCheckBox*>(widget) != nullptr) {
            // Without words there is nothing to read. The cast is valid, since both types that
            // reach this point derive from QAbstractButton.
            if (!static_cast<const QAbstractButton*>(widget)->text().isEmpty()) {
                captions.append({name, palette.color(widget->foregroundRole()), BackgroundOf(widget)});
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            const auto* tool = qobject_cast<const QToolButton*>(button);
            if (!button->text().isEmpty()) {
                // A tool button that raises itself only under the mouse has no face at rest; its
                // words then stand on whatever is behind it.
                const bool onFace = tool == nullptr || !tool->autoRaise();
                captions.append({name, palette.color(button->foregroundRole()),
                                 onFace ? palette.color(QPalette::Button) : BackgroundOf(button)});
            }
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            captions.append({name, palette.color(QPalette::WindowText), BackgroundOf(box)});
        } else if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
            captions.append({name, palette.color(QPalette::Text), palette.color(QPalette::Base)});
        } else if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
            // Only the colours that the document sets itself are collected here.
            AddDocumentColours(text, captions);
        } else if (const auto* calendar = qobject_cast<const QCalendarWidget*>(widget)) {
            // Adds the day numbers only. The buttons in the calendar's own navigation bar are
            // child widgets and come up in this loop by themselves.
            AddCalendarColours(calendar, captions);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            AddListColours(view, captions);
        }
    }
    return captions;
}

// The captions of a window that do not reach the legible contrast, described.
QStringList Illegible(const QWidget* window) {
    QStringList found;
    for (const TCaption& caption : Captions(window)) {
        // The comparison uses the full ratio while the message rounds it: 4.497 is reported
        // although it reads 4.50.
        const double ratio = ContrastRatio(caption.Text, caption.Background);
        if (ratio < LegibleContrast) {
            found << QStringLiteral("%1/%2: %3 on %4 (%5)")
                         .arg(window->objectName(), caption.Name, caption.Text.name(),
                              caption.Background.name())
                         .arg(ratio, 0, 'f', 2);
        }
    }
    return found;
}

// The same on every page of every page book of the window.
QStringList IllegibleOnEveryPage(QWidget* window) {
    // First the window as it stands, which also covers one without page books.
    QStringList found = Illegible(window);
    const QList<QStackedWidget*> books = window->findChildren<QStackedWidget*>();
    for (QStackedWidget* book : books) {
        // Kept so that each book is back on its page before the next one is turned; the pages of
        // one book are thus seen with the others as they opened.
        const int shown = book->currentIndex();
        for (int page = 0; page < book->count(); ++page) {
            book->setCurrentIndex(page);
            window->grab(); // the page painted, as the user sees it
            found << Illegible(window);
        }
        book->setCurrentIndex(shown);
    }
    // Captions outside a book are found again on each of its pages and would otherwise fill the
    // message with repeats.
    found.removeDuplicates();
    return found;
}

// The controls of a window that Tab stops at, in the order Tab visits them (parts of other controls left
// out).
QList<QWidget*> TabStops(QWidget* window) {
    QList<QWidget*> stops;
    // The focus chain is a ring, so the walk ends when it comes back to the window itself.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // The line edit inside a combo box or a spin box is in the chain as well, but to the user
        // it is one stop together with its owner.
        const bool part = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr ||
                          qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr;
        // Controls on pages at the back are not visible and drop out here. One with a focus proxy
        // passes the focus on to another widget and is not a stop of its own.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 && !part &&
            w->focusProxy() == nullptr) {
            stops << w;
        }
    }
    return stops;
}

// Where `next` stands when it does not follow `control` as one reads (left to right, then top to bottom, a
// column beside another after it); empty when it does.
QString OutOfReadingOrder(const QWidget* control, const QWidget* next) {
    const QWidget* window = control->window();
    // Both places are converted to the window's coordinates, because the two controls may have
    // different parents.
    const QRect a(control->mapTo(window, QPoint()), control->size());
    const QRect b(next->mapTo(window, QPoint()), next->size());
    // The centres may differ by less than half the smaller height: controls 24 and 20 high share a
    // row when their centres are under 10 apart. So a tall field and a small button beside it
    // still count as one row.
    const bool sameRow = qAbs(a.center().y() - b.center().y()) < std::min(a.height(), b.height()) / 2;
    // On to the right in the same row, down to a later row, or over to a column further right.
    const bool inOrder =
        sameRow ? b.left() > a.left() : b.center().y() > a.center().y() || b.left() > a.right();
    return inOrder ? QString()
                   : QStringLiteral("%1 (%2,%3) before %4 (%5,%6)")
                         .arg(control->objectName())
                         .arg(a.left())
                         .arg(a.top())
                         .arg(next->objectName())
                         .arg(b.left())
                         .arg(b.top());
}

} // namespace

// The palette, the icon theme and the language changed by these tests belong to the whole process,
// so each change is put back: the palette in cleanup, the other two by guards that also run when a
// check fails.
class TestAppearance : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;

    // Made anew for each data row. It owns the household whose data the windows show, so a window
    // from MakeWindow must be gone before it; the tests hold theirs in locals.
    std::unique_ptr<TTestWindows> m_windows;
    // Asked from the style once, before any test sets a palette, and restored after each.
    QPalette m_lightPalette;

    // The caller owns the window, which is destroyed at the end of the test method and so before
    // cleanup takes the data away.
    std::unique_ptr<QWidget> MakeWindow(const QString& name) const { return m_windows->Make(name); }

private Q_SLOTS:
    void initTestCase() {
        InstallUiServices();
        // A fixed style makes the colours independent of the desktop on which the tests run. It is
        // set before its standard palette is asked for.
        QApplication::setStyle(QStringLiteral("Fusion"));
        m_lightPalette = QApplication::style()->standardPalette();
    }

    void init() { m_windows = std::make_unique<TTestWindows>(QStringLiteral("appearance.dat")); }
    void cleanup() {
        // Done here and not at the end of the tests, because a failed check leaves a test method
        // early while cleanup still runs.
        QApplication::setPalette(m_lightPalette);
        m_windows.reset();
    }

    void contrastRatioFollowsTheGuidelines_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) over luminances from 0 to 1: white on
        // black gives 1.05 / 0.05 = 21, and equal colours give 1.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same colour") << QColor(90, 120, 30) << QColor(90, 120, 30) << 1.0;
        QTest::newRow("#777 on white, just short of 4.5")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        // Pure red has a luminance of 0.2126, so the ratio is 1.05 / 0.2626, just under 4.0 and
        // within the tolerance of 0.01.
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrastRatioFollowsTheGuidelines() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(first, second))));
    }

    void readableColourKeepsItsHue_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        // The rows cover both directions, lighter on a dark ground and darker on a light one, and
        // a colour that needs no change.
        QTest::newRow("red on dark grey: lighter") << QColor(204, 0, 0) << QColor(42, 42, 42);
        QTest::newRow("yellow on white: darker") << QColor(255, 224, 138) << QColor(Qt::white);
        QTest::newRow("blue on mid grey") << QColor(42, 130, 218) << QColor(128, 128, 128);
        QTest::newRow("already legible: kept") << QColor(Qt::black) << QColor(Qt::white);
    }
    void readableColourKeepsItsHue() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        const QColor readable = ReadableOn(wanted, background);
        QVERIFY(ContrastRatio(readable, background) >= LegibleContrast);
        // A colour that is already legible must come back unchanged, not merely similar.
        if (ContrastRatio(wanted, background) >= LegibleContrast) {
            QCOMPARE(readable, wanted);
        } else if (wanted.hslSaturation() > 0 && readable.hslSaturation() > 0) {
            QVERIFY(qAbs(readable.hslHue() - wanted.hslHue()) <= 2);
        }
    }

    void everyCaptionIsLegible_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        // Each window gets two rows, one for each palette, so a failure names both the window and
        // the scheme.
        for (const QString& window : TTestWindows::All()) {
            QTest::newRow(qPrintable(window + QStringLiteral(", dark"))) << window << true;
            QTest::newRow(qPrintable(window + QStringLiteral(", light"))) << window << false;
        }
    }
    void everyCaptionIsLegible() {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        // Set before the window is made, so that colours which it works out while it is being
        // built come from this palette.
        QApplication::setPalette(dark ? DarkPalette() : m_lightPalette);
        std::unique_ptr<QWidget> shown = MakeWindow(window);
        shown->show();
        // The collection skips what is not visible, so the window must be on the screen before it
        // is examined.
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        // Without this a window in which no caption was found would pass as fully legible.
        QVERIFY(!Captions(shown.get()).isEmpty());
        const QStringList illegible = IllegibleOnEveryPage(shown.get());
        QVERIFY2(illegible.isEmpty(), qPrintable(illegible.join(QLatin1Char('\n'))));
    }

    // The icons of the text's formats (bold, italic, underline, alignment) stand out from the window in a
    // dark scheme as in the light one.
    void toolIconsStandOut_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void toolIconsStandOut() {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : m_lightPalette);
        std::unique_ptr<QWidget> shown = MakeWindow(QStringLiteral("cooking instructions"));
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QColor window = shown->palette().color(QPalette::Window);
        QStringList faint;
        // The names are listed one by one, so a button that was renamed or removed is missed by
        // Find instead of being passed over.
        for (const char* name :
             {"BoldButton", "ItalicButton", "UnderlineButton", "LeftAlign", "CenterAlign", "RightAlign"}) {
            const auto* button = Find<QToolButton>(shown.get(), name);
            const QColor ink = InkOf(button->icon().pixmap(QSize(16, 16)).toImage());
            // Icons need less contrast than text: 3 to 1 instead of 4.5. Faint ones are collected
            // first, so one run names them all.
            if (ContrastRatio(ink, window) < 3.0) {
                faint << QStringLiteral("%1: %2 on %3").arg(button->objectName(), ink.name(), window.name());
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }

    // The chosen row of the day's menu (a meal's heading when the day opens) marks itself without the focus
    // more quietly than with it, under a dark scheme as under the light one, and its words read on it.
    void theMenuGridsChosenRowIsCalmWithoutTheFocus_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void theMenuGridsChosenRowIsCalmWithoutTheFocus() {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : m_lightPalette);
        // Made after the palette is set. It need not be shown, as only its palette is read.
        const TMenuGridView grid;
        const QPalette& colours = grid.palette();
        const QColor base = colours.color(QPalette::Base);
        // Inactive is the state of a window or list without the focus, Active the one with it;
        // both are asked for by name, so the test needs no real focus.
        const QColor quiet = colours.color(QPalette::Inactive, QPalette::Highlight);
        const QColor strong = colours.color(QPalette::Active, QPalette::Highlight);
        // Quieter is measured as less contrast with the list's own ground, which works in both
        // schemes whether the shade is lighter or darker than the ground.
        QVERIFY2(ContrastRatio(quiet, base) < ContrastRatio(strong, base),
                 qPrintable(QStringLiteral("%1 and %2 on %3").arg(quiet.name(), strong.name(), base.name())));
        QVERIFY(ContrastRatio(colours.color(QPalette::Inactive, QPalette::HighlightedText), quiet) >=
                LegibleContrast);
    }

    // The chosen mode of the recipe list ("Per portion") reads on its shade, also where a dark scheme keeps
    // the light scheme's link colour.
    void theRecipeListsModeIsLegible() {
        QPalette dark = DarkPalette();
        // The light scheme's link colour in an otherwise dark palette: a colour taken over
        // unchanged would be judged against a ground it was not chosen for.
        dark.setColor(QPalette::Link, m_lightPalette.color(QPalette::Link));
        QApplication::setPalette(dark);
        TfrmMain window(m_windows->Household().Data());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.cmdClick(PageRecipes);
        // Illegible passes over hidden widgets, so the label must be in front or the check below
        // would have nothing to judge.
        QVERIFY(Find<QWidget>(&window, "lblRecipePerServe")->isVisible());
        // Only the labels of this mode are judged. Other links of the window also have the
        // unsuitable colour here and are not this test's subject.
        const QStringList illegible = Illegible(&window).filter(QStringLiteral("lblRecipePer"));
        QVERIFY2(illegible.isEmpty(), qPrintable(illegible.join(QLatin1Char('\n'))));
    }

    void listsKeepThePalettesColours() {
        QApplication::setPalette(DarkPalette());
        TfrmMain window(m_windows->Household().Data());
        const QList<QAbstractItemView*> lists = window.findChildren<QAbstractItemView*>();
        // Makes sure that the loop has lists to look at, so the test cannot pass on an empty
        // result.
        QVERIFY(lists.size() >= 5);
        for (const QAbstractItemView* list : lists) {
            // Only the ground and the text must equal the palette's; a list may have selection
            // colours of its own.
            for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text}) {
                QVERIFY2(list->palette().color(role) == DarkPalette().color(role),
                         qPrintable(list->objectName()));
            }
        }
    }

    void bandWindowsHaveEqualMargins_data() {
        QTest::addColumn<QString>("window");
        for (const QString& window : TTestWindows::WithBand()) {
            QTest::newRow(qPrintable(window)) << window;
        }
    }
    void bandWindowsHaveEqualMargins() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> shown = MakeWindow(window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const auto* band = shown->findChild<TNavigationBand*>();
        QVERIFY(band != nullptr);
        // What the window shows beside the band, as one rectangle.
        QRect content;
        // Only the window's direct children are taken, as their geometry is in the window's
        // coordinates; that of deeper ones is relative to their own parents.
        const QList<QWidget*> widgets = shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* widget : widgets) {
            // A dialog that belongs to the window is also among its children but stands on the
            // screen by itself, so it is left out.
            if (widget != band && widget->isVisible() && !widget->isWindow()) {
                // Uniting with the empty rectangle at the start gives the first widget's own, so
                // no special first case is needed.
                content |= widget->geometry();
            }
        }
        QCOMPARE(band->geometry(), QRect(0, 0, band->width(), shown->height()));
        // right() of a QRect is the last pixel inside, hence the 1. A band 100 wide ends at 99;
        // with content that starts at 112 the margin is 112 - 99 - 1 = 12.
        QCOMPARE(content.left() - band->geometry().right() - 1, WindowMargin);
        QCOMPARE(content.top(), WindowMargin);
        QCOMPARE(shown->width() - content.right() - 1, WindowMargin);
        QCOMPARE(shown->height() - content.bottom() - 1, WindowMargin);
    }

    void tabFollowsTheReadingOrder_data() {
        QTest::addColumn<QString>("window");
        for (const QString& window : TTestWindows::All()) {
            // These three windows are left out of the check of the reading order.
            if (window != QLatin1String("main") && window != QLatin1String("progress") &&
                window != QLatin1String("help")) {
                QTest::newRow(qPrintable(window)) << window;
            }
        }
    }
    void tabFollowsTheReadingOrder() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> shown = MakeWindow(window);
        Show(*shown);
        QStringList found;
        // Compares each stop with the one after it and collects all breaks, so one run shows the
        // whole list. With fewer than two stops the loop does not run.
        const auto check = [&found, &shown] {
            const QList<QWidget*> stops = TabStops(shown.get());
            for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
                if (const QString where = OutOfReadingOrder(stops.at(i), stops.at(i + 1)); !where.isEmpty()) {
                    found << where;
                }
            }
        };
        // Once for the window as it opens, then for each page, since TabStops sees only the
        // controls that are visible.
        check();
        for (QStackedWidget* book : shown->findChildren<QStackedWidget*>()) {
            for (int page = 0; page < book->count(); ++page) {
                book->setCurrentIndex(page);
                check();
            }
        }
        // Controls outside a book are compared again on each page and would be listed several
        // times.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void personEditorOpensWithItsFirstPageMarked() {
        TfrmPerson window;
        window.Prepare(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto* band = window.findChild<TNavigationBand*>();
        // The mark must be there in three places: the band's number, the label of the first page,
        // and the shape drawn behind it. The second label is checked as the one that must not be
        // marked.
        QCOMPARE(band->Active(), 1);
        QVERIFY(Find<TPxHotLabel>(&window, "lblPerson")->Active());
        QVERIFY(!Find<TPxHotLabel>(&window, "lblAdvice")->Active());
        QVERIFY(Find<QWidget>(&window, "shpButton")->isVisible());
    }

    void toolButtonsShowIconsAndTooltips_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("themed"); // whether the desktop's icon theme is there
        // Each window comes once with the desktop's theme and once without, since the buttons must
        // show a picture in either case.
        for (const bool themed : {true, false}) {
            const QString theme = themed ? QStringLiteral(", icon theme") : QStringLiteral(", no icon theme");
            QTest::newRow(qPrintable(QStringLiteral("recipe editor") + theme)) << "recipe" << themed;
            QTest::newRow(qPrintable(QStringLiteral("cooking instructions") + theme))
                << "cooking instructions" << themed;
            QTest::newRow(qPrintable(QStringLiteral("calendar") + theme)) << "main" << themed;
            QTest::newRow(qPrintable(QStringLiteral("export") + theme)) << "export" << themed;
            QTest::newRow(qPrintable(QStringLiteral("import") + theme)) << "import" << themed;
        }
    }
    void toolButtonsShowIconsAndTooltips() {
        QFETCH(QString, window);
        QFETCH(bool, themed);
        const QString theme = QIcon::themeName();
        // The name of the theme is kept and put back by the guard on any way out, also when a
        // check fails and returns early.
        const auto restore = qScopeGuard([&theme] { QIcon::setThemeName(theme); });
        // Changed before the window is made, because the window chooses its icons while it is
        // being built. A name that no theme has leaves the program to its own pictures.
        QIcon::setThemeName(themed ? theme : QStringLiteral("no-such-theme"));
        std::unique_ptr<QWidget> shown = MakeWindow(window);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QList<QToolButton*> buttons = shown->findChildren<QToolButton*>();
        int withIcons = 0;
        for (const QToolButton* button : buttons) {
            const QString name = button->objectName();
            // Qt names its internal buttons with this prefix. Those of the calendar are examined
            // all the same: they sit in its navigation bar, so the calendar is the parent's
            // parent.
            if (name.startsWith(QLatin1String("qt_")) &&
                qobject_cast<QCalendarWidget*>(button->parentWidget()->parentWidget()) == nullptr) {
                continue; // the parts of other controls (a toolbar's extension button)
            }
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(name));
            // Only the calendar's month and year buttons show words; every other one a picture.
            if (name != QLatin1String("qt_calendar_monthbutton") &&
                name != QLatin1String("qt_calendar_yearbutton")) {
                // An icon may exist and still have nothing for this size, so the picture itself is
                // asked for.
                QVERIFY2(!button->icon().pixmap(16, 16).isNull(), qPrintable(name));
                ++withIcons;
            }
        }
        // At least one picture must have been examined, or a window without such buttons would
        // pass.
        QVERIFY(withIcons >= 1);
    }

    void everyOwnIconIsThere_data() {
        QTest::addColumn<QString>("icon");
        for (const char* icon :
             {"edit-cut", "edit-copy", "edit-paste", "edit-undo", "edit-redo", "preferences-desktop-font",
              "format-text-bold", "format-text-italic", "format-text-underline", "format-justify-left",
              "format-justify-center", "format-justify-right", "go-previous", "go-next"}) {
            QTest::newRow(icon) << QString::fromLatin1(icon);
        }
    }
    void everyOwnIconIsThere() {
        QFETCH(QString, icon);
        const QString theme = QIcon::themeName();
        const auto restore = qScopeGuard([&theme] { QIcon::setThemeName(theme); });
        // With no theme to draw from, the pictures have to come from the program itself.
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        const QImage image = ThemeIcon(icon).pixmap(16, 16).toImage();
        QVERIFY(!image.isNull());
        // Something is drawn: not every pixel is transparent.
        bool drawn = false;
        // Both loops end at the first pixel that is not fully transparent.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x) {
                drawn = image.pixelColor(x, y).alpha() > 0;
            }
        }
        QVERIFY(drawn);
    }

    void toolTipsAreInTheUsersLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("copy");
        QTest::newRow("English") << 1 << "Copy";
        QTest::newRow("Polish") << 2 << "Kopiuj";
    }
    void toolTipsAreInTheUsersLanguage() {
        QFETCH(int, language);
        QFETCH(QString, copy);
        // Loaded before the editor is made, which sets its tooltips as it is built.
        QVERIFY(LoadLanguage(language));
        // The language holds for the whole process, so English is loaded again on any way out,
        // before the next row or test.
        const auto restore = qScopeGuard([] { LoadLanguage(1); });
        TInstructionsEditor editor;
        QCOMPARE(Find<QToolButton>(&editor, "CopyButton")->toolTip(),
                 QStringLiteral("%1 (%2)").arg(
                     copy, QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText)));
        // A button whose tooltip has no shortcut: its text is the language's entry alone.
        QCOMPARE(Find<QToolButton>(&editor, "LeftAlign")->toolTip(), LanguageTextPlain(492));
    }
};

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
