// The targets of a person by age and sex: the reference tables, the energy of children and teenagers, the
// ranges of the main nutrients, the age from the birth date and the person's own targets.

#include "TestSupport.h"
#include "base/Clock.h"
#include "model/ChildEnergy.h"
#include "model/NormNutrients.h"
#include "model/NormTables.h"
#include "model/PersonTargets.h"
#include "model/TPerson.h"

#include <QTest>

namespace {

// "CA >= 700 RDA": a target of 700 of kind RDA; "CA <= 2500 UL": a ceiling.
struct TExpected {
    QString Code;
    TTargetBound Bound;
    double Amount;
    QString Kind;
};
TExpected Parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    return {parts.at(0), parts.at(1) == QLatin1String(">=") ? TTargetBound::Target : TTargetBound::Ceiling,
            parts.at(2).toDouble(), parts.at(3)};
}

TDietician Person(const QList<int>& values) {
    TDietician person; // sex, age, height, weight, activity, body, variant, norm set
    person.Gender = values[0];
    person.Age = values[1];
    person.Height = values[2];
    person.Weight = values[3];
    person.Activity = values[4];
    person.Body = values[5];
    person.Optimal = values[6];
    person.Norms = static_cast<TNormSet>(values[7]);
    person.CalculateForAge(QDate(2027, 1, 4));
    return person;
}

const TNutrientTarget* Find(const QList<TNutrientTarget>& targets, const QString& code, TTargetBound bound) {
    for (const TNutrientTarget& target : targets) {
        if (target.Code == code && target.Bound == bound) {
            return &target;
        }
    }
    return nullptr;
}

} // namespace

