// astro/run_tables.h: the constant tables and the single pi that a run works with.
//
// The day loop stores these same values in the record when a run starts; the
// computations here read the constants, so they give the same results whether
// or not a run has been initialised.
#pragma once

#include <string_view>

namespace runTables {

// Pi as the single-precision value of 3.1415927 (3.14159274101257...).
inline constexpr float piSingle = 3.1415927f;

// The full turn every reduction by one turn uses: 2 x the single pi, held in
// double (6.2831854820251465), not the true 2 pi.
inline constexpr double twoPi = 2.0 * static_cast<double>(piSingle);
static_assert(twoPi == 6.2831854820251465);

// Three letters per month, January first.
inline constexpr std::string_view monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// Three letters per weekday, Sunday first.
inline constexpr std::string_view weekdayNames = "SunMonTueWedThuFriSat";

// Two characters per hour 0..31: two blanks for 0, " 1" to " 9", then "10" to "31".
inline constexpr std::string_view hourDigits =
    "   1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031";

// Two digits per minute 0..60.
inline constexpr std::string_view minuteDigits =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "404142434445464748495051525354555657585960";

static_assert(hourDigits.size() == 64);
static_assert(minuteDigits.size() == 122);

}  // namespace runTables
