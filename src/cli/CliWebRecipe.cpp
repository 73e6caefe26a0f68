/*
 * Imports one recipe from a web address or a saved page and reports the result as JSON. The source
 * becomes a TWebRecipe, its lines are matched to products to make a draft, the picture is added to
 * the draft, and only then is the recipe saved. Up to the save a failure ends the command without
 * a new recipe, except that a picture that cannot be had is merely told. After the save the draft
 * still serves the report, and a failure to compute the nutrition leaves that part empty while the
 * command succeeds.
 */
#include "CliCommand.h"
#include "CliRun.h"
#include "base/LanguageTexts.h"
#include "exchange/PageFetch.h"
#include "exchange/RecipePage.h"
#include "exchange/WebRecipeImport.h"
#include "model/NameKey.h"
#include "model/PictureFile.h"
#include "model/TProductTable.h"
#include "model/TRecipe.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Whether the argument names a web address rather than a file: it has a scheme of two letters or more
// ("http:", "ftp:"; "C:" would be a drive).
bool IsAddress(const QString& argument) {
    const qsizetype colon = argument.indexOf(QLatin1Char(':'));
    // The colon's place is tested first: it is -1 when there is none and 1 for "C:", while "http:"
    // gives 4. A path such as ./soup:1.html counts as a file because of the dot and the slash
    // before its colon.
    return colon > 1 && std::all_of(argument.cbegin(), argument.cbegin() + colon,
                                    [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('+'); });
}

// The page's recipe from the address or the file. ExitSuccess, or the refusal told.
int ReadSource(TCliRun& run, const QString& source, TWebRecipe* page) {
    QString error;
    if (!IsAddress(source)) {
        return ReadRecipeFile(QDir::current().absoluteFilePath(source), page, &error) ? ExitSuccess
                                                                                      : run.Refuse(error);
    }
    QUrl url;
    QByteArray bytes;
    QUrl address;
    // Each step needs the result of the one before, and the first that fails ends the chain with
    // its reason in `error`. The page is read with the address FetchAddress gave back, not with
    // the one typed.
    if (!CheckWebAddress(source, &url, &error) ||
        !FetchAddress(url, MaxRecipePageBytes, &bytes, &address, &error) ||
        !ReadRecipePage(bytes, address.toString(), page, &error)) {
        return run.Refuse(error);
    }
    return ExitSuccess;
}

// The page's picture, when it has one on the web; a picture that cannot be fetched is told and left out.
void FetchPicture(TCliRun& run, TWebRecipeDraft* draft) {
    const QUrl address = PictureAddress(draft->Page.ImageAddress, draft->Page.Address);
    if (address.isEmpty()) {
        return;
    }
    QByteArray bytes;
    QUrl from;
    QString error;
    // The smaller of the two limits applies, so a picture is held to the limit for pages as well
    // as to the one for picture files.
    if (!FetchAddress(address, std::min(MaxRecipePageBytes, MaxPictureFileBytes), &bytes, &from, &error)) {
        run.Tell(Caption("The picture was left out: %1", "Pominięto zdjęcie: %1").arg(error));
        return;
    }
    draft->Picture = bytes;
    draft->PictureExt = PictureExtension(from, QString());
}

QJsonObject LineJson(const TReviewLine& line) {
    const TLineMatch& matched = line.Matched;
    // The confidence is rounded to two decimals: 0.876 becomes 88 and then 0.88.
    QJsonObject json{{QStringLiteral("line"), matched.Line.Text},
                     {QStringLiteral("quantity"), matched.Line.Quantity},
                     {QStringLiteral("unit"), UnitCode(matched.Line.Unit)},
                     {QStringLiteral("food"), matched.Line.Food},
                     {QStringLiteral("note"), matched.Line.Note},
                     {QStringLiteral("confidence"), qRound(matched.Match.Confidence * 100) / 100.0}};
    // An unmatched line gets a null product and none of the other keys of this branch. The test
    // also guards the Measure pointer, which is followed only for a matched line.
    if (line.IsMatched()) {
        json.insert(QStringLiteral("product"), matched.Match.ProductName);
        json.insert(QStringLiteral("measure"), matched.Amount.Measure->Name);
        json.insert(QStringLiteral("amount"), matched.Amount.Qty.ToDouble());
        json.insert(QStringLiteral("grams"), matched.Amount.Grams);
        json.insert(QStringLiteral("weighed"), matched.Amount.Weighed);
        json.insert(QStringLiteral("remembered"), matched.Match.Remembered);
    } else {
        json.insert(QStringLiteral("product"), QJsonValue::Null);
    }
    return json;
}

