#include "platform/zones/system_time_zones.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

#include <date/date.h>

#include "platform/regular_file.h"

namespace {

// The folder the C library reads zone files from when TZDIR does not name one.
constexpr const char* systemZoneFolder = "/usr/share/zoneinfo";

// The largest zone file read to check it (the largest are a few KiB).
constexpr std::size_t largestZoneFile = 1 << 20;

// Where the C library reads the zone files: TZDIR when set, else the
// system's folder. Both the check of a name and the clock use this one
// database, so a zone that cannot be loaded is never read as UTC.
std::string zoneFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? folder : systemZoneFolder;
}

// A name of a file inside the zone folder: "Area/Place" parts, none empty,
// "." or "..", and no leading "/" (the C library would take an absolute
// path, or a leading ":", as a file of its own).
bool isZoneFileName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == ':') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

// A big-endian count of a compiled zone file's header.
std::uint64_t headerCount(std::string_view bytes, std::size_t at) {
    std::uint64_t count = 0;
    for (std::size_t k = 0; k < 4; ++k) count = (count << 8) | static_cast<unsigned char>(bytes[at + k]);
    return count;
}

// True when `bytes` hold a compiled zone file whole: its header, the data
// its counts announce, and (version 2 on) the second header and data with
// 64-bit times and the footer's line of the rule after them. A file cut
// short would be read by the C library as UTC without a word.
bool wholeZoneFile(std::string_view bytes) {
    constexpr std::size_t headerBytes = 44;
    std::size_t at = 0;
    for (int part = 0; part < 2; ++part) {
        if (bytes.size() < at + headerBytes || bytes.substr(at, 4) != "TZif") return false;
        const std::uint64_t isUt = headerCount(bytes, at + 20), isStd = headerCount(bytes, at + 24),
                            leaps = headerCount(bytes, at + 28), times = headerCount(bytes, at + 32),
                            types = headerCount(bytes, at + 36), chars = headerCount(bytes, at + 40);
        const std::uint64_t timeBytes = part == 0 ? 4 : 8;
        const std::uint64_t data =
            times * timeBytes + times + types * 6 + chars + leaps * (timeBytes + 4) + isStd + isUt;
        const bool secondPart = bytes[at + 4] != '\0';
        if (types == 0 || bytes.size() - at - headerBytes < data) return false;
        at += headerBytes + data;
        if (part == 0 && !secondPart) return true;
    }
    // The footer: a line between two line feeds.
    return bytes.size() > at && bytes[at] == '\n' && bytes.find('\n', at + 1) != std::string_view::npos;
}

// True when the C library finds a zone file of that name: a regular file
// that starts as every compiled zone file does.
bool zoneFileLoads(const std::string& zoneName) {
    if (!isZoneFileName(zoneName)) return false;
    const RegularFileRead file = readRegularFile(zoneFolder() + "/" + zoneName, largestZoneFile);
    return file.outcome == RegularFileRead::Outcome::read && wholeZoneFile(file.bytes);
}

constexpr std::time_t secondsPerDay = 86400;

// 1 January of `year`, 0h UTC.
std::time_t utcSecondsOf(int year) {
    const date::sys_seconds start{date::sys_days{date::year{year} / date::January / 1}};
    return static_cast<std::time_t>(start.time_since_epoch().count());
}

struct LocalClock {
    int utcOffsetSeconds = 0;
    bool daylight = false;
    bool operator==(const LocalClock&) const = default;
};

// The C library's local clock of one zone: TZ names the zone while the
// sampler lives, and is put back as it was afterwards.
class ZoneClockSampler {
public:
    explicit ZoneClockSampler(const std::string& zoneName) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", (":" + zoneName).c_str(), 1);
        ::tzset();
    }
    ~ZoneClockSampler() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneClockSampler(const ZoneClockSampler&) = delete;
    ZoneClockSampler& operator=(const ZoneClockSampler&) = delete;

    LocalClock at(std::time_t t) const {
        std::tm local{};
        if (::localtime_r(&t, &local) == nullptr) return {};
        return {static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0};
    }

