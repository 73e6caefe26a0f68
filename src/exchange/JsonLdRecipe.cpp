/*
 * Finds a recipe in a JSON-LD script and turns it into a TWebRecipe. FindJsonLdRecipe parses the
 * script and searches it level by level for an object of a recipe type; RecipeFromJsonLd then
 * reads that object's properties. Pages write the same property as a text, a number, a list or an
 * object, so the fields go through Texts or FirstText, which level these shapes out, while
 * AddSteps handles the nested instructions. Missing properties end as empty texts, not as errors.
 */
#include "JsonLdRecipe.h"

#include "HtmlText.h"
#include "SchemaTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <deque>

namespace {

// The most JSON values looked at in search of the recipe, so that a huge script costs bounded time.
constexpr int MaxSearchedValues = 200000;

// "@type" may be one text or a list, as in ["Recipe", "NewsArticle"]; one matching entry is
// enough. A missing type is tested as an empty text.
bool HasRecipeType(const QJsonObject& object) {
    const QJsonValue type = object.value(QStringLiteral("@type"));
    if (type.isArray()) {
        const QJsonArray types = type.toArray();
        return std::any_of(types.begin(), types.end(),
                           [](const QJsonValue& one) { return IsRecipeType(one.toString()); });
    }
    return IsRecipeType(type.toString());
}

// The texts of a value: a text, a number, a list of them, or objects holding one under `key`.
QStringList Texts(const QJsonValue& value, const QString& key = QString()) {
    QStringList texts;
    if (value.isString()) {
        texts << value.toString();
    } else if (value.isDouble()) {
        // A yield given as the number 4 becomes the text "4".
        texts << QString::number(value.toDouble());
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            // The key goes along, so a list may mix both forms: [{"url": "a.jpg"}, "b.jpg"] read
            // with the key "url" gives "a.jpg" and "b.jpg".
            texts << Texts(item, key);
        }
    } else if (value.isObject() && !key.isEmpty()) {
        // The key is not passed on, so an object inside the keyed value is not opened and gives no
        // text.
        texts << Texts(value.toObject().value(key));
    }
    return texts;
}

// The emptiness test comes after the conversion to plain text, so a text that holds nothing but
// markup does not hide a later one in the list.
QString FirstText(const QJsonValue& value, const QString& key = QString()) {
    for (const QString& text : Texts(value, key)) {
        const QString tidy = HtmlToPlainText(text, MaxRecipeTextLength);
        if (!tidy.isEmpty()) {
            return tidy;
        }
    }
    return {};
}

QString Property(const QJsonObject& object, const char* key) {
    return FirstText(object.value(QLatin1String(key)));
}

// The steps of the instructions: texts (a text of several lines is a step a line), HowToStep objects,
// HowToSection objects with their heading, and lists of any of them. Without recursion beyond the list
// levels a page uses.
void AddSteps(const QJsonValue& value, std::vector<TRecipeStep>* steps, int depth) {
    // Both limits are checked on entry to every value, so neither deep nesting nor a long list of
    // steps can go on without end.
    if (depth > 8 || static_cast<int>(steps->size()) > MaxRecipeLines) {
        return;
    }
    if (value.isString()) {
        // The split comes before the conversion to plain text, so every line is tidied and tested
        // for emptiness by itself.
        for (const QString& line : value.toString().split(QLatin1Char('\n'))) {
            const QString text = HtmlToPlainText(line, MaxRecipeTextLength);
            if (!text.isEmpty()) {
                steps->push_back({false, text});
            }
        }
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            AddSteps(item, steps, depth + 1);
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonValue items = object.value(QStringLiteral("itemListElement"));
        // A section is known by its itemListElement, not by its type. {"name": "Dough",
        // "itemListElement": [{"text": "Mix"}, {"text": "Knead"}]} adds the heading "Dough" and
        // then two steps; without a name the steps follow with no heading.
        if (!items.isUndefined()) {
            const QString heading = Property(object, "name");
            if (!heading.isEmpty()) {
                steps->push_back({true, heading});
            }
            AddSteps(items, steps, depth + 1);
            return;
        }
        QString text = Property(object, "text");
        // The name stands in only for a step without text; when both are given, the name is
        // dropped.
        if (text.isEmpty()) {
            text = Property(object, "name");
        }
        if (!text.isEmpty()) {
            steps->push_back({false, text});
        }
    }
}

