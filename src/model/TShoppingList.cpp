#include "TShoppingList.h"

#include "TCursorList.h"
#include "TMealMenu.h"
#include "TMeasure.h"
#include "TPerson.h"
#include "TRecipe.h"
#include "app/Rounding.h"
#include "app/uGlobal.h"
#include "app/uProgress.h"
#include "data/TTransaction.h"
#include "data/dmData.h"

#include <QHash>
#include <QLocale>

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

// The recipes of one run, each read once.
class TRecipeCache {
public:
    const TRecipeParts& Get(int recipeSeq) {
        auto found = m_recipes.find(recipeSeq);
        if (found == m_recipes.end()) {
            found = m_recipes.insert(recipeSeq, Read(recipeSeq));
        }
        return *found;
    }

private:
    static TRecipeParts Read(int recipeSeq) {
        TRecipe recipe;
        TRecipeParts parts;
        if (!recipe.Load(recipeSeq)) {
            return parts; // a recipe that is gone gives nothing
        }
        parts.People = recipe.People;
        parts.CookedWeight = recipe.CookedWeight;
        parts.Parts.reserve(static_cast<size_t>(recipe.Ingredients.Count()));
        for (int i = 0; i < recipe.Ingredients.Count(); ++i) {
            const TRecipeProduct& ingredient = recipe.Ingredients.At(i);
            parts.Parts.push_back({ingredient.ProductSeq, ingredient.Qty, ingredient.Measure.Units,
                                   ingredient.Measure.MeasureType});
        }
        return parts;
    }

    QHash<int, TRecipeParts> m_recipes;
};

// Adds the items of one day's menu.
void AddMenu(const TMealMenuList& menu, TRecipeCache& recipes, TShoppingSums& sums) {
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

// The day menus of one person, the cycle days read once for the run.
class TPersonMenus {
public:
    explicit TPersonMenus(const TPerson& person) { m_menu.Person.Assign(person); }

    // The person's menu of a date as the calendar page shows it: the date's own rows, else its cycle day's.
    bool Load(int date, TMenuValueCache& cache) {
        m_menu.SetDate(date);
        m_menu.MenuDate = date;
        QList<TMenuRow> rows;
        if (!ReadMenuRows(TMenuSource::Calendar, m_menu.Person.Seq, date, rows)) {
            return false;
        }
        m_menu.MenuKind = MenuKindCalendar;
        if (rows.isEmpty()) {
            m_menu.MenuKind = MenuKindCycle;
            auto found = m_cycle.constFind(m_menu.CycleDay);
            if (found == m_cycle.constEnd()) {
                QList<TMenuRow> cycleRows;
                if (!ReadMenuRows(TMenuSource::Cycle, m_menu.Person.Seq, m_menu.CycleDay, cycleRows)) {
                    return false;
                }
                found = m_cycle.insert(m_menu.CycleDay, cycleRows);
            }
            rows = *found;
        }
        if (!cache.Fetch(rows)) {
            return false;
        }
        m_menu.LoadFromRows(rows, cache);
        m_menu.SortItems();
        return true;
    }
    const TMealMenuList& Menu() const { return m_menu; }

private:
    TMealMenuList m_menu;
    QHash<int, QList<TMenuRow>> m_cycle;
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

// Replaces the stored list and its heading row in one transaction.
bool WriteList(const std::vector<TShoppingLine>& lines, const TShoppingRequest& request,
               const QString& heading) {
    TTransaction transaction(*frmData);
    if (!transaction.IsActive() || !frmData->RunSQL(QStringLiteral("DELETE FROM tblShopping")) ||
        !frmData->RunSQL(QStringLiteral("DELETE FROM tblShoppingHeader"))) {
        return false;
    }
    const QString insert =
        QStringLiteral("INSERT INTO tblShopping (Shopping_Product_Seq, Shopping_Units, Shopping_Buy_Qty, "
                       "Shopping_Measure_Type, Shopping_Measure_Text, Shopping_Link) "
                       "VALUES (:product, :units, :buy, :type, :text, 0)");
    for (const TShoppingLine& line : lines) {
        const TBuyingAmount buy = BuyingAmount(line.MeasureType, line.Units);
        if (!frmData->RunSQL(
                insert, {{QStringLiteral(":product"), line.ProductSeq},
                         {QStringLiteral(":units"), line.Units.ToDouble()},
                         {QStringLiteral(":buy"), buy.Known ? buy.Qty.ToDouble() : 0.0},
                         {QStringLiteral(":type"), line.MeasureType},
                         {QStringLiteral(":text"),
                          buy.Known ? QVariant(buy.UnitText) : QVariant(QMetaType(QMetaType::QString))}})) {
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
    return transaction.Commit();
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

    TShoppingSums sums;
    {
        std::unique_ptr<TProgress> progress = StartProgress(LanguageText(215), days);
        TMenuValueCache values;
        TRecipeCache recipes;
        const int first = DayNumber(request.StartDate);
        for (int day = 0; day < days; ++day) {
            for (const auto& person : people) {
                if (!person->Load(first + day, values)) {
                    return false;
                }
                AddMenu(person->Menu(), recipes, sums);
                if (progress) {
                    progress->SetStepCount(person->Menu().Count());
                    progress->StepProgress();
                }
            }
        }
    }
    return WriteList(sums.Lines(), request, text);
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
