// cibarium-cli plan: the proposal printed, the file left alone, and the menus stored with --apply.

#include "TestSupport.h"
#include "cli/CliMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

// Runs the plan command in-process through RunCli against a fresh copy of the template file and
// checks what it prints, what it stores and which exit code it gives. Before each case or data
// row, init makes the copy and adds two persons, Anna and Piotr, on whom the cases rely by name.
// Run builds the command line and collects the output, while Count reads the same file over a
// connection of its own, so stored rows are checked apart from what the command reports. The plans
// begin on 2027-01-04, which the calendar table holds as day number 46391.
class TestPlanCli : public QObject {
    Q_OBJECT

private:
    // Made anew by init and dropped by cleanup, so that menus stored by one case or data row
    // cannot reach the next.
    std::unique_ptr<TTestFolder> m_folder;
    QString m_path;

    // Needs at least the command in words, because the language goes in at index 1, straight after
    // it: "plan --persons Anna" becomes "plan --language=en --persons Anna --file <path>". English
    // is fixed because a case compares message text. Without an err the error text goes to a
    // string that is thrown away.
    int Run(const QStringList& words, QString* out, QString* err = nullptr) {
        QString ignored;
        QTextStream outStream(out);
        QTextStream errStream(err != nullptr ? err : &ignored);
        QStringList all = words;
        all.insert(1, QStringLiteral("--language=en"));
        all << QStringLiteral("--file") << m_path;
        const int code = RunCli(all, outStream, errStream);
        outStream.flush();
        errStream.flush();
        return code;
    }
    void RunOnPlanFile(const QString& sql) { RunOnFile(m_path, sql); }
    // Returns the first column of the first row as a number. The -1 it starts from stays when the
    // file cannot be opened or the query fails, so a failure is never mistaken for a count of
    // zero.
    int Count(const QString& sql) {
        int count = -1;
        {
            // The database handle and the query live in this inner block because Qt wants no open
            // handle or query left on a connection when it is removed; the block ends before
            // removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
            db.setDatabaseName(m_path);
            if (db.open()) {
                QSqlQuery query(db);
                if (query.exec(sql) && query.next()) {
                    count = query.value(0).toInt();
                }
            }
        }
        // Frees the name, so that the next call can add its connection under it again.
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return count;
    }

private Q_SLOTS:
    // The ranges leave room for the energy targets at 4, 9 and 4 kcal a gram: Anna's give 4 * 50 +
    // 9 * 55 + 4 * 230 = 1615 to 4 * 90 + 9 * 80 + 4 * 300 = 2280 kcal around her 2000, Piotr's
    // 2110 to 2775 around his 2500. Changing one figure alone may leave the cases without a plan
    // that meets everything.
    void init() {
        m_folder = std::make_unique<TTestFolder>();
        m_path = m_folder->CopyTemplateWithSamples(QStringLiteral("plan.dat"));
        RunOnPlanFile(QStringLiteral(
            "INSERT INTO tblPerson (Person_Name, Person_Protein_Min, Person_Protein_Max, Person_Fat_Min, "
            "Person_Fat_Max, Person_Carb_Min, Person_Carb_Max, Person_Energy_Target) VALUES "
            "('Anna', 50, 90, 55, 80, 230, 300, 2000), ('Piotr', 70, 110, 70, 95, 300, 370, 2500)"));
    }
    void cleanup() { m_folder.reset(); }

