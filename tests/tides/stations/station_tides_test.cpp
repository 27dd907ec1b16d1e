// High and low waters at reference and subordinate stations of the
// machine's harmonic constants: their physical sense over a month, a
// subordinate station against its reference, and agreement with an
// independent harmonic prediction (harmonic_reference.py).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/tcd/tcd_tide_stations.h"
#include "tides/station_tides.h"
#include "tides/tide_height.h"

namespace {

// United States reference stations of several kinds of tide: semidiurnal
// (the Atlantic), mixed (the Pacific), diurnal (the Gulf of Mexico), large
// (Cook Inlet, Passamaquoddy Bay) and small (Honolulu).
const char* const usReferenceStations[] = {
    "Boston, Boston Harbor, Massachusetts",
    "The Battery, New York Harbor, New York",
    "Charleston, Cooper River entrance, South Carolina",
    "Eastport, Passamaquoddy Bay, Maine",
    "Key West, Florida",
    "Galveston Pier 21, Galveston Channel, Texas",
    "San Francisco, San Francisco Bay, California",
    "San Diego, San Diego Bay, California",
    "Seattle, Puget Sound, Washington",
    "Anchorage, Knik Arm, Cook Inlet, Alaska",
    "Honolulu, Honolulu Harbor, Oahu Island, Hawaii",
};

const std::int64_t january2027 = utcSecondsOfDate(2027, 1, 1);
const std::int64_t february2027 = utcSecondsOfDate(2027, 2, 1);

const TideStations* database() {
    static const std::unique_ptr<TcdTideStations> stations = []() -> std::unique_ptr<TcdTideStations> {
        const std::string path = machineTideDatabasePath();
        return path.empty() ? nullptr : std::make_unique<TcdTideStations>(path);
    }();
    return stations.get();
}

int stationId(const std::string& name) {
    for (const TideStationSummary& station : database()->stations())
        if (station.name == name) return station.id;
    ADD_FAILURE() << "no station " << name;
    return -1;
}

double amplitudeOf(const TideHarmonics& harmonics, const std::string& name) {
    for (const TideConstituent& c : harmonics.constituents)
        if (c.name == name) return c.amplitude * c.nodeFactors[2027 - harmonics.firstYear];
    return 0;
}

// The instants of the month's new and full moons and of its quarters, from
// the mean lunation (within about 14 hours of the true phases).
std::vector<std::int64_t> meanPhases(double phase) {
    const double synodicDays = 29.530588853;
    const double newMoon2000 = 947182440.0;  // 2000-01-06 18:14 UTC
    const double first = newMoon2000 + phase * synodicDays * 86400;
    const double halfLunation = synodicDays * 86400 / 2;
    std::vector<std::int64_t> instants;
    for (int n = 0;; ++n) {
        const double t = first + n * halfLunation;
        if (t >= static_cast<double>(february2027)) break;
        if (t >= static_cast<double>(january2027)) instants.push_back(static_cast<std::int64_t>(t));
    }
    return instants;
}

// The mean range between successive turns within a day and a half after
// each of `instants` (the tide's answer to the moon lags it by about a day).
double meanRangeAfter(const std::vector<TideTurn>& turns, const std::vector<std::int64_t>& instants) {
    double sum = 0;
    int count = 0;
    for (std::size_t k = 1; k < turns.size(); ++k)
        for (std::int64_t at : instants)
            if (turns[k].utcSeconds >= at && turns[k].utcSeconds < at + 36 * 3600) {
                sum += std::abs(turns[k].height - turns[k - 1].height);
                ++count;
            }
    return count > 0 ? sum / count : 0;
}

class StationTidesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (database() == nullptr) GTEST_SKIP() << "no harmonic constants in /usr/share/xtide (xtide-data)";
    }
};

TEST_F(StationTidesTest, ReferenceStationsMonthMakesPhysicalSense) {
    for (const char* name : usReferenceStations) {
        SCOPED_TRACE(name);
        const StationTides tides = stationTides(*database(), stationId(name), std::nullopt, january2027, february2027);
        const std::vector<TideTurn>& turns = tides.turns;
        EXPECT_EQ(tides.datum, "Mean Lower Low Water");
        // Each day has one or two tides: 28 to 124 turns in 31 days.
        ASSERT_GE(turns.size(), 28U);
        EXPECT_LE(turns.size(), 124U);
        double rangeSum = 0;
        for (std::size_t k = 1; k < turns.size(); ++k) {
            EXPECT_NE(turns[k].high, turns[k - 1].high) << "at " << turns[k].utcSeconds;
            EXPECT_GT(turns[k].utcSeconds - turns[k - 1].utcSeconds, 1800);
            const double rise = turns[k].height - turns[k - 1].height;
            EXPECT_EQ(rise > 0, turns[k].high);
            rangeSum += std::abs(rise);
        }
        const double meanRange = rangeSum / static_cast<double>(turns.size() - 1);
        // The datum is the mean of each day's lower low water over years: a
        // month's lower lows stay near it, within a quarter of the range or
        // the season's swing of the mean level (20 cm; the Gulf of Mexico
        // stands low in winter).
        std::map<std::int64_t, double> lowerLows;
        for (const TideTurn& turn : turns) {
            const std::int64_t day = (turn.utcSeconds - january2027) / 86400;
            if (!turn.high && (!lowerLows.contains(day) || turn.height < lowerLows[day])) lowerLows[day] = turn.height;
        }
        double lowSum = 0;
        for (const auto& [day, height] : lowerLows) lowSum += height;
        const double seasonSwing = tides.unit == TideUnit::Feet ? 0.2 / 0.3048 : 0.2;
        EXPECT_NEAR(lowSum / static_cast<double>(lowerLows.size()), 0.0, std::max(0.25 * meanRange, seasonSwing));
        // Where the principal lunar tide rules, the mean range is about
        // twice its amplitude, and springs follow new and full moon.
        const TideHarmonics& harmonics = tides.station.harmonics;
        const double m2 = amplitudeOf(harmonics, "M2"), s2 = amplitudeOf(harmonics, "S2");
        const double diurnal = amplitudeOf(harmonics, "K1") + amplitudeOf(harmonics, "O1");
        if (diurnal < 0.25 * (m2 + s2)) {
            EXPECT_NEAR(meanRange, 2 * m2, 0.25 * 2 * m2);
            const double springs = meanRangeAfter(turns, meanPhases(0.0));
            const double neaps = meanRangeAfter(turns, meanPhases(0.25));
            EXPECT_GT(springs, neaps + s2) << "springs " << springs << ", neaps " << neaps;
        }
    }
}

