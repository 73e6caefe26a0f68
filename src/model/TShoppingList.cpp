#include "TShoppingList.h"

#include "TCursorList.h"
#include "TMealMenu.h"
#include "TMeasure.h"
#include "TPerson.h"
#include "app/Rounding.h"
#include "app/uGlobal.h"
#include "app/uProgress.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

// One product of the list being prepared: its amount in base units and the measure type of its first
// contribution.
struct TShoppingLine {
    int ProductSeq = 0;
    Currency Units;
    int MeasureType = 0;
};

// One amount that a menu item gives to the list, in base units of the measure type it came in.
struct TContribution {
    int ProductSeq = 0;
    long double Amount = 0;
    int MeasureType = 0;
};

// What one stored menu gives to the list: its contributions in the order of its items as the calendar
// page shows them, worked out once however many days eat the menu.
struct TMenuParts {
    int ItemCount = 0;
    std::vector<TContribution> Contributions;
};

// The amounts of one run, added up per product in the order products first appear.
class TShoppingSums {
public:
    // Adds an amount to the product's line (four decimals kept after each addition, as a stored amount).
    void Add(const TContribution& part) {
        const auto found = m_index.constFind(part.ProductSeq);
        if (found != m_index.constEnd()) {
            TShoppingLine& line = m_lines[static_cast<size_t>(*found)];
            line.Units = Currency::FromValue(line.Units.Value() + part.Amount);
            return;
        }
        m_index.insert(part.ProductSeq, static_cast<int>(m_lines.size()));
        m_lines.push_back({part.ProductSeq, Currency::FromValue(part.Amount), part.MeasureType});
    }
    const std::vector<TShoppingLine>& Lines() const { return m_lines; }

private:
    QHash<int, int> m_index;
    std::vector<TShoppingLine> m_lines;
};

// One ingredient of a recipe: its quantity and the base units in one of its measure.
struct TIngredient {
    int ProductSeq = 0;
    Currency Qty;
    int Units = 0;
    int MeasureType = 0;
};

// The ingredients of the recipes of one run, read in one query.
class TIngredientCache {
public:
    // Reads the ingredients of the recipes. False when they could not be read.
    bool Fetch(const QSet<int>& recipeSeqs) {
        m_recipes.clear();
        if (recipeSeqs.isEmpty()) {
            return true;
        }
        QStringList keys;
        keys.reserve(recipeSeqs.size());
        for (int seq : recipeSeqs) {
            keys.append(QString::number(seq));
        }
        // The ingredients whose product and measure exist, in the order of their product names.
        QSqlQuery query(frmData->Database());
        if (!frmData->OpenQuery(
                query, QStringLiteral("SELECT rp.RecipeProduct_Recipe_Seq, rp.RecipeProduct_Product_Seq, "
                                      "rp.RecipeProduct_Qty, m.Measure_Units, m.Measure_Type "
                                      "FROM (tblRecipeProduct rp INNER JOIN tblProduct p ON "
                                      "rp.RecipeProduct_Product_Seq = p.Seq) "
                                      "INNER JOIN tblMeasure m ON rp.RecipeProduct_Measure_Seq = m.Seq "
                                      "WHERE rp.RecipeProduct_Recipe_Seq IN (%1) "
                                      "ORDER BY rp.RecipeProduct_Recipe_Seq, p.Product_Name, rp.rowid")
                           .arg(keys.join(QLatin1Char(','))))) {
            return false;
        }
        while (query.next()) {
            m_recipes[query.value(0).toInt()].push_back({query.value(1).toInt(),
                                                         CurrencyField(query.value(2)),
                                                         query.value(3).toInt(), query.value(4).toInt()});
        }
        return true;
    }
    // The ingredients of a fetched recipe (none for a recipe that no longer exists).
    const std::vector<TIngredient>& Of(int recipeSeq) const {
        static const std::vector<TIngredient> none;
        const auto found = m_recipes.constFind(recipeSeq);
        return found != m_recipes.constEnd() ? *found : none;
    }

private:
    QHash<int, std::vector<TIngredient>> m_recipes;
};

