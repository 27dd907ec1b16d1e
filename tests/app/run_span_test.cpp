// The days a table command covers: the menus' natural lengths and the ones
// asked for, and the dates it refuses.
#include <gtest/gtest.h>

#include "app/command/run_span.h"

namespace {

// The request's place: the preset place or a state.
enum class PlaceChoice { Preset, State };

// Leaves days, months and end unset, so the request has the natural length of its place and period
// until a test sets one of them.
TableRequest request(PlaceChoice place, ReportPeriod period, CalendarDate start) {
    TableRequest r;
    if (place == PlaceChoice::State)
        r.place = StatePlace{"MN", StatePosition::ZoneCentre, std::nullopt};
    else
        r.place = PresetPlace{};
    r.period = period;
    r.start = start;
    return r;
}

// The first day is given apart from the request's start because a monthly run moves it back to the
// 1st.
struct SpanCase {
    const char* why;
    TableRequest request;
    CalendarDate first;
    int dayCount, monthCount;
};

}  // namespace

// The natural lengths can be counted by hand. A state from 28 October has 28 to 31, 4 days; the
// preset place from 15 December has 17 days of December and 31 of January, 48. monthCount is the
// number of calendar months touched, so a run of 4 days can count 2.
TEST(RunSpanTest, NaturalAndAskedForLengths) {
    TableRequest days = request(PlaceChoice::Preset, ReportPeriod::Weekly, {2, 27, 2028});
    // The four days are 27, 28 and 29 February and 1 March.
    days.days = 4;  // across a leap day
    TableRequest months = request(PlaceChoice::State, ReportPeriod::Monthly, {1, 31, 2027});
    // Counted from 1 January although the request starts on the 31st, which gives the whole 365
    // days of 2027.
    months.months = 12;
    TableRequest end = request(PlaceChoice::State, ReportPeriod::Daily, {12, 30, 2026});
    // The end day belongs to the run: 30 and 31 December, 1 and 2 January make 4 days.
    end.end = CalendarDate{1, 2, 2027};
    const SpanCase cases[] = {
        {"a state: the rest of the month", request(PlaceChoice::State, ReportPeriod::Weekly, {10, 28, 2027}),
         {10, 28, 2027}, 4, 1},
        {"the preset place: two months, into the next year",
         request(PlaceChoice::Preset, ReportPeriod::Weekly, {12, 15, 2026}), {12, 15, 2026}, 48, 2},
        {"monthly tables start on the first", request(PlaceChoice::State, ReportPeriod::Monthly, {4, 10, 1993}),
         {4, 1, 1993}, 30, 1},
        {"a daily page: one day", request(PlaceChoice::Preset, ReportPeriod::Daily, {7, 4, 1993}), {7, 4, 1993}, 1, 1},
        {"--days", days, {2, 27, 2028}, 4, 2},
        {"--months from the first of the month", months, {1, 1, 2027}, 365, 12},
        {"--end", end, {12, 30, 2026}, 4, 2},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.why);
        const RunSpan span = runSpanOf(c.request);
        EXPECT_EQ(std::tie(span.first.year, span.first.month, span.first.day),
                  std::tie(c.first.year, c.first.month, c.first.day));
        EXPECT_EQ(span.dayCount, c.dayCount);
        EXPECT_EQ(span.monthCount, c.monthCount);
    }
}

