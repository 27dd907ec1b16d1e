// platform/number_text.h: a number as the program writes it.
#pragma once

#include <string>

// The shortest decimal form of x with at most 7 significant digits, one
// leading blank when x is not negative (a minus sign otherwise), no leading
// zero before the decimal point, no point for whole numbers: 1987 gives
// " 1987", 0.5 gives " .5", -86.11 gives "-86.11". Never adds a trailing
// blank; a number written as an item of its own is followed by one.
// Independent of the user's locale.
std::string numberText(double x);