// The contributions of a menu's items in their order: a recipe item's ingredients for its portions or
// grams, a product item's amount.
TMenuParts PartsOf(const TMealMenuList& menu, const TIngredientCache& ingredients) {
    TMenuParts parts;
    parts.ItemCount = menu.Count();
    for (int i = 0; i < menu.Count(); ++i) {
        const TMealMenu& item = menu.At(i);
        if (item.ItemType == ItemKindRecipe && item.RecipeSeq != 0) {
            const long double qty = item.Qty.Value();
            for (const TIngredient& ingredient : ingredients.Of(item.RecipeSeq)) {
                long double amount = 0;
                if (item.ServeOrGrams == RecipeInPortions) {
                    const long double perPortion = item.People < 1 ? 0 : ingredient.Qty.Value() / item.People;
                    amount = perPortion * qty * ingredient.Units;
                } else if (item.ServeOrGrams == RecipeInGrams && item.CookedWeight != 0) {
                    amount = qty / item.CookedWeight * ingredient.Qty.Value() * ingredient.Units;
                }
                parts.Contributions.push_back({ingredient.ProductSeq, amount, ingredient.MeasureType});
            }
        } else if (item.ItemType == ItemKindProduct && item.ProductSeq != 0) {
            parts.Contributions.push_back({item.ProductSeq,
                                           static_cast<long double>(item.Measure.Units) * item.Qty.Value(),
                                           item.Measure.MeasureType});
        }
    }
    return parts;
}

// The day menus of one person over the period: the person's own menus of the period and the cycle days,
// each table read in one query, each stored menu worked out once.
class TPersonMenus {
public:
    explicit TPersonMenus(const TPerson& person) { m_menu.Person.Assign(person); }

    // Reads the stored rows of the person's own menus of the period and of every cycle day.
    bool Read(int firstDay, int lastDay) {
        const int person = m_menu.Person.Seq;
        return ReadMenuRowsOfKeys(TMenuSource::Calendar, person, firstDay, lastDay, m_ownRows) &&
               ReadMenuRowsOfKeys(TMenuSource::Cycle, person, 1, CycleLength(Global().MenuCycle),
                                  m_cycleRows);
    }

    // Every row the person's menus name (for reading their values at once).
    void CollectRows(QList<TMenuRow>& rows) const {
        for (const auto* menus : {&m_ownRows, &m_cycleRows}) {
            for (const QList<TMenuRow>& menu : *menus) {
                rows.append(menu);
            }
        }
    }

    // Works out what each menu gives, its items loaded with the values of the cache (which must hold the
    // rows' values) and sorted as the calendar page shows them.
    void Prepare(const TMenuValueCache& values, const TIngredientCache& ingredients) {
        m_ownParts = PartsOfMenus(m_ownRows, values, ingredients);
        m_cycleParts = PartsOfMenus(m_cycleRows, values, ingredients);
    }

    // What the person's menu of a day of the period gives: the day's own menu, else its cycle day's.
    const TMenuParts& Parts(int date) const {
        const auto own = m_ownParts.constFind(date);
        if (own != m_ownParts.constEnd()) {
            return *own;
        }
        const TGlobalState& global = Global();
        const int cycleDay =
            CycleDayOf(date, DayNumber(global.MenuCycleStart), CycleLength(global.MenuCycle));
        static const TMenuParts none;
        const auto cycle = m_cycleParts.constFind(cycleDay);
        return cycle != m_cycleParts.constEnd() ? *cycle : none;
    }

private:
    QHash<int, TMenuParts> PartsOfMenus(const QHash<int, QList<TMenuRow>>& menus,
                                        const TMenuValueCache& values, const TIngredientCache& ingredients) {
        QHash<int, TMenuParts> parts;
        for (auto menu = menus.cbegin(); menu != menus.cend(); ++menu) {
            m_menu.LoadFromRows(menu.value(), values);
            m_menu.SortItems();
            parts.insert(menu.key(), PartsOf(m_menu, ingredients));
        }
        return parts;
    }

    TMealMenuList m_menu;
    QHash<int, QList<TMenuRow>> m_ownRows;
    QHash<int, QList<TMenuRow>> m_cycleRows;
    QHash<int, TMenuParts> m_ownParts;
    QHash<int, TMenuParts> m_cycleParts;
};

