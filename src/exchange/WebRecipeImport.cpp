/*
 * Turns a recipe read from a web page into a stored recipe of the catalogue. DraftOf matches the
 * ingredient lines to products, and BuildRecipe makes a TRecipe of the draft, with its values and
 * formatted instructions. SaveWebRecipe builds the recipe first and then, inside one transaction,
 * finds a free name, writes the picture to a scratch file, remembers the user's choices and saves.
 * A line without a product or a measure never becomes an ingredient; FillInstructions lists it in
 * a note instead. CompareNutrition reads the values per portion of a recipe that is already
 * computed.
 */
#include "WebRecipeImport.h"

#include "base/Failure.h"
#include "base/LanguageTexts.h"
#include "base/Rtf.h"
#include "data/TTransaction.h"
#include "model/InputLimits.h"
#include "model/NameCheck.h"
#include "model/PictureFile.h"
#include "model/TProduct.h"
#include "model/TRecipe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// An ISO 8601 duration of a page ("PT1H30M", "P0DT0H45M") as the user reads it ("1 h 30 min"); empty when
// it is none.
QString DurationText(const QString& duration) {
    // Each part is optional, but weeks, months, years and fractions don't match and give an empty
    // text. Seconds are accepted and dropped. The limits on the digits keep the sum of hours far
    // from overflow.
    static const QRegularExpression iso(
        QStringLiteral("^P(?:(\\d{1,4})D)?(?:T(?:(\\d{1,5})H)?(?:(\\d{1,5})M)?(?:\\d+S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = iso.match(duration.trimmed());
    if (!match.hasMatch()) {
        return {};
    }
    // Days are turned into hours, so "P1DT2H" gives 26 h; a part that is absent is captured as
    // empty and counts as 0. Minutes aren't carried over: "PT90M" stays "90 min".
    const qint64 hours = match.captured(1).toLongLong() * 24 + match.captured(2).toLongLong();
    const qint64 minutes = match.captured(3).toLongLong();
    QStringList parts;
    // Zero parts are left out, so "P0DT0H45M" gives "45 min" and "PT0M" an empty text, which
    // FillInstructions takes as no time given.
    if (hours > 0) {
        parts << QStringLiteral("%1 h").arg(hours);
    }
    if (minutes > 0) {
        parts << QStringLiteral("%1 min").arg(minutes);
    }
    return parts.join(QLatin1Char(' '));
}

// The instructions of the recipe: the steps numbered under their headings, then the lines that found no
// product or no weight, the times and where the recipe comes from.
void FillInstructions(const TWebRecipeDraft& draft, QTextDocument* document) {
    QTextCursor cursor(document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bool first = true;
    const auto paragraph = [&](const QString& text, const QTextCharFormat& format) {
        // A new document already has one empty block, which the first paragraph fills; inserting a
        // block there too would leave a blank line at the top.
        if (!first) {
            cursor.insertBlock();
        }
        first = false;
        cursor.insertText(text, format);
    };
    int number = 0;
    for (const TRecipeStep& step : draft.Page.Steps) {
        if (step.Heading) {
            paragraph(step.Text, bold);
            // The steps of each section count from 1 again.
            number = 0;
        } else {
            // The step's text goes in last, so a "%1" within it isn't taken for a placeholder.
            paragraph(QStringLiteral("%1. %2").arg(++number).arg(step.Text), plain);
        }
    }
    QStringList unmatched;
    QStringList unweighed;
    for (const TReviewLine& line : draft.Lines) {
        // A line whose product was found but whose amount has no measure is listed here too,
        // because BuildRecipe leaves it out just the same.
        if (!line.IsMatched()) {
            unmatched << line.Matched.Line.Text;
        } else if (!line.Matched.Amount.Weighed && AmountOf(line.Matched.Line).Kind == TAmountKind::Count) {
            // Such a line is still an ingredient of the recipe; the note explains why it adds
            // nothing to the values.
            unweighed << line.Matched.Line.Text;
        }
    }
    const auto list = [&](const QString& heading, const QStringList& lines) {
        if (!lines.isEmpty()) {
            paragraph(heading, bold);
            for (const QString& text : lines) {
                paragraph(QStringLiteral("- ") + text, plain);
            }
        }
    };
    list(Caption("Ingredients without a product of the catalogue:", "Składniki bez produktu w katalogu:"),
         unmatched);
    list(Caption("Ingredients counted in pieces whose product has no weight of a piece (0 g in the values):",
                 "Składniki liczone w sztukach, których produkt nie ma wagi sztuki (0 g w wartościach):"),
         unweighed);
    QStringList times;
    for (const auto& [text, duration] :
         {std::pair{Caption("preparation", "przygotowanie"), draft.Page.PrepTime},
          std::pair{Caption("cooking", "gotowanie"), draft.Page.CookTime},
          std::pair{Caption("in all", "razem"), draft.Page.TotalTime}}) {
        if (const QString minutes = DurationText(duration); !minutes.isEmpty()) {
            times << text + QLatin1Char(' ') + minutes;
        }
    }
    if (!times.isEmpty()) {
        paragraph(Caption("Time: %1", "Czas: %1").arg(times.join(QStringLiteral(", "))), plain);
    }
    if (!draft.Page.Address.isEmpty()) {
        paragraph(Caption("Source: %1", "Źródło: %1").arg(draft.Page.Address), plain);
    }
}

// A name no other recipe has: the wanted one, else with " (2)", " (3)"... within the name's length.
bool UniqueName(TfrmData& data, const QString& wanted, QString* name, QString* error) {
    const QString base = TidyName(wanted).left(MaxNameLength).trimmed();
    const QString start = base.isEmpty() ? Caption("Recipe from the web", "Przepis z internetu") : base;
    for (int number = 1; number < 1000; ++number) {
        const QString suffix = number == 1 ? QString() : QStringLiteral(" (%1)").arg(number);
        // The start is shortened to make room for the suffix, four characters for " (2)", so the
        // candidate never exceeds MaxNameLength. Trimming after the cut avoids a double blank
        // before the bracket.
        const QString candidate = start.left(MaxNameLength - suffix.size()).trimmed() + suffix;
        bool taken = true;
        // A false result means the names couldn't be read, which ends the search; whether the name
        // is in use comes back in `taken`.
        if (!IsNameTaken(data, TNameKind::Recipe, candidate, 0, &taken)) {
            return Fail(error, Caption("The names of the recipes could not be read.",
                                       "Nie udało się odczytać nazw przepisów."));
        }
        if (!taken) {
            *name = candidate;
            return true;
        }
    }
    return Fail(error,
                Caption("Every variant of the name \"%1\" is taken.", "Każdy wariant nazwy „%1” jest zajęty.")
                    .arg(start));
}

// The first number of a figure's text ("250 kcal", "12,5 g"); 0 when it has none.
double FigureOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : 0;
}

} // namespace

TWebRecipeDraft DraftOf(const TWebRecipe& page, const TProductMatcher& matcher,
                        const TMeasureList& measures) {
    TWebRecipeDraft draft;
    draft.Page = page;
    draft.Name = page.Name;
    // A yield without a number has 0 portions and becomes 1, so the draft always starts within 1
    // to MaxPortions.
    draft.Portions = std::clamp(page.Portions, 1, MaxPortions);
    for (const QString& line : page.Ingredients) {
        // Chosen is false because this match is the program's own; SaveWebRecipe remembers only
        // the products the user picked.
        draft.Lines.push_back({MatchIngredientLine(line, matcher, measures), false});
    }
    return draft;
}

int DraftWeight(const TWebRecipeDraft& draft) {
    qint64 grams = 0;
    for (const TReviewLine& line : draft.Lines) {
        grams += line.IsMatched() ? line.Matched.Amount.Grams : 0;
    }
    // The sum is kept in 64 bits and cut to one gram above the limit, so that it fits an int and
    // still shows as too much.
    return static_cast<int>(std::min<qint64>(grams, MaxAmountGrams + 1));
}

bool BuildRecipe(TfrmData& data, const TWebRecipeDraft& draft, TRecipe* recipe, QString* error) {
    recipe->Name = draft.Name;
    recipe->GroupSeq = draft.GroupSeq;
    recipe->People = draft.Portions;
    recipe->CookedWeight = draft.CookedWeight;
    recipe->Ingredients.Clear();
    for (const TReviewLine& line : draft.Lines) {
        if (!line.IsMatched()) {
            continue;
        }
        TProduct product;
        // The match supplies the product's key and name; the nutrition values come from the
        // catalogue at this moment.
        if (!product.Load(data, line.Matched.Match.ProductSeq)) {
            return Fail(error, Caption("The product \"%1\" could not be read.",
                                       "Nie udało się odczytać produktu „%1”.")
                                   .arg(line.Matched.Match.ProductName));
        }
        auto ingredient = std::make_unique<TRecipeProduct>();
        // Taking the address of the measure is valid only because IsMatched has made sure there is
        // one.
        ingredient->SetValues(product.Seq, product.Name, product.SpecificGravity, product.CarboPer100g,
                              product.FatPer100g, product.ProteinPer100g, product.KcalPer100g,
                              product.EachGrams, 0, line.Matched.Amount.Qty, &*line.Matched.Amount.Measure);
        ingredient->UpdateQuantityText();
        recipe->Ingredients.Add(std::move(ingredient));
    }
    // From here on the ingredients stand by name, not in the order of the page.
    recipe->Ingredients.SortByName();
    QTextDocument document;
    FillInstructions(draft, &document);
    recipe->InstructionsStream = DocumentToRtf(document).toUtf8();
    recipe->RtfInstructions = true;
    // The values must be computed before CheckAmounts, so that it judges the finished recipe.
    recipe->CalculateTotals();
    recipe->CalculateRatios();
    TRecipeField field = TRecipeField::None;
    return recipe->CheckAmounts(&field, error);
}

bool SaveWebRecipe(TfrmData& data, const TWebRecipeDraft& draft, int* seq, QString* name, QString* error) {
    TRecipe recipe;
    // Built before the transaction begins, so a product that can't be read or an amount out of
    // range fails without touching the data file.
    if (!BuildRecipe(data, draft, &recipe, error)) {
        return false;
    }
    TTransaction transaction(data);
    // Each return between here and the commit leaves the transaction uncommitted; that is what
    // keeps a failed save from storing a part, such as the aliases alone.
    if (!transaction.IsActive()) {
        return Fail(error,
                    Caption("The data file could not be changed.", "Nie udało się zmienić pliku danych."));
    }
    // Replaces the name BuildRecipe took from the draft. The search runs inside the transaction,
    // together with the save that uses its result.
    if (!UniqueName(data, draft.Name, &recipe.Name, error)) {
        return false;
    }
    if (!draft.Picture.isEmpty()) {
        recipe.GraphicExt = SafeGraphicExt(draft.PictureExt);
        recipe.ImageFile = ScratchPictureFile(recipe.GraphicExt);
        QFile file(recipe.ImageFile);
        // The flush brings out write errors that buffering would hide until the file closes. The
        // file closes at the end of this block, before Save needs the picture.
        if (recipe.ImageFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(draft.Picture) != draft.Picture.size() || !file.flush()) {
            return Fail(error, Caption("The recipe's picture could not be written to a scratch file.",
                                       "Nie udało się zapisać zdjęcia przepisu do pliku tymczasowego."));
        }
    }
    for (const TReviewLine& line : draft.Lines) {
        // Tests the product alone, not IsMatched, so a choice is remembered even when the line's
        // amount has no measure and the line is left out of the recipe.
        if (line.Chosen && line.Matched.Match.ProductSeq != 0 &&
            !RememberAlias(data, line.Matched.Line.Food, line.Matched.Match.ProductSeq, error)) {
            return false;
        }
    }
    if (!recipe.Save(data, error)) {
        return false;
    }
    // The caller's `seq` and `name` are set only after a successful commit and keep their old
    // values on failure.
    if (!transaction.Commit()) {
        return Fail(error, Caption("The recipe could not be saved.", "Nie udało się zapisać przepisu."));
    }
    *seq = recipe.Seq;
    *name = recipe.Name;
    return true;
}

std::vector<TNutritionRow> CompareNutrition(const TPageNutrition& page, const TRecipe& recipe) {
    std::vector<TNutritionRow> rows;
    const auto add = [&rows](const QString& label, const QString& pageText, double computed) {
        const double figure = FigureOf(pageText);
        // A figure that is missing, zero or without a number gives no row, as there is nothing to
        // compare with.
        if (pageText.isEmpty() || figure <= 0) {
            return;
        }
        // The tolerance is a fifth of the page's figure, not of the computed one: for 250 kcal it
        // is 50, so 300 still agrees and 301 differs.
        rows.push_back({label, figure, computed, std::abs(computed - figure) > 0.2 * figure});
    };
    add(Caption("Energy (kcal)", "Energia (kcal)"), page.Kcal, recipe.KcalPerServe);
    add(Caption("Protein (g)", "Białko (g)"), page.Protein, recipe.ProteinPerServe.ToDouble());
    add(Caption("Fat (g)", "Tłuszcz (g)"), page.Fat, recipe.FatPerServe.ToDouble());
    add(Caption("Carbohydrate (g)", "Węglowodany (g)"), page.Carbo, recipe.CarboPerServe.ToDouble());
    return rows;
}
