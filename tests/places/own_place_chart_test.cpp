// A month at a place of the settings file drawn as a chart: the own place's
// sun, twilight, clock and daylight-saving change reach the picture through
// the same day records and heading texts as the table command's.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/places/place.h"
#include "session/session.h"
#include "app/settings_file.h"
#include "platform/cp437.h"
#include "platform/zones/system_time_zones.h"
#include "report/chart/chart_files.h"
#include "report/chart/chart_layout.h"
#include "report/chart/chart_palette.h"
#include "report/day_series.h"
#include "report/legends.h"
#include "report/table_header.h"
#include "tests/chart/chart_picture.h"
#include "tests/support/fixed_place_services.h"

namespace {

using namespace chartLayout;

constexpr const char* settingsText =
    "[place]\n"
    "name = \"Minneapolis\"\n"
    "latitude = 44.98\n"
    "longitude = -93.27\n"
    "timezone = \"America/Chicago\"\n";

// A time moved off the lines every three hours, which cross night and daylight.
double offTheRules(double minutes) {
    const double nearest = std::round(minutes / 180) * 180;
    if (std::fabs(minutes - nearest) < 3) return nearest + (minutes >= nearest ? 4 : -4);
    return minutes;
}


TEST(OwnPlaceChartTest, SettingsFilePlacesMonthShowsItsPeriodsTwilightNightsAndChangeDay) {
    const SystemTimeZones zones;
    const FixedPlaceServices places;
    const Settings settings = parseSettings(settingsText, "quillmoor.toml", zones, places);
    ASSERT_TRUE(settings.place);
    SessionState session;
    applyPlace(*settings.place, session);
    session.options.fullMoonSymbol = 'F';
    session.options.newMoonSymbol = 'N';
    session.options.peakDaySymbol = '>';
    // March 2026: the clock goes forward on the 8th.
    const std::vector<DayRecord> march = computeDayRecords(session, 2026, 3, 1, 31);
    ASSERT_EQ(march.size(), 31u);
    EXPECT_TRUE(march[7].dstChangeDay);

    const ChartHeading heading{cp437ToUtf8(session.location.placeName), cp437ToUtf8(coordinatesText(session)), 0, 0,
                               cp437ToUtf8(accuracyLegend(session, 0))};
    EXPECT_EQ(heading.positionText, "Position 44.98N 93.27W");
    std::ostringstream png;
    writeChartPng(png, heading, march);
    const ChartPicture picture(png.str());

    int looked = 0;
    for (std::size_t row = 0; row < march.size(); ++row) {
        const DayRecord& day = march[row];
        const int r = static_cast<int>(row);
        const std::string where = "March " + std::to_string(day.day);
        for (const PeriodEvent& period : day.periods) {
            const ChartColour bar = period.major ? chartPalette::majorBar : chartPalette::minorBar;
            const auto shows = [&](double at) { return sameColour(picture.inRow(r, at, barMiddle), bar); };
            // Inside the frame that the midnights draw.
            const auto onTheDay = [](double at) { return at >= 3 && at <= minutesPerDay - 3; };
            for (const double at :
                 {period.centre.minutes + 0.0, period.start.minutes + 5.0, period.end.minutes - 5.0}) {
                if (!onTheDay(at)) continue;
                EXPECT_TRUE(shows(at)) << where << (period.major ? " major" : " minor") << " at " << at;
                ++looked;
            }
            for (const double at : {period.start.minutes - 10.0, period.end.minutes + 10.0,
                                    period.start.minutes - 60.0, period.end.minutes + 60.0}) {
                if (!onTheDay(at)) continue;
                EXPECT_FALSE(shows(at)) << where << (period.major ? " major" : " minor") << " at " << at;
                ++looked;
            }
        }
        ASSERT_TRUE(day.sunrise && day.sunset) << where;
        ASSERT_TRUE(day.glance.civil && day.glance.nautical) << where;
        const TwilightTimes& civil = *day.glance.civil;
        const TwilightTimes& nautical = *day.glance.nautical;
        ASSERT_TRUE(civil.dawn && civil.dusk && nautical.dawn && nautical.dusk) << where;
        // Night, nautical and civil twilight in steps to daylight, and back.
        const auto sky = [&](double at) { return picture.inRow(r, offTheRules(at), skyProbe); };
        const auto between = [](int a, int b) { return (a + b) / 2.0; };
        const int nauticalDawn = nautical.dawn->minutes, civilDawn = civil.dawn->minutes;
        const int civilDusk = civil.dusk->minutes, nauticalDusk = nautical.dusk->minutes;
        const std::pair<double, ChartColour> steps[] = {
            {nauticalDawn - 20.0, chartPalette::night},
            {between(nauticalDawn, civilDawn), chartPalette::nauticalTwilight},
            {between(civilDawn, *day.sunrise), chartPalette::civilTwilight},
            {*day.sunrise + 60.0, chartPalette::daylight},
            {*day.sunset - 60.0, chartPalette::daylight},
            {between(*day.sunset, civilDusk), chartPalette::civilTwilight},
            {between(civilDusk, nauticalDusk), chartPalette::nauticalTwilight},
            {nauticalDusk + 20.0, chartPalette::night},
        };
        for (const auto& [at, colour] : steps) {
            EXPECT_TRUE(sameColour(sky(at), colour)) << where << " at " << at << ": " << describe(sky(at));
            ++looked;
        }
    }
    EXPECT_GT(looked, 400);
}

}  // namespace
