// The message dialog (sizes, buttons, keys) and the progress window.

#include "LogCapture.h"
#include "TestSupport.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "ui/common/ReportFailure.h"
#include "ui/common/uDialog.h"
#include "ui/common/uProcessing.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The result lists its fields in another order than the parameters: icon comes second in the
// braces but fifth in the call. Four of the values are plain ints, so a swap would still compile.
// The defaults give a confirmation in language 1, without a default button or check box.
TMessageRequest Request(const QString& text, int buttons, int language = 1, int defaultButton = 0,
                        int icon = mtConfirmation, const QString& checkText = {}) {
    return {text, icon, buttons, language, defaultButton, checkText};
}

// Runs the dialog modally and presses keys on whatever has the focus once it is up.
int ExecWithKeys(TfrmDialog& dialog, const QList<int>& keys) {
    // exec() blocks, so the keys are queued first: the zero timer fires only once exec() runs its
    // event loop. The key list is captured by value, and the dialog is the timer's context, so the
    // call is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog, keys] {
        // The focus widget is looked up through the application, which gives one inside the dialog
        // only while the dialog is the active window.
        QApplication::setActiveWindow(&dialog);
        for (int key : keys) {
            // Looked up again for each key, because a Tab moves the focus and the next key has to
            // follow it. Without a focus widget the key goes to the dialog itself.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            QTest::keyClick(target, static_cast<Qt::Key>(key));
        }
        // Without this, keys that close nothing would leave exec() running and hang the test. The
        // result -1 matches none of the results the callers expect, so the comparison fails
        // instead.
        if (dialog.isVisible()) {
            dialog.done(-1); // keys did not close it
        }
    });
    return dialog.exec();
}

// Gives the buttons in slot order, counted from 1. It asks isHidden() and not isVisible(), since
// the dialog has only been set up and not shown: children of an unshown window are never visible,
// while isHidden() tells whether the button itself was hidden.
QList<QPushButton*> VisibleButtons(const TfrmDialog& dialog) {
    QList<QPushButton*> buttons;
    for (int i = 1; i <= 3; ++i) {
        if (!dialog.Button(i)->isHidden()) {
            buttons << dialog.Button(i);
        }
    }
    return buttons;
}

} // namespace

// Checks the message dialog in two ways: geometry, captions and icons are read straight after
// Setup(), while results are read from exec(), with a queued timer doing the user's part. A slot
// ending in _data supplies the rows for the slot of the same name. The last two cases cover the
// reporting of failures and the progress window.
class TestDialog : public QObject {
    Q_OBJECT

