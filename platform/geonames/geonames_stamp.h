// platform/geonames/geonames_stamp.h: what tells one libgeonames from
// another, read without loading it.
#pragma once

#include <string>

// The library file the program was built against (libgeonames.so.0 as the
// build found it), as it is now: its real path, its size and its time of
// change; the towns are built into it, and its package requires the
// catalogues of its very version. The path alone when it cannot be read.
std::string geonamesStamp();
