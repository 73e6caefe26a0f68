/*
 * Builds the optional columns of the product list, picks the chosen ones and keeps that choice
 * between runs. ProductListColumnChoices turns the nutrient definitions into columns;
 * ChosenProductListColumns narrows them by codes, which ColumnCodes gives back for storing.
 * ListNutrients then takes from the columns the nutrient values a list query has to fetch. Only
 * codes are stored, so captions and fields are built afresh from the current definitions.
 */
#include "ProductListColumns.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/UserSettings.h"

namespace {

const QString ColumnsKey = QStringLiteral("ProductList/Columns");

QString WithUnit(const QString& name, const QString& unit) {
    // Both values go in with one call, so a "%1" or "%2" inside a nutrient's name is not taken for
    // a place to fill.
    return QStringLiteral("%1 (%2)").arg(name, unit);
}

TProductListColumn NutrientColumn(const TNutrientDefinition& nutrient, bool asSalt) {
    TProductListColumn column;
    // Salt has a code of its own but keeps sodium's key below, so the two columns can be chosen
    // separately while reading the same stored nutrient.
    column.Code = asSalt ? SaltColumnCode : nutrient.Code;
    column.Caption = asSalt ? WithUnit(Caption("Salt", "Sól"), QStringLiteral("g"))
                            : WithUnit(nutrient.Name(), nutrient.Unit);
    column.Group = nutrient.Group;
    // Salt is shown to hundredths of a gram.
    column.Nutrient = {nutrient.Seq, asSalt ? 2 : nutrient.Decimals, asSalt};
    column.Field = ProductNutrientField(column.Nutrient);
    return column;
}

} // namespace

QList<TProductListColumn> ProductListColumnChoices(const TNutrientDefinitions& nutrients) {
    TProductListColumn description;
    description.Code = DescriptionColumnCode;
    description.Field = QStringLiteral("Product_Description");
    description.Caption = Caption("Full description", "Pełny opis");
    description.Text = true;
    QList<TProductListColumn> choices = {description};
    for (const TNutrientDefinition& nutrient : nutrients.Items()) {
        choices << NutrientColumn(nutrient, false);
        if (nutrient.Code.compare(SodiumCode, Qt::CaseInsensitive) == 0) {
            choices << NutrientColumn(nutrient, true);
        }
    }
    return choices;
}

QList<TProductListColumn> ChosenProductListColumns(const QList<TProductListColumn>& choices,
                                                   const QStringList& codes) {
    QList<TProductListColumn> chosen;
    // Walking the choices rather than the codes fixes the order and gives a column once even if
    // its code is repeated.
    for (const TProductListColumn& column : choices) {
        if (codes.contains(column.Code, Qt::CaseInsensitive)) {
            chosen << column;
        }
    }
    return chosen;
}

QStringList ColumnCodes(const QList<TProductListColumn>& columns) {
    QStringList codes;
    for (const TProductListColumn& column : columns) {
        codes << column.Code;
    }
    return codes;
}

QList<TListNutrient> ListNutrients(const QList<TProductListColumn>& columns) {
    QList<TListNutrient> nutrients;
    for (const TProductListColumn& column : columns) {
        // The description has key 0 and no nutrient value to fetch.
        if (column.Nutrient.Seq > 0) {
            nutrients << column.Nutrient;
        }
    }
    return nutrients;
}

QStringList RememberedProductListColumns() {
    return UserSettings().value(ColumnsKey).toStringList();
}

bool RememberProductListColumns(const QStringList& codes, QString* error) {
    QSettings settings = UserSettings();
    settings.setValue(ColumnsKey, codes);
    // setValue alone may leave the change in memory; sync writes it out, so that status() can tell
    // of a failed write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return Fail(error,
                    Caption("The columns chosen cannot be kept for the next start: the settings file "
                            "\"%1\" cannot be written.",
                            "Wybranych kolumn nie da się zachować do następnego uruchomienia: nie można "
                            "zapisać pliku ustawień „%1”.")
                        .arg(settings.fileName()));
    }
    return true;
}
