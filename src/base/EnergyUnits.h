#pragma once

#include <QString>

// Energy unit label and conversions between stored kilocalories and the unit shown.
QString EnergyUnitText();
long double KcalToDisplay(long double kcal);
long double DisplayToKcal(long double shown);