// Reads the persons' menus of the days first to last and the values of the recipes and products they name
// (each once), and works out what each menu gives.
bool PrepareMenus(const std::vector<std::unique_ptr<TPersonMenus>>& people, int firstDay, int lastDay) {
    QList<TMenuRow> named;
    for (const auto& person : people) {
        if (!person->Read(firstDay, lastDay)) {
            return false;
        }
        person->CollectRows(named);
    }
    QSet<int> recipeSeqs;
    for (const TMenuRow& row : named) {
        if (row.ItemType == ItemKindRecipe) {
            recipeSeqs.insert(row.ItemSeq);
        }
    }
    TMenuValueCache values;
    TIngredientCache ingredients;
    if (!values.Fetch(named) || !ingredients.Fetch(recipeSeqs)) {
        return false;
    }
    for (const auto& person : people) {
        person->Prepare(values, ingredients);
    }
    return true;
}

// Adds up what the persons eat on the days from the first on, one progress step per person's day.
bool SumPeriod(const std::vector<std::unique_ptr<TPersonMenus>>& people, int firstDay, int days,
               TShoppingSums& sums) {
    const std::unique_ptr<TProgress> progress = StartProgress(LanguageText(215), days);
    if (days > 0 && !PrepareMenus(people, firstDay, firstDay + days - 1)) {
        return false;
    }
    for (int day = 0; day < days; ++day) {
        for (const auto& person : people) {
            const TMenuParts& parts = person->Parts(firstDay + day);
            for (const TContribution& part : parts.Contributions) {
                sums.Add(part);
            }
            if (progress) {
                progress->SetStepCount(parts.ItemCount);
                progress->StepProgress();
            }
        }
    }
    return true;
}

// The count as a general number: no trailing zeros, the user's decimal separator.
QString GeneralNumber(double x) {
    QString text = QString::number(x, 'g', 15);
    text.replace(QLatin1Char('.'), Global().DecimalSeparator);
    return text;
}

QString UnitWord(qint64 wholeCount, int daysOrWeeks) {
    const bool one = wholeCount == 1;
    switch (Global().LanguageNumber) {
    case 1:
        if (daysOrWeeks == ShoppingWeeks) {
            return one ? QStringLiteral("week") : QStringLiteral("weeks");
        }
        return one ? QStringLiteral("day") : QStringLiteral("days");
    case 2: {
        if (daysOrWeeks != ShoppingWeeks) {
            return one ? QStringLiteral("dzień") : QStringLiteral("dni");
        }
        if (one) {
            return QStringLiteral("tydzień");
        }
        const qint64 lastDigit = (wholeCount < 0 ? -wholeCount : wholeCount) % 10;
        return lastDigit >= 2 && lastDigit <= 4 ? QStringLiteral("tygodnie") : QStringLiteral("tygodni");
    }
    default:
        return {};
    }
}

QString ShortDateText(const QDate& date) {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        const qsizetype at = format.indexOf(QLatin1String("yy"));
        if (at >= 0) {
            format.replace(at, 2, QStringLiteral("yyyy"));
        }
    }
    return QLocale().toString(date, format);
}

// Replaces the stored list and its heading row (inside the caller's transaction).
bool WriteList(const std::vector<TShoppingLine>& lines, const TShoppingRequest& request,
               const QString& heading) {
    if (!frmData->RunSQL(QStringLiteral("DELETE FROM tblShopping")) ||
        !frmData->RunSQL(QStringLiteral("DELETE FROM tblShoppingHeader"))) {
        return false;
    }
    // One statement prepared for all rows, its values bound by name (binding by position makes Qt format
    // a placeholder name for every value).
    QSqlQuery insert(frmData->Database());
    if (!insert.prepare(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Units, "
                                       "Shopping_Buy_Qty, Shopping_Measure_Type, Shopping_Measure_Text, "
                                       "Shopping_Link) VALUES (:product, :units, :buy, :type, :text, 0)"))) {
        return false;
    }
    const QString product = QStringLiteral(":product");
    const QString units = QStringLiteral(":units");
    const QString buyQty = QStringLiteral(":buy");
    const QString type = QStringLiteral(":type");
    const QString unitText = QStringLiteral(":text");
    for (const TShoppingLine& line : lines) {
        const TBuyingAmount buy = BuyingAmount(line.MeasureType, line.Units);
        insert.bindValue(product, line.ProductSeq);
        insert.bindValue(units, line.Units.ToDouble());
        insert.bindValue(buyQty, buy.Known ? buy.Qty.ToDouble() : 0.0);
        insert.bindValue(type, line.MeasureType);
        insert.bindValue(unitText,
                         buy.Known ? QVariant(buy.UnitText) : QVariant(QMetaType(QMetaType::QString)));
        if (!insert.exec()) {
            return false;
        }
    }
    if (!frmData->RunSQL(
            QStringLiteral("INSERT INTO tblShoppingHeader (ShoppingHeader_Link, ShoppingHeader_Text, "
                           "ShoppingHeader_Number, ShoppingHeader_DayWeek, ShoppingHeader_Starting) "
                           "VALUES (0, :text, :number, :dayweek, :starting)"),
            {{QStringLiteral(":text"), heading},
             {QStringLiteral(":number"), RoundHalfEven(request.Count)},
             {QStringLiteral(":dayweek"), request.DaysOrWeeks},
             {QStringLiteral(":starting"), request.StartDate.toString(Qt::ISODate)}})) {
        return false;
    }
    return true;
}

} // namespace

