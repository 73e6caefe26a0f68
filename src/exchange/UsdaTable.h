#pragma once

#include "FoodTable.h"

#include <QString>

// The USDA National Nutrient Database for Standard Reference in its ASCII form: a folder of "^"-separated
// files with "~"-quoted texts, CRLF line ends, Windows-1252 text. FOOD_DES names the foods and their groups,
// FD_GROUP names the groups, ABBREV gives energy, protein, fat, carbohydrate and the other nutrients per 100
// g (a blank field: not measured), WEIGHT the household measures.

// The source name the foods of this release remember, and the part later releases share.
inline constexpr char UsdaSource[] = "USDA SR28";
inline constexpr char UsdaFamily[] = "USDA SR";

// Whether a folder holds the files this reader needs.
bool IsUsdaFolder(const QString& folder);
// The USDA folder a path names: the folder itself, or the folder of one of the database's own files
// ("WEIGHT.txt"); empty for anything else, such as a CSV file that lies in such a folder.
QString UsdaFolderOf(const QString& path);

// Reads the folder. Every line of a file has that file's fields (ABBREV 53, FOOD_DES 14, FD_GROUP 2, WEIGHT
// 7) and its line end, every number is within the catalogue's limits, every group of FOOD_DES is in
// FD_GROUP and every food of ABBREV in FOOD_DES, named there by its long description; only a food missing
// alone between two described ones (SR28 has one) keeps its short description, in the group of the food
// before it. Every household measure of a food becomes one of its own (the first of a name where two share
// it). The weight of a piece comes from the first measure of a whole piece, or while the food has none from
// the first slice, ring or wedge; the grams per millilitre from the first cup, tablespoon, teaspoon or fluid
// ounce. False with a message naming the file and the line when a file is missing, damaged or holds
// no foods.
bool ReadUsdaTable(const QString& folder, TFoodTable* table, QString* error);

// The millilitres of a household measure ("cup, chopped", "tbsp", "fl oz"), 0 when it names no volume.
long double HouseholdVolume(const QString& description);
// What a household measure says of a piece of the food: a whole one ("medium", "whole", "item", "piece",
// "fruit", and for eggs "large"), a part that still counts as a piece ("slice", "ring", "wedge"), or
// neither (a cup, a size such as "large", a part such as "cup, chopped" or "medium slice"). Better is
// greater.
enum class THouseholdPiece { None, Part, Whole };
THouseholdPiece HouseholdPiece(const QString& description, bool egg);
