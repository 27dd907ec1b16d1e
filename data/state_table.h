// data/state_table.h: the states file packed from its table.
//
// The table is text, one state per line, eight fields separated by tabs:
// postal code, name, longitude and latitude of the state's own position,
// standard-time zone, accuracy in minutes, and the longitudes of the state's
// east and west extremes (which the accuracy was worked from). Longitudes and
// latitudes are ddd.mm, degrees and minutes, west and north positive. Lines
// starting with # and empty lines are notes for the reader.
//
// The states file holds one 32-byte record per state in table order: code
// (2), name (14, blank-padded), longitude (6) and latitude (6) as written in
// the table, right-aligned, then zone and accuracy as 16-bit signed
// little-endian integers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace datapack {

// Bytes in one record of the states file.
inline constexpr std::size_t stateRecordBytes = 32;

// The records of the states file whose table is `source`. Throws SourceError
// naming `file` for a line without exactly eight fields, a code that is not
// two capital letters or is already taken, an empty name or one of more than
// 14 characters, a position or extreme that is not ddd.mm, a zone or accuracy
// that is not a whole number in range, and for a table without states.
std::string packStateTable(std::string_view source, const std::string& file);

}  // namespace datapack
