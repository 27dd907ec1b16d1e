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
#include "platform/zones/daylight_shifts.h"
#include "platform/zones/zone_file_changes.h"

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

// The C library's local clock of one zone: TZ is `tz` (":America/Chicago"
// for a zone file, or a rule of its own) while the sampler lives, and is put
// back as it was afterwards.
class ZoneClockSampler {
public:
    explicit ZoneClockSampler(const std::string& tz) {
        if (const char* now = std::getenv("TZ")) saved_ = now;
        ::setenv("TZ", tz.c_str(), 1);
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

// The clock sampled day by day from a start, a change then found to the
// second by halving; a day with none of the file's changes in it keeps its
// clock unasked.
class ClockWalk {
public:
    ClockWalk(const std::vector<std::int64_t>& transitions, std::time_t start, std::time_t end)
        : transitions_(transitions), t_(start), end_(end) {}

    std::time_t end() const { return end_; }

    void start(const ZoneClockSampler& sampler) {
        clock_ = sampler.at(t_);
        flagged_.push_back({{static_cast<std::int64_t>(t_), clock_.utcOffsetSeconds, 0}, clock_.daylight});
        change_ = std::upper_bound(transitions_.begin(), transitions_.end(), static_cast<std::int64_t>(t_));
    }

    // The days that start before `stop`, through `sampler`.
    void until(const ZoneClockSampler& sampler, std::time_t stop) {
        for (; t_ < stop; t_ += secondsPerDay) {
            const std::time_t next = t_ + secondsPerDay;
            if (next >= end_) {
                t_ = end_;
                return;
            }
            while (change_ != transitions_.end() && *change_ <= t_) ++change_;
            // Past the file's last change (or in a file without one) every
            // day is asked, as the C library follows the rule or the file's
            // types there.
            if (change_ != transitions_.end() && *change_ > next) continue;
            const LocalClock nextClock = sampler.at(next);
            if (nextClock == clock_) continue;
            std::time_t before = t_, after = next;
            while (after - before > 1) {
                const std::time_t middle = before + (after - before) / 2;
                (sampler.at(middle) == clock_ ? before : after) = middle;
            }
            flagged_.push_back({{static_cast<std::int64_t>(after), nextClock.utcOffsetSeconds, 0}, nextClock.daylight});
            clock_ = nextClock;
        }
    }

    const std::vector<FlaggedStretch>& flagged() const { return flagged_; }

private:
    const std::vector<std::int64_t>& transitions_;
    std::vector<std::int64_t>::const_iterator change_;
    std::time_t t_;
    std::time_t end_;
    LocalClock clock_;
    std::vector<FlaggedStretch> flagged_;
};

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
    if (!isZoneFileName(zoneName)) return {};
    const std::string path = zoneFolder() + "/" + zoneName;
    const RegularFileRead file = readRegularFile(path, largestZoneFile);
    if (file.outcome != RegularFileRead::Outcome::read || !wholeZoneFile(file.bytes)) return {};
    // The C library follows the rule the files give for the years after
    // their listed changes (which end in 2037). So the clock is sampled
    // through it, from the file just checked. After the file's last change,
    // where the C library would read the file's rule again at every sample,
    // the rule is asked of it on its own (the same rule, read once).
    const ZoneFileChanges changes = zoneFileChanges(file.bytes);
    const bool ruled = !changes.transitions.empty() && changes.rule.find(',') != std::string::npos &&
                       changes.rule.front() != ':' && changes.rule.front() != '/' && !zoneFileLoads(changes.rule);
    ClockWalk walk(changes.transitions, utcSecondsOf(firstYear), utcSecondsOf(lastYear + 1));
    {
        const ZoneClockSampler sampler(":" + zoneName);
        walk.start(sampler);
        walk.until(sampler, ruled ? static_cast<std::time_t>(changes.transitions.back()) : walk.end());
    }
    if (ruled) {
        const ZoneClockSampler sampler(changes.rule);
        walk.until(sampler, walk.end());
    }
    return withDaylightShifts(walk.flagged());
}
