#pragma once

#include "FoodTable.h"

#include <QString>

// The USDA National Nutrient Database for Standard Reference in its ASCII form: a folder of "^"-separated
// files with "~"-quoted texts, CRLF line ends, Windows-1252 text. FOOD_DES names the foods and their groups,
// FD_GROUP names the groups, ABBREV gives energy, protein, fat and carbohydrate per 100 g, WEIGHT the
// household measures.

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
// before it. From the household measures: a piece, slice, item or medium one gives the weight of a piece,
// and a cup, tablespoon, teaspoon or fluid ounce the grams per millilitre, each from the first such measure
// of the food. False with a message naming the file and the line when a file is missing, damaged or holds
// no foods.
bool ReadUsdaTable(const QString& folder, TFoodTable* table, QString* error);

// The millilitres of a household measure ("cup, chopped", "tbsp", "fl oz"), 0 when it names no volume.
long double HouseholdVolume(const QString& description);
// Whether a household measure is one piece of the food ("slice", "piece, cooked", "medium").
bool IsHouseholdPiece(const QString& description);
