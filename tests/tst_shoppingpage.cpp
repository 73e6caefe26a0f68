// The shopping page and its printout: the products of no product table under their own heading, the
// refusal of a period that is too long, and the progress window that lets the user cancel the run.

#include "TestSupport.h"
#include "base/TGlobalState.h"
#include "base/TPresetAnswers.h"
#include "controls/PxNumEdit.h"
#include "data/LoadLanguage.h"
#include "data/TRunResult.h"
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
QStringList GridRows(const QTableWidget& grid) {
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        rows << grid.item(row, 0)->text() + QStringLiteral(" | ") + grid.item(row, 1)->text();
    }
    return rows;
}

} // namespace

class TestShoppingPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestDatabase> m_db;
    int m_salt = 0;

    int Insert(const QString& sql, const QVariantMap& params) {
        TRunResult result;
        if (!m_db->Data().RunSQL(sql, params, &result)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(result.Error));
        }
        return static_cast<int>(result.LastInsertId);
    }

    static TShoppingRequest Request(double count) { return ShoppingRequestOf(count, ShoppingWeeks); }

private Q_SLOTS:
    // Ann eats 10 g of sugar (of the table Sweets) and 5 g of salt (of no table) a day.
    void init() {
        m_db = std::make_unique<TTestDatabase>();
        Global().MenuCycle = 0;
        Global().MenuCycleStart = DateOfDayNumber(Start);
        const int sweets =
            Insert(QStringLiteral("INSERT INTO tblProductTable (ProductTable_Name) VALUES ('Sweets')"), {});
        const int sugar =
            m_db->AddProduct(QStringLiteral("Sugar"), 400, 0, 0, 100, GramsMeasure, 0, 1, sweets);
        m_salt = m_db->AddProduct(QStringLiteral("Salt"), 0, 0, 0, 0, GramsMeasure);
        const int ann = Insert(
            QStringLiteral("INSERT INTO tblPerson (Person_Name, Person_People) VALUES ('Ann', 1)"), {});
        for (int day = 1; day <= 7; ++day) {
            for (const auto& [product, grams] : {std::pair{sugar, 10}, std::pair{m_salt, 5}}) {
                Insert(
                    QStringLiteral("INSERT INTO tblDayCycle VALUES (:person, :day, 3, :product, 1, :qty, 0, "
                                   ":measure, 0)"),
                    {{QStringLiteral(":person"), ann},
                     {QStringLiteral(":day"), day},
                     {QStringLiteral(":product"), product},
                     {QStringLiteral(":qty"), grams},
                     {QStringLiteral(":measure"), GramsMeasure}});
            }
        }
        QVERIFY(Persons().LoadFromDatabase());
    }
    void cleanup() {
        m_db.reset();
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
        QCOMPARE(GridRows(*FindChild<QTableWidget>(&page, "grdShopping")),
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
        FindChild<QAbstractButton>(&page, "cmdIncludeNone")->click();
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
        FindChild<TPxNumEdit>(&page, "txtShoppingCount")->SetAsFloat(count);
        FindChild<QComboBox>(&page, "cboShoppingDaysWeeks")->setCurrentIndex(unit);

        TPresetAnswers answers;
        answers.AddAnswer(mrOk);
        FindChild<QAbstractButton>(&page, "cmdCalculateShoppingList")->click();
        QCOMPARE(answers.Messages().size(), 1);
        QCOMPARE(
            answers.Messages().first().Text,
            QStringLiteral("Lista zakupów może obejmować najwyżej 3653 dni lub 521 tygodni (dziesięć lat). "
                           "Wpisz mniejszą liczbę."));
        QCOMPARE(FindChild<QLabel>(&page, "lblShoppingHeading")->text(), heading);
        QCOMPARE(FindChild<QTableWidget>(&page, "grdShopping")->rowCount(), 4);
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
        auto* cancel = FindChild<QPushButton>(&window, "cmdCancel");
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
            QCOMPARE(FindChild<QProgressBar>(&window, "pbProgress")->value(), 25);
        }
        QVERIFY(window.Cancelled());
    }

    void aTaskThatCannotBeCancelledHasNoCancel() {
        QVERIFY(LoadLanguage(1));
        TfrmProcessing window;
        window.Start(QStringLiteral("Recalculating recipes"), 4);
        QVERIFY(!FindChild<QPushButton>(&window, "cmdCancel")->isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.close());
        QVERIFY(!window.Cancelled());
    }
};

QTEST_MAIN(TestShoppingPage)
#include "tst_shoppingpage.moc"
