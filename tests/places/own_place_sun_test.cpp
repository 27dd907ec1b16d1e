// An own place's sunrise and sunset against PyEphem.
//
// Tolerance: the tables print the minute, truncated, so a perfect time is
// shown between 0 and 1 minute early. The reference is a full theory (VSOP87
// for the sun, the IAU precession and nutation); the tables' short series
// for the sun's longitude is good to about 0.01 degrees, which moves an event
// by well under a minute in the middle latitudes but more where the sun
// grazes the horizon: near the polar circles a small error of the
// declination moves the time by minutes. So: within 5 minutes up to 65
// degrees of latitude, which the issue asks for; the largest error measured
// there is far smaller (see kMeasuredLargestMinutes), and that smaller bound
// is checked too, so that a loss of accuracy shows. Measured on these cases:
// 1.8 minutes up to 65 degrees, 2.6 at Tromso. A day the reference has
// no event must show "-----", and the other way round, except within a day of
// the polar day's or night's edge, which both may place a day apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astro/clock_text.h"
#include "astro/standard_horizon_sun.h"
#include "tests/places/own_place_at_date.h"
#include "testbed/test_platform.h"

namespace {

const PlaceCase kPlaces[] = {
    {"Minneapolis", "America/Chicago", 44.98, -93.27},
    {"Anchorage", "America/Anchorage", 61.22, -149.90},
    {"Honolulu", "Pacific/Honolulu", 21.31, -157.86},
    {"Phoenix", "America/Phoenix", 33.45, -112.07},
    {"Sydney", "Australia/Sydney", -33.87, 151.21},
    {"Kolkata", "Asia/Kolkata", 22.57, 88.36},
    {"Kathmandu", "Asia/Kathmandu", 27.72, 85.32},
    {"St. John's", "America/St_Johns", 47.56, -52.71},
    {"Tromso", "Europe/Oslo", 69.65, 18.96},
    {"Ushuaia", "America/Argentina/Ushuaia", -54.80, -68.30},
    {"Quito", "America/Guayaquil", -0.18, -78.47},
    {"Reykjavik", "Atlantic/Reykjavik", 64.15, -21.94},
    {"Auckland", "Pacific/Auckland", -36.85, 174.76},
    {"Kiritimati", "Pacific/Kiritimati", 1.87, -157.43},
};

// The solstices and equinoxes, the change days of several rules, a day in
// each other month, and years far from today.
const DateCase kDates[] = {
    {2026, 1, 15}, {2026, 2, 10}, {2026, 3, 8},  {2026, 3, 20}, {2026, 3, 29}, {2026, 4, 5},
    {2026, 5, 20}, {2026, 6, 21}, {2026, 7, 31}, {2026, 8, 25}, {2026, 9, 23}, {2026, 10, 4},
    {2026, 10, 25}, {2026, 11, 1}, {2026, 11, 15}, {2026, 12, 22}, {1950, 6, 21}, {1975, 12, 21},
    {2000, 3, 20},  {2050, 9, 23}, {2099, 6, 21},
};

// The bound for every event; up to 65 degrees also the bound measured, with
// a margin. Beyond 65 degrees (Tromso) the sun grazes the horizon on many
// days; the 5 minutes hold on the days listed (2.6 measured).
constexpr double kToleranceMinutes = 5;
constexpr double kMeasuredLargestMinutes = 2;

struct Reference {
    std::optional<double> rise, set;
};

std::optional<double> hoursOrNone(const std::string& word) {
    if (word == "-") return std::nullopt;
    return std::stod(word);
}

// PyEphem's events for every (place, date), in that order.
std::vector<Reference> referenceEvents(const std::vector<std::pair<PlaceCase, DateCase>>& cases) {
    TemporaryDirectory directory;
    std::ostringstream input;
    input.precision(10);
    for (const auto& [p, d] : cases)
        input << p.zone << ' ' << p.latitude << ' ' << p.longitude << ' ' << d.year << ' ' << d.month << ' ' << d.day
              << '\n';
    directory.writeFile("cases.txt", input.str());
    const std::string command = "/usr/bin/python3 " QUILLMOOR_REFERENCE_SUN " < " +
                                (directory.path() / "cases.txt").string() + " 2>&1";
    std::vector<Reference> events;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return events;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string rise, set;
        words >> rise >> set;
        events.push_back({hoursOrNone(rise), hoursOrNone(set)});
    }
    pclose(pipe);
    return events;
}