    // Without --apply the command only proposes. The hash taken before and after covers the whole
    // file, so a write to any table would show, not just one to the calendar. The lower-case
    // "piotr" checks that persons are found whatever the case of the letters.
    void PrintsTheProposalAndLeavesTheFile() {
        const QByteArray before = FileHash(m_path);
        QString out;
        QCOMPARE(Run({QStringLiteral("plan"), QStringLiteral("--persons"), QStringLiteral("Anna,piotr"),
                      QStringLiteral("--from"), QStringLiteral("2027-01-04"), QStringLiteral("--days"),
                      QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("json")},
                     &out),
                 0);
        const QJsonObject plan = QJsonDocument::fromJson(out.toUtf8()).object();
        QCOMPARE(plan.value(QStringLiteral("days")).toInt(), 2);
        const QJsonArray persons = plan.value(QStringLiteral("persons")).toArray();
        QCOMPARE(persons.size(), 2);
        // In the order the persons were asked for, as the loop pairs them with the printed persons
        // by index.
        const QList<double> targets{2000, 2500};
        for (qsizetype p = 0; p < persons.size(); ++p) {
            const QJsonArray days = persons.at(p).toObject().value(QStringLiteral("days")).toArray();
            QCOMPARE(days.size(), 2);
            for (const QJsonValue& day : days) {
                const double kcal = day.toObject().value(QStringLiteral("kcal")).toDouble();
                // Within 5 percent of the target: 1900 to 2100 kcal for Anna, 2375 to 2625 for
                // Piotr.
                QVERIFY(std::abs(kcal - targets.at(p)) <= targets.at(p) * 0.05);
                // Breakfast, lunch and dinner two dishes each, the afternoon snack one.
                QCOMPARE(day.toObject().value(QStringLiteral("dishes")).toArray().size(), 7);
            }
        }
        QVERIFY(plan.value(QStringLiteral("shortfalls")).toArray().isEmpty());
        QCOMPARE(FileHash(m_path), before);
    }

