// The recipe editor's nutrients: per 100 g and per portion, a lower bound marked where ingredients lack a
// value (with how many, of what weight, and which), and a recipe saved as a product carrying what its
// ingredients give completely.

#include "GuiTestSupport.h"
#include "THousehold.h"
#include "base/Formats.h"
#include "base/LanguageTexts.h"
#include "base/TPresetAnswers.h"
#include "controls/PxFlatButton.h"
#include "model/TAppContext.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductNutrients.h"
#include "ui/common/UiServices.h"
#include "ui/recipes/uRecipe.h"
#include "ui/recipes/uSaveRecipeAs.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

constexpr int PageNutrients = 4;

} // namespace

class TestRecipeNutrients : public QObject {
    Q_OBJECT

    // The run's context, which the window library's services go into; each case's database makes its own.
    TAppContext m_context;
    std::unique_ptr<THousehold> m_db;
    TNutrientDefinitions m_nutrients;
    int m_recipe = 0;

    int Seq(const char* code) const { return m_nutrients.FindByCode(QLatin1String(code))->Seq; }
    void Give(int product, const TNutrientValues& values) {
        TProductNutrients nutrients;
        nutrients.Values = values;
        QVERIFY(nutrients.Save(m_db->Data(), product));
    }
    // The shown row of a nutrient: per 100 g, per portion and what lacks a value.
    static QStringList Row(const QTableView* grid, const QString& name) {
        const QAbstractItemModel* rows = grid->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 0).data().toString() == name) {
                return {rows->index(row, 1).data().toString(), rows->index(row, 2).data().toString(),
                        rows->index(row, 3).data().toString()};
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { InstallUiServices(); }
    void init() {
        m_db = std::make_unique<THousehold>(QStringLiteral("recipes.dat"));
        QVERIFY(m_nutrients.Load(m_db->Data()));
        // 100 g of butter with sodium and no fibre measured, 300 g of flour with both; 400 g cooked, 4
        // portions.
        const int butter = m_db->AddProduct(QStringLiteral("Butter"), 717, 0.85, 81.11, 0.06);
        const int flour = m_db->AddProduct(QStringLiteral("Flour"), 364, 10, 1, 76);
        Give(butter, {{Seq("NA"), Currency::FromWhole(11)}});
        Give(flour, {{Seq("NA"), Currency::FromWhole(2)}, {Seq("FIBTG"), Currency::FromWhole(3)}});
        m_recipe = m_db->AddRecipe({QStringLiteral("Shortbread"), 4, 400});
        m_db->AddIngredient({m_recipe, butter, MeasureGrams, 100, 100});
        m_db->AddIngredient({m_recipe, flour, MeasureGrams, 300, 300});
    }
    void cleanup() { m_db.reset(); }

    void lowerBoundsAreMarked() {
        TfrmRecipe window;
        QVERIFY(window.Prepare(m_recipe, -1));
        window.ShowPage(PageNutrients);
        const auto* grid = Find<QTableView>(&window, "grdRecipeNutrients");
        // Fibre: 300 g of 3 g = 9 g, at least; 2.25 g in 100 g and in a portion, shown to a tenth (to even).
        const QString fibre = QStringLiteral("≥ ") + FormatDecimals(2.2L, 1) + QStringLiteral(" g");
        QCOMPARE(Row(grid, m_nutrients.FindByCode(QStringLiteral("FIBTG"))->Name()),
                 (QStringList{fibre, fibre, Caption("1 of 2 (25% of the weight)", "1 z 2 (25% wagi)")}));
        // The first lower bound is chosen, and its ingredients without a value are named.
        QVERIFY(
            Find<QLabel>(&window, "lblRecipeNutrientsLacking")->text().endsWith(QStringLiteral(": Butter")));
        // Sodium: 11 mg + 6 mg = 17 mg, complete; 4.25 mg in 100 g and in a portion, shown whole.
        QCOMPARE(Row(grid, m_nutrients.FindByCode(QStringLiteral("NA"))->Name()),
                 (QStringList{QStringLiteral("4 mg"), QStringLiteral("4 mg"), QString()}));
        QVERIFY(Row(grid, m_nutrients.FindByCode(QStringLiteral("VITC"))->Name()).isEmpty());
    }

    void savedAsProductCarriesCompleteValues() {
        TPresetAnswers answers;
        answers.AddAnswer(mrOk); // the word that the product has been saved
        TfrmRecipe window;
        QVERIFY(window.Prepare(m_recipe, -1));
        Show(window);
        WhenModal<TfrmSaveRecipeAs>([](TfrmSaveRecipeAs* saveAs) {
            saveAs->ShowPage(1);
            saveAs->findChild<TPxFlatButton*>(QStringLiteral("cmdSave"))->click();
        });
        Click(&window, "cmdSaveAsNewRecipe");
        const int product =
            m_db->Value(QStringLiteral("SELECT Seq FROM tblProduct WHERE Product_Name = 'Shortbread'"))
                .toInt();
        QVERIFY(product != 0);
        TProductNutrients stored;
        QVERIFY(stored.Load(m_db->Data(), product));
        // Fibre is known only as at least 2.25 g, so the product has it as not measured.
        QCOMPARE(stored.Values, (TNutrientValues{{Seq("NA"), Currency::FromValue(4.25L)}}));
    }
};

QTEST_MAIN(TestRecipeNutrients)
#include "tst_recipenutrients.moc"