private:
    std::optional<std::string> saved_;
};

struct FlaggedStretch {
    ZoneClockStretch stretch;
    bool daylightFlag = false;
};

// Whether a stretch the database flags as daylight saving has standard time
// below it next to it: an ordinary shift forward. Dublin's winter is flagged
// as the shifted time with standard time above it (a shift back).
bool shiftsForward(const std::vector<FlaggedStretch>& flagged, std::size_t i) {
    for (const std::size_t j : {i - 1, i + 1})
        if (j < flagged.size() && !flagged[j].daylightFlag &&
            flagged[j].stretch.utcOffsetSeconds < flagged[i].stretch.utcOffsetSeconds)
            return true;
    return false;
}

// The shift is the offset above the standard time next to it, in a stretch
// the database flags as daylight saving (its isdst); a stretch of standard
// time has none, so Nome's Yukon time of 1983, after Bering daylight time an
// hour behind it, is standard time as the database says. Where the database
// counts a zone's winter as the shifted time (Dublin), the summer is the
// shift instead, so that no shift is ever negative.
std::vector<ZoneClockStretch> withDaylightShifts(const std::vector<FlaggedStretch>& flagged) {
    std::vector<ZoneClockStretch> stretches;
    for (std::size_t i = 0; i < flagged.size(); ++i) {
        const int offset = flagged[i].stretch.utcOffsetSeconds;
        int standard = offset;
        for (const std::size_t j : {i - 1, i + 1}) {
            if (j >= flagged.size() || flagged[j].daylightFlag == flagged[i].daylightFlag) continue;
            // Daylight saving above its standard neighbour; or standard time
            // above a neighbour flagged as a shift back.
            const bool below = flagged[i].daylightFlag || !shiftsForward(flagged, j);
            if (below) standard = std::min(standard, flagged[j].stretch.utcOffsetSeconds);
        }
        ZoneClockStretch s = flagged[i].stretch;
        s.daylightSeconds = offset - standard;
        stretches.push_back(s);
    }
    return stretches;
}

}  // namespace

bool SystemTimeZones::knows(const std::string& zoneName) const { return zoneFileLoads(zoneName); }

std::string SystemTimeZones::unreadableZone(const std::string& zoneName) const {
    if (!isZoneFileName(zoneName)) return {};
    const std::string path = zoneFolder() + "/" + zoneName;
    const RegularFileRead file = readRegularFile(path, largestZoneFile);
    if (file.outcome != RegularFileRead::Outcome::read || !file.bytes.starts_with("TZif") || wholeZoneFile(file.bytes))
        return {};
    return "the time zone " + zoneName + " cannot be read: its file " + path + " is cut short or damaged";
}

std::vector<ZoneClockStretch> SystemTimeZones::clockStretches(const std::string& zoneName, int firstYear,
                                                              int lastYear) const {
    if (!knows(zoneName)) return {};
    // The C library follows the rule the files give for the years after
    // their listed changes (which end in 2037). So the clock is sampled
    // through it, from the file just checked.
    const ZoneClockSampler sampler(zoneName);
    const std::time_t end = utcSecondsOf(lastYear + 1);
    std::vector<FlaggedStretch> flagged;
    std::time_t t = utcSecondsOf(firstYear);
    LocalClock clock = sampler.at(t);
    flagged.push_back({{static_cast<std::int64_t>(t), clock.utcOffsetSeconds, 0}, clock.daylight});
    for (;;) {
        // Day by day; a change is then found to the second by halving.
        std::time_t next = t + secondsPerDay;
        if (next >= end) break;
        const LocalClock nextClock = sampler.at(next);
        if (!(nextClock == clock)) {
            std::time_t before = t, after = next;
            while (after - before > 1) {
                const std::time_t middle = before + (after - before) / 2;
                (sampler.at(middle) == clock ? before : after) = middle;
            }
            flagged.push_back({{static_cast<std::int64_t>(after), nextClock.utcOffsetSeconds, 0}, nextClock.daylight});
            clock = nextClock;
        }
        t = next;
    }
    return withDaylightShifts(flagged);
}
