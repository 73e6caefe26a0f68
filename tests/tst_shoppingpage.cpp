// The shopping page and its printout: the products of no product table under their own heading, the
// refusal of a period that is too long, and the progress window that lets the user cancel the run.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxNumEdit.h"
#include "data/LoadLanguage.h"
#include "model/TMealMenu.h"
#include "model/TPerson.h"
#include "model/TShoppingList.h"
#include "reports/ReportRenderer.h"
#include "ui/common/uProcessing.h"
#include "ui/shopping/uMainShopping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int Start = 38000; // 14 January 2004, day 1 of the 7-day cycle
constexpr int GramsMeasure = 5;

// The rows of a grid, each row's visible cells joined by " | ".
QStringList GridRows(const QAbstractItemView* grid) {
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        rows << CellText(grid, row, 0) + QStringLiteral(" | ") + CellText(grid, row, 1);
    }
    return rows;
}

} // namespace

class TestShoppingPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<THousehold> m_db;
    int m_salt = 0;

    static TShoppingRequest Request(double count) { return ShoppingRequestOf(count, ShoppingWeeks); }

private Q_SLOTS:
    // Ann eats 10 g of sugar (of the table Sweets) and 5 g of salt (of no table) a day.
    void init() {
        m_db = std::make_unique<THousehold>();
        Global().MenuCycle = 0;
        Global().MenuCycleStart = DateOfDayNumber(Start);
        const int sweets = m_db->AddProductTables({"Sweets"}).at(0);
        const int sugar =
            m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100, GramsMeasure, 0, 1, sweets);
        m_salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure);
        const int ann = m_db->AddPerson({.Name = "Ann", .People = 1});
        for (int day = 1; day <= 7; ++day) {
            for (const auto& [product, grams] : {std::pair{sugar, 10}, std::pair{m_salt, 5}}) {
                m_db->AddCycleItem({.Person = ann,
                                    .Day = day,
                                    .Type = 3,
                                    .Seq = product,
                                    .MealType = 1,
                                    .Qty = double(grams),
                                    .Measure = GramsMeasure});
            }
        }
    }
    void cleanup() {
        m_db.reset();
        Persons().Clear();
        Global() = TGlobalState{};
    }

    void productsOfNoTableHaveTheirOwnHeading_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("other");
        QTest::newRow("English") << 1 << "Other products";
        QTest::newRow("Polish") << 2 << "Pozostałe produkty";
    }
    void productsOfNoTableHaveTheirOwnHeading() {
        QFETCH(int, language);
        QFETCH(QString, other);
        QVERIFY(LoadLanguage(language));
        QVERIFY(PrepareShoppingList(Request(1)));
        TShoppingPage page(m_db->Data().qryShopping);
        page.ApplyLanguage();
        page.ShowShoppingList();
        QCOMPARE(GridRows(Find<QAbstractItemView>(&page, "grdShopping")),
                 (QStringList{QStringLiteral(" | Sweets"), QStringLiteral("70 g | Sugar"),
                              QStringLiteral(" | ") + other, QStringLiteral("35 g | Salt")}));
    }

    void productsOfADeletedTableArePrinted() {
        QVERIFY(LoadLanguage(1));
        QVERIFY(m_db->Data().RunSQL(QStringLiteral("DELETE FROM tblProductTable")));
        QVERIFY(PrepareShoppingList(Request(1)));
        TRenderedReport report;
        QString error;
        QVERIFY2(RenderReport(ReportShopping, 0, report, &error), qPrintable(error));
        QStringList lines;
        for (const QString& line : report.Document->toPlainText().split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                lines << line.trimmed();
            }
        }
        const QString text = lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("Other products\n☐\n35 g\nSalt\n☐\n70 g\nSugar")),
                 qPrintable(text));
    }

    // Including people is a write: a refusal keeps the stored flags and tells the user why.
    void aRefusedInclusionIsReported() {
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("CREATE TRIGGER keepPeople BEFORE UPDATE ON tblPerson BEGIN "
                           "SELECT RAISE(ABORT, 'people are kept by a rule of this file'); END")));
        TShoppingPage page(m_db->Data().qryShopping);
        page.ApplyLanguage();
        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        Find<QAbstractButton>(&page, "cmdIncludeNone")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(answers.Messages().constFirst().Icon, int(mtError));
        QVERIFY(answers.Messages().constFirst().Text.contains(QStringLiteral("kept by a rule of this file")));
        QCOMPARE(m_db->Value(QStringLiteral("SELECT Person_People FROM tblPerson")).toInt(), 1);
    }

    // A period longer than ten years is refused with a message, and the stored list stays.
    void aPeriodTooLongIsRefused_data() {
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("unit");
        QTest::newRow("522 weeks") << 522.0 << ShoppingWeeks;
        QTest::newRow("3654 days") << 3654.0 << ShoppingDays;
        QTest::newRow("10^12 days") << 1e12 << ShoppingDays;
    }
    void aPeriodTooLongIsRefused() {
        QFETCH(double, count);
        QFETCH(int, unit);
        QVERIFY(LoadLanguage(2));
        QString heading;
        QVERIFY(PrepareShoppingList(Request(1), &heading));
        TShoppingPage page(m_db->Data().qryShopping);
        page.ApplyLanguage();
        page.RestoreLastRequest();
        Find<TPxNumEdit>(&page, "txtShoppingCount")->SetAsFloat(count);
        Find<QComboBox>(&page, "cboShoppingDaysWeeks")->setCurrentIndex(unit);

        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        Find<QAbstractButton>(&page, "cmdCalculateShoppingList")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(
            answers.Messages().first().Text,
            QStringLiteral("Lista zakupów może obejmować najwyżej 3653 dni lub 521 tygodni (dziesięć lat). "
                           "Wpisz mniejszą liczbę."));
        QCOMPARE(Find<QLabel>(&page, "lblShoppingHeading")->text(), heading);
        QCOMPARE(Find<QTableWidget>(&page, "grdShopping")->rowCount(), 4);
        QCOMPARE(m_db->Value(QStringLiteral(
                                 "SELECT Shopping_Units FROM tblShopping WHERE Shopping_Product_Seq = :p"),
                             {{QStringLiteral(":p"), m_salt}})
                     .toDouble(),
                 35.0);
    }

    // Cancel, Escape and the window's close button stop a task that can be cancelled, also while it runs.
    void theProgressWindowCancels_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close") << "close";
        QTest::newRow("Cancel while the task runs") << "running";
    }
    void theProgressWindowCancels() {
        QFETCH(QString, how);
        QVERIFY(LoadLanguage(1));
        TfrmProcessing window;
        window.Start(QStringLiteral("Preparing the shopping list"), 4);
        window.AllowCancel();
        auto* cancel = Find<QPushButton>(&window, "cmdCancel");
        QVERIFY(cancel->isVisible());
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(!window.Cancelled());
        if (how == QStringLiteral("Cancel")) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (how == QStringLiteral("Escape")) {
            QTest::keyClick(&window, Qt::Key_Escape);
        } else if (how == QStringLiteral("close")) {
            QVERIFY(!window.close());
            QVERIFY(window.isVisible()); // the window stays until its task ends
        } else {
            // The click waits among the events, which the window handles when the bar moves.
            QMetaObject::invokeMethod(cancel, &QAbstractButton::click, Qt::QueuedConnection);
            window.SetStepCount(1);
            window.StepProgress();
            QCOMPARE(Find<QProgressBar>(&window, "pbProgress")->value(), 25);
        }
        QVERIFY(window.Cancelled());
    }

    void aTaskThatCannotBeCancelledHasNoCancel() {
        QVERIFY(LoadLanguage(1));
        TfrmProcessing window;
        window.Start(QStringLiteral("Recalculating recipes"), 4);
        QVERIFY(!Find<QPushButton>(&window, "cmdCancel")->isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.close());
        QVERIFY(!window.Cancelled());
    }
};

QTEST_MAIN(TestShoppingPage)
#include "tst_shoppingpage.moc"