    // The program state, data module and lists of the run.
    TAppContext m_context;

private Q_SLOTS:
    // Runs once before the cases. Entry 57 is the text the dialog is expected to show as its
    // window title; the other 99 entries stay empty. The C locale keeps the machine's regional
    // settings out of the results.
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        Global().LanguageTexts = QStringList(100);
        Global().LanguageTexts[57] = QStringLiteral("Cibarium");
    }

    // The width is the text width plus 100: the short text is raised to the least width of 215,
    // which gives 315.
    void shortMessageGivesTheMinimumTextWidth() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Saved."), mbOK));
        QCOMPARE(dialog.width(), 315);
        QCOMPARE(dialog.height(), 130);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Cibarium"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblMsg"))->width(), 215);
    }

    void emptyMessageGivesTheMinimumWidth() {
        TfrmDialog dialog;
        dialog.Setup(Request(QString(), mbOK));
        QCOMPARE(dialog.width(), 315);
    }

    // The text is cut off at 500 pixels and wraps, so the dialog is 500 + 100 = 600 wide. A label
    // higher than three font heights shows that it really wrapped, and the dialog's height follows
    // the label's with 85 added.
    void longMessageWrapsAt500Pixels() {
        TfrmDialog dialog;
        const QString text =
            QStringLiteral("This line is far too long for one row of the dialog. ").repeated(8);
        dialog.Setup(Request(text, mbOK));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMsg"));
        QCOMPARE(label->width(), 500);
        QCOMPARE(dialog.width(), 600);
        QVERIFY(label->height() > 3 * label->fontMetrics().height());
        QCOMPARE(dialog.height(), label->height() + 85);
    }

    // Line breaks split the text before it is measured, so the middle line alone sets the width.
    void widestLineDecidesTheWidth() {
        TfrmDialog dialog;
        const QString wide = QStringLiteral("A line of medium length, wider than the least width");
        dialog.Setup(Request(QStringLiteral("Short\n") + wide + QStringLiteral("\nShort"), mbOK));
        const int expected = std::clamp(dialog.fontMetrics().horizontalAdvance(wide), 215, 500);
        // Guards the test itself: in a narrow font the clamp would give 215, and the comparison
        // below would pass without showing that the wide line counted.
        QVERIFY(expected > 215);
        QCOMPARE(dialog.width(), expected + 100);
    }

    // Flags are joined with |, and captions and results are listed from left to right. Language 2
    // rows expect Polish captions, whose literals QString reads as UTF-8, so the file has to stay
    // in that encoding.
    void buttonsInOrderWithCaptionsAndResults_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("results");
        QTest::newRow("yes no") << (mbYes | mbNo) << 1 << QStringList{"&Yes", "&No"} << QList<int>{6, 7};
        QTest::newRow("ok polish") << mbOK << 2 << QStringList{"&OK"} << QList<int>{1};
        QTest::newRow("yes no cancel polish")
            << (mbYes | mbNo | mbCancel) << 2 << QStringList{"&Tak", "&Nie", "&Anuluj"}
            << QList<int>{6, 7, 2};
        QTest::newRow("ok cancel") << (mbOK | mbCancel) << 1 << QStringList{"&OK", "&Cancel"}
                                   << QList<int>{1, 2};
        QTest::newRow("retry cancel")
            << (mbRetry | mbCancel) << 1 << QStringList{"&Retry", "&Cancel"} << QList<int>{4, 2};
        QTest::newRow("retry cancel polish")
            << (mbRetry | mbCancel) << 2 << QStringList{"&Ponów", "&Anuluj"} << QList<int>{4, 2};
        QTest::newRow("open anyway, move, cancel")
            << (mbOpenAnyway | mbMoveToServer | mbCancel) << 1
            << QStringList{"&Open anyway", "&Move this household to a server...", "&Cancel"}
            << QList<int>{mrOpenAnyway, mrMoveToServer, mrCancel};
        QTest::newRow("open anyway, move, cancel polish")
            << (mbOpenAnyway | mbMoveToServer | mbCancel) << 2
            << QStringList{"&Otwórz mimo to", "&Przenieś gospodarstwo na serwer...", "&Anuluj"}
            << QList<int>{mrOpenAnyway, mrMoveToServer, mrCancel};
        // The dialog has three button slots. No flag at all and four flags at once are both
        // expected to show no button, rather than some of them.
        QTest::newRow("no flag") << 0 << 1 << QStringList{} << QList<int>{};
        QTest::newRow("four flags") << (mbYes | mbNo | mbOK | mbCancel) << 1 << QStringList{} << QList<int>{};
    }
    void buttonsInOrderWithCaptionsAndResults() {
        QFETCH(int, buttons);
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, results);
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Question?"), buttons, language));
        const QList<QPushButton*> shown = VisibleButtons(dialog);
        // QCOMPARE leaves the function on failure, so the loop below cannot read past the end of
        // the captions.
        QCOMPARE(shown.size(), captions.size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown.at(i)->text(), captions.at(i));
            // The list counts from 0 and the slots from 1. The pairing holds only if the shown
            // buttons fill the slots from the first without a gap.
            QCOMPARE(dialog.ButtonResult(i + 1), results.at(i));
            QCOMPARE(shown.at(i)->y(), dialog.height() - 60);
            // A long caption widens its button, and the dialog holds them all.
            QVERIFY(shown.at(i)->width() >= shown.at(i)->sizeHint().width());
            QVERIFY(shown.at(i)->geometry().right() < dialog.width());
        }
        // The two rows without buttons stop here, as first() must not be called on an empty list.
        if (!shown.isEmpty()) {
            QVERIFY(shown.first()->x() > dialog.findChild<QWidget*>(QStringLiteral("shpLeft"))->width());
        }
    }

    void checkBoxAddsToTheResult_data() {
        QTest::addColumn<QString>("checkText");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("result");
        QTest::newRow("no box") << QString() << false << mrYes;
        // QTest turns a streamed literal into a QString, so it fits the column's type.
        QTest::newRow("box left unticked") << "Do not ask again" << false << mrYes;
        QTest::newRow("box ticked") << "Do not ask again" << true << (mrYes | mrChecked);
    }
    // A ticked box is reported in the same number as the button: mrChecked is or-ed into mrYes, so
    // a caller has to separate the two.
    void checkBoxAddsToTheResult() {
        QFETCH(QString, checkText);
        QFETCH(bool, tick);
        QFETCH(int, result);
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Open it?"), mbYes | mbNo, 1, 1, mtWarning, checkText));
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chkCheck"));
        QVERIFY(box != nullptr);
        QCOMPARE(!box->isHidden(), !checkText.isEmpty());
        QCOMPARE(box->text(), checkText);
        QVERIFY(box->geometry().bottom() < dialog.Button(1)->y());
        // The tick has to come before the click, because the click ends exec() and fixes the
        // result.
        QTimer::singleShot(0, &dialog, [&dialog, box, tick] {
            if (tick) {
                box->setChecked(true);
            }
            dialog.Button(1)->click();
        });
        QCOMPARE(dialog.exec(), result);
    }

    void buttonsArePlacedAroundTheCentre() {
        const QString text = QStringLiteral("Question?");
        TfrmDialog one;
        one.Setup(Request(text, mbOK));
        // The middle of the area to the right of the left strip, not of the whole dialog. It is
        // taken from the first dialog and used for the other two as well, which relies on the same
        // text giving the same width.
        const int centre = one.findChild<QWidget*>(QStringLiteral("shpLeft"))->width() +
                           (one.width() - one.findChild<QWidget*>(QStringLiteral("shpLeft"))->width()) / 2;
        QVERIFY(qAbs(one.Button(1)->geometry().center().x() - centre) <= 1);

        TfrmDialog two;
        two.Setup(Request(text, mbYes | mbNo));
        // QRect::right() is the last pixel inside, x + width - 1, hence the extra 1. A button at
        // 10 with width 20 ends at 29; one starting at 34 leaves 34 - 29 - 1 = 4 pixels. The
        // checks around the centre allow 1 pixel for halving whole numbers.
        QCOMPARE(two.Button(2)->x() - two.Button(1)->geometry().right() - 1, 4);
        QVERIFY(qAbs((two.Button(1)->x() + two.Button(2)->geometry().right()) / 2 - centre) <= 1);

        TfrmDialog three;
        three.Setup(Request(text, mbYes | mbNo | mbCancel));
        QCOMPARE(three.Button(2)->x() - three.Button(1)->geometry().right() - 1, 2);
        QCOMPARE(three.Button(3)->x() - three.Button(2)->geometry().right() - 1, 2);
        QVERIFY(qAbs(three.Button(2)->geometry().center().x() - centre) <= 1);
    }

    void enterPressesTheDefaultButton() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Delete?"), mbYes | mbNo, 1, 2));
        QCOMPARE(ExecWithKeys(dialog, {Qt::Key_Return}), mrNo);
    }

    // Default button 0 names none, yet Enter still has to answer a dialog with a single button.
    void enterAnswersANoticeWithoutDefault() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Saved."), mbOK, 1, 0, mtInformation));
        QCOMPARE(ExecWithKeys(dialog, {Qt::Key_Return}), mrOk);
    }

    // Escape gives mrCancel even though this dialog shows no Cancel button, so callers that ask
    // Yes or No must expect a third result.
    void escapeReturns2() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Delete?"), mbYes | mbNo, 1, 2));
        QCOMPARE(ExecWithKeys(dialog, {Qt::Key_Escape}), mrCancel);
    }

    // Both dialogs start on their last button, so Tab has to wrap round to the first. Had the
    // focus stayed put, Space would have given No or Cancel instead of Yes.
    void tabMovesOnCyclicallyFromTheDefault() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Delete?"), mbYes | mbNo, 1, 2));
        // Tab moves from No to Yes; Space then presses Yes.
        QCOMPARE(ExecWithKeys(dialog, {Qt::Key_Tab, Qt::Key_Space}), mrYes);

        TfrmDialog three;
        three.Setup(Request(QStringLiteral("Save?"), mbYes | mbNo | mbCancel, 1, 3));
        QCOMPARE(ExecWithKeys(three, {Qt::Key_Tab, Qt::Key_Space}), mrYes);
    }

    void clickingAButtonReturnsItsResult() {
        TfrmDialog dialog;
        dialog.Setup(Request(QStringLiteral("Done."), mbOK, 2));
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.Button(1)->click(); });
        QCOMPARE(dialog.exec(), mrOk);
    }

    void iconPerKind() {
        for (int icon : {mtWarning, mtError, mtInformation, mtConfirmation}) {
            TfrmDialog dialog;
            dialog.Setup(Request(QStringLiteral("x"), mbOK, 1, 0, icon));
            QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("imgDisplay"))->pixmap().isNull());
        }
        TfrmDialog none;
        // An icon value outside the four kinds leaves the picture empty.
        none.Setup(Request(QStringLiteral("x"), mbOK, 1, 0, 9));
        QVERIFY(none.findChild<QLabel*>(QStringLiteral("imgDisplay"))->pixmap().isNull());
    }

    void whatTheUserIsToldIsLogged() {
        // The list made in initTestCase() ends at 99, so it has to grow before entry 460 is set.
        // Resizing keeps the title in entry 57, and the larger list stays for the cases that
        // follow.
        Global().LanguageTexts.resize(500);
        Global().LanguageTexts[460] = QStringLiteral("The change could not be saved.");
        TPresetAnswers answers;
        // The preset answer stands in for the user, so no modal dialog waits for a click.
        answers.AddAnswer(mrOk);
        TLogCapture log;
        // Reported() hands back the success flag it is given. On failure it shows one message and
        // logs one warning, which holds both the general text 460 and the detail.
        QVERIFY(!Reported(m_context.Data(), false, QStringLiteral("The name is taken.")));
        QCOMPARE(answers.Messages().size(), 1);
        const QStringList warnings = log.Warnings(QStringLiteral("cibarium.ui"));
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.first().contains(QStringLiteral("The change could not be saved.")));
        QVERIFY(warnings.first().contains(QStringLiteral("The name is taken.")));
        // A success must add nothing, so the count of warnings is still 1.
        QVERIFY(Reported(m_context.Data(), true));
        QCOMPARE(log.Warnings(QStringLiteral("cibarium.ui")).size(), 1);
    }

    // Start() is given the number of stages, and SetStepCount() opens the next stage with its
    // number of steps. Two stages of four steps make 12.5 percent a step, and the second stage
    // goes on from 50. Halves go to the even number: 12.5 gives 12, 37.5 gives 38, 62.5 gives 62
    // and 87.5 gives 88.
    void progressWindowMovesTheBar() {
        TfrmProcessing window;
        window.Start(QStringLiteral("Recalculating recipes"), 2);
        QVERIFY(window.isVisible());
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
                 QStringLiteral("Recalculating recipes"));
        QList<int> positions;
        for (int stage = 0; stage < 2; ++stage) {
            window.SetStepCount(4);
            for (int step = 0; step < 4; ++step) {
                window.StepProgress();
                positions << window.findChild<QProgressBar*>(QStringLiteral("pbProgress"))->value();
            }
        }
        QCOMPARE(positions, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    }
};

// Creates the QApplication the widgets need and runs the test slots.
QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
