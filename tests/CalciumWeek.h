#pragma once

#include "THousehold.h"
#include "base/ItemKinds.h"
#include "model/MenuPlanning.h"
#include "model/TMeasure.h"
#include "model/TNutrientDefinitions.h"
#include "model/TProductNutrients.h"

#include <QDate>
#include <QTest>

// A household's week of calcium, for the tests of the family's week and of where a nutrient comes from.
//
// Per 100 g: milk 120 mg and 64 kcal, cheese 700 mg and 400 kcal, bread no calcium measured (250 kcal).
// Porridge: 200 g of milk and 50 g of oats (no calcium measured), 250 g cooked in 2 portions, so that 100 g
// of it hold at least 96 mg (a fifth of its weight lacks a value).
// Ann (a woman of 35) eats in the week of Monday 2 March 2026: on Monday 500 g of milk and 100 g of bread,
// on Tuesday 100 g of cheese, on Wednesday one portion (125 g) of porridge; no menu on the other days.
// Tom (a boy of 7) drinks 1000 g of milk on Tuesday only.
struct TCalciumWeek {
    static inline const QDate Monday{2026, 3, 2};
    std::unique_ptr<THousehold> Home = std::make_unique<THousehold>(QStringLiteral("calcium.dat"));
    TNutrientDefinitions Nutrients;
    int Calcium = 0;
    int Ann = 0;
    int Tom = 0;
    int Milk = 0;
    int Cheese = 0;
    int Bread = 0;
    int Oats = 0;
    int Porridge = 0;

    TCalciumWeek() {
        if (!Nutrients.Load(Home->Data())) {
            qFatal("The nutrient definitions could not be read");
        }
        Calcium = Nutrients.FindByCode(QStringLiteral("CA"))->Seq;
        Milk = Home->AddProduct(QStringLiteral("Milk"), 64, 3.3, 3.6, 4.8);
        Cheese = Home->AddProduct(QStringLiteral("Cheese"), 400, 25, 33, 1);
        Bread = Home->AddProduct(QStringLiteral("Bread"), 250, 8, 2, 50);
        Oats = Home->AddProduct(QStringLiteral("Oats"), 380, 13, 7, 60);
        Give(Milk, 120);
        Give(Cheese, 700);
        Porridge = Home->AddRecipe({QStringLiteral("Porridge"), 2, 250, 127, 5.2, 4.3, 15.7});
        Home->AddIngredient({Porridge, Milk, MeasureGrams, 200, 200});
        Home->AddIngredient({Porridge, Oats, MeasureGrams, 50, 50});
        Ann = Person(QStringLiteral("Ann"), 1, 35);
        Tom = Person(QStringLiteral("Tom"), 2, 7);
        Eat(Ann, 0, Milk, 500);
        Eat(Ann, 0, Bread, 100);
        Eat(Ann, 1, Cheese, 100);
        Home->AddCalendarItem(
            {Ann, DayNumber(Monday.addDays(2)), ItemKindRecipe, Porridge, 1, 1, RecipeInPortions, 0, 0});
        Eat(Tom, 1, Milk, 1000);
    }

private:
    void Give(int product, int milligrams) {
        TProductNutrients values;
        values.Values = {{Calcium, Currency::FromWhole(milligrams)}};
        if (!values.Save(Home->Data(), product)) {
            qFatal("The product's values could not be stored");
        }
    }
    int Person(const QString& name, int sex, int age) {
        const int seq = Home->AddPerson({.Name = name, .Age = double(age)});
        Home->Insert(QStringLiteral("UPDATE tblPerson SET Person_Gender = :sex WHERE Seq = :seq"),
                     {{QStringLiteral(":sex"), sex}, {QStringLiteral(":seq"), seq}});
        return seq;
    }
    void Eat(int person, int day, int product, double grams) {
        Home->AddCalendarItem(
            {person, DayNumber(Monday.addDays(day)), ItemKindProduct, product, 1, grams, 0, MeasureGrams, 0});
    }
};
