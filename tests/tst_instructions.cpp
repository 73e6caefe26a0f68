// The cooking instructions editor of the recipe window and its full-page window.

#include "GuiTestSupport.h"
#include "base/Rtf.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "model/TAppContext.h"
#include "ui/recipes/TInstructionsEditor.h"
#include "ui/recipes/uCookingInstructions.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// QTextCursor::charFormat() reports the character before the cursor, so the cursor first steps
// over the wanted one: for position 4 it ends at 5 and reads character 4. Without the step it
// would answer for character 3. The position must lie before the end of the text.
QTextCharFormat FormatAt(QTextEdit* editor, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

// Whether a format has the style of a style button.
bool HasStyle(const QTextCharFormat& format, const QString& button) {
    if (button == QLatin1String("BoldButton")) {
        return format.font().bold();
    }
    if (button == QLatin1String("ItalicButton")) {
        return format.fontItalic();
    }
    // Every name other than the two above counts as underline, so a new row in StyleButtons()
    // needs its own branch here too.
    return format.fontUnderline();
}

// The cursor works on the document apart from the widget; nothing shows until setTextCursor()
// hands it over. The anchor stays at from and the cursor ends at to, so 4 and 7 on "abc def ghi"
// select "def" with the cursor behind the "f".
void Select(QTextEdit* editor, int from, int to) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// Setting the position without KeepAnchor moves the anchor along, so a selection made before is
// dropped.
void MoveTo(QTextEdit* editor, int position) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    editor->setTextCursor(cursor);
}

// Rows shared by two data functions. Each name serves twice: Find() looks the button up by it, and
// HasStyle() picks the format property to test.
void StyleButtons() {
    QTest::addColumn<QString>("button");
    QTest::newRow("bold") << "BoldButton";
    QTest::newRow("italic") << "ItalicButton";
    QTest::newRow("underline") << "UnderlineButton";
}

} // namespace

// Each case builds its own editor or window, so only m_context and the global texts are shared
// between them. The cases drive the widgets by keys, clicks and cursor moves, then read the
// outcome from the document with FormatAt() and from the RTF of Instructions(). Qt Test calls the
// slot ending in _data first and then runs the case once for each row.
class TestInstructions : public QObject {
    Q_OBJECT

    // The program state, data module and lists of the run.
    TAppContext m_context;

private Q_SLOTS:
    void initTestCase() {
        // Sends QStandardPaths to test locations, so that a run does not touch the user's own
        // settings and data.
        QStandardPaths::setTestModeEnabled(true);
        // The size follows the highest index used, 120. The entries not set below are empty
        // strings.
        QStringList texts(121);
        texts[31] = QStringLiteral("&Save");
        texts[32] = QStringLiteral("&Cancel");
        // fullPageSaveOrCancel() expects these words as the window title, without the colon.
        texts[120] = QStringLiteral("Preparation instructions:");
        Global().LanguageTexts = texts;
    }

    void styleWithoutSelectionSetsWhatIsTypedNext_data() { StyleButtons(); }
    void styleWithoutSelectionSetsWhatIsTypedNext() {
        QFETCH(QString, button);
        TInstructionsEditor editor;
        Show(editor);
        QTextEdit* text = editor.Editor();
        QCOMPARE(text->objectName(), QStringLiteral("txtRecipe_Cooking_Instructions"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("abc"));
        // Taken between typing and the click, to show that the click alone leaves the stored text
        // as it was.
        const QString before = editor.Instructions();
        Find<QToolButton>(&editor, qPrintable(button))->click();
        // With nothing selected there is no text to restyle; the style waits for the next typed
        // character.
        QCOMPARE(editor.Instructions(), before);
        QTest::keyClicks(text, QStringLiteral("def"));
        QCOMPARE(text->toPlainText(), QStringLiteral("abcdef"));
        // Characters 0 to 2 were typed before the click and 3 to 5 after it, so the style has to
        // begin exactly at 3.
        for (int position = 0; position < 6; ++position) {
            QCOMPARE(HasStyle(FormatAt(text, position), button), position >= 3);
        }
    }

    void styleWithSelectionChangesTheSelectionOnly_data() { StyleButtons(); }
    void styleWithSelectionChangesTheSelectionOnly() {
        QFETCH(QString, button);
        TInstructionsEditor editor;
        Show(editor);
        QTextEdit* text = editor.Editor();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("abc def ghi"));
        Select(text, 4, 7);
        auto* styleButton = Find<QToolButton>(&editor, qPrintable(button));
        styleButton->click();
        // The selection is still there after the click, so the button shows the style just given
        // to it.
        QVERIFY(styleButton->isChecked());
        QCOMPARE(text->toPlainText(), QStringLiteral("abc def ghi"));
        for (int position = 0; position < 11; ++position) {
            // Only "def", characters 4 to 6, may have the style. The spaces at 3 and 7 show
            // whether the range is off by one at either end.
            QCOMPARE(HasStyle(FormatAt(text, position), button), position >= 4 && position < 7);
        }
        // The button follows the text under the cursor.
        MoveTo(text, 1);
        QVERIFY(!styleButton->isChecked());
        // Position 6 is between "e" and "f", inside the styled word, while position 1 above is
        // inside the plain "abc".
        MoveTo(text, 6);
        QVERIFY(styleButton->isChecked());
    }