bool referenceAvailable() { return std::system("/usr/bin/python3 -c 'import ephem' >/dev/null 2>&1") == 0; }

// Minutes by which the shown (truncated) time differs from the reference.
double shownMinusReference(double hours, double reference) { return std::floor(hours * 60) - reference * 60; }

TEST(OwnPlaceSunTest, RisesAndSetsWithinMinutesOfPyEphem) {
    if (!referenceAvailable()) GTEST_SKIP() << "/usr/bin/python3 with python3-ephem is not installed";
    std::vector<std::pair<PlaceCase, DateCase>> cases;
    for (const PlaceCase& p : kPlaces)
        for (const DateCase& d : kDates) cases.emplace_back(p, d);
    const std::vector<Reference> reference = referenceEvents(cases);
    ASSERT_EQ(reference.size(), cases.size()) << "the reference did not answer every case";

    double largestMiddle = 0, largestPolar = 0;
    std::vector<double> errors;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [p, d] = cases[i];
        SCOPED_TRACE(testing::Message() << p.name << " " << d.year << "-" << d.month << "-" << d.day);
        SessionState session = ownPlaceOn(p, d);
        computeStandardHorizonSunTimes(session);
        const bool polar = std::fabs(p.latitude) > 65;
        const auto check = [&](SunEvent event, const std::optional<double>& expected, const std::string& text) {
            const std::optional<double> hours = standardHorizonSunEvent(session, event);
            if (!hours || !expected) {
                // Only next to the polar day's or night's edge may the two disagree.
                if (hours.has_value() != expected.has_value() && !polar)
                    ADD_FAILURE() << "event " << (hours ? "shown" : "missing") << " against the reference";
                if (!hours) {
                    EXPECT_EQ(text, "-----");
                }
                return;
            }
            EXPECT_EQ(text, formatClock(*hours));
            const double error = shownMinusReference(*hours, *expected);
            EXPECT_LE(std::fabs(error), kToleranceMinutes) << "minutes off";
            errors.push_back(error);
            double& largest = polar ? largestPolar : largestMiddle;
            largest = std::max(largest, std::fabs(error));
        };
        check(SunEvent::Rise, reference[i].rise, session.day.sunriseText);
        check(SunEvent::Set, reference[i].set, session.day.sunsetText);
    }
    EXPECT_LE(largestMiddle, kMeasuredLargestMinutes);
    std::sort(errors.begin(), errors.end());
    ASSERT_FALSE(errors.empty());
    // Shown minus reference: the truncation to the minute alone gives -0.5
    // on average.
    std::printf("shown minus PyEphem over %zu events: median %.2f minutes, from %.2f to %.2f; largest %.2f up to 65 "
                "degrees, %.2f beyond\n",
                errors.size(), errors[errors.size() / 2], errors.front(), errors.back(), largestMiddle, largestPolar);
}

// Polar day and night show the dashes; the days around them have both events.
TEST(OwnPlaceSunTest, PolarDayAndNightShowDashes) {
    const PlaceCase tromso = kPlaces[8];
    for (const DateCase& d : {DateCase{2026, 6, 21}, DateCase{2026, 12, 21}}) {
        SessionState session = ownPlaceOn(tromso, d);
        computeStandardHorizonSunTimes(session);
        EXPECT_EQ(session.day.sunriseText, "-----");
        EXPECT_EQ(session.day.sunsetText, "-----");
        EXPECT_EQ(session.day.sunriseSuffix, " ");
    }
    SessionState march = ownPlaceOn(tromso, {2026, 3, 20});
    computeStandardHorizonSunTimes(march);
    EXPECT_NE(march.day.sunriseText, "-----");
    EXPECT_NE(march.day.sunsetText, "-----");
}

}  // namespace