int ImportRecipe(TCliRun& run) {
    TWebRecipe page;
    // The first positional is taken unchecked, so the command must not be run without one.
    if (const int read = ReadSource(run, run.Arguments.Positionals.at(0), &page); read != ExitSuccess) {
        return read;
    }
    int groupSeq = 0;
    if (run.Arguments.Has("group")) {
        const QString wanted = NameKey(run.Arguments.Value("group").trimmed());
        // 0 stands for both "no group asked for" and "not found yet", so the loop ends at the
        // first group whose key equals the wanted one. Both names go through NameKey and are
        // compared by their keys, not as typed.
        for (int i = 0; i < GroupList().Count() && groupSeq == 0; ++i) {
            groupSeq = NameKey(GroupList().At(i).Name) == wanted ? GroupList().At(i).Seq : 0;
        }
        if (groupSeq == 0) {
            return run.Refuse(Caption("There is no recipe group \"%1\".", "Nie ma grupy przepisów „%1”.")
                                  .arg(run.Arguments.Value("group")));
        }
    }
    TProductMatcher matcher;
    QString error;
    if (!matcher.Load(run.Data, &error)) {
        return run.Refuse(error);
    }
    // The matcher must be loaded by now, and the group and the picture must be in the draft before
    // SaveWebRecipe takes it.
    TWebRecipeDraft draft = DraftOf(page, matcher, MeasureList());
    draft.GroupSeq = groupSeq;
    FetchPicture(run, &draft);
    int seq = 0;
    QString name;
    // The report uses the name given back here and not the page's own, since the recipe gets a
    // name no other recipe has.
    if (!SaveWebRecipe(run.Data, draft, &seq, &name, &error)) {
        return run.Refuse(error);
    }
    QJsonArray lines;
    int unmatched = 0;
    for (const TReviewLine& line : draft.Lines) {
        lines.append(LineJson(line));
        unmatched += line.IsMatched() ? 0 : 1;
    }
    QJsonArray nutrition;
    TRecipe computed;
    // The recipe is already saved here, so a failure is no refusal: the figures just stay an empty
    // array.
    if (BuildRecipe(run.Data, draft, &computed, &error)) {
        for (const TNutritionRow& row : CompareNutrition(page.Nutrition, computed)) {
            // The computed figure is rounded to one decimal for the report, 12.34 to 12.3;
            // `differs` comes from the comparison, not from the rounded number.
            nutrition.append(QJsonObject{{QStringLiteral("figure"), row.Label},
                                         {QStringLiteral("page"), row.Page},
                                         {QStringLiteral("computed"), qRound(row.Computed * 10) / 10.0},
                                         {QStringLiteral("differs"), row.Differs}});
        }
    }
    const QJsonObject report{{QStringLiteral("recipe"), name},
                             {QStringLiteral("seq"), seq},
                             {QStringLiteral("source"), page.Address},
                             {QStringLiteral("portions"), draft.Portions},
                             {QStringLiteral("picture"), !draft.Picture.isEmpty()},
                             {QStringLiteral("lines"), lines},
                             {QStringLiteral("unmatched"), unmatched},
                             {QStringLiteral("nutritionPerPortion"), nutrition},
                             {QStringLiteral("warnings"), QJsonArray::fromStringList(page.Warnings)}};
    run.Out << QJsonDocument(report).toJson(QJsonDocument::Indented);
    return ExitSuccess;
}

} // namespace

// climain.cpp compares the first argument with this command's name to start the graphical
// application, so a new name must be set there too. The limits on redirects, size and time are
// plain text in both help texts and have to be kept in step with the fetching code by hand.
TCliCommand ImportRecipeCommand() {
    return {
        "import-recipe",
        "URL|FILE [--group NAME]",
        "Imports the recipe of a web page (an address or a saved page) as a new recipe.",
        "Importuje przepis ze strony internetowej (adres albo zapisana strona) jako nowy przepis.",
        "The page's schema.org recipe is read (JSON-LD or microdata); only http and https addresses are "
        "fetched (at most 5 redirects, 10 MB, 20 seconds). Every ingredient line is matched to a product "
        "of the catalogue, or to the product the household chose for its food before; lines without a "
        "product go into the instructions as a note. The recipe gets a name no other recipe has. "
        "Output: a JSON report with the recipe's name and key and, for each line, its quantity, unit, "
        "food, product, confidence and grams, and the page's figures per portion beside the computed ones.",
        "Odczytywany jest przepis schema.org ze strony (JSON-LD albo mikrodane); pobierane są tylko adresy "
        "http i https (najwyżej 5 przekierowań, 10 MB, 20 sekund). Każdy wiersz składników jest "
        "dopasowywany do produktu z katalogu albo do produktu, który gospodarstwo wybrało wcześniej dla tej "
        "żywności; wiersze bez produktu trafiają do sposobu przygotowania jako uwaga. Przepis dostaje "
        "nazwę, której nie ma żaden inny. Wynik: raport JSON z nazwą i kluczem przepisu oraz dla każdego "
        "wiersza ilością, jednostką, żywnością, produktem, pewnością i gramami, a także wartościami "
        "strony na porcję obok obliczonych.",
        {{"group", "NAME", "the recipe group of the new recipe", "grupa przepisów nowego przepisu"}},
        1,
        1,
        TFileUse::Upgrade,
        ImportRecipe,
        ""};
}
