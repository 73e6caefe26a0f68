// The diet calculation, storing persons, the person list and the dietician report data.

#include "TestSupport.h"
#include "base/Currency.h"
#include "base/DisplayRules.h"
#include "base/EnergyUnits.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "data/TSharedLists.h"
#include "model/EnergyTarget.h"
#include "model/InputLimits.h"
#include "model/TPerson.h"

#include <QStandardItemModel>
#include <QTest>

namespace {

// Sets just the six inputs the diet calculation reads from a person in these tests; Activity, Work
// and the name stay at their defaults unless a test sets them. Nothing is derived here, so a test
// must call Calculate() itself before it looks at targets, BMI or energy. In the cases below
// gender 1 is a woman, 2 a man and 0 not chosen.
TDietician Person(int age, int height, int weight, int gender, int body, int variant) {
    TDietician person;
    person.Age = age;
    person.Height = height;
    person.Weight = weight;
    person.Gender = gender;
    person.Body = body;
    person.Optimal = variant;
    return person;
}

} // namespace

// Tests run as Qt Test slots: a slot whose name ends in _data fills a table, and the slot of the
// same name runs once for each row. Values are streamed into a row in the order of the addColumn
// calls, and QFETCH finds them by name and type, so a new column means changing the rows and the
// fetch together. Tests that touch stored data create their own TTestDatabase.
class TestPersons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The recommended weight is height - 100, times 0.92 for a woman, then times 1.1 for body type
    // 1 or 0.9 for type 3. The grams are that weight times the factors of the variant, rounded to
    // whole grams. BMI uses the real weight, and the weight error is the real minus the
    // recommended weight in whole kilograms.
    void calculation_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("variant");
        QTest::addColumn<double>("recommended");
        QTest::addColumn<QList<int>>("grams"); // protein, fat, carbohydrate: min and max
        QTest::addColumn<double>("bmi");
        QTest::addColumn<int>("weightError");
        // 180 - 100 = 80 kg; factors 0.8 and 1.0, 2.4 and 3.4, 0.6 and 0.8 give the six targets.
        // The weight is 1.125 times the recommended one, yet the factors equal those of the 80 kg
        // man further down: this variant is not lowered here.
        QTest::newRow("man, variant 2")
            << 180 << 90 << 2 << 2 << 2 << 80.0 << QList<int>{64, 80, 192, 272, 48, 64} << 27.7778 << 10;
        // 65 x 0.92 x 1.1 = 65.78 kg. Variant 1 without an overweight level takes 2.5 and 3.5 for
        // the second pair: 164.45 -> 164 and 230.23 -> 230. The weight error is 4.22 -> 4.
        QTest::newRow("woman, large frame, variant 1")
            << 165 << 70 << 1 << 1 << 1 << 65.78 << QList<int>{66, 66, 164, 230, 33, 53} << 25.7117 << 4;
        // 100 / 70 = 1.4286, so the second pair of factors falls from 2.5 and 3.5 to 1.5 and 2.0:
        // 105 and 140 g. The protein and carbohydrate factors stay as they are without a level.
        QTest::newRow("highest overweight level")
            << 170 << 100 << 2 << 2 << 1 << 70.0 << QList<int>{70, 70, 105, 140, 35, 56} << 34.6021 << 30;
        // 60 x 0.92 x 0.9 = 49.68 kg. The weight is 1.61 times that, but variant 4 keeps its
        // factors 2.2 and 3.2 (109.30 -> 109, 158.98 -> 159), the same ones a man at his
        // recommended weight gets in the last row.
        QTest::newRow("woman, small frame, variant 4")
            << 160 << 80 << 1 << 3 << 4 << 49.68 << QList<int>{30, 40, 109, 159, 40, 50} << 31.25 << 30;
        // 141 cm is the smallest whole height that is calculated; 140 is turned down, as the later
        // tests show.
        QTest::newRow("just tall enough")
            << 141 << 41 << 2 << 2 << 2 << 41.0 << QList<int>{33, 41, 98, 139, 25, 33} << 20.6227 << 0;
        // The recommended weight is 53 x 0.92 x 1.1 = 53.636 kg, and 59 / 53.636 = 1.10001. The
        // ratio is rounded to four decimals before it is compared, and a level needs more than
        // 1.1, so the full factors 2.5 and 3.5 still apply: 134 and 188 g. Comparing the unrounded
        // ratio would change this row.
        QTest::newRow("ratio 1.1000 after rounding: no level")
            << 153 << 59 << 1 << 1 << 1 << 53.636 << QList<int>{54, 54, 134, 188, 27, 43} << 25.2040 << 5;
        // The recommended weight is 83 x 0.92 = 76.36 kg, and 84 / 76.36 = 1.10005 rounds to
        // 1.1001, just past the limit. With the full factors the second pair would be 191 and 267
        // g; the first level brings it down to 172 and 239.
        QTest::newRow("ratio 1.1001: first level")
            << 183 << 84 << 1 << 2 << 1 << 76.36 << QList<int>{76, 76, 172, 239, 38, 61} << 25.0829 << 8;
        // Three values of this row are ties: 0.5 x 65 = 32.5 -> 32, 2.5 x 65 = 162.5 -> 162 and
        // 3.5 x 65 = 227.5 -> 228. Rounding halves up would break the first two, and rounding them
        // down the third.
        QTest::newRow("tie 32.5 g goes to 32")
            << 165 << 65 << 2 << 2 << 1 << 65.0 << QList<int>{65, 65, 162, 228, 32, 52} << 23.8751 << 0;
        QTest::newRow("tie 33.5 g goes to 34")
            << 167 << 67 << 2 << 2 << 1 << 67.0 << QList<int>{67, 67, 168, 234, 34, 54} << 24.0238 << 0;
        // A body type other than 1 to 3 is not an error: no frame factor is applied. Body type 0
        // is different, since it means nothing was chosen and stops the calculation.
        QTest::newRow("unknown body type keeps height - 100")
            << 180 << 80 << 2 << 5 << 2 << 80.0 << QList<int>{64, 80, 192, 272, 48, 64} << 24.6914 << 0;
        QTest::newRow("variant above 4 uses variant 4")
            << 180 << 80 << 2 << 2 << 7 << 80.0 << QList<int>{48, 64, 176, 256, 64, 80} << 24.6914 << 0;
    }
    // Calculates with a fixed age of 30, well inside the accepted range, so that the row's own
    // values decide the result.
    void calculation() {
        QFETCH(int, height);
        QFETCH(int, weight);
        QFETCH(int, gender);
        QFETCH(int, body);
        QFETCH(int, variant);
        QFETCH(double, recommended);
        QFETCH(QList<int>, grams);
        QFETCH(double, bmi);
        QFETCH(int, weightError);
        TDietician person = Person(30, height, weight, gender, body, variant);
        person.Calculate();
        // Both sides are Currency values of four decimals, so 27.7778 in the table matches a BMI
        // of 27.77777... after rounding.
        QCOMPARE(person.RecommendedWeight, Currency::FromValue(recommended));
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE((QList<int>{person.ProteinMin, person.ProteinMax, person.FatMin, person.FatMax,
                             person.CarbMin, person.CarbMax}),
                 grams);
        QCOMPARE(person.BMI, Currency::FromValue(bmi));
        QCOMPARE(person.WeightError, weightError);
    }

    // The equation's own examples, then the activity levels: resting energy times the level of the work
    // plus that of free time, kept within 1.4 and 2.4, in whole kcal rounded half to even.
    void energyTarget_data() {
        QTest::addColumn<QList<int>>("values"); // sex, age, height, weight, activity, work
        QTest::addColumn<double>("resting");
        QTest::addColumn<int>("kcal");
        QTest::newRow("man, sitting, low activity")
            << QList<int>{2, 30, 180, 80, 1, 1} << 1780.0 << 2581; // 1780 x 1.45
        QTest::newRow("woman, mostly sitting, moderate activity")
            << QList<int>{1, 25, 165, 60, 2, 2} << 1345.25 << 2354; // 1345.25 x 1.75 = 2354.19
        QTest::newRow("heavy work and very high activity stop at 2.4")
            << QList<int>{2, 40, 175, 90, 4, 6} << 1798.75 << 4317; // 2.25 + 0.3 -> 2.4
        QTest::newRow("standing work, high activity")
            << QList<int>{1, 60, 170, 65, 3, 3} << 1251.5 << 2566; // 1251.5 x 2.05 = 2565.575
        QTest::newRow("activity and work not chosen count as the lowest")
            << QList<int>{1, 50, 160, 70, 0, 0} << 1289.0 << 1869; // 1289 x 1.45 = 1869.05
        QTest::newRow("a tie goes to the even kcal")
            << QList<int>{2, 30, 180, 81, 1, 1} << 1790.0 << 2596; // 2595.5
        // The resting energy can still be worked out here, 1855 kcal, but the target is refused:
        // the limits on age and height belong to Calculate() and not to RestingEnergyKcal(). A 0
        // in the kcal column means that no target is expected.
        QTest::newRow("age 15: none") << QList<int>{2, 15, 180, 80, 1, 1} << 1855.0 << 0;
        QTest::newRow("height 140: none") << QList<int>{2, 30, 140, 80, 1, 1} << 1530.0 << 0;
        QTest::newRow("no sex: none") << QList<int>{0, 30, 180, 80, 1, 1} << 1614.0 << 0;
    }
    void energyTarget() {
        QFETCH(QList<int>, values);
        QFETCH(double, resting);
        QFETCH(int, kcal);
        // Without a sex there is no equation to choose, so the resting figure of that row is not
        // compared.
        if (values[0] != 0) {
            QCOMPARE(RestingEnergyKcal(values[0], values[1], values[2], values[3]), (long double)resting);
        }
        // The rows list the sex first, while Person() takes it after the weight; the indexes are
        // therefore not in order. Activity and Work have to be set before Calculate(), which reads
        // them.
        TDietician person = Person(values[1], values[2], values[3], values[0], 2, 2);
        person.Activity = values[4];
        person.Work = values[5];
        // A marker no row would calculate. It shows that a refused calculation keeps an earlier
        // target instead of clearing it to 0.
        person.EnergyTarget = 7;
        person.Calculate();
        QCOMPARE(person.EnergyTarget, kcal == 0 ? 7 : kcal); // missing values leave the target as it was
    }

    // The balanced variant takes 10-35 % of the energy as protein, 20-35 % as fat and 45-65 % as
    // carbohydrate, at 4, 9 and 4 kcal a gram.
    void balancedVariant_data() {
        QTest::addColumn<QList<int>>("values"); // sex, age, height, weight, activity, work
        QTest::addColumn<QList<int>>("grams");  // protein, fat, carbohydrate: min and max
        // 2581 kcal: 64.525, 225.84; 57.36, 100.37; 290.36, 419.41
        QTest::newRow("2581 kcal") << QList<int>{2, 30, 180, 80, 1, 1}
                                   << QList<int>{65, 226, 57, 100, 290, 419};
        // 2354 kcal: 58.85, 205.98; 52.31, 91.54; 264.83, 382.53
        QTest::newRow("2354 kcal") << QList<int>{1, 25, 165, 60, 2, 2}
                                   << QList<int>{59, 206, 52, 92, 265, 383};
        // 1869 kcal: 46.725, 163.54; 41.53, 72.68; 210.26, 303.71
        QTest::newRow("1869 kcal") << QList<int>{1, 50, 160, 70, 0, 0}
                                   << QList<int>{47, 164, 42, 73, 210, 304};
    }
    void balancedVariant() {
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, grams);
        // The ranges depend on the energy target, which the same Calculate() call works out from
        // sex, age, height, weight, activity and work. 10 % of 2581 kcal at 4 kcal a gram is
        // 64.525 -> 65 g.
        TDietician person = Person(values[1], values[2], values[3], values[0], 2, BalancedDietVariant);
        person.Activity = values[4];
        person.Work = values[5];
        person.Calculate();
        QCOMPARE((QList<int>{person.ProteinMin, person.ProteinMax, person.FatMin, person.FatMax,
                             person.CarbMin, person.CarbMax}),
                 grams);
        TTestDatabase db;
        // The limit is 10 g per kilogram of the recommended weight. The first row has 80 kg and so
        // allows 800 g, well above its largest target of 419 g. Both result pointers may be null
        // when just the verdict is wanted.
        QVERIFY(person.CheckValues(nullptr, nullptr)); // the ranges are ones the person may be saved with
        QCOMPARE(BalancedRanges(2000).FatMax, 78);     // 77.78
        QCOMPARE(BalancedRanges(2020).ProteinMin, 50); // 50.5: ties go to the even gram
        QCOMPARE(BalancedRanges(2060).ProteinMin, 52); // 51.5
    }

    // Each row spoils one value of a person who could otherwise be calculated: 30 years, 180 cm,
    // 80 kg, a man with body type 2 and variant 2.
    void conditionsNotMetChangeNothing_data() {
        QTest::addColumn<QList<int>>("values"); // age, height, weight, gender, body, variant
        QTest::newRow("age 15") << QList<int>{15, 180, 80, 2, 2, 2};
        QTest::newRow("height 140") << QList<int>{30, 140, 80, 2, 2, 2};
        QTest::newRow("weight 0") << QList<int>{30, 180, 0, 2, 2, 2};
        QTest::newRow("no gender") << QList<int>{30, 180, 80, 0, 2, 2};
        QTest::newRow("no body type") << QList<int>{30, 180, 80, 2, 0, 2};
        QTest::newRow("no diet variant") << QList<int>{30, 180, 80, 2, 2, 0};
    }
    void conditionsNotMetChangeNothing() {
        QFETCH(QList<int>, values);
        TDietician person = Person(values[0], values[1], values[2], values[3], values[4], values[5]);
        // The markers 11 to 14 differ from what a calculation would give for such a man (64 g, 80
        // kg, BMI 24.6914, error 0), so a partial calculation would show up.
        person.ProteinMin = 11;
        person.RecommendedWeight = Currency::FromWhole(12);
        person.BMI = Currency::FromWhole(13);
        person.WeightError = 14;
        person.Calculate();
        QCOMPARE(person.ProteinMin, 11);
        QCOMPARE(person.RecommendedWeight, Currency::FromWhole(12));
        QCOMPARE(person.BMI, Currency::FromWhole(13));
        QCOMPARE(person.WeightError, 14);
    }

    // The target column is the index used by Target() and SetTarget(): 0 and 1 are protein minimum
    // and maximum, 2 and 3 fat, 4 and 5 carbohydrate.
    void aFactorGivesOnlyItsTarget_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("grams");
        // Recommended weight 65.78 kg: the factor times it, to whole grams, halves to even.
        QTest::newRow("protein maximum") << 1 << 1.25 << 82;
        // 2.5 x 65.78 = 164.45 -> 164, which is also the calculated value, so this row shows that
        // typing the variant's own factor changes nothing.
        QTest::newRow("fat minimum") << 2 << 2.5 << 164;
        QTest::newRow("a factor of four decimals") << 5 << 0.7601 << 50;
        QTest::newRow("nothing") << 4 << 0.0 << 0;
    }
    void aFactorGivesOnlyItsTarget() {
        QFETCH(int, target);
        QFETCH(double, factor);
        QFETCH(int, grams);
        TDietician person = Person(30, 165, 70, 1, 1, 1);
        person.Calculate();
        QList<int> expected;
        for (int i = 0; i < TDietician::TargetCount; ++i) {
            expected << person.Target(i);
        }
        // The calculated targets are copied first and one entry is replaced, so the comparison
        // also fails if setting one target disturbs another.
        expected[target] = grams;
        person.SetTarget(target, person.TargetOfFactor(factor));
        QCOMPARE((QList<int>{person.ProteinMin, person.ProteinMax, person.FatMin, person.FatMax,
                             person.CarbMin, person.CarbMax}),
                 expected);
    }

    // The advice shows each target per kilogram of the recommended weight (unrounded) beside its grams;
    // without a recommended weight the factors are 0 and the grams stay as they are.
    void targetFigures_data() {
        QTest::addColumn<QList<int>>("values"); // age, height, weight, gender, body, variant
        QTest::addColumn<QList<double>>("perKilogram");
        QTest::addColumn<QList<int>>("grams");
        QTest::newRow("recommended 80 kg")
            << QList<int>{30, 180, 90, 2, 2, 2} << QList<double>{0.8, 1.0, 2.4, 3.4, 0.6, 0.8}
            << QList<int>{64, 80, 192, 272, 48, 64};
        QTest::newRow("recommended 70 kg, highest level")
            << QList<int>{30, 170, 100, 2, 2, 1} << QList<double>{1.0, 1.0, 1.5, 2.0, 0.5, 0.8}
            << QList<int>{70, 70, 105, 140, 35, 56};
        // Rounded grams give back a factor beside the one that produced them: 66 g / 65.78 kg.
        QTest::newRow("recommended 65.78 kg")
            << QList<int>{30, 165, 70, 1, 1, 1}
            << QList<double>{66 / 65.78, 66 / 65.78, 164 / 65.78, 230 / 65.78, 33 / 65.78, 53 / 65.78}
            << QList<int>{66, 66, 164, 230, 33, 53};
        // With no recommended weight the division by it must be avoided: the factors come out as
        // 0, and the grams stored earlier survive.
        QTest::newRow("weight 0: no recommended weight")
            << QList<int>{30, 180, 0, 2, 2, 2} << QList<double>{0, 0, 0, 0, 0, 0}
            << QList<int>{7, 7, 7, 7, 7, 7};
        QTest::newRow("nothing entered") << QList<int>{0, 0, 0, 0, 0, 0} << QList<double>{0, 0, 0, 0, 0, 0}
                                         << QList<int>{7, 7, 7, 7, 7, 7};
    }
    void targetFigures() {
        QFETCH(QList<int>, values);
        QFETCH(QList<double>, perKilogram);
        QFETCH(QList<int>, grams);
        TDietician person = Person(values[0], values[1], values[2], values[3], values[4], values[5]);
        for (int i = 0; i < TDietician::TargetCount; ++i) {
            person.SetTarget(i, 7); // stored targets, kept where nothing is calculated
        }
        person.Calculate();
        for (int i = 0; i < TDietician::TargetCount; ++i) {
            const TDietician::TTargetFigures figures = person.TargetFigures(i);
            // The factor is worked out from the stored whole grams and not remembered: 66 / 65.78
            // = 1.0033, although the variant's factor was 1.0.
            QCOMPARE(double(figures.PerKilogram), perKilogram.at(i));
            QCOMPARE(figures.Grams, grams.at(i));
        }
    }

    // A factor typed per kilogram gives its target in whole grams, halves to even, and shows again as typed.
    void aTypedFactorRoundsToWholeGrams_data() {
        QTest::addColumn<int>("height"); // recommended weight height - 100 (body type 2, man)
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("grams");
        QTest::newRow("32.5 g goes to 32") << 165 << 0.5 << 32;
        QTest::newRow("33.5 g goes to 34") << 167 << 0.5 << 34;
        // At 80 kg the step between 0 and 1 g lies at a factor of 0.00625: 0.0062 gives 0.496 g
        // and 0.0063 gives 0.504 g.
        QTest::newRow("below half a gram") << 180 << 0.0062 << 0;
        QTest::newRow("above half a gram") << 180 << 0.0063 << 1;
    }
    void aTypedFactorRoundsToWholeGrams() {
        QFETCH(int, height);
        QFETCH(double, factor);
        QFETCH(int, grams);
        TDietician person = Person(30, height, 80, 2, 2, 2);
        person.Calculate();
        // SetTargetFactor() turns the factor into grams and stores them in one call. Calculate()
        // must have run before, since the factor is multiplied by the recommended weight.
        person.SetTargetFactor(3, factor);
        QCOMPARE(person.TargetFigures(3).Grams, grams);
        // The factor read back follows from the rounded grams: 0.5 at 65 kg is stored as 32 g and
        // reads as 32 / 65 = 0.4923.
        QCOMPARE(double(person.TargetFigures(3).PerKilogram), grams / double(height - 100));
    }

    void checks_data() {
        QTest::addColumn<QList<int>>("values"); // age, height, weight, then the six targets
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("text");  // of the message: 421 minimum above maximum, 422 out of range
        QTest::addColumn<int>("about"); // the text that names the value
        QTest::addColumn<int>("max");
        // A recommended weight of 70 kg: at most 700 g a day of any nutrient.
        const QList<int> good = {40, 170, 80, 70, 80, 150, 220, 35, 56};
        // Returns a changed copy of the good values, so that a row differs from them in one place.
        // Indexes 0 to 2 are age, height and weight; 3 to 8 are the targets in the order of
        // SetTarget().
        const auto with = [&good](int index, int value) {
            QList<int> values = good;
            values[index] = value;
            return values;
        };
        QTest::newRow("all within") << good << int(TPersonField::None) << 0 << 0 << 0;
        QTest::newRow("minimum equal to maximum") << with(3, 80) << int(TPersonField::None) << 0 << 0 << 0;
        // A minimum of 81 against a maximum of 80. The field reported is the minimum, even though
        // either value could be corrected.
        QTest::newRow("protein minimum above maximum")
            << with(3, 81) << int(TPersonField::ProteinMin) << 421 << 17 << 0;
        QTest::newRow("carbohydrate minimum above maximum")
            << with(7, 57) << int(TPersonField::CarbMin) << 421 << 19 << 0;
        QTest::newRow("negative fat target") << with(5, -1) << int(TPersonField::FatMin) << 422 << 18 << 10;
        // 701 g is one gram over 10 x 70 kg. The message gives the limit as 10, the factor, and
        // not as 700 g.
        QTest::newRow("more than 10 g a kilogram")
            << with(6, 701) << int(TPersonField::FatMax) << 422 << 18 << 10;
        QTest::newRow("negative age") << with(0, -3) << int(TPersonField::Age) << 422 << 304 << 150;
        QTest::newRow("height of 10 m") << with(1, 1000) << int(TPersonField::Height) << 422 << 305 << 300;
        QTest::newRow("weight of a tonne") << with(2, 1000) << int(TPersonField::Weight) << 422 << 306 << 500;
    }
    void checks() {
        QFETCH(QList<int>, values);
        QFETCH(int, field);
        QFETCH(int, text);
        QFETCH(int, about);
        QFETCH(int, max);
        TTestDatabase db;
        QString message;
        if (text == 421) {
            message = LanguageText(421).arg(LanguageText(about));
        } else if (text == 422) {
            // A target is told as the factor the user types.
            const QString name =
                about < 100 ? LanguageText(about) + QStringLiteral(" (") + FieldName(415) + QLatin1Char(')')
                            : FieldName(about);
            message = LanguageText(422).arg(name, QStringLiteral("0"), QString::number(max));
        }
        TDietician person = Person(values[0], values[1], values[2], 2, 2, 2);
        // Set by hand, with no Calculate(), because calculating would replace the faulty targets
        // and the 70 kg on which the 700 g limit rests.
        person.RecommendedWeight = Currency::FromWhole(70);
        for (int i = 0; i < TDietician::TargetCount; ++i) {
            person.SetTarget(i, values[3 + i]);
        }
        // Starts at a field that the valid rows do not expect, so they pass only if CheckValues()
        // also writes None on success.
        TPersonField at = TPersonField::Age;
        QString error;
        QCOMPARE(person.CheckValues(&at, &error), field == int(TPersonField::None));
        QCOMPARE(int(at), field);
        QCOMPARE(error, message);
    }

    void savedAndLoadedBack() {
        TTestDatabase db;
        TDietician person = Person(42, 180, 90, 2, 2, 2);
        // The apostrophe and the semicolon would break or end a statement put together from text;
        // the name has to come back unchanged.
        person.Name = QStringLiteral("O'Hara; DROP TABLE tblPerson");
        person.Dieting = 3;
        person.Activity = 4;
        person.Work = 6;
        person.Calculate();
        QVERIFY(person.SavePerson(db.Data()));
        // Saving a new person writes the number of its row back into Seq, and the global state
        // keeps the same number.
        QCOMPARE(person.Seq, db.Value(QStringLiteral("SELECT MAX(Seq) FROM tblPerson")).toInt());
        QCOMPARE(Global().LastSavedSeq, person.Seq);
        QCOMPARE(db.Value(QStringLiteral("SELECT Person_People FROM tblPerson")).toInt(), 0);

        TDietician loaded;
        QVERIFY(loaded.LoadPerson(db.Data(), person.Seq));
        QCOMPARE(loaded.Name, person.Name);
        QCOMPARE((QList<int>{loaded.Age, loaded.Height, loaded.Weight, loaded.Gender, loaded.Body,
                             loaded.Optimal, loaded.Dieting, loaded.Activity, loaded.Work}),
                 (QList<int>{42, 180, 90, 2, 2, 2, 3, 4, 6}));
        QCOMPARE((QList<int>{loaded.ProteinMin, loaded.ProteinMax, loaded.FatMin, loaded.FatMax,
                             loaded.CarbMin, loaded.CarbMax, loaded.WeightError}),
                 (QList<int>{64, 80, 192, 272, 48, 64, 10}));
        QCOMPARE(loaded.RecommendedWeight, Currency::FromWhole(80));
        // Raw() counts ten-thousandths: 27.7778 is 277778. Comparing it shows that the four
        // decimals survive storing.
        QCOMPARE(loaded.BMI.Raw(), qint64(277778));
        QCOMPARE(loaded.EnergyTarget, 4368); // 1820 kcal at rest x 2.4

        // Saving again with Seq set updates the same row, hence the count of 1 below.
        loaded.Weight = 85;
        QVERIFY(loaded.SavePerson(db.Data()));
        QCOMPARE(loaded.Seq, person.Seq);
        QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblPerson")).toInt(), 1);
        QCOMPARE(db.Value(QStringLiteral("SELECT Person_Weight FROM tblPerson")).toInt(), 85);
    }

    void personList() {
        TTestDatabase db;
        QVERIFY(db.Data().RunSQL(QStringLiteral("INSERT INTO tblPerson (Person_Name, Person_People) VALUES "
                                                "('Tom', 1), ('anna', 0), ('Bob', 1)")));
        TPersonList& persons = Persons();
        QVERIFY(persons.LoadFromDatabase(db.Data()));
        QCOMPARE(persons.Count(), 3);
        QCOMPARE(persons.At(0).Person_Name, QStringLiteral("anna")); // names order without regard to case

        TComboBoxTarget box;
        box.Items = {QStringLiteral("Bob")};
        box.ItemIndex = 0;
        // The result tells whether the selection had to move. "Bob" is found again by his text, so
        // it is false, although his position changes from 0 to 1.
        QVERIFY(!persons.FillComboBox(box));
        QCOMPARE(box.Items,
                 (QStringList{QStringLiteral("anna"), QStringLiteral("Bob"), QStringLiteral("Tom")}));
        QCOMPARE(box.Text(), QStringLiteral("Bob"));

        box.Items = {QStringLiteral("Gone")};
        box.ItemIndex = 0;
        QVERIFY(persons.FillComboBox(box)); // the window reacts as if the first person were chosen
        QCOMPARE(box.ItemIndex, 0);

        QStandardItemModel grid;
        persons.FillGrid(grid);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.columnCount(), 2);
        for (int row = 0; row < 3; ++row) {
            const bool included = persons.At(row).Person_People == 1;
            QCOMPARE(grid.index(row, 0).data().toString(), persons.At(row).Person_Name);
            QCOMPARE(grid.index(row, 1).data().toString(),
                     included ? QStringLiteral("\u2612") : QStringLiteral("\u2610"));
            // Both cells of a row carry the person's number and the included flag, so either
            // column is enough to identify the person.
            for (int column = 0; column < 2; ++column) {
                QCOMPARE(grid.index(row, column).data(PersonSeqRole).toInt(), persons.At(row).Seq);
                QCOMPARE(grid.index(row, column).data(PersonIncludedRole).toInt(), included ? 1 : 0);
            }
        }
        QCOMPARE(grid.index(2, 0).data().toString(), QStringLiteral("Tom"));
        QCOMPARE(grid.index(2, 0).data(PersonIncludedRole).toInt(), 1);

        QVERIFY(db.Data().RunSQL(QStringLiteral("DELETE FROM tblPerson")));
        QVERIFY(persons.LoadFromDatabase(db.Data()));
        // An empty list leaves nothing to choose: the index becomes -1, and the result is false
        // although the earlier choice is gone.
        box.ItemIndex = 0;
        QVERIFY(!persons.FillComboBox(box));
        QCOMPARE(box.ItemIndex, -1);
        // The same model is filled a second time, which shows that the old rows are removed first.
        persons.FillGrid(grid);
        QCOMPARE(grid.rowCount(), 0);
        persons.Clear();
    }

    void dieticianReportData() {
        TTestDatabase db;
        TDietician person = Person(30, 165, 70, 1, 1, 1);
        person.Calculate();
        // Saving comes before PrepareReport() because the report row carries the person's Seq,
        // which a new person gets by being saved.
        QVERIFY(person.SavePerson(db.Data()));
        QVERIFY(person.PrepareReport(db.Data()));
        QVERIFY(person.PrepareReport(db.Data())); // refilled, not added to
        QCOMPARE(db.Value(QStringLiteral("SELECT COUNT(*) FROM tblDieticianReport")).toInt(), 1);
        QCOMPARE(db.Value(QStringLiteral("SELECT Seq FROM tblDieticianReport")).toInt(), person.Seq);
        // The report stores rounded figures: 65.78 kg becomes 65.8 and a BMI of 25.7117 becomes
        // 25.71, while the person keeps four decimals.
        QCOMPARE(db.Value(QStringLiteral("SELECT DieticianReport_Recommended_Weight FROM tblDieticianReport"))
                     .toDouble(),
                 65.8);
        QCOMPARE(db.Value(QStringLiteral("SELECT DieticianReport_BMI FROM tblDieticianReport")).toDouble(),
                 25.71);
        QCOMPARE(db.Value(QStringLiteral("SELECT DieticianReport_Fat_Max FROM tblDieticianReport")).toInt(),
                 230);
        TDataSet& report = db.Data().Lists().qryDieticianReport;
        QVERIFY(report.Open(db.Data().Database()));
        // The query joins minimum and maximum into one text. Protein shows "66 - 66" because
        // variant 1 uses the factor 1.0 for both ends.
        QCOMPARE(report.FieldByName(QStringLiteral("Protein")).toString(), QStringLiteral("66 - 66"));
        QCOMPARE(report.FieldByName(QStringLiteral("Fat")).toString(), QStringLiteral("164 - 230"));
        QCOMPARE(report.FieldByName(QStringLiteral("Carbo")).toString(), QStringLiteral("33 - 53"));
        // 1420.25 kcal at rest x 1.45, in the unit shown.
        QCOMPARE(report.FieldByName(QStringLiteral("Energy")).toString(),
                 FormatFigure(2059, TFigure::Energy) + QLatin1Char(' ') + EnergyUnitText());
        // The variants' names, the balanced one among them.
        QCOMPARE(LanguageTextPlain(DietVariantText(1)), LanguageTextPlain(311));
        QCOMPARE(LanguageTextPlain(DietVariantText(BalancedDietVariant)), QStringLiteral("Balanced"));
        // A number that belongs to no variant gives text number 0.
        QCOMPARE(DietVariantText(6), 0);
    }
};

// Runs without a GUI application: the combo box is tested through the plain TComboBoxTarget and
// the grid through an item model, so no widget is created. A test added here that needs one would
// require QTEST_MAIN.
QTEST_GUILESS_MAIN(TestPersons)
#include "tst_persons.moc"
