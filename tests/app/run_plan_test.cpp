// One set-up of a run for every front door: what setUpRun makes of a plan for
// each kind of place, and which plans reach outside the day numbers' dates.
#include "app/run_plan.h"

#include <gtest/gtest.h>

#include "app/command/command_hooks.h"
#include "app/command/table_request.h"
#include "app/places/place.h"
#include "astro/calendar.h"
#include "platform/exit_status.h"
#include "platform/time_zones.h"
#include "testbed/test_platform.h"
#include "tests/app/state_file_bytes.h"

namespace {

// Builds a plan as a front door would, with the marks drawn from the device and the number of
// months from the kind of place. Tests change single fields of the result afterwards.
RunPlan planAt(RunPlace place, ReportPeriod period, OutputDevice device, CalendarDate start) {
    RunPlan plan;
    plan.period = period;
    plan.device = device;
    plan.marks = marksFor(device);
    plan.place = std::move(place);
    plan.start = start;
    // Reads plan.place and not the parameter, which the move above has emptied or left
    // unspecified. The place must therefore be set before the months.
    plan.months = naturalMonths(plan.place);
    return plan;
}

TEST(RunPlanTest, EachPlaceSetsItsOwnLocationWordingAndDaylightSaving) {
    // The state cases look their records up in this file, so it has to be written before setUpRun
    // is called. The preset and the own place do not depend on it.
    TestPlatform t;
    t.directory.writeFile("STATES.DAT", stateRecordBytes("AZ", "Arizona", "111.40", "34.10", 7, 20) +
                                            stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12));
    // The months come from planAt: a state runs for one month, the preset and the own place for
    // two. The lower-case "oh" must find the record filed as OH.
    const struct {
        const char* why;
        RunPlace place;
        const char* name;
        float accuracyWording, dstObserved, monthsInRun;
        bool own;
    } cases[] = {
        {"the preset place from 2006 keeps daylight saving", PresetPlace{}, "Indianapolis  Indiana", 1, 1, 2, false},
        {"a state looked up in the states file", StatePlace{"oh", StatePosition::ZoneCentre, std::nullopt}, "Ohio", 2, 1,
         1, false},
        {"a state that never observes it", StatePlace{"AZ", StatePosition::ZoneCentre, std::nullopt}, "Arizona", 2, 0, 1,
         false},
        {"an own place", Place{"Troms\u00F8", 69.65, 18.96, offsetClock(1, DaylightSavingRule::None), "Tromso"},
         "Tromso", 1, 0, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SessionState session;
        // The value fits none of the cases, so a set-up that failed to write the field would show.
        session.location.accuracyWording = 7;  // left from an earlier run
        setUpRun(session, t.platform, planAt(c.place, ReportPeriod::Weekly, OutputDevice::Printer, {5, 10, 2027}));
        EXPECT_EQ(session.location.placeName, c.name);
        EXPECT_EQ(session.location.accuracyWording, c.accuracyWording);
        EXPECT_EQ(session.location.dstObserved, c.dstObserved);
        EXPECT_EQ(session.dates.monthsInRun, c.monthsInRun);
        EXPECT_EQ(session.ownPlace.has_value(), c.own);
        // The own place keeps its name as given for the data formats.
        if (c.own) {
            EXPECT_EQ(session.ownPlace->name, "Troms\u00F8");
        }
    }
}

TEST(RunPlanTest, TheDeviceGivesTheMarksAndThePrinterItsWidth) {
    for (const OutputDevice device : {OutputDevice::Screen, OutputDevice::Printer}) {
        // A fresh platform for each device, so that a line width set for one cannot pass for the
        // other's.
        TestPlatform t;
        SessionState session;
        setUpRun(session, t.platform, planAt(PresetPlace{}, ReportPeriod::Daily, device, {7, 4, 1993}));
        const bool paper = device == OutputDevice::Printer;
        // The printer gets letters and a plain sign, the screen low character codes. The marks
        // travel from the device through the plan to the session's options.
        EXPECT_EQ(session.options.fullMoonSymbol, paper ? 'F' : 1);
        EXPECT_EQ(session.options.newMoonSymbol, paper ? 'N' : 2);
        EXPECT_EQ(session.options.peakDaySymbol, paper ? '>' : 16);
        // Only the printer run sets a line width; after a screen run it is still 0.
        EXPECT_EQ(t.printer.lineWidth, paper ? 78 : 0);
        EXPECT_EQ(session.options.tableLayout, dailyTableLayout);
    }
}

TEST(RunPlanTest, TheDatesOfTheRunAndItsLastDay) {
    TestPlatform t;
    SessionState session;
    RunPlan plan = planAt(PresetPlace{}, ReportPeriod::Monthly, OutputDevice::Printer, {12, 15, 2026});
    setUpRun(session, t.platform, plan);
    EXPECT_EQ(session.dates.startDay, 1);  // monthly tables start on the first
    // The month is counted on past December and not wrapped: two months from month 12 end in month
    // 13, January 2027.
    EXPECT_EQ(session.dates.lastMonth, 13);
    // Zero means that the plan named no last day, so the run goes to the end of its last month.
    EXPECT_EQ(session.dates.lastDayOfRun, 0);
    // December counts in full although the plan starts on the 15th, because the monthly table went
    // back to the first.
    EXPECT_EQ(session.dates.daysInRun, 31 + 31);

    plan.period = ReportPeriod::Weekly;
    // Three months, December to February, so that the last day falls inside the run.
    plan.months = 3;
    plan.lastDay = CalendarDate{2, 10, 2027};
    plan.tipFile = "PIKE.TIP";
    setUpRun(session, t.platform, plan);
    EXPECT_EQ(session.dates.startDay, 15);
    // computeDayNumber takes the month, the year and then the day, unlike the month, day, year of
    // CalendarDate.
    EXPECT_EQ(session.dates.lastDayOfRun, computeDayNumber(2, 2027, 10));
    // 15 to 31 December is 17 days, January 31, and February up to the last day 10: 58 in all.
    EXPECT_EQ(session.dates.daysInRun, 17 + 31 + 10);
    EXPECT_EQ(session.options.tipsWanted, 1);
    EXPECT_EQ(session.options.dataFileName, "PIKE.TIP");
}

// A zone database that records the years each clock is asked for.
class YearsAsked final : public TimeZoneDatabase {
public:
    bool knows(const std::string& zoneName) const override { return zoneName == "Test/Central"; }
    std::vector<ZoneClockStretch> clockStretches(const std::string&, int firstYear, int lastYear) const override {
        asked.emplace_back(firstYear, lastYear);
        return {{-2208988800, -6 * 3600, 0}};
    }
    // Mutable because the database's interface is const, while the record must grow with each
    // call.
    mutable std::vector<std::pair<int, int>> asked;
};

TEST(RunPlanTest, AnOwnPlacesZoneClockIsReadForTheRunsYearsAndOneOnEitherSide) {
    YearsAsked zones;
    // The clock goes on asking this same object during setUpRun, as the record below shows, so the
    // database has to outlive the place.
    Place place{"Lake", 45, -93, zoneClock("Test/Central", zones), "Lake"};
    EXPECT_TRUE(zones.asked.empty());  // making the place reads nothing of the clock
    TestPlatform t;
    SessionState session;
    // An own place runs for two months by nature, so a start in December 2027 reaches January
    // 2028. The years 2027 to 2028 widen to 2026 to 2029.
    RunPlan plan = planAt(place, ReportPeriod::Weekly, OutputDevice::Printer, CalendarDate{12, 1, 2027});
    setUpRun(session, t.platform, plan);
    plan.start = CalendarDate{5, 17, 1900};
    // One month keeps the second run within 1900, which is asked for as 1899 to 1901.
    plan.months = 1;
    setUpRun(session, t.platform, plan);
    const std::vector<std::pair<int, int>> expected = {{2026, 2029}, {1899, 1901}};
    EXPECT_EQ(zones.asked, expected);
    ASSERT_TRUE(session.ownPlace);
    // The second set-up replaces the periods of the first; adding to them would leave two.
    EXPECT_EQ(session.ownPlace->zoneClock.size(), 1u);
}

TEST(RunPlanTest, AStateTheFileDoesNotHoldIsRefused) {
    TestPlatform t;
    t.directory.writeFile("STATES.DAT", stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12));
    SessionState session;
    // The file is present and readable here, so the refusal concerns the state alone. A missing
    // file is a different failure, tested below.
    EXPECT_THROW(setUpRun(session, t.platform,
                          planAt(StatePlace{"QQ", StatePosition::ZoneCentre, std::nullopt}, ReportPeriod::Weekly,
                                 OutputDevice::Printer, {5, 10, 2027})),
                 NoSuchState);
}

