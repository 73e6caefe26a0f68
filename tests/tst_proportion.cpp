// The protein : fat : carbohydrate proportion: rounded from the exact quotient, and the same figures in the
// product list, the product editor, the recipe list and printout, and the menu.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/Formats.h"
#include "base/ItemKinds.h"
#include "base/Proportion.h"
#include "base/TGlobalState.h"
#include "data/CalculatedFields.h"
#include "model/TMealMenu.h"
#include "model/TProduct.h"
#include "model/TRecipe.h"

#include <QTest>

namespace {

Currency Amount(double value) {
    return Currency::FromValue(value);
}

} // namespace

class TestProportion : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTestDatabase> m_db;

private Q_SLOTS:
    void init() { m_db = std::make_unique<TTestDatabase>(); }
    void cleanup() { m_db.reset(); }

    // Quotients that end in an exact half round to the even hundredth.
    void proportions_data() {
        QTest::addColumn<double>("protein");
        QTest::addColumn<double>("fat");
        QTest::addColumn<double>("carbo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.3 / 0.8 = 0.375") << 0.8 << 0.3 << 2.4 << "1 : 0.38 : 3";
        QTest::newRow("0.9 / 2.4 = 0.375") << 2.4 << 0.9 << 3.3 << "1 : 0.38 : 1.38";
        QTest::newRow("3.3 / 2.4 = 1.375") << 2.4 << 3.3 << 0.0 << "1 : 1.38 : 0";
        QTest::newRow("1 / 8 = 0.125") << 8.0 << 1.0 << 3.0 << "1 : 0.12 : 0.38";
        QTest::newRow("no protein") << 0.0 << 0.8 << 0.3 << "0 : 1 : 0.38";
        QTest::newRow("carbohydrate only") << 0.0 << 0.0 << 52.5 << "0 : 0 : 1";
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << "0 : 0 : 0";
    }
    void proportions() {
        QFETCH(double, protein);
        QFETCH(double, fat);
        QFETCH(double, carbo);
        QFETCH(QString, expected);
        const auto text = [](double protein, double fat, double carbo) {
            return QStringLiteral("%1 : %2 : %3")
                .arg(FormatTwoDecimals(protein), FormatTwoDecimals(fat), FormatTwoDecimals(carbo))
                .replace(Global().DecimalSeparator, QLatin1Char('.'));
        };

        const TProportion proportion = CalculateProportion(Amount(protein), Amount(fat), Amount(carbo));
        QCOMPARE(text(proportion.Protein, proportion.Fat, proportion.Carbo), expected);

        // The product editor and the product list.
        const int seq = m_db->AddProduct(QStringLiteral("Food"), 100, protein, fat, carbo);
        TProduct product;
        QVERIFY(product.Load(seq));
        product.CalculateRatios();
        QCOMPARE(text(product.ProteinRatio, product.FatRatio, product.CarboRatio), expected);
        TDataSet& products = m_db->Data().qryProduct;
        m_db->Data().RefreshDataSet(products);
        QVERIFY(products.Locate(QStringLiteral("Seq"), seq));
        const auto shown = [](const TDataSet& list) {
            const int row = list.RecNo();
            return QStringLiteral("%1 : %2 : %3")
                .arg(list.DisplayText(row, QStringLiteral("Protein_Ratio")),
                     list.DisplayText(row, QStringLiteral("Fat_Ratio")),
                     list.DisplayText(row, QStringLiteral("Carbo_Ratio")))
                .replace(Global().DecimalSeparator, QLatin1Char('.'));
        };
        QCOMPARE(shown(products), expected);

        // A recipe with these values per 100 g: its editor and its list (which the printouts share).
        QVERIFY(m_db->Data().RunSQL(
            QStringLiteral("INSERT INTO tblRecipe (Recipe_Name, Recipe_People, Recipe_Cooked_Weight, "
                           "Recipe_Protein_Per100g, Recipe_Fat_Per100g, Recipe_Carbo_Per100g) "
                           "VALUES ('Dish', 1, 100, :protein, :fat, :carbo)"),
            {{QStringLiteral(":protein"), protein},
             {QStringLiteral(":fat"), fat},
             {QStringLiteral(":carbo"), carbo}}));
        TDataSet& recipes = m_db->Data().qryRecipe;
        m_db->Data().RefreshDataSet(recipes);
        QVERIFY(recipes.Locate(QStringLiteral("Recipe_Name"), QStringLiteral("Dish")));
        QCOMPARE(shown(recipes), expected);
        TRecipe recipe;
        QVERIFY(recipe.Load(recipes.FieldByName(QStringLiteral("Seq")).toInt()));
        recipe.CalculateRatios();
        QCOMPARE(text(recipe.ProteinRatio, recipe.FatRatio, recipe.CarboRatio), expected);

        // The product as a menu item.
        TMealMenu item;
        item.SetValues(QStringLiteral("Food"), 1, 0, 0, 0, Currency::FromWhole(1), Amount(carbo), Amount(fat),
                       Amount(protein), 100, 0, 0, 0, Currency::FromWhole(100), 5, 0, seq, ItemKindProduct);
        QCOMPARE(text(item.ProteinRatio, item.FatRatio, item.CarboRatio), expected);
    }
};

QTEST_GUILESS_MAIN(TestProportion)
#include "tst_proportion.moc"
