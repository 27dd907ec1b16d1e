// report/fixed_decimals.h: a number with a fixed count of decimals, the same
// characters as std::to_chars(..., std::chars_format::fixed, decimals)
// writes ("0.372", "384401"), without its general conversion for the
// numbers the exports write most (not negative, below a million million).
#pragma once

#include <string>

// `decimals` 0 .. 6.
void appendFixedDecimals(std::string& text, double value, int decimals);