QByteArray WithoutControlCharacters(QByteArray script) {
    for (char& c : script) {
        // Without the cast, a signed char would make the bytes of UTF-8 letters negative, and they
        // would be blanked too. Line breaks between JSON tokens also become blanks, which mean the
        // same there; an escaped \n is two ordinary characters and survives.
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return script;
}

} // namespace

// `recipe` is set only when the result is true. Reaching the search limit gives false with
// `invalid` unset, just like a script without a recipe.
bool FindJsonLdRecipe(const QByteArray& script, QJsonObject* recipe, bool* invalid) {
    QJsonParseError parsed;
    QJsonDocument document = QJsonDocument::fromJson(script, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        // Many sites put line breaks inside their texts, which JSON does not allow.
        document = QJsonDocument::fromJson(WithoutControlCharacters(script), &parsed);
    }
    *invalid = parsed.error != QJsonParseError::NoError;
    if (*invalid) {
        return false;
    }
    // A queue makes the search go level by level, so a Recipe in the "@graph" list is found before
    // one nested inside an earlier node of that list.
    std::deque<QJsonValue> pending;
    pending.push_back(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    for (int seen = 0; !pending.empty() && seen < MaxSearchedValues; ++seen) {
        const QJsonValue value = pending.front();
        pending.pop_front();
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) {
                pending.push_back(item);
            }
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (HasRecipeType(object)) {
                *recipe = object;
                return true;
            }
            for (const QJsonValue& item : object) {
                // Plain members cannot hold a recipe; leaving them out saves the search limit for
                // values that can.
                if (item.isArray() || item.isObject()) {
                    pending.push_back(item);
                }
            }
        }
    }
    return false;
}

TWebRecipe RecipeFromJsonLd(const QJsonObject& object) {
    TWebRecipe recipe;
    recipe.Name = Property(object, "name");
    if (recipe.Name.isEmpty()) {
        recipe.Name = Property(object, "headline");
    }
    recipe.Yield = Property(object, "recipeYield");
    QJsonValue ingredients = object.value(QStringLiteral("recipeIngredient"));
    // The older property name is read only when the newer one is absent, not when it is there but
    // empty.
    if (ingredients.isUndefined()) {
        ingredients = object.value(QStringLiteral("ingredients"));
    }
    // A page may give all its lines in one text, a line each.
    for (const QString& text : Texts(ingredients)) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString tidy = TidyIngredient(HtmlToPlainText(line, MaxRecipeTextLength));
            if (!tidy.isEmpty() && recipe.Ingredients.size() <= MaxRecipeLines) {
                recipe.Ingredients << tidy;
            }
        }
    }
    AddSteps(object.value(QStringLiteral("recipeInstructions")), &recipe.Steps, 0);
    recipe.PrepTime = Property(object, "prepTime");
    recipe.CookTime = Property(object, "cookTime");
    recipe.TotalTime = Property(object, "totalTime");
    const QJsonValue image = object.value(QStringLiteral("image"));
    recipe.ImageAddress = FirstText(image, QStringLiteral("url"));
    // An image given as plain text is already found by the first call; the second key matters for
    // image objects without a "url".
    if (recipe.ImageAddress.isEmpty()) {
        recipe.ImageAddress = FirstText(image, QStringLiteral("contentUrl"));
    }
    // A missing or plain-text nutrition becomes an empty object, which leaves all four figures
    // empty.
    const QJsonObject nutrition = object.value(QStringLiteral("nutrition")).toObject();
    // Filled by position: calories, protein, fat, carbohydrate. RecipeOf in the microdata reader
    // uses the same order.
    recipe.Nutrition = {Property(nutrition, "calories"), Property(nutrition, "proteinContent"),
                        Property(nutrition, "fatContent"), Property(nutrition, "carbohydrateContent")};
    recipe.Address = Property(object, "url");
    return recipe;
}
