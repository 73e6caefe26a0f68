#include "UpgradeDatabase.h"

#include "LoadLanguage.h"
#include "NutrientDefinitionRows.h"
#include "SchemaAdditions.h"
#include "TRunResult.h"
#include "TTransaction.h"
#include "TemplateSource.h"
#include "base/TGlobalState.h"
#include "dmData.h"

#include <QSet>
#include <QSqlQuery>

namespace {

const QString SeqColumn = QStringLiteral("Language_Seq");
const QString SectionColumn = QStringLiteral("Language_Section");
const QString EnglishLongText = QStringLiteral("Language_Long_Text_1");
constexpr int PeopleHint = 373;

// Texts that earlier templates shipped and that this version words otherwise (mistakes; the third diet
// variant, which was called balanced before the balanced variant came; the list hints, from before the search
// found text anywhere in a name; captions whose Alt letter another control of their window took), as they
// stood there, with the
// version that changed them. Where a file of an older version still holds one of them unchanged, the upgrade
// puts the template's text in its place.
struct TMistakenText {
    int Before;
    int Seq;
    const char* Column;
    const char* Text;
};
const TMistakenText MistakenTexts[] = {
    {4, 25, "Language_Text_1", "100 mililitres weights:"},
    {4, 129, "Language_Long_Text_1", "All ready. Press Finish button to start exporting data."},
    {4, 138, "Language_Text_1", "Each weights:"},
    {4, 148, "Language_Text_1", "One portion weights:"},
    {4, 210, "Language_Long_Text_1", "All ready. Press Finish button to start importing data."},
    {4, PeopleHint, "Language_Long_Text_1",
     "Enter details for each person in the household and the program will calculate dietary intake. "
     "Calculated quantities are for people that have stoped growing. Please note, this information is only "
     "a guide and must not be used as recommendation. If you have any illnesses you must contact your "
     "Doctor."},
    {4, 388, "Language_Text_1", " cm heigh is:"},
    {5, 313, "Language_Text_1", "Variant 3: balanced"},
    {5, 313, "Language_Text_2", "Wariant 3: zrównoważony"},
    {5, 12, "Language_Long_Text_1",
     "The product list holds the foods of your catalogue with their protein, fat, carbohydrate and energy "
     "per 100 "
     "grams. Click a column heading to sort the list, choose a product group to narrow it, or type the "
     "beginning "
     "of a name to find a product."},
    {5, 12, "Language_Long_Text_2",
     "Lista produktów zawiera artykuły spożywcze z ich zawartością białka, tłuszczu, węglowodanów i "
     "wartością "
     "energetyczną w 100 gramach. Kliknij nagłówek kolumny, aby posortować listę, wybierz grupę produktów, "
     "aby "
     "ją zawęzić, lub wpisz początek nazwy, aby znaleźć produkt."},
    {6, 393, "Language_Long_Text_1",
     "Protein, Fat and Carbohydrates requirements per Kg of your recommended weight are:"},
    {6, 415, "Language_Text_1", "Per Kg of IBW:"},
    {6, 419, "Language_Text_1", "kCal"},
    {6, 549, "Language_Text_1", "Week from %1 to %2"},
    {6, 549, "Language_Text_2", "Tydzień od %1 do %2"},
    {5, 40, "Language_Long_Text_1",
     "The recipe list shows each dish with its number of portions and its protein, fat, carbohydrate and "
     "energy "
     "per portion or per 100 grams. Click a column heading to sort the list, choose a recipe group to narrow "
     "it, "
     "or type the beginning of a name to find a recipe."},
    {5, 40, "Language_Long_Text_2",
     "Lista przepisów pokazuje każdą potrawę z liczbą porcji oraz zawartością białka, tłuszczu, węglowodanów "
     "i "
     "wartością energetyczną na porcję lub na 100 gramów. Kliknij nagłówek kolumny, aby posortować listę, "
     "wybierz "
     "grupę przepisów, aby ją zawęzić, lub wpisz początek nazwy, aby znaleźć przepis."},
    {6, 3, "Language_Text_1", "Cale&ndar"},
    {6, 3, "Language_Text_2", "&Kalendarz"},
    {6, 6, "Language_Text_1", "&Change product"},
    {6, 61, "Language_Text_1", "&Menu options"},
    {6, 77, "Language_Text_1", "Prepare &List"},
    {6, 77, "Language_Text_2", "&Przygotuj listę"},
    {6, 99, "Language_Text_2", "&Ustawienia"},
    {6, 106, "Language_Text_2", "Pomo&c"},
    {6, 110, "Language_Text_1", "&Picture"},
    {6, 123, "Language_Text_1", "Save &As ..."},
    {6, 198, "Language_Text_1", "&Change"},
    {6, 369, "Language_Text_1", "&Welcome"},
    {6, 480, "Language_Text_1", "E&dit"},
    {6, 480, "Language_Text_2", "E&dycja"},
    {6, 510, "Language_Text_1", "&Language"},
    {6, 523, "Language_Text_1", "&Copy week..."},
    {6, 524, "Language_Text_1", "&Fill from the cycle..."},
    {6, 524, "Language_Text_2", "&Wypełnij z cyklu..."},
    {6, 546, "Language_Text_1", "&Day"},
    {6, 546, "Language_Text_2", "&Dzień"},
};

// The columns of tblLanguage that hold texts (both lengths in every language).
QStringList TextColumns(const TTemplateTable& texts) {
    QStringList columns = texts.Columns;
    columns.removeAll(SeqColumn);
    columns.removeAll(SectionColumn);
    return columns;
}

QVariant TemplateText(const TTemplateTable& texts, int seq, const QString& column) {
    const qsizetype seqColumn = texts.Column(SeqColumn);
    const qsizetype textColumn = texts.Column(column);
    for (const QVariantList& row : texts.Rows) {
        if (row.at(seqColumn).toInt() == seq) {
            return row.at(textColumn);
        }
    }
    return {};
}

// Versions 0 and 1 carry an older hint on the people page.
bool ReplacePeopleHint(TfrmData& data, const TTemplateTable& texts) {
    return data.RunSQL(QStringLiteral("UPDATE tblLanguage SET %1 = :text WHERE Language_Seq = %2")
                           .arg(EnglishLongText)
                           .arg(PeopleHint),
                       {{QStringLiteral(":text"), TemplateText(texts, PeopleHint, EnglishLongText)}});
}

bool FixMistakenTexts(TfrmData& data, int version, const TTemplateTable& texts, bool* wrote) {
    for (const TMistakenText& mistaken : MistakenTexts) {
        if (version >= mistaken.Before) {
            continue;
        }
        const QString column = QLatin1String(mistaken.Column);
        TRunResult result;
        if (!data.RunSQL(
                QStringLiteral("UPDATE tblLanguage SET %1 = :text WHERE Language_Seq = %2 AND %1 = :old")
                    .arg(column)
                    .arg(mistaken.Seq),
                {{QStringLiteral(":text"), TemplateText(texts, mistaken.Seq, column)},
                 {QStringLiteral(":old"), QString::fromUtf8(mistaken.Text)}},
                &result)) {
            return false;
        }
        *wrote = *wrote || result.RowsAffected > 0;
    }
    return true;
}

// The numbers of the file's rows that hold a text in some column.
bool ReadRowsWithText(TfrmData& data, const QStringList& textColumns, QSet<int>* seqs) {
    QStringList filled;
    for (const QString& column : textColumns) {
        filled << QStringLiteral("COALESCE(%1, '') <> ''").arg(column);
    }
    QSqlQuery query(data.Database());
    if (!data.OpenQuery(query, QStringLiteral("SELECT Language_Seq FROM tblLanguage WHERE %1")
                                   .arg(filled.join(QStringLiteral(" OR "))))) {
        return false;
    }
    while (query.next()) {
        seqs->insert(query.value(0).toInt());
    }
    return true;
}

// Adds every text of the program that the file lacks: a row it does not have, or has without any text.
// A row that holds a text is never changed.
bool AddMissingTexts(TfrmData& data, const TTemplateTable& texts, bool* wrote) {
    const QStringList textColumns = TextColumns(texts);
    QSet<int> present;
    if (!ReadRowsWithText(data, textColumns, &present)) {
        return false;
    }
    // A row without any text is replaced: deleted, then written anew.
    const QString remove = QStringLiteral("DELETE FROM tblLanguage WHERE Language_Seq = :seq");
    const QString insert = texts.InsertStatement(QStringLiteral("INSERT INTO tblLanguage"));
    const qsizetype seqColumn = texts.Column(SeqColumn);
    for (const QVariantList& row : texts.Rows) {
        const bool hasText =
            std::any_of(textColumns.cbegin(), textColumns.cend(), [&](const QString& column) {
                return !row.at(texts.Column(column)).toString().isEmpty();
            });
        if (!hasText || present.contains(row.at(seqColumn).toInt())) {
            continue;
        }
        if (!data.RunSQL(remove, {{QStringLiteral(":seq"), row.at(seqColumn)}}) ||
            !data.RunSQL(insert, texts.RowValues(row))) {
            return false;
        }
        *wrote = true;
    }
    return true;
}

} // namespace

