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

// What a recipe gives to the list: its portions, cooked weight and ingredients in base units per unit of
// their quantity.
struct TRecipeParts {
    struct TPart {
        int ProductSeq = 0;
        Currency Qty;
        int Units = 0; // base units in one of the ingredient's measure
        int MeasureType = 0;
    };
    int People = 0;
    int CookedWeight = 0;
    std::vector<TPart> Parts;
};

// The amounts of one run, added up per product in the order products first appear.
class TShoppingSums {
public:
    // Adds an amount to the product's line (four decimals kept after each addition, as a stored amount).
    void Add(int productSeq, long double amount, int measureType) {
        const auto found = m_index.constFind(productSeq);
        if (found != m_index.constEnd()) {
            TShoppingLine& line = m_lines[static_cast<size_t>(*found)];
            line.Units = Currency::FromValue(line.Units.Value() + amount);
            return;
        }
        m_index.insert(productSeq, static_cast<int>(m_lines.size()));
        m_lines.push_back({productSeq, Currency::FromValue(amount), measureType});
    }
    const std::vector<TShoppingLine>& Lines() const { return m_lines; }

private:
    QHash<int, int> m_index;
    std::vector<TShoppingLine> m_lines;
};

// The recipes of one run, each read once: the ingredients of all recipes the run names in one query.
class TRecipeCache {
public:
    // Reads the recipes not read yet. False when they could not be read.
    bool Fetch(const QList<int>& recipeSeqs) {
        QStringList keys;
        for (int seq : recipeSeqs) {
            if (!m_recipes.contains(seq)) {
                m_recipes.insert(seq, TRecipeParts());
                keys.append(QString::number(seq));
            }
        }
        if (keys.isEmpty()) {
            return true;
        }
        const QString keyList = keys.join(QLatin1Char(','));
        QSqlQuery query(frmData->Database());
        if (!frmData->OpenQuery(query, QStringLiteral("SELECT Seq, Recipe_People, Recipe_Cooked_Weight FROM "
                                                      "tblRecipe WHERE Seq IN (%1)")
                                           .arg(keyList))) {
            return false;
        }
        while (query.next()) {
            TRecipeParts& recipe = m_recipes[query.value(0).toInt()];
            recipe.People = query.value(1).toInt();
            recipe.CookedWeight = query.value(2).toInt();
        }
        // The ingredients whose product and measure exist, in the order of their product names.
        if (!frmData->OpenQuery(
                query, QStringLiteral("SELECT rp.RecipeProduct_Recipe_Seq, rp.RecipeProduct_Product_Seq, "
                                      "rp.RecipeProduct_Qty, m.Measure_Units, m.Measure_Type "
                                      "FROM (tblRecipeProduct rp INNER JOIN tblProduct p ON "
                                      "rp.RecipeProduct_Product_Seq = p.Seq) "
                                      "INNER JOIN tblMeasure m ON rp.RecipeProduct_Measure_Seq = m.Seq "
                                      "WHERE rp.RecipeProduct_Recipe_Seq IN (%1) "
                                      "ORDER BY rp.RecipeProduct_Recipe_Seq, p.Product_Name, rp.rowid")
                           .arg(keyList))) {
            return false;
        }
        while (query.next()) {
            m_recipes[query.value(0).toInt()].Parts.push_back(
                {query.value(1).toInt(), CurrencyField(query.value(2)), query.value(3).toInt(),
                 query.value(4).toInt()});
        }
        return true;
    }
    // A recipe that was fetched (one that no longer exists has no ingredients).
    const TRecipeParts& Get(int recipeSeq) const {
        static const TRecipeParts none;
        const auto found = m_recipes.constFind(recipeSeq);
        return found != m_recipes.constEnd() ? *found : none;
    }

private:
    QHash<int, TRecipeParts> m_recipes;
};

// Adds the items of one day's menu.
void AddMenu(const TMealMenuList& menu, const TRecipeCache& recipes, TShoppingSums& sums) {
    for (int i = 0; i < menu.Count(); ++i) {
        const TMealMenu& item = menu.At(i);
        if (item.ItemType == ItemKindRecipe && item.RecipeSeq != 0) {
            const TRecipeParts& recipe = recipes.Get(item.RecipeSeq);
            const long double qty = item.Qty.Value();
            for (const TRecipeParts::TPart& part : recipe.Parts) {
                long double amount = 0;
                if (item.ServeOrGrams == RecipeInPortions) {
                    const long double perPortion = recipe.People < 1 ? 0 : part.Qty.Value() / recipe.People;
                    amount = perPortion * qty * part.Units;
                } else if (item.ServeOrGrams == RecipeInGrams && recipe.CookedWeight != 0) {
                    amount = qty / recipe.CookedWeight * part.Qty.Value() * part.Units;
                }
                sums.Add(part.ProductSeq, amount, part.MeasureType);
            }
        } else if (item.ItemType == ItemKindProduct && item.ProductSeq != 0) {
            sums.Add(item.ProductSeq, static_cast<long double>(item.Measure.Units) * item.Qty.Value(),
                     item.Measure.MeasureType);
        }
    }
}