// One request for each reason to refuse: a start one day before the first date, a natural length
// that runs off the end, an end before the start, and a run that is too long. The last test value
// is the longest run still accepted.
TEST(RunSpanTest, DatesOutsideTheTablesAndRunsOverAHundredYearsAreRefused) {
    TableRequest early = request(PlaceChoice::Preset, ReportPeriod::Weekly, {2, 28, 1900});
    TableRequest late = request(PlaceChoice::Preset, ReportPeriod::Weekly, {1, 15, 2100});  // its run ends in March
    TableRequest backwards = request(PlaceChoice::Preset, ReportPeriod::Weekly, {2, 1, 2027});
    backwards.end = CalendarDate{1, 31, 2027};
    TableRequest tooLong = request(PlaceChoice::Preset, ReportPeriod::Weekly, {3, 1, 1900});
    // Counting both ends, 1 March 1900 to 2 March 2000 is 36527 days, two more than the limit.
    tooLong.end = CalendarDate{3, 2, 2000};
    for (const TableRequest& r : {early, late, backwards, tooLong}) {
        try {
            runSpanOf(r);
            ADD_FAILURE() << "not refused: " << r.start.year << "-" << r.start.month << "-" << r.start.day;
        } catch (const CommandFailure& failure) {
            EXPECT_EQ(failure.exitStatus, exitStatus::usage);
        }
    }
    TableRequest hundredYears = request(PlaceChoice::Preset, ReportPeriod::Weekly, {3, 1, 1900});
    hundredYears.days = longestRunDays;
    // A hundred years of 365 days plus the 25 leap days from 1904 to 2000; 1900 had none. The run
    // ends on 29 February 2000.
    EXPECT_EQ(runSpanOf(hundredYears).dayCount, 36525);
}

TEST(RunSpanTest, OnlyWholeIsoDatesAreRead) {
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(readIsoDate("2028-02-29"));
    EXPECT_EQ(readIsoDate("2028-02-29")->day, 29);
    // Refused in turn: a day 2027 does not have, a month of one digit, a year of two, a trailing
    // character, the wrong separator, an empty text and month 0.
    for (const char* text : {"2027-02-29", "2027-2-01", "27-02-01", "2027-02-01x", "2027/02/01", "", "2027-00-10"})
        EXPECT_FALSE(readIsoDate(text)) << text;
}

// Data formats are measured by the days asked for, printed formats by the whole tables that hold
// them. Six days from 20 February end exactly on the 25th, the last day allowed, so json passes
// while weekly text, whose last table goes further, is refused.
TEST(RunSpanTest, EachOutputIsCheckedByItsOwnSpanAtTheEndOfTheRange) {
    // The last days the tables hold, asked for as data and as tables.
    const struct {
        ReportPeriod period;
        const char* format;
        CalendarDate start;
        int days;
        bool refused;
    } cases[] = {
        {ReportPeriod::Weekly, "csv", {2, 25, 2100}, 1, false},  // the data hold exactly the days asked for
        {ReportPeriod::Weekly, "json", {2, 20, 2100}, 6, false},
        {ReportPeriod::Monthly, "ics", {2, 20, 2100}, 6, false},
        {ReportPeriod::Weekly, "text", {2, 20, 2100}, 6, true},   // the last table would run on to 2 March
        {ReportPeriod::Monthly, "text", {2, 20, 2100}, 6, true},  // a monthly table covers 26-28 February
        {ReportPeriod::Monthly, "escp", {1, 20, 2100}, 6, false},
        {ReportPeriod::Daily, "pdf", {2, 25, 2100}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(static_cast<int>(c.period)));
        TableRequest r = request(PlaceChoice::Preset, c.period, c.start);
        r.days = c.days;
        r.format = c.format;
        bool refused = false;
        try {
            runSpanOf(r);
        } catch (const CommandFailure& failure) {
            refused = true;
            EXPECT_EQ(failure.exitStatus, exitStatus::usage);
            EXPECT_NE(failure.message.find("would run past 2100-02-25"), std::string::npos) << failure.message;
        }
        // Checked after the try block so that a case wrongly accepted fails as well as one wrongly
        // refused.
        EXPECT_EQ(refused, c.refused);
    }
}

// A length is returned only for a well-formed date in a real month whose day lies past the end of
// that month. A date that exists, month 13, day 0 and a text without hyphens give an empty result,
// so a caller can tell this mistake from the others.
TEST(RunSpanTest, ADayPastItsMonthsEndIsNamedAsSuch) {
    EXPECT_EQ(monthLengthOfIsoDate("2027-02-30"), 28);
    EXPECT_EQ(monthLengthOfIsoDate("2028-02-30"), 29);
    EXPECT_EQ(monthLengthOfIsoDate("2027-04-31"), 30);
    for (const char* text : {"2027-02-28", "2027-13-01", "2027-02-00", "20270230"})
        EXPECT_FALSE(monthLengthOfIsoDate(text)) << text;
}
