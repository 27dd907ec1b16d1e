// platform/zones/zone_file_changes.h: the instants at which a compiled zone
// file changes its clock, as the C library reads them, and the rule it
// follows after the last of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZoneFileChanges {
    // Seconds since 1970-01-01 00:00 UTC, ascending: the file's 64-bit
    // times (its 32-bit ones in a file of the first version). Between two of
    // them, and before the first, the C library's clock of the zone stays
    // the same.
    std::vector<std::int64_t> transitions;
    // The footer's rule ("CST6CDT,M3.2.0,M11.1.0"), which the C library
    // follows from the last transition on; empty in a file of the first
    // version.
    std::string rule;
};

// The changes of `bytes`, a compiled zone file already found whole.
ZoneFileChanges zoneFileChanges(std::string_view bytes);
