/*
 * Decides whether a name may be stored by looking for another row of the same kind that has it.
 * NameColumn gives the table, column and messages of a kind, so one query serves them all.
 * CheckNameFree applies the name rule first, then passes the name as that rule left it to
 * IsNameTaken, and turns the answer into a verdict and a message.
 */
#include "NameCheck.h"

#include "InputLimits.h"
#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "data/dmData.h"

namespace {

constexpr int TextReadFailed = 462;

struct TNameColumn {
    const char* Table;
    const char* Column;
    int EmptyText; // the message for an empty name
    int TakenText; // the message for a name another row has
};

TNameColumn NameColumn(TNameKind kind) {
    switch (kind) {
    case TNameKind::Product:
        return {"tblProduct", "Product_Name", 164, 165};
    case TNameKind::Recipe:
        return {"tblRecipe", "Recipe_Name", 170, 171};
    case TNameKind::ProductTable:
        return {"tblProductTable", "ProductTable_Name", 394, 426};
    case TNameKind::RecipeGroup:
        return {"tblGroup", "Group_Name", 394, 427};
    }
    // Reached only by a value outside the enum; its table and column are null.
    return {};
}

} // namespace

bool IsNameTaken(TfrmData& data, TNameKind kind, const QString& name, int exceptSeq, bool* taken) {
    const TNameColumn names = NameColumn(kind);
    // SQL cannot bind table or column names, so these come from the fixed literals above, while
    // the name itself is bound and may hold quotes.
    bool ok = false;
    // The name columns compare without regard to letter case (COLLATE NOCASE).
    const qint64 other =
        data.GetSQLValue(QStringLiteral("SELECT Seq FROM %1 WHERE %2 = :name AND Seq <> :seq LIMIT 1")
                             .arg(QLatin1String(names.Table), QLatin1String(names.Column)),
                         {{QStringLiteral(":name"), name}, {QStringLiteral(":seq"), exceptSeq}}, &ok);
    if (ok) {
        *taken = other != 0;
    }
    return ok;
}

TNameVerdict CheckNameFree(TfrmData& data, TNameKind kind, QString* name, const QString& storedName, int seq,
                           QString* error) {
    const TNameColumn names = NameColumn(kind);
    if (!CheckName(name, storedName, names.EmptyText, error)) {
        return TNameVerdict::Refused;
    }
    bool taken = false;
    if (!IsNameTaken(data, kind, *name, seq, &taken)) {
        // A failed read gets its own verdict, so it is not mistaken for a taken name; the
        // database's error text follows when there is one.
        QString message = LanguageText(TextReadFailed);
        if (!data.LastError().isEmpty()) {
            message += QStringLiteral("\n\n") + data.LastError();
        }
        Fail(error, message);
        return TNameVerdict::ReadFailed;
    }
    if (taken) {
        Fail(error, LanguageText(names.TakenText));
        return TNameVerdict::Refused;
    }
    return TNameVerdict::Free;
}
