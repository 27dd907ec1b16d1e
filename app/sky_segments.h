// app/sky_segments.h: the run's ephemeris given the segments made when the
// program was built (astro/sky/segment_file.h), from the data folders.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "astro/sky/ready_segments.h"

// The segments of the file `sky.segments` in the first of `folders` that
// holds it, mapped and read in place; null without one, or with one that is
// not this program's (cut short, another program's, or made by other
// theories), which the run then makes as it goes, saying nothing.
std::shared_ptr<const sky::ReadySegments> segmentFileIn(const std::vector<std::filesystem::path>& folders);

// Every thread's ephemeris given the file of `folders`, looked for and
// mapped when a run first needs a segment. Called at start-up.
void useSegmentFileIn(std::vector<std::filesystem::path> folders);

// Every thread's ephemeris given the file of the program's data folders
// (platform/data_folders.h), looked for and mapped when a run first needs a
// segment. Called at start-up.
void useProgramSegmentFile();