bool UpgradeDatabase(TfrmData& data) {
    const int version = data.DataVersion();
    // A newer file is its program's to change; a file that refuses writes was refused at opening, with why.
    if (version > CurrentDataVersion || !data.WriteRefusal().isEmpty()) {
        return true;
    }
    TTemplateTable texts;
    if (!ReadTemplateTable(TemplateLanguageResource, &texts, nullptr)) {
        return false;
    }
    bool wrote = version < CurrentDataVersion;
    TTransaction transaction(data);
    bool ok = transaction.IsActive();
    if (ok && version <= 1) {
        ok = ReplacePeopleHint(data, texts);
    }
    // Version 3 turned the person's recommended weight, BMI and weight error into four-decimal amounts;
    // those columns already hold such amounts in this file format. Versions 4 to 6 corrected texts, and 4
    // brought the texts of this program to files made elsewhere.
    if (ok && version < CurrentDataVersion) {
        ok = FixMistakenTexts(data, version, texts, &wrote);
    }
    // Version 5 added the energy target, the origin of imported foods and the week report, version 6 the
    // household measures of products, the columns by which ingredients and menu items use them, the products
    // remembered for imported recipe lines, and the nutrients beside the four of the product columns with
    // their definitions; a file made elsewhere may lack what the schema holds as well.
    ok = ok && AddMissingSchema(data, &wrote) && AddMissingNutrientDefinitions(data, &wrote);
    ok = ok && AddMissingTexts(data, texts, &wrote);
    if (ok && version < CurrentDataVersion) {
        ok = data.WriteSystemValue(QStringLiteral("System_Data"), CurrentDataVersion);
    }
    ok = ok && transaction.Commit();
    if (wrote) {
        data.ReadSystem();
        LoadLanguage(&data, Global().LanguageNumber);
    }
    return ok;
}