    // No --keep is given, so this also checks that own menus are kept unless told otherwise. The
    // own menu is a single row, which makes it easy to tell from a planned day of seven.
    void ApplyStoresTheMenusAndKeepsOwnOnes() {
        // Anna's own menu on the first day stays; every other date of both gets the plan.
        RunOnPlanFile(
            QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, "
                           "Calendar_Seq, Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams) "
                           "SELECT Seq, 46391, 2, 1, 1, 1, 1 FROM tblPerson WHERE Person_Name = 'Anna'"));
        QString out;
        QString err;
        QCOMPARE(Run({QStringLiteral("plan"), QStringLiteral("--persons"), QStringLiteral("Anna,Piotr"),
                      QStringLiteral("--from"), QStringLiteral("2027-01-04"), QStringLiteral("--days"),
                      QStringLiteral("2"), QStringLiteral("--apply")},
                     &out, &err),
                 0);
        // The confirmation is looked for on the error stream, apart from the plan itself.
        QVERIFY2(err.contains(QStringLiteral("The plan is stored as the menus of its dates.")),
                 qPrintable(err));
        // Still one row: the plan added no dishes to the day she had filled herself.
        QCOMPARE(Count(QStringLiteral(
                     "SELECT COUNT(*) FROM tblCalendar c JOIN tblPerson p ON p.Seq = c.Person_Seq "
                     "WHERE p.Person_Name = 'Anna' AND Calendar_Date = 46391")),
                 1);
        // Two persons on two dates make four different pairs, so no date was left without a menu.
        QCOMPARE(
            Count(QStringLiteral("SELECT COUNT(DISTINCT Person_Seq || '-' || Calendar_Date) FROM tblCalendar "
                                 "WHERE Calendar_Date BETWEEN 46391 AND 46392")),
            4);
        // Anna's own row, and seven dishes for each of the three other days: hers on the 5th and
        // Piotr's on the 4th and 5th, 22 in all. Counting the whole table also catches rows
        // written to other dates or persons.
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM tblCalendar")), 1 + 3 * 7);
    }

    void TakesTheChoicesOfTheRequest_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("meals");       // the meals every day of every person has
        QTest::addColumn<QString>("breakfastTable"); // the table every breakfast product comes from
        QTest::addColumn<QString>("annaNever");      // a product never in Anna's plan
        QTest::addColumn<bool>("sharedDinner");      // whether the dinners are the same for both
        QTest::addColumn<int>("ownMenusLeft");       // of Anna's own menu on the first day
        // Pairs are parted by semicolons, and a meal named twice draws from both tables. Neither
        // --shared nor --keep is given, so the row also expects the defaults: dinners shared and
        // the own menu kept.
        QTest::newRow("meals and their tables")
            << QStringList{QStringLiteral("--meals"), QStringLiteral("1,3,5"), QStringLiteral("--groups"),
                           QStringLiteral("1=Fruit;1=Dairy and eggs;5=Bakery products;5=Vegetables")}
            << QList<int>{1, 3, 5} << QStringLiteral("Fruit;Dairy and eggs") << QString() << true << 1;
        // The semicolon matters here, as "Milk, whole" has a comma in its name. The second pair
        // writes "anna" in lower case. With --keep no, her first day is planned like the others.
        QTest::newRow("a dislike, dinners apart, own menus replaced")
            << QStringList{QStringLiteral("--exclude"), QStringLiteral("Anna=Egg;anna=Milk, whole"),
                           QStringLiteral("--shared"),  QStringLiteral("none"),
                           QStringLiteral("--keep"),    QStringLiteral("no")}
            << QList<int>{1, 3, 4, 5} << QString() << QStringLiteral("Egg") << false << 0;
    }
    // Each row runs as a proposal for three days, with Anna's own menu already on the first, and
    // the words of the row come after the common ones. The checks read the JSON; Count is used
    // only to look up which table a product belongs to.
    void TakesTheChoicesOfTheRequest() {
        QFETCH(QStringList, words);
        QFETCH(QList<int>, meals);
        QFETCH(QString, breakfastTable);
        QFETCH(QString, annaNever);
        QFETCH(bool, sharedDinner);
        QFETCH(int, ownMenusLeft);
        RunOnPlanFile(
            QStringLiteral("INSERT INTO tblCalendar (Person_Seq, Calendar_Date, Calendar_Type, "
                           "Calendar_Seq, Calendar_Meal_Type, Calendar_Qty, Calendar_ServeOrGrams) "
                           "SELECT Seq, 46391, 2, 1, 1, 1, 1 FROM tblPerson WHERE Person_Name = 'Anna'"));
        QString out;
        QString err;
        QCOMPARE(
            Run(QStringList{QStringLiteral("plan"), QStringLiteral("--persons"), QStringLiteral("Anna,Piotr"),
                            QStringLiteral("--from"), QStringLiteral("2027-01-04"), QStringLiteral("--days"),
                            QStringLiteral("3"), QStringLiteral("--format"), QStringLiteral("json")} +
                    words,
                &out, &err),
            0);
        const QJsonObject plan = QJsonDocument::fromJson(out.toUtf8()).object();
        const QJsonArray persons = plan.value(QStringLiteral("persons")).toArray();
        QCOMPARE(persons.size(), 2);
        QList<QStringList> dinners; // per person, per day: the dinner's dishes
        for (const QJsonValue& person : persons) {
            QStringList personDinners;
            const bool anna =
                person.toObject().value(QStringLiteral("name")).toString() == QLatin1String("Anna");
            for (const QJsonValue& day : person.toObject().value(QStringLiteral("days")).toArray()) {
                const bool kept = day.toObject().value(QStringLiteral("kept")).toBool();
                // Only one of the six days may be marked as kept, Anna's first, and only in the
                // row that leaves her own menu.
                QCOMPARE(kept, anna && ownMenusLeft == 1 &&
                                   day.toObject().value(QStringLiteral("date")).toString() ==
                                       QLatin1String("2027-01-04"));
                QSet<int> dayMeals;
                QStringList dinner;
                for (const QJsonValue& dish : day.toObject().value(QStringLiteral("dishes")).toArray()) {
                    const QJsonObject d = dish.toObject();
                    const QString name = d.value(QStringLiteral("name")).toString();
                    const int meal = d.value(QStringLiteral("meal")).toInt();
                    dayMeals.insert(meal);
                    if (meal == 5) {
                        dinner.append(name);
                    }
                    // The dislike is Anna's alone, so Piotr may still be given the product.
                    QVERIFY2(!anna || name.compare(annaNever, Qt::CaseInsensitive) != 0, qPrintable(name));
                    if (meal == 1 && !breakfastTable.isEmpty()) {
                        // Joining the split names with quotes and commas turns "Fruit;Dairy and
                        // eggs" into IN ('Fruit','Dairy and eggs'). Both values go into one arg
                        // call, so a percent sign in a name is not taken for a place marker.
                        const int fromTables = Count(
                            QStringLiteral(
                                "SELECT COUNT(*) FROM tblProduct p JOIN tblProductTable t ON t.Seq = "
                                "p.Product_Table_Seq WHERE p.Product_Name = '%1' AND t.ProductTable_Name "
                                "IN ('%2')")
                                .arg(name,
                                     breakfastTable.split(QLatin1Char(';')).join(QStringLiteral("','"))));
                        // A recipe or a product of another table counts 0, and a failed query -1;
                        // both are refused.
                        QVERIFY2(fromTables == 1, qPrintable(name));
                    }
                }
                // A kept day holds whatever the person entered, so the meals asked for are not
                // expected there. Elsewhere the equal size together with the contains checks means
                // exactly these meals, none missing and none extra.
                if (!kept) {
                    QCOMPARE(QList<int>(dayMeals.cbegin(), dayMeals.cend()).size(), meals.size());
                    for (const int meal : meals) {
                        QVERIFY(dayMeals.contains(meal));
                    }
                }
                // Sorted, so that the same dishes printed in another order still compare equal.
                // The kept day is appended too, which keeps the index in the list equal to the
                // day.
                dinner.sort();
                personDinners.append(dinner.join(QLatin1Char('|')));
            }
            dinners.append(personDinners);
        }
        // Only names are compared, since two persons may eat the same dish in different
        // quantities. With dinners apart nothing is compared, as two plans may still agree by
        // chance.
        if (sharedDinner) {
            // Anna's kept first day aside, both have the same dinners.
            QCOMPARE(dinners.at(0).mid(1), dinners.at(1).mid(1));
        }
    }

    // Code 1 is expected for a person, dish or source that the file does not have, code 2 for a
    // request that is wrong in its own words, such as sharing meal 5 when only meal 1 is planned.
    void RefusesWhatItCannotPlan_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("code");
        QTest::newRow("nobody of that name")
            << QStringList{QStringLiteral("--persons"), QStringLiteral("Zoe")} << 1;
        QTest::newRow("a dish of no such name")
            << QStringList{QStringLiteral("--persons"), QStringLiteral("Anna"), QStringLiteral("--exclude"),
                           QStringLiteral("Anna=Moonberries")}
            << 1;
        QTest::newRow("a source of no such name")
            << QStringList{QStringLiteral("--persons"), QStringLiteral("Anna"), QStringLiteral("--groups"),
                           QStringLiteral("1=Moon rocks")}
            << 1;
        QTest::newRow("a meal not planned")
            << QStringList{QStringLiteral("--persons"), QStringLiteral("Anna"),     QStringLiteral("--meals"),
                           QStringLiteral("1"),         QStringLiteral("--shared"), QStringLiteral("5")}
            << 2;
        QTest::newRow("a pair without a value")
            << QStringList{QStringLiteral("--persons"), QStringLiteral("Anna"), QStringLiteral("--prefer"),
                           QStringLiteral("Anna=")}
            << 2;
        QTest::newRow("too many days") << QStringList{QStringLiteral("--persons"), QStringLiteral("Anna"),
                                                      QStringLiteral("--days"), QStringLiteral("29")}
                                       << 2;
    }
    void RefusesWhatItCannotPlan() {
        QFETCH(QStringList, words);
        QFETCH(int, code);
        QString out;
        QCOMPARE(
            Run(QStringList{QStringLiteral("plan"), QStringLiteral("--from"), QStringLiteral("2027-01-04")} +
                    words,
                &out),
            code);
        // A refused request prints nothing on the output, so a script reading it never takes part
        // of a plan for a whole one.
        QVERIFY(out.isEmpty());
    }
};

// The command needs no window, so the cases run under a core application and work without a
// display.
QTEST_GUILESS_MAIN(TestPlanCli)
#include "tst_plancli.moc"
