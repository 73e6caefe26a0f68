#pragma once

#include <QStringList>
#include <QTest>
#include <QWidget>

// Names in the order a list holds them (name order), a text typed, and the names the search answers with,
// best first: the name itself, names starting with the text, names whose words start with the words typed,
// then the rest; in English and in Polish, letters typed with or without their marks.
inline void AddRankedSearchCases() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("oat is no goat") << QStringList{"Goat cheese", "Oat", "Oat flakes", "Oatmeal cookies",
                                                   "Rolled oats"}
                                    << "oat"
                                    << QStringList{"Oat", "Oat flakes", "Oatmeal cookies", "Rolled oats"};
    QTest::newRow("apples before restaurant items")
        << QStringList{"Apple pie, restaurant", "Apples, raw", "Restaurant, apple crumble", "Pineapple"}
        << "apples" << QStringList{"Apples, raw"};
    QTest::newRow("the name itself first")
        << QStringList{"Apple juice", "Apple", "Restaurant, apple crumble"} << "apple"
        << QStringList{"Apple", "Apple juice", "Restaurant, apple crumble"};
    QTest::newRow("words in any order")
        << QStringList{"Chicken, breast, fried", "Chicken, broilers or fryers, breast, raw", "Turkey breast"}
        << "breast chicken"
        << QStringList{"Chicken, breast, fried", "Chicken, broilers or fryers, breast, raw"};
    QTest::newRow("a name that starts with the words first")
        << QStringList{"Breast of chicken, roasted", "Chicken breast, fried", "Chicken thigh and breast"}
        << "chicken breast"
        << QStringList{"Chicken breast, fried", "Breast of chicken, roasted", "Chicken thigh and breast"};
    QTest::newRow("Polish without marks")
        << QStringList{"Łosoś", "Łosoś wędzony", "Pasta z łososia", "Losy"} << "losos"
        << QStringList{"Łosoś", "Łosoś wędzony", "Pasta z łososia"};
    QTest::newRow("Polish with marks, any order")
        << QStringList{"Ser żółty", "Serek wiejski", "Żółty ser topiony"} << "ŻÓŁTY SER"
        << QStringList{"Żółty ser topiony", "Ser żółty"};
}

// Types the text key by key, letters beyond ASCII ("Ż") as well.
inline void TypeLetters(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}
