/*
 * Ties each kind of figure to one number of decimals and formats through that choice, so a change
 * here reaches every caller of FormatFigure.
 */
#include "DisplayRules.h"

#include "Formats.h"

int DisplayDecimals(TFigure figure) {
    switch (figure) {
    case TFigure::Energy:
    case TFigure::Weight:
    case TFigure::Body:
        return 0;
    case TFigure::Nutrient:
    case TFigure::RecommendedWeight:
    case TFigure::BodyMassIndex:
        return 1;
    case TFigure::Proportion:
        return 2;
    case TFigure::Quantity:
        return 4;
    }
    return 4;
}

QString FormatFigure(long double x, TFigure figure) {
    return FormatDecimals(x, DisplayDecimals(figure));
}
