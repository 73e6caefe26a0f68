#pragma once

#include "model/TProduct.h"
#include "model/TRecipe.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class THousehold;
class TMealMenuList;

// Every window of the program, built on a small household for the tests that look at all of them (colours,
// sizes, the order of the tab stops). Build it after the window library's services are installed; the
// household lives as long as the set.
class TTestWindows {
public:
    explicit TTestWindows(const QString& fileName);
    ~TTestWindows();

    // The names of the windows, one per window of the program.
    static QStringList All();
    // The windows that frame their content with a navigation band.
    static QStringList WithBand();

    // A window by one of the names above, ready to show.
    std::unique_ptr<QWidget> Make(const QString& name) const;

    THousehold& Household() const { return *m_db; }

private:
    std::unique_ptr<THousehold> m_db;
    std::unique_ptr<TMealMenuList> m_menu;
    mutable TRecipe m_recipe;
    mutable TProduct m_product;
    int m_soup = 0; // the recipe's key
};
