// The sky's segments of the build's data folder, as a run maps them: the
// same places, bit for bit, as made without them over the file's two
// centuries and beyond; a missing, cut short or foreign file is not used,
// and says nothing.
#include "app/sky_segments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "astro/sky/segment_file.h"
#include "astro/sky/sky_ephemeris.h"
#include "astro/sky/sky_time.h"

namespace {

namespace fs = std::filesystem;
using namespace sky;

bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool same(const EquatorialVector& a, const EquatorialVector& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

TEST(SkySegmentsTest, TheBuildsFileGivesTheSamePlacesAsTheTheoriesOverItsSpanAndBeyond) {
    const auto file = segmentFileIn({QUILLMOOR_DATA_DIR});
    ASSERT_NE(file, nullptr) << "no sky.segments of this program in " << QUILLMOOR_DATA_DIR;
    SkyEphemeris read(file.get()), made;
    std::vector<Instant> instants;
    // Every 37.1 days (each at another point of its segments) from half a
    // year before the span to half a year after it, and hour by hour over
    // two days across each edge.
    const Instant first{2451545.0 + segmentFileFirstDay}, last{2451545.0 + segmentFileLastDay};
    for (double day = -180; first.julianDayUt + day < last.julianDayUt + 180; day += 37.1)
        instants.push_back(addDays(first, day));
    for (const Instant edge : {first, last})
        for (int hour = -24; hour <= 24; ++hour) instants.push_back(addDays(edge, hour / 24.0));
    int differ = 0;
    for (const Instant at : instants) {
        const TrueEquinox a = read.equinox(at), b = made.equinox(at);
        const bool equal = same(read.moon(at), made.moon(at)) && same(read.sun(at), made.sun(at)) &&
                           same(a.nutation.longitudeDegrees, b.nutation.longitudeDegrees) &&
                           same(a.nutation.obliquityDegrees, b.nutation.obliquityDegrees) &&
                           same(a.trueObliquityDegrees, b.trueObliquityDegrees);
        if (!equal) ADD_FAILURE() << "another place at JD " << at.julianDayUt << " (UT) with the file";
        differ += equal ? 0 : 1;
    }
    EXPECT_EQ(differ, 0);
    // The file was read: of the 2,000 instants only those beyond its span
    // made segments.
    EXPECT_LT(read.segmentsMade(), 200);
    EXPECT_GT(made.segmentsMade(), 5000);
}

class SkySegmentsFolderTest : public ::testing::Test {
protected:
    SkySegmentsFolderTest() {
        char pattern[] = "/tmp/sky-segments-test-XXXXXX";
        folder = mkdtemp(pattern);
        std::ifstream built(fs::path(QUILLMOOR_DATA_DIR) / segmentFileName, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(built), {});
    }
    ~SkySegmentsFolderTest() override { fs::remove_all(folder); }

    // The segments of the folder whose sky.segments holds `bytes`, and
    // whether opening them wrote anything.
    std::shared_ptr<const ReadySegments> openedWith(const std::string& bytes, std::string& said) {
        std::ofstream(folder / segmentFileName, std::ios::binary) << bytes;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        auto segments = segmentFileIn({folder});
        said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        return segments;
    }

    fs::path folder;
    std::string good;
};

TEST_F(SkySegmentsFolderTest, AMissingCutShortOrForeignFileIsNotUsedAndSaysNothing) {
    ASSERT_GT(good.size(), 1000000u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(segmentFileIn({folder}), nullptr);  // none: the run makes its segments
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string foreign = good;
    foreign.replace(0, 8, "QMTOWNIX");
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 4096)},
        {"cut to its header", good.substr(0, 112)},
        {"another program's", foreign},
        {"text", "sky.segments\n"},
    };
    for (const auto& file : refused) {
        std::string said;
        EXPECT_EQ(openedWith(file.bytes, said), nullptr) << file.what;
        EXPECT_EQ(said, "") << file.what;
    }
    std::string said;
    EXPECT_NE(openedWith(good, said), nullptr);  // the same bytes, whole
    EXPECT_EQ(said, "");
}

}  // namespace