TEST(RunPlanTest, TheCommandLinesHooksTurnAFailureIntoItsStatusAndMessage) {
    TestPlatform t;
    SessionState session;
    CommandHooks hooks;
    // The hooks hold for as long as this object lives. It needs a name, since a temporary would
    // end with its own statement.
    const HooksInUse inUse(session, hooks);
    // The failure a state run's set-up ends in.
    const auto setUpFailure = [&]() -> CommandFailure {
        try {
            setUpRun(session, t.platform,
                     planAt(StatePlace{"OH", StatePosition::ZoneCentre, std::nullopt}, ReportPeriod::Weekly,
                            OutputDevice::Printer, {5, 10, 2027}));
        } catch (const CommandFailure& failure) {
            return failure;
        }
        ADD_FAILURE() << "no failure";
        // If nothing was thrown, a status of success makes the caller's comparisons fail too.
        return CommandFailure{exitStatus::success, "no failure"};
    };
    // No states file: the lookup's failure goes to the hooks, not to a screen.
    const CommandFailure missing = setUpFailure();
    EXPECT_EQ(missing.exitStatus, exitStatus::noInput);
    // The command line names every folder the file was looked for in.
    EXPECT_EQ(missing.message, "The file named STATES.DAT is missing from " + t.directory.path().string());
    // No key was read: under the hooks a missing file does not wait for someone to answer a
    // prompt.
    EXPECT_EQ(t.keyboard.used(), 0u);
    // The file now exists but holds five bytes, less than one record. The status stays the same
    // and the message tells the two cases apart.
    t.directory.writeFile("STATES.DAT", "short");
    const CommandFailure tooShort = setUpFailure();
    EXPECT_EQ(tooShort.exitStatus, exitStatus::noInput);
    EXPECT_EQ(tooShort.message, "The file named STATES.DAT is too short for one record");
    // A device that is not ready maps to another status than a missing input file, so a script can
    // tell them apart.
    EXPECT_EQ(exitStatusOf(DeviceError{diskNotReady, {}}), exitStatus::ioError);
}