    void cursorSetsTheToolbarWithoutChangingTheText_data() {
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QString>("alignment"); // the button down, empty for none
        QTest::newRow("bold, centred") << "centred" << true << false << false << "CenterAlign";
        QTest::newRow("italic underlined, right") << "right" << false << true << true << "RightAlign";
        QTest::newRow("plain, left") << "plain" << false << false << false << "LeftAlign";
        // None of the three alignment buttons stands for justified text, so the empty name makes
        // each comparison expect a button that is up.
        QTest::newRow("justified") << "justified" << false << false << false << "";
    }
    void cursorSetsTheToolbarWithoutChangingTheText() {
        QFETCH(QString, probe);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QString, alignment);
        TInstructionsEditor editor;
        editor.SetInstructions(
            QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\pard\qc\b bold centred\par\pard\b0 plain\par)"
                           R"(\pard\qr\i\ul right\par\pard\qj\i0\ulnone justified\par})"));
        Show(editor);
        QTextEdit* text = editor.Editor();
        const QString before = editor.Instructions();
        // Fixes the plain text the probes are searched in; the last \par adds no empty fifth line.
        QCOMPARE(text->toPlainText(), QStringLiteral("bold centred\nplain\nright\njustified"));

        // Two characters into the word keeps the cursor clear of a border between formats. "plain"
        // starts at 13, so the cursor goes to 15; at 13 itself the character before it would be
        // the paragraph break.
        MoveTo(text, text->toPlainText().indexOf(probe) + 2);
        QCOMPARE(Find<QToolButton>(&editor, "BoldButton")->isChecked(), bold);
        QCOMPARE(Find<QToolButton>(&editor, "ItalicButton")->isChecked(), italic);
        QCOMPARE(Find<QToolButton>(&editor, "UnderlineButton")->isChecked(), underline);
        for (const char* name : {"LeftAlign", "CenterAlign", "RightAlign"}) {
            // Compares every alignment button, so one left down from another paragraph fails as
            // well as one missing.
            QCOMPARE(Find<QToolButton>(&editor, name)->isChecked(), alignment == QLatin1String(name));
        }
        // The editor may not still count itself as updating once the toolbar has followed the
        // cursor.
        QVERIFY(!editor.Updating());
        QCOMPARE(editor.Instructions(), before);
        // Equal RTF is not enough: setting a format to the value it already has could leave the
        // RTF the same and still mark the document modified or add an undo step.
        QVERIFY(!text->document()->isModified());
        QVERIFY(!text->document()->isUndoAvailable());
    }

    void ctrlKeysToggleTheStyle_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        // True when the editor handles the key itself, false when the key must reach the window's
        // shortcut.
        QTest::addColumn<bool>("consumed");
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "BoldButton" << true;
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << "ItalicButton" << true;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << "UnderlineButton" << true;
        QTest::newRow("Ctrl+Shift+B passes on")
            << int(Qt::Key_B) << int(Qt::ControlModifier | Qt::ShiftModifier) << "BoldButton" << false;
    }
    // Presses the same key twice over a selected word: the first press sets the style and the
    // second takes it away again. In the row that passes on, neither press may change the text.
    void ctrlKeysToggleTheStyle() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        QFETCH(bool, consumed);
        TInstructionsEditor editor;
        // A shortcut of the window on the same key gets it only when the editor does not take it.
        QShortcut shortcut(QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))),
                           &editor);
        // Counts how often the window's shortcut gets the key: 0 times when the editor takes both
        // presses, 2 times when it passes both on.
        int fired = 0;
        connect(&shortcut, &QShortcut::activated, this, [&fired] { ++fired; });
        Show(editor);
        QTextEdit* text = editor.Editor();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("one two three"));
        Select(text, 4, 7);
        const QString before = editor.Instructions();
        auto* styleButton = Find<QToolButton>(&editor, qPrintable(button));

        QTest::keyClick(text, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(text->toPlainText(), QStringLiteral("one two three"));
        // The selection has to survive the first press, because the second one must work on the
        // same word.
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("two"));
        QCOMPARE(styleButton->isChecked(), consumed);
        // Character 5 is the "w" of the selected "two"; character 1 on the next line is in "one",
        // outside the selection.
        QCOMPARE(HasStyle(FormatAt(text, 5), button), consumed);
        QVERIFY(!HasStyle(FormatAt(text, 1), button));

        QTest::keyClick(text, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Switching the style off must bring back exactly the RTF from before, with no leftover
        // formatting.
        QCOMPARE(editor.Instructions(), before);
        QVERIFY(!styleButton->isChecked());
        QCOMPARE(fired, consumed ? 0 : 2);
    }

    // A tab key can also move the focus on; here it must put a tab character into the text and
    // leave the focus where it is.
    void tabTypesATab() {
        TInstructionsEditor editor;
        Show(editor);
        QTextEdit* text = editor.Editor();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("200 g"));
        QTest::keyClick(text, Qt::Key_Tab);
        QTest::keyClicks(text, QStringLiteral("flour"));
        QCOMPARE(text->toPlainText(), QStringLiteral("200 g\tflour"));
        QVERIFY(text->hasFocus());
    }

    void undoAndRedoButtons() {
        TInstructionsEditor editor;
        editor.SetInstructions(QStringLiteral("Stir."));
        Show(editor);
        QTextEdit* text = editor.Editor();
        auto* undo = Find<QToolButton>(&editor, "UndoButton");
        auto* redo = Find<QToolButton>(&editor, "RedoButton");
        // Loading the instructions is not an edit, so there is nothing to undo yet. Otherwise the
        // first undo would take away the loaded text.
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        text->setFocus();
        // Puts the cursor behind "Stir.", so that the typed words are appended.
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" Serve."));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // Qt joins characters typed in a row into one undo step, so a single click removes all of
        // " Serve.".
        undo->click();
        QCOMPARE(text->toPlainText(), QStringLiteral("Stir."));
        QVERIFY(redo->isEnabled());
        redo->click();
        QCOMPARE(text->toPlainText(), QStringLiteral("Stir. Serve."));
        QVERIFY(!redo->isEnabled());
    }

    void alignmentButtonsAlignTheParagraph_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("alignment");
        QTest::newRow("centre") << "CenterAlign" << int(Qt::AlignHCenter);
        QTest::newRow("right") << "RightAlign" << int(Qt::AlignRight);
        QTest::newRow("left") << "LeftAlign" << int(Qt::AlignLeft);
    }
    void alignmentButtonsAlignTheParagraph() {
        QFETCH(QString, button);
        QFETCH(int, alignment);
        TInstructionsEditor editor;
        // All three paragraphs start justified, which none of the buttons gives, so every row
        // makes a real change, "left" included.
        editor.SetInstructions(QStringLiteral(R"({\rtf1\qj one\par two\par three\par})"));
        Show(editor);
        QTextEdit* text = editor.Editor();
        // "one" takes 0 to 2 and the paragraph break 3, so position 5 is inside "two", which is
        // block 1.
        MoveTo(text, 5);
        Find<QToolButton>(&editor, qPrintable(button))->click();
        const QTextDocument* document = text->document();
        // The mask drops the vertical bits, which would otherwise make the comparison depend on
        // more than the button sets.
        QCOMPARE(document->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::Alignment(alignment));
        // The paragraphs before and after must stay justified: the button acts on the cursor's
        // paragraph alone.
        for (const int other : {0, 2}) {
            QCOMPARE(document->findBlockByNumber(other).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                     Qt::AlignJustify);
        }
        for (const char* name : {"LeftAlign", "CenterAlign", "RightAlign"}) {
            QCOMPARE(Find<QToolButton>(&editor, name)->isChecked(), button == QLatin1String(name));
        }
    }

    void fontButtonSetsTheChosenFont_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void fontButtonSetsTheChosenFont() {
        QFETCH(bool, confirmed);
        QFont offered;
        // The chooser stands in for the font dialog, which would otherwise wait for a user. It
        // belongs to the class and not to one editor, so the former one is kept to be put back.
        const auto previous =
            TInstructionsEditor::SetFontChooser([&offered, confirmed](QFont& font, QWidget*) {
                // Notes the font the editor hands in, then overwrites it even in the cancelled
                // row. The editor must therefore go by the returned bool and not by whether the
                // font changed.
                offered = font;
                QFont chosen(QStringLiteral("Courier New"), 20);
                chosen.setBold(true);
                chosen.setItalic(true);
                font = chosen;
                return confirmed;
            });
        // Puts the former chooser back on every way out, a failed check included. The lambda holds
        // a reference to the local variable offered, so it must not stay installed after this
        // function.
        const auto restore = qScopeGuard([&previous] { TInstructionsEditor::SetFontChooser(previous); });
        TInstructionsEditor editor;
        // RTF gives font sizes in half points: \fs20 is 10 points. The space after \fs20 only ends
        // the control word, so "def" starts at 4.
        editor.SetInstructions(QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\fs20 abc {\cf1 def}})"));
        Show(editor);
        QTextEdit* text = editor.Editor();
        Select(text, 4, 7);
        const QString before = editor.Instructions();
        Find<QToolButton>(&editor, "FontButton")->click();

        QCOMPARE(offered.family(), QStringLiteral("Arial"));
        QCOMPARE(offered.pointSizeF(), 10.0);
        if (!confirmed) {
            // Cancelling leaves the RTF as it was, although the chooser had already filled in
            // another font.
            QCOMPARE(editor.Instructions(), before);
            return;
        }
        const QTextCharFormat changed = FormatAt(text, 5);
        QCOMPARE(changed.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
        QCOMPARE(changed.fontPointSize(), 20.0);
        QVERIFY(changed.font().bold());
        QVERIFY(changed.fontItalic());
        // Character 1 is in "abc", outside the selection, and keeps its 10 points.
        QCOMPARE(FormatAt(text, 1).fontPointSize(), 10.0);
        QVERIFY(Find<QToolButton>(&editor, "BoldButton")->isChecked());
        QVERIFY(text->hasFocus());
    }

    void fontBoxesChangeTheSelection_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("font name") << "cboFontName";
        QTest::newRow("font size") << "cboFontSize";
        QTest::newRow("font colour") << "cboFontColor";
    }
    void fontBoxesChangeTheSelection() {
        QFETCH(QString, box);
        TfrmCookingInstructions window;
        window.SetInstructions(QStringLiteral("abc def"));
        Show(window);
        auto* text = Find<QTextEdit>(&window, "Editor");
        auto* combo = Find<QComboBox>(&window, qPrintable(box));
        MoveTo(text, 1);
        // Read after the cursor is in the text, so it is the entry the box shows for unstyled
        // text.
        const int shownForPlain = combo->currentIndex();
        const QTextCharFormat plain = FormatAt(text, 1);
        // Another entry; for the font name a family of its own (not an alias such as "Serif").
        int chosen = -1;
        // Goes from the last entry back and stops at the first that fits. In the font name box an
        // entry must also resolve to a family of the same name, since a substituted font could not
        // be told apart reliably.
        for (int i = combo->count() - 1; i >= 0 && chosen < 0; --i) {
            const QString family = combo->itemText(i);
            if (i != shownForPlain &&
                (box != QLatin1String("cboFontName") || QFontInfo(QFont(family)).family() == family)) {
                chosen = i;
            }
        }
        // A system without a second usable font stops here, before a negative index reaches the
        // box.
        QVERIFY(chosen >= 0);
        Select(text, 4, 7);
        // The focus is put in the box on purpose: only then does the check below show that
        // choosing an entry gives it back to the text.
        combo->setFocus();
        combo->setCurrentIndex(chosen);

        QVERIFY(text->hasFocus());
        QCOMPARE(text->toPlainText(), QStringLiteral("abc def"));
        QCOMPARE(FormatAt(text, 1), plain);
        QVERIFY(FormatAt(text, 5) != plain);
        // Read back from the text under the cursor; showing it changes no text, even over a selection of
        // mixed formats.
        MoveTo(text, 1);
        QCOMPARE(combo->currentIndex(), shownForPlain);
        // The selection runs from plain to changed text and ends at 7, behind the "f", so the box
        // shows the entry of "def".
        Select(text, 0, 7);
        QCOMPARE(combo->currentIndex(), chosen);
        // If showing the entry wrote it back to the selection, "abc" would now have it too.
        QCOMPARE(FormatAt(text, 1), plain);
    }

    void fullPageSaveOrCancel_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << "cmdSave" << true;
        QTest::newRow("cancel") << "cmdCancel" << false;
        // The one row that names no button: it is sent as a key press to the text.
        QTest::newRow("escape") << "Escape" << false;
    }
    void fullPageSaveOrCancel() {
        QFETCH(QString, action);
        QFETCH(bool, saved);
        QString rtf = QStringLiteral(R"({\rtf1{\fonttbl{\f0 Arial;}}\fs24 Boil the water.\par})");
        const QString original = rtf;
        bool driven = false;
        // EditCookingInstructions() returns only when its window closes, so the steps are queued
        // before the call and run in the window's own event loop. The captured references stay
        // valid because this function is still waiting.
        QTimer::singleShot(0, this, [&] {
            TfrmCookingInstructions* window = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<TfrmCookingInstructions*>(widget);
                    found && found->isVisible()) {
                    window = found;
                }
            }
            // driven stays false here, which the check after the call reports.
            if (window == nullptr) {
                return;
            }
            // The checks are gathered in a flag because a failing QVERIFY would only leave this
            // lambda, with the modal window still open and the call outside still waiting.
            driven = QApplication::activeModalWidget() == window && window->isMaximized() &&
                     window->objectName() == QLatin1String("frmCookingInstructions") &&
                     window->windowTitle() == QLatin1String("Preparation instructions") &&
                     Find<QPushButton>(window, "cmdSave")->text() == QLatin1String("&Save") &&
                     Find<QPushButton>(window, "cmdCancel")->text() == QLatin1String("&Cancel");
            auto* text = Find<QTextEdit>(window, "Editor");
            text->setFocus();
            text->selectAll();
            // Makes the whole text bold; the BoldButton click at its end then turns bold off for
            // what is typed next. The saved text thus has a bold and a plain part.
            QTest::keyClick(text, Qt::Key_B, Qt::ControlModifier);
            text->moveCursor(QTextCursor::End);
            Find<QToolButton>(window, "BoldButton")->click();
            QTest::keyClicks(text, QStringLiteral(" Salt it."));
            if (action == QLatin1String("Escape")) {
                QTest::keyClick(text, Qt::Key_Escape);
            } else {
                Find<QPushButton>(window, qPrintable(action))->click();
            }
        });
        TPresetAnswers answers;
        if (!saved) {
            // The question comes up while the call below is running, so its answer must be ready
            // beforehand. Saving asks nothing.
            answers.AddAnswer(mrYes); // discard what was done
        }
        QCOMPARE(EditCookingInstructions(&rtf), saved);
        QVERIFY(driven);
        // One question when leaving without saving, none when saving.
        QCOMPARE(answers.Messages().size(), saved ? 0 : 1);
        if (!saved) {
            // After discarding, the caller's string must be untouched, since it is passed by
            // pointer.
            QCOMPARE(rtf, original);
            return;
        }
        QTextDocument read;
        // Reads the saved RTF back into a document, so the check is on text and formats and not on
        // how the RTF is written.
        RtfToDocument(rtf, read);
        QCOMPARE(read.toPlainText(), QStringLiteral("Boil the water. Salt it."));
        QTextCursor cursor(&read);
        cursor.setPosition(1);
        QVERIFY(cursor.charFormat().font().bold());
        QCOMPARE(cursor.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        // "Boil the water." has 15 characters, so position 20 reads character 19, the "t" of
        // "Salt", typed with bold off.
        cursor.setPosition(20);
        QVERIFY(!cursor.charFormat().font().bold());
    }

    void fullPageKeepsTextMargins() {
        TfrmCookingInstructions window;
        window.SetInstructions(QStringLiteral(R"({\rtf1 left\par\qr right\par})"));
        Show(window);
        auto* text = Find<QTextEdit>(&window, "Editor");
        // Two widths show that the margins stay the same when the window is resized.
        for (const QSize size : {QSize(640, 400), QSize(900, 500)}) {
            window.resize(size);
            // Lets the resize take effect before positions are measured.
            QCoreApplication::processEvents();
            QTextCursor start(text->document());
            // In a left-aligned paragraph the cursor at the start of the text stands at the left
            // margin.
            const int left = text->cursorRect(start).center().x();
            QTextCursor end(text->document());
            end.movePosition(QTextCursor::End);
            // The last paragraph is right-aligned, so the gap from its end to the viewport's edge
            // is the right margin.
            const int right = text->viewport()->width() - text->cursorRect(end).center().x();
            // Expects 6 pixels and allows one for rounding, so 5, 6 and 7 pass. The message gives
            // the measured value.
            QVERIFY2(qAbs(left - 6) <= 1, qPrintable(QString::number(left)));
            QVERIFY2(qAbs(right - 6) <= 1, qPrintable(QString::number(right)));
        }
    }
};

// Makes the main() that creates the application object the widgets need and runs the slots of the
// class.
QTEST_MAIN(TestInstructions)
#include "tst_instructions.moc"
