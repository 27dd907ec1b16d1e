// The zone's clock read from the file's changes and its rule is the clock the
// C library gives when asked day by day, a change then found to the second
// by halving: over two centuries of zones with daylight saving north and
// south, a half-hour shift, no shifts at all, a day skipped, and runs that
// start before, across and after the file's last listed change.
#include <time.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/zones/daylight_shifts.h"
#include "platform/zones/system_time_zones.h"

namespace {

constexpr std::time_t secondsPerDay = 86400;

std::time_t startOfYear(int year) {
    std::tm day{};
    day.tm_year = year - 1900;
    day.tm_mday = 1;
    return ::timegm(&day);
}

// The clock as it was read before: every day asked of the C library.
std::vector<ZoneClockStretch> askedDayByDay(const std::string& zone, int firstYear, int lastYear) {
    std::optional<std::string> saved;
    if (const char* tz = std::getenv("TZ")) saved = tz;
    ::setenv("TZ", (":" + zone).c_str(), 1);
    ::tzset();
    const auto at = [](std::time_t t) {
        std::tm local{};
        ::localtime_r(&t, &local);
        return std::pair<long, bool>(local.tm_gmtoff, local.tm_isdst > 0);
    };
    const std::time_t end = startOfYear(lastYear + 1);
    std::time_t t = startOfYear(firstYear);
    std::pair<long, bool> clock = at(t);
    std::vector<FlaggedStretch> flagged{{{t, static_cast<int>(clock.first), 0}, clock.second}};
    for (std::time_t next = t + secondsPerDay; next < end; t = next, next += secondsPerDay) {
        const std::pair<long, bool> nextClock = at(next);
        if (nextClock == clock) continue;
        std::time_t before = t, after = next;
        while (after - before > 1) {
            const std::time_t middle = before + (after - before) / 2;
            (at(middle) == clock ? before : after) = middle;
        }
        flagged.push_back({{after, static_cast<int>(nextClock.first), 0}, nextClock.second});
        clock = nextClock;
    }
    if (saved)
        ::setenv("TZ", saved->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    return withDaylightShifts(flagged);
}

void expectSameStretches(const std::vector<ZoneClockStretch>& read, const std::vector<ZoneClockStretch>& asked) {
    ASSERT_EQ(read.size(), asked.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].startUtcSeconds, asked[k].startUtcSeconds) << k;
        EXPECT_EQ(read[k].utcOffsetSeconds, asked[k].utcOffsetSeconds) << k;
        EXPECT_EQ(read[k].daylightSeconds, asked[k].daylightSeconds) << k;
    }
}

TEST(ZoneClockReadingTest, TheSameStretchesAsAskingEveryDay) {
    const char* zones[] = {"America/Chicago",    "Europe/London",     "Australia/Lord_Howe", "Asia/Kolkata",
                           "Pacific/Kiritimati", "America/Sao_Paulo", "Europe/Dublin",       "Africa/Casablanca",
                           "America/Santiago",   "Pacific/Apia",      "Antarctica/Troll",    "UTC"};
    const std::pair<int, int> runs[] = {{1899, 2100}, {1989, 2091}, {2036, 2039}, {2040, 2042}, {1994, 1996}};
    const SystemTimeZones database;
    for (const char* zone : zones) {
        if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) continue;
        for (const auto& [first, last] : runs) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(first) + "-" + std::to_string(last));
            expectSameStretches(database.clockStretches(zone, first, last), askedDayByDay(zone, first, last));
        }
    }
}

}  // namespace