TBuyingAmount BuyingAmount(int measureType, Currency units) {
    switch (measureType) {
    case MeasureCounted:
        return {units, QString()};
    case MeasureWeight:
    case MeasureVolume: {
        const bool weight = measureType == MeasureWeight;
        const qint64 whole = units.RoundToWhole();
        if (whole < 1000) {
            return {Currency::FromWhole(whole), weight ? QStringLiteral("g") : QStringLiteral("mL")};
        }
        return {units.MulDiv(1, 1000), weight ? QStringLiteral("Kg") : QStringLiteral("L")};
    }
    default:
        return {Currency(), QString(), false};
    }
}

int ShoppingDayCount(double count, int daysOrWeeks) {
    const qint64 days = (daysOrWeeks == ShoppingWeeks ? 7 : 1) * RoundHalfEven(count);
    return days > 0 ? static_cast<int>(days) : 0;
}

QString ShoppingHeading(const TShoppingRequest& request) {
    const QString word = UnitWord(RoundHalfEven(request.Count), request.DaysOrWeeks);
    QString heading = LanguageText(267) + QLatin1Char(' ') + GeneralNumber(request.Count);
    if (!word.isEmpty()) {
        heading += QLatin1Char(' ') + word;
    }
    const QString date =
        request.StartDateText.isEmpty() ? ShortDateText(request.StartDate) : request.StartDateText;
    return heading + QLatin1Char(' ') + LanguageText(85) + QLatin1Char(' ') + date + QLatin1Char(' ') +
           request.PeopleText;
}

bool PrepareShoppingList(const TShoppingRequest& request, QString* heading) {
    if (frmData == nullptr || !frmData->IsConnected()) {
        return false;
    }
    THourglass hourglass;
    const int days = ShoppingDayCount(request.Count, request.DaysOrWeeks);
    const QString text = ShoppingHeading(request);
    if (heading != nullptr) {
        *heading = text;
    }

    std::vector<std::unique_ptr<TPersonMenus>> people;
    for (int i = 0; i < Persons().Count(); ++i) {
        if (Persons().At(i).Person_People == 1) {
            people.push_back(std::make_unique<TPersonMenus>(Persons().At(i)));
        }
    }

    // One transaction for the run: the menus are read under one lock, and the list is replaced as a whole.
    TTransaction transaction(*frmData);
    if (!transaction.IsActive()) {
        return false;
    }
    TShoppingSums sums;
    return SumPeriod(people, DayNumber(request.StartDate), days, sums) &&
           WriteList(sums.Lines(), request, text) && transaction.Commit();
}

bool SetPersonIncluded(int personSeq, bool included) {
    if (frmData == nullptr ||
        !frmData->RunSQL(
            QStringLiteral("UPDATE tblPerson SET Person_People = :people WHERE Seq = :seq"),
            {{QStringLiteral(":people"), included ? 1 : 0}, {QStringLiteral(":seq"), personSeq}})) {
        return false;
    }
    return Persons().LoadFromDatabase();
}

bool SetEveryoneIncluded(bool included) {
    if (frmData == nullptr || !frmData->RunSQL(QStringLiteral("UPDATE tblPerson SET Person_People = :people"),
                                               {{QStringLiteral(":people"), included ? 1 : 0}})) {
        return false;
    }
    return Persons().LoadFromDatabase();
}
