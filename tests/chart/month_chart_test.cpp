#include "report/chart/month_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "report/chart/chart_files.h"
#include "report/chart/chart_layout.h"
#include "report/chart/chart_palette.h"
#include "tests/chart/chart_picture.h"
#include "tests/chart/sample_month.h"
#include "tests/support/period_around.h"

namespace {

using namespace chartLayout;

ChartPicture pictureOf(const std::vector<DayRecord>& days) {
    std::ostringstream png;
    writeChartPng(png, sampleHeading(), days);
    return ChartPicture(png.str());
}


bool onTheDay(double minutes) { return minutes >= 0 && minutes < minutesPerDay; }

TEST(MonthChartTest, PictureHasTheBoxAndMarginAtTwoPixelsAPoint) {
    const ChartPicture picture = pictureOf(sampleJune());
    EXPECT_EQ(picture.width(), static_cast<int>((boxWidth + 2 * pictureMargin) * pngPixelsPerPoint));
    EXPECT_EQ(picture.height(), static_cast<int>((boxHeight + 2 * pictureMargin) * pngPixelsPerPoint));
}

// Every period of the month: its bar's colour at its centre and a little
// inside both ends, and neither ten minutes nor an hour beyond either end.
TEST(MonthChartTest, EachPeriodIsABarOfItsLengthCentredOnItsTime) {
    const std::vector<DayRecord> june = sampleJune();
    const ChartPicture picture = pictureOf(june);
    int bars = 0;
    for (std::size_t row = 0; row < june.size(); ++row) {
        for (const PeriodEvent& p : june[row].periods) {
            const PeriodEvent* period = &p;
            ++bars;
            const ChartColour bar = p.major ? chartPalette::majorBar : chartPalette::minorBar;
            const int half = p.major ? 60 : 30;
            const int r = static_cast<int>(row);
            const std::string where = "June " + std::to_string(june[row].day) + (p.major ? " major" : " minor");
            for (const int inside : {0, -(half - 5), half - 5}) {
                const double at = period->centre.minutes + inside;
                if (!onTheDay(at)) continue;
                EXPECT_TRUE(sameColour(picture.inRow(r, at, barMiddle), bar))
                    << where << " at " << at << ": " << describe(picture.inRow(r, at, barMiddle));
            }
            for (const int beyond : {-(half + 10), half + 10, -(half + 60), half + 60}) {
                const double at = period->centre.minutes + beyond;
                if (!onTheDay(at)) continue;
                EXPECT_FALSE(sameColour(picture.inRow(r, at, barMiddle), bar)) << where << " at " << at;
            }
        }
    }
    EXPECT_GT(bars, 100);
}

// Night before sunrise and after sunset, daylight an hour inside the day.
TEST(MonthChartTest, NightIsShadedFromSunsetToSunrise) {
    const std::vector<DayRecord> june = sampleJune();
    const ChartPicture picture = pictureOf(june);
    for (std::size_t row = 0; row < june.size(); ++row) {
        const int r = static_cast<int>(row);
        const int sunrise = *june[row].sunrise;
        const int sunset = *june[row].sunset;
        const std::string where = "June " + std::to_string(june[row].day);
        EXPECT_TRUE(sameColour(picture.inRow(r, sunrise - 20, skyProbe), chartPalette::night)) << where;
        EXPECT_TRUE(sameColour(picture.inRow(r, sunrise + 60, skyProbe), chartPalette::daylight)) << where;
        EXPECT_TRUE(sameColour(picture.inRow(r, sunset - 60, skyProbe), chartPalette::daylight)) << where;
        EXPECT_TRUE(sameColour(picture.inRow(r, sunset + 20, skyProbe), chartPalette::night)) << where;
    }
}

TEST(MonthChartTest, MoonLineRunsFromMoonriseToMoonset) {
    const std::vector<DayRecord> june = sampleJune();
    const ChartPicture picture = pictureOf(june);
    const DayRecord& fifth = june[4];  // rises 0:30 a.m., sets 12:50 p.m.
    ASSERT_LT(*fifth.moonrise, *fifth.moonset);
    EXPECT_TRUE(sameColour(picture.inRow(4, (*fifth.moonrise + *fifth.moonset) / 2.0, moonLineMiddle),
                           chartPalette::moonLine));
    EXPECT_FALSE(sameColour(picture.inRow(4, *fifth.moonrise - 20, moonLineMiddle), chartPalette::moonLine));
    EXPECT_FALSE(sameColour(picture.inRow(4, *fifth.moonset + 30, moonLineMiddle), chartPalette::moonLine));
    // June 1 rises before midnight and sets before noon: up at both ends.
    const DayRecord& first = june[0];
    ASSERT_GT(*first.moonrise, *first.moonset);
    EXPECT_TRUE(sameColour(picture.inRow(0, 10, moonLineMiddle), chartPalette::moonLine));
    EXPECT_TRUE(sameColour(picture.inRow(0, 1430, moonLineMiddle), chartPalette::moonLine));
    EXPECT_FALSE(sameColour(picture.inRow(0, *first.moonset + 30, moonLineMiddle), chartPalette::moonLine));
    // June 10 has no moonrise: the moon is up from midnight until it sets.
    const DayRecord& tenth = june[9];
    ASSERT_FALSE(tenth.moonrise);
    EXPECT_TRUE(sameColour(picture.inRow(9, 10, moonLineMiddle), chartPalette::moonLine));
    EXPECT_FALSE(sameColour(picture.inRow(9, *tenth.moonset + 30, moonLineMiddle), chartPalette::moonLine));
}

// June 20 has no period and no moon event: nothing but sky, rules and lines
// in its row's bar and moon bands.
TEST(MonthChartTest, DayWithoutEventsDrawsNoBarOrMoonLine) {
    const std::vector<DayRecord> june = sampleJune();
    const ChartPicture picture = pictureOf(june);
    for (int minutes = 0; minutes < static_cast<int>(minutesPerDay); ++minutes) {
        for (const double band : {barMiddle, moonLineMiddle, majorBarTop + 1}) {
            const ChartColour c = picture.inRow(19, minutes, band);
            EXPECT_FALSE(sameColour(c, chartPalette::majorBar)) << minutes;
            EXPECT_FALSE(sameColour(c, chartPalette::minorBar)) << minutes;
            EXPECT_FALSE(sameColour(c, chartPalette::moonLine)) << minutes;
        }
    }
}

// An own place's days: polar night dark and polar day light all day by the
// sun's state, a moon up all day drawn across it and one never up not at all,
// and a day with two moonrises up after each.
TEST(MonthChartTest, AnOwnPlacesStatesShadeAndDrawWholeDays) {
    std::vector<DayRecord> days = sampleDays(2026, 6, 1, 4, 2);
    for (DayRecord& day : days) {
        day.sunrise.reset();
        day.sunset.reset();
        day.moonrise.reset();
        day.moonset.reset();
        day.periods = {};
        day.ownPlaceTimes.emplace();
    }
    days[0].ownPlaceTimes->sun = SunDayState::PolarNight;
    days[0].ownPlaceTimes->moon = MoonDayState::UpAllDay;
    days[1].ownPlaceTimes->sun = SunDayState::PolarDay;
    days[1].ownPlaceTimes->moon = MoonDayState::DownAllDay;
    // Day 3: the sun rises at 11:00 and sets at 13:00, the moon sets at 1:00
    // and rises at 0:20 and again at 23:40 (a moon's day under 24 hours).
    OwnPlaceTimes& third = *days[2].ownPlaceTimes;
    third.sunrises.add({660, 60});
    third.sunsets.add({780, 60});
    third.moonrises.add({20, 60});
    third.moonsets.add({60, 60});
    third.moonrises.add({1420, 60});
    days[2].sunrise = 660;
    days[2].sunset = 780;
    const ChartPicture picture = pictureOf(days);
    for (const int at : {100, 700, 1300}) {
        SCOPED_TRACE(at);
        EXPECT_TRUE(sameColour(picture.inRow(0, at, skyProbe), chartPalette::night));
        EXPECT_TRUE(sameColour(picture.inRow(0, at, moonLineMiddle), chartPalette::moonLine));
        EXPECT_TRUE(sameColour(picture.inRow(1, at, skyProbe), chartPalette::daylight));
        EXPECT_FALSE(sameColour(picture.inRow(1, at, moonLineMiddle), chartPalette::moonLine));
    }
    EXPECT_TRUE(sameColour(picture.inRow(2, 600, skyProbe), chartPalette::night));
    EXPECT_TRUE(sameColour(picture.inRow(2, 700, skyProbe), chartPalette::daylight));
    EXPECT_TRUE(sameColour(picture.inRow(2, 40, moonLineMiddle), chartPalette::moonLine));
    EXPECT_FALSE(sameColour(picture.inRow(2, 700, moonLineMiddle), chartPalette::moonLine));
    EXPECT_TRUE(sameColour(picture.inRow(2, 1430, moonLineMiddle), chartPalette::moonLine));
}

// A period that begins before midnight shows only its part on its own day.
TEST(MonthChartTest, PeriodAcrossMidnightIsCutAtTheDaysEdge) {
    std::vector<DayRecord> days = sampleDays(2026, 6, 1, 2, 2);
    days[0].periods = {};
    days[1].periods = {};
    days[1].periods.add(periodAround(20, true));
    days[0].periods.add(periodAround(1430, false));
    const ChartPicture picture = pictureOf(days);
    EXPECT_TRUE(sameColour(picture.inRow(1, 2, barMiddle), chartPalette::majorBar));
    EXPECT_TRUE(sameColour(picture.inRow(1, 75, barMiddle), chartPalette::majorBar));
    EXPECT_TRUE(sameColour(picture.inRow(0, 1438, barMiddle), chartPalette::minorBar));
    // Nothing spills into the margin beside the hours or into the other row.
    EXPECT_FALSE(sameColour(picture.at(hoursLeft - 3, rowTop(1) + barMiddle), chartPalette::majorBar));
    EXPECT_FALSE(sameColour(picture.at(hoursLeft + hoursWidth + 3, rowTop(0) + barMiddle), chartPalette::minorBar));
    EXPECT_FALSE(sameColour(picture.inRow(0, 1438, barMiddle + rowHeight), chartPalette::minorBar));
}

// What tells things apart on the page must still tell them apart in grey.
TEST(MonthChartTest, ColoursStayApartInGrey) {
    const std::vector<ChartColour> apart = {chartPalette::daylight, chartPalette::night, chartPalette::minorBar,
                                            chartPalette::majorBar};
    for (std::size_t i = 0; i < apart.size(); ++i)
        for (std::size_t j = i + 1; j < apart.size(); ++j)
            EXPECT_GE(std::abs(greyLevel(apart[i]) - greyLevel(apart[j])), 0.15) << i << " " << j;
    // The moon's line is thin and crosses night and daylight: it must stand
    // out against both.
    EXPECT_GE(greyLevel(chartPalette::night) - greyLevel(chartPalette::moonLine), 0.3);
}

// Each high water a mark rising from the row's bottom at its time, each low
// water one hanging from the row's top, in the tides' colour that nothing else
// has; with the heading's tides line and two legend entries only when the
// days carry tides.
TEST(MonthChartTest, HighAndLowWatersAreMarkedAtTheirTimes) {
    std::vector<DayRecord> june = sampleJune();
    const ChartPicture plain = pictureOf(june);
    struct Turn {
        int row;
        int minutes;
        bool high;
    };
    const Turn turns[] = {{0, 200, true}, {0, 590, false}, {4, 1000, true}, {19, 300, false}, {29, 1320, true}};
    for (const Turn& turn : turns) june[turn.row].tides.push_back({{turn.minutes, 0}, 1.5, turn.high});
    std::ostringstream png;
    ChartHeading heading = sampleHeading();
    heading.tides = "Tides in ft above Mean Lower Low Water at Pier 22\u00bd, 1.2 km";
    writeChartPng(png, heading, june);
    const ChartPicture marked(png.str());
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::to_string(turn.row) + " " + std::to_string(turn.minutes));
        const double inside = turn.high ? rowHeight - 1 : 1;     // near the mark's base
        const double beyond = turn.high ? tideMarkHighApex - 1.5 : tideMarkLowApex + 1.5;  // past its apex
        EXPECT_TRUE(sameColour(marked.inRow(turn.row, turn.minutes, inside), chartPalette::tideMark))
            << describe(marked.inRow(turn.row, turn.minutes, inside));
        EXPECT_FALSE(sameColour(marked.inRow(turn.row, turn.minutes, beyond), chartPalette::tideMark));
        EXPECT_FALSE(sameColour(marked.inRow(turn.row, turn.minutes + 20, inside), chartPalette::tideMark));
        EXPECT_FALSE(sameColour(plain.inRow(turn.row, turn.minutes, inside), chartPalette::tideMark));
    }

    std::vector<ChartText> texts;
    const auto wordsOf = [&](const ChartHeading& drawn, const std::vector<DayRecord>& days) {
        texts.clear();
        cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
        cairo_t* drawing = cairo_create(surface);
        cairo_font_face_t* face = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                                             CAIRO_FONT_WEIGHT_NORMAL);
        drawMonthChart(drawing, face, drawn, days, &texts);
        cairo_font_face_destroy(face);
        cairo_destroy(drawing);
        cairo_surface_destroy(surface);
        std::vector<std::string> words;
        words.reserve(texts.size());
        for (const ChartText& text : texts) words.push_back(text.text);
        return words;
    };
    const std::vector<std::string> withTides = wordsOf(heading, june);
    EXPECT_NE(std::find(withTides.begin(), withTides.end(), heading.tides), withTides.end());
    EXPECT_NE(std::find(withTides.begin(), withTides.end(), "High water"), withTides.end());
    EXPECT_NE(std::find(withTides.begin(), withTides.end(), "Low water"), withTides.end());
    const std::vector<std::string> without = wordsOf(sampleHeading(), sampleJune());
    EXPECT_EQ(std::find(without.begin(), without.end(), "High water"), without.end());
    EXPECT_EQ(without.size() + 3, withTides.size());
}

TEST(MonthChartTest, RunIsCutIntoItsMonths) {
    std::vector<DayRecord> days = sampleDays(2026, 12, 30, 2, 4);
    const std::vector<DayRecord> january = sampleDays(2027, 1, 1, 31, 6);
    days.insert(days.end(), january.begin(), january.end());
    const auto months = splitIntoMonths(days);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].size(), 2u);
    EXPECT_EQ(months[1].size(), 31u);
    const ChartHeading heading = headingForMonth(sampleHeading(), months[1]);
    EXPECT_EQ(heading.month, 1);
    EXPECT_EQ(heading.year, 2027);
    EXPECT_TRUE(splitIntoMonths({}).empty());
}

}  // namespace
