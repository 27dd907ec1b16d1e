// The machine's time-zone database is the zone files the C library reads:
// TZDIR's when it is set. A zone is known only where its clock can be read,
// so a zone that cannot be loaded is refused, never read as UTC.
#include "platform/zones/system_time_zones.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "testbed/test_platform.h"

namespace {

namespace fs = std::filesystem;

const fs::path systemZones = "/usr/share/zoneinfo";

// TZDIR set to `folder` (unset for none) while this lives.
class ZoneFolder {
public:
    explicit ZoneFolder(const std::optional<std::string>& folder) {
        if (const char* now = std::getenv("TZDIR")) before_ = now;
        set(folder);
    }
    ~ZoneFolder() { set(before_); }
    ZoneFolder(const ZoneFolder&) = delete;
    ZoneFolder& operator=(const ZoneFolder&) = delete;

private:
    static void set(const std::optional<std::string>& folder) {
        if (folder)
            ::setenv("TZDIR", folder->c_str(), 1);
        else
            ::unsetenv("TZDIR");
    }

    std::optional<std::string> before_;
};

TEST(SystemTimeZonesTest, TheZoneFolderOfTzdirIsTheOneDatabaseForNamesAndClocks) {
    if (!fs::exists(systemZones / "America/Chicago")) GTEST_SKIP() << "no tzdata in " << systemZones;
    const SystemTimeZones zones;
    std::vector<ZoneClockStretch> chicago;
    {
        const ZoneFolder folder(std::nullopt);
        ASSERT_TRUE(zones.knows("America/Chicago"));
        chicago = zones.clockStretches("America/Chicago", 2026, 2027);
        ASSERT_GT(chicago.size(), 2u);
        EXPECT_EQ(chicago[0].utcOffsetSeconds, -6 * 3600);
    }
    {
        // A folder that holds Chicago alone: Chicago's clock as before, and
        // no other zone.
        TemporaryDirectory own;
        fs::create_directories(own.path() / "America");
        fs::copy_file(systemZones / "America/Chicago", own.path() / "America/Chicago");
        const ZoneFolder folder(own.path().string());
        EXPECT_TRUE(zones.knows("America/Chicago"));
        EXPECT_EQ(zones.clockStretches("America/Chicago", 2026, 2027).size(), chicago.size());
        EXPECT_FALSE(zones.knows("Europe/Berlin"));
        EXPECT_TRUE(zones.clockStretches("Europe/Berlin", 2026, 2027).empty());
    }
    {
        const ZoneFolder folder("/nonexistent");
        EXPECT_FALSE(zones.knows("America/Chicago"));
        EXPECT_TRUE(zones.clockStretches("America/Chicago", 2026, 2027).empty());
    }
}

TEST(SystemTimeZonesTest, OnlyAZoneFileInsideTheFolderIsAZone) {
    TemporaryDirectory own;
    fs::create_directories(own.path() / "Area");
    own.writeFile("Area/Text", "not a zone file\n");
    ASSERT_EQ(::mkfifo((own.path() / "Area/Pipe").c_str(), 0600), 0);  // must not hold the check
    if (fs::exists(systemZones / "UTC")) fs::copy_file(systemZones / "UTC", own.path() / "UTC");
    const ZoneFolder folder(own.path().string());
    const SystemTimeZones zones;
    for (const char* name : {"", "Area", "Area/Text", "Area/Pipe", "Area/None", "/etc/localtime", ":UTC", "../UTC",
                             "Area/../UTC", "./UTC", "Area//Text"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zones.knows(name));
    }
    if (fs::exists(own.path() / "UTC")) {
        EXPECT_TRUE(zones.knows("UTC"));
    }
}

}  // namespace
