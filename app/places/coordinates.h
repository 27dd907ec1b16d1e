// app/places/coordinates.h: a latitude or a longitude as people write it.
//
// Accepted forms (spaces between the parts are optional where a mark ends a
// part; letters in either case):
//   decimal degrees                    44.98   -93.27   +21.3
//   with a hemisphere letter           44.98N  93.27 W  N 44.98
//   degrees and minutes                44 58 N   44°58'N   44°58.8'N   -93 16.2
//   degrees, minutes and seconds       44°58'48"N   44 58 48.5 N
// The degree mark is ° (or º), the minute mark ' (or ′, ’), the second mark
// " (or ″, ”, ''). A mark names its part: a minute mark on the first number
// is refused. Only the last number may have a fraction; minutes and seconds
// are below 60. The sign is a leading - or +, or the hemisphere letter, not
// both. The range (90 or 180 degrees) is the caller's to check.
#pragma once

#include <string_view>

// Why a text is not a coordinate.
enum class CoordinateFault {
    None,
    Malformed,          // not one of the forms above
    SixtyOrMore,        // minutes or seconds of 60 or more
};

struct Coordinate {
    double degrees = 0;  // decimal degrees, positive towards the positive letter
    CoordinateFault fault = CoordinateFault::None;
};

// The coordinate in `text` (UTF-8), with `positive` and `negative` the
// hemisphere letters in upper case ('N' and 'S', or 'E' and 'W'). A decimal
// number alone reads exactly as written ("44.98" is the double nearest to
// 44.98); the parts of the other forms are added up as degrees + minutes / 60
// + seconds / 3600.
Coordinate readCoordinate(std::string_view text, char positive, char negative);
