// report/sun_cell.h: a table row's sunrise and sunset, ten characters.
//
// Each time is five characters ("-----" for none) in the tables, with no blank
// between them: " 5:22 8:13" reads well, but a sunset of two-digit hours would
// meet the sunrise (" 4:2111:39"), and the column has no a.m. or p.m. for a
// sunset after midnight. Where either happens the two times are written
// without their leading blanks, one blank between them, an "a" after a
// sunset after midnight (whose twelve o'clock hour is written 0: "0:39a"),
// and, should that still not fit (a sunrise of two-digit hours as well:
// Tromso's "11:34" and "12:13" in January), without their colons
// (" 1134 1213"); right-aligned in the ten characters.
#pragma once

#include <string>
#include <string_view>

// The ten characters of the row's sun cell from the day's sunrise and sunset
// texts (five characters each) and the sunset's suffix ("a", "p" or " ").
std::string sunCellText(std::string_view sunrise, std::string_view sunset, std::string_view sunsetSuffix);
