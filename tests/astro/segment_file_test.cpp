// The sky's segments made into a file and read back: the same places, bit
// for bit, as the ones made as a run goes; a file that is not the one this
// program writes is refused whole.
#include "astro/sky/segment_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "astro/sky/sky_ephemeris.h"
#include "astro/sky/sky_time.h"

namespace {

using namespace sky;

// Days of TT from J2000.0 of a small file's span: a few segments of each
// series, 2026-01-31 to 2026-07-20.
constexpr double firstDay = 9527, lastDay = 9697;

const std::string& smallFile() {
    static const std::string bytes = segmentFileBytes(firstDay, lastDay);
    return bytes;
}

bool same(const EquatorialVector& a, const EquatorialVector& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
}

// The instant of a day of TT from J2000.0 (near enough: Delta-T is a minute).
Instant aroundDay(double day) { return Instant{2451545.0 + day}; }

TEST(SegmentFileTest, PlacesAreTheSameBitForBitWithTheFileAndWithoutInsideAndBeyondItsSpan) {
    const auto file = SegmentFile::open(smallFile(), nullptr);
    ASSERT_NE(file, nullptr);
    SkyEphemeris read(file.get()), made;
    std::vector<Instant> instants;
    // Every 0.37 days from 20 days before the span to 20 after, each at
    // another point of its segments, and a thousandth of a second either
    // side of the span's edges and of a segment's.
    for (int step = 0; firstDay - 20 + step * 0.37 < lastDay + 20; ++step)
        instants.push_back(aroundDay(firstDay - 20 + step * 0.37));
    for (const double edge : {firstDay - 15, firstDay + 16 * 3, lastDay + 11})
        for (const double seconds : {-1e-3, 0.0, 1e-3}) instants.push_back(aroundDay(edge + seconds / 86400));
    for (const Instant at : instants) {
        EXPECT_TRUE(same(read.moon(at), made.moon(at))) << at.julianDayUt;
        EXPECT_TRUE(same(read.sun(at), made.sun(at))) << at.julianDayUt;
        const TrueEquinox a = read.equinox(at), b = made.equinox(at);
        EXPECT_TRUE(same({a.nutation.longitudeDegrees, a.nutation.obliquityDegrees, a.trueObliquityDegrees},
                         {b.nutation.longitudeDegrees, b.nutation.obliquityDegrees, b.trueObliquityDegrees}))
            << at.julianDayUt;
    }
    // Inside the span every place is read, none made.
    SkyEphemeris inside(file.get());
    for (int step = 0; firstDay + 1 + step * 0.5 < lastDay - 1; ++step) {
        const double day = firstDay + 1 + step * 0.5;
        inside.moon(aroundDay(day));
        inside.sun(aroundDay(day));
        inside.equinox(aroundDay(day));
    }
    EXPECT_EQ(inside.segmentsMade(), 0);
    EXPECT_GT(read.segmentsMade(), 0);  // beyond it they are made
}

TEST(SegmentFileTest, AFileCutShortAnotherProgramsOrMadeByOtherTheoriesIsNotUsed) {
    const std::string& good = smallFile();
    // The header: 16 bytes, then the moon's, the sun's and the equinox's
    // records of 32 bytes (series, nodes, segment days, first index, count),
    // then the moon's first segment.
    const auto changed = [&](std::size_t offset, auto value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    const std::size_t moonRecord = 16, sunRecord = 48, equinoxRecord = 80, firstSegment = 112;
    const auto int64At = [&](std::size_t offset) {
        std::int64_t value = 0;
        std::memcpy(&value, good.data() + offset, sizeof value);
        return value;
    };
    const std::int64_t moonCount = int64At(moonRecord + 24);
    std::string flipped = good;
    flipped[firstSegment + 8 * 7 + 3] ^= 0x10;  // a coefficient's bit, as other theories would make it
    std::string flippedSun = good;
    flippedSun[firstSegment + static_cast<std::size_t>(moonCount) * 20 * 24] ^= 0x01;
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"nothing", ""},
        {"the header alone", good.substr(0, firstSegment)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"half of it", good.substr(0, good.size() / 2)},
        {"a byte more", good + '\0'},
        {"another program's file", std::string(good.size(), 'x')},
        {"another mark", changed(0, 'q')},
        {"another version", changed(8, std::uint32_t{2})},
        {"the other byte order", changed(8, std::uint32_t{1} << 24)},
        {"a fourth series", changed(12, std::uint32_t{4})},
        {"the series in another order", changed(sunRecord, std::uint32_t{3})},
        {"other nodes of the moon", changed(moonRecord + 4, std::uint32_t{19})},
        {"other days of the sun's segments", changed(sunRecord + 8, 32.0)},
        {"no segments of the nutation", changed(equinoxRecord + 24, std::int64_t{0})},
        {"a count beyond the bytes", changed(equinoxRecord + 24, std::int64_t{1} << 40)},
        {"a negative count", changed(moonRecord + 24, std::int64_t{-1})},
        {"the span a segment later", changed(moonRecord + 16, int64At(moonRecord + 16) + 1)},
        {"the moon made otherwise", flipped},
        {"the sun made otherwise", flippedSun},
    };
    for (const auto& file : refused) EXPECT_EQ(SegmentFile::open(file.bytes, nullptr), nullptr) << file.what;
    EXPECT_NE(SegmentFile::open(good, nullptr), nullptr);
}

}  // namespace
