// The tide's height from harmonic constants, its turning points, and a
// subordinate station's turns from its reference's.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tides/tide_height.h"
#include "tides/tide_turns.h"
#include "tides/tide_units.h"

namespace {

// Two constituents with the yearly arguments of 2026 and 2027.
TideHarmonics twoConstituents() {
    TideHarmonics h;
    h.datumOffset = 3.0;
    h.firstYear = 2026;
    h.lastYear = 2027;
    h.constituents = {{"M2", 28.9841042, 2.0, 100.0, {10.0F, 50.0F}, {0.97F, 0.98F}},
                      {"K1", 15.0410686, 1.0, 200.0, {300.0F, 120.0F}, {1.10F, 1.05F}}};
    return h;
}

// One constituent of 30 degrees an hour (a 12-hour tide), its high waters
// at 00:00 and 12:00 UTC of 2027, its low waters at 06:00 and 18:00.
TideHarmonics twelveHourTide() {
    TideHarmonics h;
    h.datumOffset = 4.0;
    h.firstYear = 2027;
    h.lastYear = 2027;
    h.constituents = {{"S2", 30.0, 2.5, 0.0, {0.0F}, {1.0F}}};
    return h;
}

const std::int64_t year2027 = utcSecondsOfDate(2027, 1, 1);
constexpr std::int64_t hour = 3600;

TEST(TideHeightTest, HeightIsTheHarmonicSumOfTheInstantsYear) {
    // h = 3 + f1 2 cos(28.9841042 t + V1 - 100) + f2 cos(15.0410686 t + V2 - 200), t in hours of the year.
    const struct {
        const char* what;
        std::int64_t utc;
        double height;
    } cases[] = {
        // 3 + 0.98 * 2 cos(-50) + 1.05 cos(-80) = 3 + 1.259864 + 0.182331
        {"2027-01-01 00:00", year2027, 4.442194},
        {"2027-01-01 06:00", year2027 + 6 * hour, 2.939943},
        {"2027-02-01 12:30", utcSecondsOfDate(2027, 2, 1) + 12 * hour + 1800, 2.433789},
        // 2026's own arguments: 3 + 0.97 * 2 cos(28.98 * 4803.25 + 10 - 100) + 1.10 cos(15.04 * 4803.25 + 300 - 200)
        {"2026-07-20 03:15", utcSecondsOfDate(2026, 1, 1) + 200 * 24 * hour + 3 * hour + 900, 2.170496},
    };
    for (const auto& c : cases) EXPECT_NEAR(tideHeightAt(twoConstituents(), c.utc), c.height, 5e-6) << c.what;
}

TEST(TideHeightTest, RiseIsTheHeightsSlope) {
    const TideHarmonics h = twoConstituents();
    for (const std::int64_t at : {year2027 + 5000, year2027 + 100000, utcSecondsOfDate(2026, 9, 9)}) {
        const double slope = (tideHeightAt(h, at + 30) - tideHeightAt(h, at - 30)) / 60.0 * 3600.0;
        EXPECT_NEAR(tideRiseAt(h, at), slope, 1e-4);
    }
}

TEST(TideHeightTest, YearWithoutArgumentsIsRefused) {
    EXPECT_THROW(tideHeightAt(twoConstituents(), utcSecondsOfDate(2028, 1, 1)), std::out_of_range);
    EXPECT_THROW(tideRiseAt(twoConstituents(), utcSecondsOfDate(2026, 1, 1) - 1), std::out_of_range);
}

TEST(TideHeightTest, UtcYearOfAnInstant) {
    const struct {
        std::int64_t utc;
        int year;
        std::int64_t into;
    } cases[] = {{0, 1970, 0},
                 {-1, 1969, 365 * 86400 - 1},
                 {utcSecondsOfDate(2024, 2, 29) + 43200, 2024, (31 + 28) * 86400 + 43200},
                 {utcSecondsOfDate(2024, 12, 31) + 86399, 2024, 366 * 86400 - 1},
                 {utcSecondsOfDate(2100, 3, 1), 2100, (31 + 28) * 86400},
                 {utcSecondsOfDate(1900, 1, 1), 1900, 0}};
    for (const auto& c : cases) {
        const UtcYearTime t = utcYearTimeOf(c.utc);
        EXPECT_EQ(t.year, c.year) << c.utc;
        EXPECT_EQ(t.secondsIntoYear, c.into) << c.utc;
    }
    EXPECT_EQ(utcSecondsOfDate(2027, 1, 5), 1799107200);  // date -u -d @1799107200
}

TEST(TideTurnsTest, TurnsOfATwelveHourTideAreFoundToASecond) {
    const std::vector<TideTurn> turns = referenceTideTurns(twelveHourTide(), year2027 + hour, year2027 + 48 * hour);
    const std::int64_t expected[] = {6, 12, 18, 24, 30, 36, 42};
    ASSERT_EQ(turns.size(), std::size(expected));
    for (std::size_t k = 0; k < turns.size(); ++k) {
        EXPECT_LE(std::abs(turns[k].utcSeconds - (year2027 + expected[k] * hour)), tideTurnSeconds);
        EXPECT_EQ(turns[k].high, expected[k] % 12 == 0);
        EXPECT_NEAR(turns[k].height, turns[k].high ? 6.5 : 1.5, 1e-6);
    }
    // The span's ends: from (inclusive) 06:00 to (exclusive) 18:00.
    const std::vector<TideTurn> inner = referenceTideTurns(twelveHourTide(), year2027 + 6 * hour - 5, year2027 + 18 * hour - 5);
    ASSERT_EQ(inner.size(), 2U);
    EXPECT_FALSE(inner[0].high);
    EXPECT_TRUE(inner[1].high);
    EXPECT_TRUE(referenceTideTurns(twelveHourTide(), year2027 + hour, year2027 + hour).empty());
}

TEST(TideTurnsTest, SubordinateTurnsAreTheReferencesMovedByTheirKindsOffsets) {
    // High water 1 h 30 later, times 1.1 plus 0.2; low water 45 min earlier,
    // times 0.9 less 0.1; the reference's feet in metres.
    const TideOffsets offsets{90, 1.1, 0.2, -45, 0.9, -0.1};
    const std::vector<TideTurn> turns =
        subordinateTideTurns(twelveHourTide(), metresPerFoot, offsets, year2027 + 5 * hour, year2027 + 25 * hour);
    const double high = 6.5 * metresPerFoot * 1.1 + 0.2, low = 1.5 * metresPerFoot * 0.9 - 0.1;
    const struct {
        std::int64_t minutes;
        bool high;
        double height;
    } expected[] = {{5 * 60 + 15, false, low}, {13 * 60 + 30, true, high}, {17 * 60 + 15, false, low}};
    ASSERT_EQ(turns.size(), std::size(expected));
    for (std::size_t k = 0; k < turns.size(); ++k) {
        EXPECT_LE(std::abs(turns[k].utcSeconds - (year2027 + expected[k].minutes * 60)), tideTurnSeconds) << k;
        EXPECT_EQ(turns[k].high, expected[k].high) << k;
        EXPECT_NEAR(turns[k].height, expected[k].height, 1e-6) << k;
    }
}

TEST(TideTurnsTest, SubordinateTurnsKeepTheirOrderWhenOffsetsCrossThem) {
    // High water 5 hours late, low water 2 hours early: the 12:00 high
    // becomes 17:00, after the 18:00 low become 16:00.
    const TideOffsets offsets{300, 1, 0, -120, 1, 0};
    const std::vector<TideTurn> turns =
        subordinateTideTurns(twelveHourTide(), 1.0, offsets, year2027 + 15 * hour, year2027 + 18 * hour);
    ASSERT_EQ(turns.size(), 2U);
    EXPECT_FALSE(turns[0].high);
    EXPECT_TRUE(turns[1].high);
}

TEST(TideUnitsTest, FeetAndMetres) {
    EXPECT_DOUBLE_EQ(tideUnitFactor(TideUnit::Feet, TideUnit::Metres), 0.3048);
    EXPECT_DOUBLE_EQ(tideUnitFactor(TideUnit::Metres, TideUnit::Feet) * 0.3048, 1.0);
    EXPECT_DOUBLE_EQ(tideUnitFactor(TideUnit::Metres, TideUnit::Metres), 1.0);
    EXPECT_EQ(tideUnitSymbol(TideUnit::Feet), "ft");
    EXPECT_EQ(tideUnitSymbol(TideUnit::Metres), "m");
}

}  // namespace