class TestNorms : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shippedTablesRead() {
        QCOMPARE(NormTableFailure(), QString());
        for (const TNormTable* table : {&DriTable(), &EuLabellingTable(), &WhoLimitsTable()}) {
            QVERIFY(!table->Rows.isEmpty());
            for (const TNormRow& row : table->Rows) {
                QVERIFY2(TargetNutrientCodes().contains(row.Code), qPrintable(row.Code));
                QVERIFY(!table->Citation(row).isEmpty());
            }
        }
    }

    void tableLinesRefused_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown table") << QStringLiteral("CA\t*\t1\t3\tRDA\t700\tmg\tX");
        QTest::newRow("unknown kind") << QStringLiteral("CA\t*\t1\t3\tMAX\t700\tmg\tE");
        QTest::newRow("unknown unit") << QStringLiteral("CA\t*\t1\t3\tRDA\t700\tIU\tE");
        QTest::newRow("no amount") << QStringLiteral("CA\t*\t1\t3\tRDA\tmuch\tmg\tE");
        QTest::newRow("ages backwards") << QStringLiteral("CA\t*\t8\t4\tRDA\t700\tmg\tE");
        QTest::newRow("sex") << QStringLiteral("CA\tX\t1\t3\tRDA\t700\tmg\tE");
        QTest::newRow("columns") << QStringLiteral("CA\t*\t1\t3\tRDA\t700\tmg");
        QTest::newRow("two units") << QStringLiteral(
            "CA\t*\t1\t3\tRDA\t700\tmg\tE\nCA\t*\t4\t8\tRDA\t1\tg\tE");
    }
    void tableLinesRefused() {
        QFETCH(QString, line);
        const QString header = QStringLiteral("# a table\nsource\tA book\ntable\tE\tElements\n");
        TNormTable table;
        QString error;
        QVERIFY(ReadNormTable(header + QStringLiteral("CA\t*\t1\t3\tRDA\t700\tmg\tE"), &table, &error));
        QCOMPARE(table.Rows.size(), 1);
        QCOMPARE(table.Citation(table.Rows.at(0)), QStringLiteral("A book: Elements"));
        QVERIFY(!ReadNormTable(header + line, &table, &error));
        QVERIFY(error.startsWith(QStringLiteral("line ")));
        QVERIFY(table.Rows.isEmpty());
    }

    void targets_data() {
        QTest::addColumn<QList<int>>("person"); // sex (1 a woman), age, height, weight, activity, body,
                                                // variant, norm set (1 DRI, 2 EU)
        QTest::addColumn<QStringList>("expected");
        // A girl of 3, 95 cm, 14 kg, moderate activity (low active, PA 1.16). EER, girls 3-8 years:
        // 135.3 - 30.8 x 3 + 1.16 x (10.0 x 14 + 934 x 0.95) + 20 = 1254.568 -> 1255 kcal.
        // AMDR 1-3 years: protein 5-20 % -> 1255 x 0.05 / 4 = 15.69 -> 16 to 62.75 -> 63 g; fat 30-40 % ->
        // 41.83 -> 42 to 55.78 -> 56 g; carbohydrate 45-65 % -> 141.19 -> 141 to 203.94 -> 204 g.
        // DRI 1-3 years: calcium RDA 700, UL 2500 mg; iron RDA 7, UL 40 mg; vitamin D RDA 15, UL 63 µg;
        // sodium AI 800, CDRR 1200 mg; fibre AI 19 g. WHO: sugars 10 % -> 1255 x 0.1 / 4 = 31.4 g,
        // saturated fat 1255 x 0.1 / 9 = 13.9 g.
        QTest::newRow("girl of 3")
            << QList<int>{1, 3, 95, 14, 2, 0, 0, 1}
            << QStringList{
                   "ENERC_KCAL >= 1255 EER", "PROCNT >= 16 AMDR",  "PROCNT <= 63 AMDR",  "FAT >= 42 AMDR",
                   "FAT <= 56 AMDR",         "CHOCDF >= 141 AMDR", "CHOCDF <= 204 AMDR", "CA >= 700 RDA",
                   "CA <= 2500 UL",          "FE >= 7 RDA",        "FE <= 40 UL",        "VITD >= 15 RDA",
                   "VITD <= 63 UL",          "NA >= 800 AI",       "NA <= 1200 CDRR",    "FIBTG >= 19 AI",
                   "SUGAR <= 31.4 LIMIT",    "FASAT <= 13.9 LIMIT"};
        // A boy of 7, 122 cm, 23 kg, high activity (active, PA 1.26). EER, boys 3-8 years:
        // 88.5 - 61.9 x 7 + 1.26 x (26.7 x 23 + 903 x 1.22) + 20 = 1837.06 -> 1837 kcal.
        // AMDR 4-18 years: protein 10-30 % -> 45.93 -> 46 to 137.78 -> 138 g; fat 25-35 % -> 51.03 -> 51 to
        // 71.44 -> 71 g; carbohydrate 45-65 % -> 206.66 -> 207 to 298.51 -> 299 g.
        // DRI 4-8 years: calcium 1000 (UL 2500), iron 10 (UL 40), zinc 5 (UL 12) mg; vitamin C 25 mg;
        // vitamin D 15 (UL 75) µg; sodium AI 1000, CDRR 1500 mg (so no WHO salt limit beside it); fibre
        // 25 g. WHO sugars 1837 x 0.1 / 4 = 45.9 g, saturated fat 1837 x 0.1 / 9 = 20.4 g.
        QTest::newRow("boy of 7") << QList<int>{2, 7, 122, 23, 3, 0, 0, 1}
                                  << QStringList{"ENERC_KCAL >= 1837 EER",
                                                 "PROCNT >= 46 AMDR",
                                                 "PROCNT <= 138 AMDR",
                                                 "FAT >= 51 AMDR",
                                                 "FAT <= 71 AMDR",
                                                 "CHOCDF >= 207 AMDR",
                                                 "CHOCDF <= 299 AMDR",
                                                 "CA >= 1000 RDA",
                                                 "FE >= 10 RDA",
                                                 "ZN >= 5 RDA",
                                                 "ZN <= 12 UL",
                                                 "VITC >= 25 RDA",
                                                 "VITD <= 75 UL",
                                                 "NA <= 1500 CDRR",
                                                 "SUGAR <= 45.9 LIMIT",
                                                 "CA <= 2500 UL",
                                                 "FE <= 40 UL",
                                                 "VITD >= 15 RDA",
                                                 "NA >= 1000 AI",
                                                 "FIBTG >= 25 AI",
                                                 "FASAT <= 20.4 LIMIT"};
        // A girl of 14, 160 cm, 50 kg, moderate activity (PA 1.16). EER, girls 9-18 years:
        // 135.3 - 30.8 x 14 + 1.16 x (10.0 x 50 + 934 x 1.60) + 25 = 2042.60 -> 2043 kcal.
        // AMDR: protein 51.08 -> 51 to 153.23 -> 153 g; fat 56.75 -> 57 to 79.45 -> 79 g; carbohydrate
        // 229.84 -> 230 to 331.99 -> 332 g. DRI girls 14-18: iron 15 (UL 45), calcium 1300 (UL 3000),
        // magnesium 360, vitamin C 65, potassium 2300 mg; zinc 9 (UL 34) mg; vitamin D 15 (UL 100) µg;
        // sodium AI 1500, CDRR 2300 mg; fibre 26 g. WHO sugars 2043 x 0.1 / 4 = 51.075 -> 51.1 g,
        // saturated fat 2043 x 0.1 / 9 = 22.7 g.
        QTest::newRow("girl of 14") << QList<int>{1, 14, 160, 50, 2, 0, 0, 1}
                                    << QStringList{"ENERC_KCAL >= 2043 EER",
                                                   "PROCNT >= 51 AMDR",
                                                   "PROCNT <= 153 AMDR",
                                                   "FAT >= 57 AMDR",
                                                   "FAT <= 79 AMDR",
                                                   "CHOCDF >= 230 AMDR",
                                                   "CHOCDF <= 332 AMDR",
                                                   "FE >= 15 RDA",
                                                   "FE <= 45 UL",
                                                   "CA >= 1300 RDA",
                                                   "CA <= 3000 UL",
                                                   "MG >= 360 RDA",
                                                   "VITC >= 65 RDA",
                                                   "K >= 2300 AI",
                                                   "ZN >= 9 RDA",
                                                   "ZN <= 34 UL",
                                                   "VITD >= 15 RDA",
                                                   "VITD <= 100 UL",
                                                   "NA >= 1500 AI",
                                                   "NA <= 2300 CDRR",
                                                   "FIBTG >= 26 AI",
                                                   "SUGAR <= 51.1 LIMIT",
                                                   "FASAT <= 22.7 LIMIT"};
        // A woman of 35, 165 cm, 70 kg, body type 1, diet variant 1: the adults' calculation (protein
        // 66-66, fat 164-230, carbohydrate 33-53 g); energy 10 x 70 + 6.25 x 165 - 5 x 35 - 161 = 1395.25
        // kcal at rest x 1.45 = 2023.11 -> 2023 kcal. DRI women 31-50: iron 18 (UL 45), calcium 1000 (UL
        // 2500), magnesium 320, vitamin C 75, potassium 2600 mg; sodium AI 1500, CDRR 2300 mg; fibre 25 g;
        // vitamin D 15 (UL 100) µg. WHO sugars
        // 2023 x 0.1 / 4 = 50.6 g, saturated fat 2023 x 0.1 / 9 = 22.5 g.
        QTest::newRow("woman of 35")
            << QList<int>{1, 35, 165, 70, 0, 1, 1, 1}
            << QStringList{"ENERC_KCAL >= 2023 CALC", "PROCNT >= 66 CALC", "PROCNT <= 66 CALC",
                           "FAT >= 164 CALC",         "FAT <= 230 CALC",   "CHOCDF >= 33 CALC",
                           "CHOCDF <= 53 CALC",       "FE >= 18 RDA",      "CA >= 1000 RDA",
                           "MG >= 320 RDA",           "VITC >= 75 RDA",    "K >= 2600 AI",
                           "FIBTG >= 25 AI",          "VITD >= 15 RDA",    "SUGAR <= 50.6 LIMIT",
                           "FASAT <= 22.5 LIMIT",     "FE <= 45 UL",       "CA <= 2500 UL",
                           "NA >= 1500 AI",           "NA <= 2300 CDRR",   "VITD <= 100 UL"};
        // The same woman on the EU label references (adults): iron 14, calcium 800, vitamin C 80 mg;
        // sodium 6 g salt / 2.5 = 2400 mg, sugars 90 g, saturates 20 g as maxima.
        QTest::newRow("woman of 35, EU")
            << QList<int>{1, 35, 165, 70, 0, 1, 1, 2}
            << QStringList{"ENERC_KCAL >= 2023 CALC", "FE >= 14 RI",      "CA >= 800 RI",
                           "VITC >= 80 RI",           "NA <= 2400 RIMAX", "SUGAR <= 90 RIMAX",
                           "FASAT <= 20 RIMAX"};
        // A man of 75, 175 cm, 75 kg, body type 2, diet variant 2: recommended weight 75 kg, protein
        // 0.8-1.0 -> 60-75, fat 2.4-3.4 -> 180-255, carbohydrate 0.6-0.8 -> 45-60 g; energy
        // (750 + 1093.75 - 375 + 5) x 1.45 = 2136.94 -> 2137 kcal. DRI men over 70: calcium 1200 (UL
        // 2000), phosphorus 700 (UL 3000), magnesium 420, iron 8 (UL 45) mg; vitamin B6 1.7 mg; sodium AI
        // 1500, CDRR 2300 mg; vitamin D 20 (UL 100) µg; fibre 30 g. WHO sugars 2137 x 0.1 / 4 = 53.4 g,
        // saturated fat 2137 x 0.1 / 9 = 23.7 g.
        QTest::newRow("man of 75") << QList<int>{2, 75, 175, 75, 0, 2, 2, 1}
                                   << QStringList{"ENERC_KCAL >= 2137 CALC",
                                                  "PROCNT >= 60 CALC",
                                                  "PROCNT <= 75 CALC",
                                                  "FAT >= 180 CALC",
                                                  "FAT <= 255 CALC",
                                                  "CHOCDF >= 45 CALC",
                                                  "CHOCDF <= 60 CALC",
                                                  "CA >= 1200 RDA",
                                                  "CA <= 2000 UL",
                                                  "P >= 700 RDA",
                                                  "P <= 3000 UL",
                                                  "MG >= 420 RDA",
                                                  "FE >= 8 RDA",
                                                  "VITB6A >= 1.7 RDA",
                                                  "VITD >= 20 RDA",
                                                  "VITD <= 100 UL",
                                                  "FIBTG >= 30 AI",
                                                  "SUGAR <= 53.4 LIMIT",
                                                  "FASAT <= 23.7 LIMIT",
                                                  "FE <= 45 UL",
                                                  "NA >= 1500 AI",
                                                  "NA <= 2300 CDRR"};
    }
    void targets() {
        QFETCH(QList<int>, person);
        QFETCH(QStringList, expected);
        TTestDatabase db; // the sources are told in the language of the file
        const QList<TNutrientTarget> targets = TargetsOf(Person(person).Profile(QDate(2027, 1, 4)));
        for (const QString& text : expected) {
            const TExpected want = Parse(text);
            const TNutrientTarget* got = Find(targets, want.Code, want.Bound);
            QVERIFY2(got != nullptr, qPrintable(text));
            QVERIFY2(qFuzzyCompare(got->Amount, want.Amount),
                     qPrintable(text + QStringLiteral(": ") + QString::number(got->Amount)));
            QCOMPARE(got->Kind, want.Kind);
            QVERIFY(!got->Source.isEmpty());
        }
        // One target and one ceiling at most per nutrient, energy and the main nutrients first.
        QStringList seen;
        for (const TNutrientTarget& target : targets) {
            const QString key = target.Code + QString::number(int(target.Bound));
            QVERIFY2(!seen.contains(key), qPrintable(key));
            seen << key;
        }
        QCOMPARE(targets.first().Code, EnergyCode);
    }

    void ageFromBirthDate_data() {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("age");
        QTest::newRow("day before the birthday") << QDate(2020, 6, 15) << QDate(2027, 6, 14) << 6;
        QTest::newRow("birthday") << QDate(2020, 6, 15) << QDate(2027, 6, 15) << 7;
        QTest::newRow("29 February, 28th") << QDate(2000, 2, 29) << QDate(2001, 2, 28) << 0;
        QTest::newRow("29 February, 1 March") << QDate(2000, 2, 29) << QDate(2001, 3, 1) << 1;
        QTest::newRow("29 February, leap year") << QDate(2000, 2, 29) << QDate(2004, 2, 29) << 4;
        QTest::newRow("day of birth") << QDate(2026, 1, 4) << QDate(2026, 1, 4) << 0;
        QTest::newRow("before birth") << QDate(2026, 1, 4) << QDate(2026, 1, 3) << -1;
        QTest::newRow("no birth date") << QDate() << QDate(2026, 1, 3) << -1;
    }
    void ageFromBirthDate() {
        QFETCH(QDate, birth);
        QFETCH(QDate, date);
        QFETCH(int, age);
        QCOMPARE(AgeOn(birth, date), age);
    }

    void storedPersonTargetsFollowTheDay() {
        TTestDatabase db;
        const TFixedToday today(QDate(2027, 1, 4));
        // A boy who turns 9 on 10 March 2027: 4-8 years before, 9-13 years from that day.
        TDietician boy = Person({2, 0, 130, 27, 1, 0, 0, 1});
        boy.Name = QStringLiteral("Tom");
        boy.BirthDate = QDate(2018, 3, 10);
        boy.CalculateForAge(Today());
        QCOMPARE(boy.Age, 8); // kept in step with the birth date
        boy.Own = {{QStringLiteral("VITD"), TTargetBound::Target, 10}};
        QVERIFY(boy.SavePerson(db.Data()));
        QCOMPARE(db.Value(QStringLiteral("SELECT Person_Age FROM tblPerson")).toInt(), 8);

        QList<TNutrientTarget> targets;
        QString error;
        QVERIFY(ReadPersonTargets(db.Data(), boy.Seq, QDate(2027, 3, 9), &targets, &error));
        QCOMPARE(Find(targets, QStringLiteral("CA"), TTargetBound::Target)->Amount, 1000.0);
        QVERIFY(ReadPersonTargets(db.Data(), boy.Seq, QDate(2027, 3, 10), &targets, &error));
        QCOMPARE(Find(targets, QStringLiteral("CA"), TTargetBound::Target)->Amount, 1300.0);
        const TNutrientTarget* own = Find(targets, QStringLiteral("VITD"), TTargetBound::Target);
        QCOMPARE(own->Amount, 10.0);
        QCOMPARE(own->Kind, QStringLiteral("OWN"));
        QCOMPARE(Find(targets, QStringLiteral("VITD"), TTargetBound::Ceiling)->Kind, QStringLiteral("UL"));

        QVERIFY(!ReadPersonTargets(db.Data(), boy.Seq + 1, QDate(2027, 3, 10), &targets, &error));
        QVERIFY(!error.isEmpty());
    }

    void euSetForAChildFallsBackToTheDri() {
        TTestDatabase db;
        const QList<TNutrientTarget> targets =
            TargetsOf(Person({1, 7, 122, 23, 1, 0, 0, 2}).Profile(QDate(2027, 1, 4)));
        QCOMPARE(Find(targets, QStringLiteral("CA"), TTargetBound::Target)->Kind, QStringLiteral("RDA"));
    }

    void youngEnergyOnlyWhereTheAdultsRulesDoNot_data() {
        QTest::addColumn<QList<int>>("person"); // sex, age, height, weight
        QTest::addColumn<bool>("young");
        QTest::newRow("16, 170 cm") << QList<int>{2, 16, 170, 60} << false;
        QTest::newRow("16, 135 cm") << QList<int>{2, 16, 135, 40} << true;
        QTest::newRow("15, 170 cm") << QList<int>{2, 15, 170, 60} << true;
        QTest::newRow("19, 135 cm") << QList<int>{2, 19, 135, 40} << false;
        QTest::newRow("age 0") << QList<int>{2, 0, 70, 8} << false;
        QTest::newRow("no sex") << QList<int>{0, 7, 122, 23} << false;
    }
    void youngEnergyOnlyWhereTheAdultsRulesDoNot() {
        QFETCH(QList<int>, person);
        QFETCH(bool, young);
        QCOMPARE(IsYoungPerson(person[0], person[1], person[2], person[3]), young);
        QCOMPARE(YoungEnergyKcal(person[0], person[1], person[2], person[3], 1) > 0, young);
    }
};

QTEST_GUILESS_MAIN(TestNorms)
#include "tst_norms.moc"
