// astro/sky/segment_file.h: the run's ephemeris's segments over two
// centuries, made once when the program is built into a data file
// (`sky.segments`) that a run maps and reads instead of making them.
//
// The file holds the series a run reads (the moon's and the sun's apparent
// places, the nutation with the true obliquity; the sun's place on the
// ecliptic only makes the sun's), every segment of each that meets
// [1899-01-01, 2101-01-01) TT: the tables' dates from 1900-03-01 to
// 2100-02-25 and the searches' days around them with months to spare. Each
// segment is the coefficients the ephemeris makes (sky_ephemeris.h), by the
// same code, so that a place is bit for bit the same with or without the
// file. About 4.8 MB.
//
// Layout, in the byte order of the machine that made it (the program's
// own), every field aligned to its size:
//   0   "QMSKYSEG"                 the format's mark, 8 bytes
//   8   uint32 format version (1)  a file of the other byte order reads
//                                   another number
//   12  uint32 series count S
//   16  S records of 32 bytes: uint32 series (SkySeries), uint32 nodes,
//       double segment days, int64 first index (from J2000.0), int64 count
//   ... the segments of each series in the records' order, each its
//       coefficients in order, each x, y and z as doubles
// and nothing after them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "astro/sky/ready_segments.h"

namespace sky {

// The file's name in a data folder.
inline constexpr const char* segmentFileName = "sky.segments";

// The span the program's file covers, days of TT from J2000.0:
// 1899-01-01 0h and 2101-01-01 0h.
inline constexpr double segmentFileFirstDay = -36889.5;
inline constexpr double segmentFileLastDay = 36889.5;

// The bytes of a file of every segment of the series it holds that meets
// [firstDay, lastDay) (days of TT from J2000.0), made by an ephemeris
// without ready segments.
std::string segmentFileBytes(double firstDay = segmentFileFirstDay, double lastDay = segmentFileLastDay);

// A file's segments, read in place from its bytes.
class SegmentFile final : public ReadySegments {
public:
    // The segments of `bytes` (kept alive by `owner`), when they are a file
    // as this program writes it: the mark, the version, this program's
    // series with their nodes and days, a span of at least one segment, the
    // size those give to the byte, and the first segment of each series
    // the same, bit for bit, as the one this program makes (a file made by
    // other theories, or other code, differs there already). Else null.
    // The check makes three segments (a few hundred thousand operations);
    // it reads no more of the file than their bytes.
    static std::shared_ptr<const SegmentFile> open(std::string_view bytes, std::shared_ptr<const void> owner);

    bool read(SkySeries series, std::int64_t index, std::span<EquatorialVector> coefficients) const override;

private:
    struct Series {
        int nodes = 0;
        std::int64_t first = 0, count = 0;
        const char* segments = nullptr;  // count * nodes coefficients
    };
    SegmentFile() = default;

    std::shared_ptr<const void> owner_;
    std::array<Series, 4> series_{};  // by SkySeries; count 0 when not held
};

}  // namespace sky
