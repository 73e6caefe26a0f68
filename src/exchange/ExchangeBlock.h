#pragma once

#include "model/ExchangedItems.h"
#include "model/TNutrientDefinitions.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The block an exchange file may carry after its counted records: what a product carries beyond its record
// (model/ExchangedItems.h TExchangeProductExtras), and the household measures of the ingredients and menu
// items that the records give in grams. Readers that stop after the counted records never see it.
// Its bytes, numbers little-endian:
//   4 bytes   "CBMX"
//   2 bytes   the version of the block, 1
//   4 bytes   the length N of the text that follows
//   N bytes   UTF-8 JSON: {"products": [{"name": "Kale", "nutrients": {"FIBTG": 3.6, "VITC": 120},
//             "measures": [{"name": "cup, chopped", "amount": 1, "grams": 67}], "description": "...",
//             "source": "USDA SR28", "sourceId": "11233"}, ...],
//             "ingredients": [{"recipe": "Soup", "position": 2, "product": "Kale", "measure": "cup, chopped",
//             "quantity": 1.5}, ...], "menuItems": [{"day": 3, "position": 1, "product": "Kale", "measure":
//             "cup, chopped", "quantity": 2}, ...]}; each product once, named as its records name it; the
//             nutrients by their codes, per 100 g in the units of their definitions; an ingredient by its
//             recipe's name and its place among the recipe's ingredients, a menu item by its cycle day and
//             its place among that day's rows (both from 1), each with its product's name and one of that
//             product's measures in the block. "ingredients" and "menuItems" may be left out: a reader that
//             knows only the products reads the ingredients and menu items in grams, as the records give
//             them.
//   32 bytes  the SHA-256 of all the bytes before them
// and the file ends there.

// The extras of the products, by their names as the records write them.
using TBlockProducts = QMap<QString, TExchangeProductExtras>;

// An ingredient or menu item that the records give in grams, in a household measure of its product.
struct TBlockItemMeasure {
    QString Recipe;   // an ingredient's recipe
    int Day = 0;      // a menu item's cycle day
    int Position = 0; // among the recipe's ingredients or the day's rows, from 1
    QString Product;
    TExchangeHousehold Household;

    bool operator==(const TBlockItemMeasure&) const = default;
};

struct TExchangeBlock {
    TBlockProducts Products;
    QList<TBlockItemMeasure> Ingredients;
    QList<TBlockItemMeasure> MenuItems;

    bool operator==(const TExchangeBlock&) const = default;
};

// The most a block's texts hold: a description, and a source or its key.
constexpr int MaxBlockDescriptionLength = 2000;
constexpr int MaxBlockSourceLength = 100;

// Gathers the block of an export from its records, in the order of the file.
class TExchangeBlockWriter {
public:
    void Add(const TExchangeRecord& record);
    // The block; empty when no record carries anything for it.
    QByteArray Bytes() const;

private:
    void AddProduct(const TExchangeProduct& product);
    void AddRecipe(const TExchangeRecipe& recipe);

    TExchangeBlock m_block;
    QSet<QString> m_recipes; // each recipe's ingredients once, however many rows name it
    int m_day = 0;
    int m_position = 0;
};

// The block of those products (those without extras left out) and items; empty when none carries any.
QByteArray EncodeExchangeBlock(const TExchangeBlock& block);
// The block of a text: its start, version and length before it, its checksum after it.
QByteArray FrameExchangeBlock(const QByteArray& text);
// Reads a block that makes up the whole of `bytes`. False with the reason in the user's words ("its checksum
// does not match") when it is not one, is cut short or damaged, is of a later version, names a product
// or an item twice, or holds a value that is not a number from 0 up, a measure of no name or weight, an
// item of no place or quantity, or a text longer than its limit.
[[nodiscard]] bool DecodeExchangeBlock(const QByteArray& bytes, TExchangeBlock* block, QString* reason);

// Holds the block's values to the rules of this data file: a nutrient it defines is at most the most 100 g
// hold of it, the measures of a product follow the product editor's rules, and a source loses its control
// characters. A nutrient it does not define
// is taken out and its code added to `unknownCodes` (once). False with the reason of the first value refused.
[[nodiscard]] bool CheckBlockProducts(const TNutrientDefinitions& nutrients, TBlockProducts* products,
                                      QStringList* unknownCodes, QString* reason);

// Gives the records what the block carries for them: each product its extras, each ingredient and menu item
// its household measure. False with the reason when the block names a product no record holds, an item no
// record holds or of another product, a measure its product does not have in the block, or a quantity whose
// grams differ from the record's by more than their rounding.
[[nodiscard]] bool AttachExchangeBlock(const TExchangeBlock& block, QList<TExchangeRecord>& records,
                                       QString* reason);