TEST(RunPlanTest, PlansOutsideTheDayNumbersDates) {
    // The range opens on 1 March 1900 and closes before March 2100. Both century years lack a 29
    // February although they divide by four. What counts is the last day a run's tables reach, not
    // its start: 20 January 2100 is in range for one weekly month and out of it for two.
    const struct {
        CalendarDate start;
        ReportPeriod period;
        int months;
        bool inRange;
    } cases[] = {
        {{2, 28, 1900}, ReportPeriod::Daily, 1, false},
        {{3, 1, 1900}, ReportPeriod::Weekly, 1, true},
        {{1, 20, 2100}, ReportPeriod::Monthly, 1, true},
        {{1, 20, 2100}, ReportPeriod::Weekly, 1, true},   // up to 6 February
        {{1, 20, 2100}, ReportPeriod::Weekly, 2, false},  // into March
        {{2, 25, 2100}, ReportPeriod::Daily, 1, true},
        {{2, 26, 2100}, ReportPeriod::Daily, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.year << "-" << c.start.month << "-" << c.start.day);
        // The period, the start and the months decide each case; the place and the device keep
        // their defaults.
        RunPlan plan;
        plan.period = c.period;
        plan.start = c.start;
        plan.months = c.months;
        EXPECT_EQ(planInDayNumberRange(plan), c.inRange);
    }
}

}  // namespace
