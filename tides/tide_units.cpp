#include "tides/tide_units.h"

double tideUnitFactor(TideUnit from, TideUnit to) {
    if (from == to) return 1.0;
    return from == TideUnit::Feet ? metresPerFoot : 1.0 / metresPerFoot;
}

std::string_view tideUnitSymbol(TideUnit unit) { return unit == TideUnit::Feet ? "ft" : "m"; }