TEST_F(StationTidesTest, SubordinateStationIsItsReferenceMovedByItsOffsets) {
    // A subordinate station of different offsets for high and low water.
    const TideStationSummary* chosen = nullptr;
    for (const TideStationSummary& summary : database()->stations()) {
        if (summary.reference) continue;
        const std::optional<TideStation> s = database()->station(summary.id);
        if (s->offsets.highWaterMinutes != s->offsets.lowWaterMinutes && s->offsets.highWaterFactor != 1 &&
            s->offsets.lowWaterAddition == 0) {
            chosen = &summary;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    SCOPED_TRACE(chosen->name);
    const StationTides own = stationTides(*database(), chosen->id, std::nullopt, january2027, february2027);
    ASSERT_TRUE(own.station.referenceId);
    const StationTides reference = stationTides(*database(), *own.station.referenceId, own.station.unit,
                                                january2027 - 86400, february2027 + 86400);
    const TideOffsets& o = own.station.offsets;
    ASSERT_GE(own.turns.size(), 50U);
    for (const TideTurn& turn : own.turns) {
        const std::int64_t shift = (turn.high ? o.highWaterMinutes : o.lowWaterMinutes) * std::int64_t{60};
        const auto match = std::find_if(reference.turns.begin(), reference.turns.end(), [&](const TideTurn& r) {
            return r.high == turn.high && r.utcSeconds + shift == turn.utcSeconds;
        });
        ASSERT_NE(match, reference.turns.end()) << "at " << turn.utcSeconds;
        const double expected = turn.high ? match->height * o.highWaterFactor + o.highWaterAddition
                                          : match->height * o.lowWaterFactor + o.lowWaterAddition;
        EXPECT_NEAR(turn.height, expected, 1e-9);
    }
}

// The stations above, and every 20th other reference station on the clock of
// the United States' zones.
std::vector<int> independentlyCheckedStations() {
    std::vector<int> ids;
    for (const char* name : usReferenceStations) ids.push_back(stationId(name));
    int count = 0;
    for (const TideStationSummary& station : database()->stations())
        if (station.reference && (station.zoneName.starts_with("America/") || station.zoneName == "Pacific/Honolulu") &&
            ++count % 20 == 0 && std::find(ids.begin(), ids.end(), station.id) == ids.end())
            ids.push_back(station.id);
    return ids;
}

TEST_F(StationTidesTest, TurnsAgreeWithAnIndependentHarmonicPrediction) {
    nlohmann::json stations = nlohmann::json::array();
    for (const int id : independentlyCheckedStations()) {
        const StationTides tides = stationTides(*database(), id, std::nullopt, january2027, february2027);
        const std::string& name = tides.station.summary.name;
        const TideHarmonics& h = tides.station.harmonics;
        const std::size_t year = 2027 - h.firstYear;
        nlohmann::json constituents = nlohmann::json::array();
        for (const TideConstituent& c : h.constituents)
            constituents.push_back({{"name", c.name}, {"speed", c.speedDegreesPerHour}, {"amplitude", c.amplitude},
                                    {"epoch", c.epochDegrees}, {"f", c.nodeFactors[year]},
                                    {"v", c.equilibriumDegrees[year]}});
        nlohmann::json turns = nlohmann::json::array();
        for (const TideTurn& t : tides.turns) turns.push_back({t.utcSeconds, t.height, t.high});
        stations.push_back({{"name", name}, {"unit", tides.station.unit == TideUnit::Feet ? "ft" : "m"},
                            {"datum_offset", h.datumOffset}, {"year", 2027}, {"start", january2027},
                            {"end", february2027}, {"constituents", constituents}, {"turns", turns}});
    }
    char path[] = "/tmp/quillmoor-tides-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << nlohmann::json{{"stations", stations}}.dump();
    // p95 of the times within 3 minutes, every height within 3 cm.
    const std::string command = std::string("/usr/bin/python3 ") + QUILLMOOR_HARMONIC_REFERENCE + " " + path + " 180 3";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    const int status = pclose(pipe);
    std::remove(path);
    std::printf("%s", output.c_str());
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