// The day menus of one person over the period: the person's own menus of the period read in one go, each
// cycle day read once.
class TPersonMenus {
public:
    explicit TPersonMenus(const TPerson& person) { m_menu.Person.Assign(person); }

    bool ReadPeriod(int firstDay, int lastDay) {
        return ReadCalendarRowsOfDays(m_menu.Person.Seq, firstDay, lastDay, m_ownDays);
    }

    // The stored rows of the person's menu of a day of the period as the calendar page shows it: the day's
    // own rows, else its cycle day's. None when they could not be read.
    const QList<TMenuRow>* Rows(int date) {
        const auto own = m_ownDays.constFind(date);
        if (own != m_ownDays.constEnd()) {
            return &*own;
        }
        const TGlobalState& global = Global();
        const int cycleDay =
            CycleDayOf(date, DayNumber(global.MenuCycleStart), CycleLength(global.MenuCycle));
        auto cycle = m_cycleDays.constFind(cycleDay);
        if (cycle == m_cycleDays.constEnd()) {
            QList<TMenuRow> rows;
            if (!ReadMenuRows(TMenuSource::Cycle, m_menu.Person.Seq, cycleDay, rows)) {
                return nullptr;
            }
            cycle = m_cycleDays.insert(cycleDay, rows);
        }
        return &*cycle;
    }

    // Every row the person's menus of the period name (for reading their values at once).
    void CollectRows(QList<TMenuRow>& rows) const {
        for (const QList<TMenuRow>& day : m_ownDays) {
            rows.append(day);
        }
        for (const QList<TMenuRow>& day : m_cycleDays) {
            rows.append(day);
        }
    }

    // The menu of stored rows, sorted as the calendar page shows it.
    const TMealMenuList& Load(const QList<TMenuRow>& rows, const TMenuValueCache& cache) {
        m_menu.LoadFromRows(rows, cache);
        m_menu.SortItems();
        return m_menu;
    }

private:
    TMealMenuList m_menu;
    QHash<int, QList<TMenuRow>> m_ownDays;
    QHash<int, QList<TMenuRow>> m_cycleDays;
};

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
    // One statement prepared for all rows.
    QSqlQuery insert(frmData->Database());
    if (!insert.prepare(QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Units, "
                                       "Shopping_Buy_Qty, Shopping_Measure_Type, Shopping_Measure_Text, "
                                       "Shopping_Link) VALUES (?, ?, ?, ?, ?, 0)"))) {
        return false;
    }
    for (const TShoppingLine& line : lines) {
        const TBuyingAmount buy = BuyingAmount(line.MeasureType, line.Units);
        insert.bindValue(0, line.ProductSeq);
        insert.bindValue(1, line.Units.ToDouble());
        insert.bindValue(2, buy.Known ? buy.Qty.ToDouble() : 0.0);
        insert.bindValue(3, line.MeasureType);
        insert.bindValue(4, buy.Known ? QVariant(buy.UnitText) : QVariant(QMetaType(QMetaType::QString)));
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
    {
        std::unique_ptr<TProgress> progress = StartProgress(LanguageText(215), days);
        const int first = DayNumber(request.StartDate);
        // The rows of every day menu first, then the values of the recipes and products they name in one go.
        for (const auto& person : people) {
            if (days > 0 && !person->ReadPeriod(first, first + days - 1)) {
                return false;
            }
            for (int day = 0; day < days; ++day) {
                if (person->Rows(first + day) == nullptr) {
                    return false;
                }
            }
        }
        QList<TMenuRow> named;
        for (const auto& person : people) {
            person->CollectRows(named);
        }
        QList<int> recipeSeqs;
        for (const TMenuRow& row : named) {
            if (row.ItemType == ItemKindRecipe) {
                recipeSeqs.append(row.ItemSeq);
            }
        }
        TMenuValueCache values;
        TRecipeCache recipes;
        if (!values.Fetch(named) || !recipes.Fetch(recipeSeqs)) {
            return false;
        }
        for (int day = 0; day < days; ++day) {
            for (const auto& person : people) {
                const TMealMenuList& menu = person->Load(*person->Rows(first + day), values);
                AddMenu(menu, recipes, sums);
                if (progress) {
                    progress->SetStepCount(menu.Count());
                    progress->StepProgress();
                }
            }
        }
    }
    return WriteList(sums.Lines(), request, text) && transaction.Commit();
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
