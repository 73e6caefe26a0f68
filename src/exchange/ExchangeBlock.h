#pragma once

#include "model/ExchangedItems.h"
#include "model/TNutrientDefinitions.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// The block an exchange file may carry after its counted records: what a product carries beyond its record
// (model/ExchangedItems.h TExchangeProductExtras). Readers that stop after the counted records never see it.
// Its bytes, numbers little-endian:
//   4 bytes   "CBMX"
//   2 bytes   the version of the block, 1
//   4 bytes   the length N of the text that follows
//   N bytes   UTF-8 JSON: {"products": [{"name": "Kale", "nutrients": {"FIBTG": 3.6, "VITC": 120},
//             "measures": [{"name": "cup, chopped", "amount": 1, "grams": 67}], "description": "...",
//             "source": "USDA SR28", "sourceId": "11233"}, ...]}; each product once, named as its records
//             name it; the nutrients by their codes, per 100 g in the units of their definitions
//   32 bytes  the SHA-256 of all the bytes before them
// and the file ends there.

// The extras of the products, by their names as the records write them.
using TBlockProducts = QMap<QString, TExchangeProductExtras>;

// The most a block's texts hold: a description, and a source or its key.
constexpr int MaxBlockDescriptionLength = 2000;
constexpr int MaxBlockSourceLength = 100;

// The block of those products (the first of a name; those without extras left out); empty when none has
// any.
QByteArray EncodeExchangeBlock(const QList<TExchangeProduct>& products);
// The block of a text: its start, version and length before it, its checksum after it.
QByteArray FrameExchangeBlock(const QByteArray& text);
// Reads a block that makes up the whole of `bytes`. False with the reason in the user's words ("its checksum
// does not match") when it is not one, is cut short or damaged, is of a later version, names a product
// twice, or holds a value that is not a number from 0 up, a measure of no name or weight, or a text longer
// than its limit.
[[nodiscard]] bool DecodeExchangeBlock(const QByteArray& bytes, TBlockProducts* products, QString* reason);

// Holds the block's values to the rules of this data file: a nutrient it defines is at most the most 100 g
// hold of it, the measures of a product follow the product editor's rules, and a source loses its control
// characters. A nutrient it does not define
// is taken out and its code added to `unknownCodes` (once). False with the reason of the first value refused.
[[nodiscard]] bool CheckBlockProducts(const TNutrientDefinitions& nutrients, TBlockProducts* products,
                                      QStringList* unknownCodes, QString* reason);
