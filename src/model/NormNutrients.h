#pragma once

#include <QString>
#include <QStringList>

// The nutrients that the reference tables give targets for, by INFOODS tag, in the order the advice lists
// them: energy and the three main nutrients first.
const QStringList& TargetNutrientCodes();
// The nutrient's name in the language of the program ("Calcium", „Wapń”); the code itself for one not
// listed.
QString TargetNutrientName(const QString& code);

// The tags of energy and the main nutrients.
inline const QString EnergyCode = QStringLiteral("ENERC_KCAL");
inline const QString ProteinCode = QStringLiteral("PROCNT");
inline const QString FatCode = QStringLiteral("FAT");
inline const QString CarbCode = QStringLiteral("CHOCDF");
