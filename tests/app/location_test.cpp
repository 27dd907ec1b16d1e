#include "app/location.h"

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "app/run_plan.h"
#include "session/session.h"
#include "platform/control_transfer.h"
#include "testbed/test_platform.h"
#include "tests/app/state_file_bytes.h"
#include "tests/app/watching_devices.h"
#include "tests/support/golden.h"

namespace {

using namespace std::string_literals;

// The state prompt, then the run set up for the state found, from the
// platform's date over the state's month.
void askStateLocation(SessionState& session, Platform& platform) {
    RunPlan plan;
    plan.period = static_cast<ReportPeriod>(session.options.reportPeriod);
    plan.place = askState(session, platform);
    plan.start = platform.date.today();
    plan.months = naturalMonths(plan.place);
    setUpRun(session, platform, plan);
}

// A small states file: zones 4 to 9 and the two states that keep their own
// position, and a second "IN" record that must never be found.
std::string statesFile() {
    return stateRecordBytes("IN", "Indiana", "86.09", "39.53", 5, 12) +
           stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12) +
           stateRecordBytes("il", "Illinois", "89.12", "40.00", 6, 30) +
           stateRecordBytes("CO", "Colorado", "105.33", "38.59", 7, 20) +
           stateRecordBytes("AZ", "Arizona", "111.40", "34.10", 7, 20) +
           stateRecordBytes("CA", "California", "119.27", "37.10", 8, 25) +
           stateRecordBytes("PR", "Puerto Rico", "66.30", "18.15", 4, 10) +
           stateRecordBytes("HI", "Hawaii", "156.20", "20.15", 10, 21) +
           stateRecordBytes("AK", "Alaska", "152.29", "64.44", 9, 97) +
           stateRecordBytes("IN", "Second Indiana", "1", "1", 6, 1);
}

struct LocationCase {
    const char* entry;
    const char* placeName;
    float longitude, latitude, timeZone, accuracyMinutes;
};

const LocationCase locationCases[] = {
    {"IN", "Indiana", 75, 38, 5, 46},  // the first of two records wins
    {"in", "Indiana", 75, 38, 5, 46},  // letter case of the entry
    {"iL", "Illinois", 88, 38, 6, 26},  // and of the record
    {"CO", "Colorado", 100, 38, 7, 24},
    {"CA", "California", 120, 38, 8, 40},
    {"ak", "Alaska", 152.29f, 64.44f, 9, 97},   // own position, although zone 9 has a centre
    {"HI", "Hawaii", 156.20f, 20.15f, 10, 21},  // own position
    {"PR", "Puerto Rico", 66.30f, 38, 4, 10},   // no centre for zone 4: only the latitude moves
};

TEST(LocationTest, StateFoundByCodeIsMovedToItsZoneCentre) {
    for (const LocationCase& c : locationCases) {
        SCOPED_TRACE(c.entry);
        TestPlatform t;
        SessionState session;
        t.directory.writeFile("STATES.DAT", statesFile());
        t.keyboard.type(std::string(c.entry) + "\r");
        askStateLocation(session, t.platform);
        EXPECT_EQ(session.location.placeName, c.placeName);
        EXPECT_EQ(session.location.longitude, c.longitude);
        EXPECT_EQ(session.location.latitude, c.latitude);
        EXPECT_EQ(session.location.timeZone, c.timeZone);
        EXPECT_EQ(session.location.accuracyMinutes, c.accuracyMinutes);
        EXPECT_EQ(session.options.dataFileName, "STATES.DAT");
        EXPECT_TRUE(t.tone.tones.empty());
    }
}

TEST(LocationTest, RejectedEntriesShowTheNoticeAndThePromptAgain) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", statesFile());
    // too long, too long, too short, empty, no such code; then a good one
    w.test.keyboard.type(" IN\rIN \rI\r\rXX\rOh\r");
    askStateLocation(session, w.platform);
    EXPECT_EQ(session.location.placeName, "Ohio");

    ASSERT_EQ(w.tone.tones.size(), 5u * 9u);
    for (std::size_t i = 0; i < w.tone.tones.size(); ++i)
        EXPECT_EQ(w.tone.tones[i], (std::pair{400 + 200 * static_cast<int>(i % 3), 1})) << i;
    // the notice stands during every tone, below the rejected entry
    EXPECT_TRUE(matchesGoldenScreen(w.tone.screens.front(), "state_prompt_invalid"));
    for (const TextScreen& screen : w.tone.screens)
        EXPECT_EQ(textAt(screen, 23, 5, 30), "INVALID ENTRY! PLEASE RE-ENTER");
    // every prompt starts from a fresh screen
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens.front(), "state_prompt"));
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens[4], "state_prompt"));  // after " IN"
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens[11], "state_prompt"));  // after the empty line
}

TEST(LocationTest, NoticeIsErasedAfterItsTones) {
    TestPlatform t;
    t.screen.moveTo(23, 1);
    t.screen.write("<<<<" + std::string(30, 'x') + ">");
    showInvalidEntry(t.platform);
    EXPECT_EQ(textAt(t.screen, 23, 1, 35), "<<<<" + std::string(30, ' ') + ">");
    EXPECT_EQ(t.tone.tones.size(), 9u);
}

TEST(LocationTest, EntryStopsAtTheFrame) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", statesFile());
    w.test.keyboard.type(std::string(70, 'w') + "\rIN\r");
    askStateLocation(session, w.platform);
    const TextScreen& typed = w.tone.screens.front();
    EXPECT_EQ(textAt(typed, 14, 18, 61), std::string(61, 'w'));
    EXPECT_EQ(typed.at(14, 79).ch, 222);  // the frame's right side
}

TEST(LocationTest, SearchReadsWholeRecordsOnlyAndStopsAtTheFirstMatch) {
    WatchedPlatform w;
    SessionState session;
    // 100 bytes: three records and four bytes that look like the start of a fourth
    w.test.directory.writeFile("STATES.DAT", stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12) +
                                                 stateRecordBytes("IN", "Indiana", "86.09", "39.53", 5, 12) +
                                                 stateRecordBytes("IN", "Again", "86.09", "39.53", 5, 12) + "ZZIn");

    EXPECT_FALSE(findStateRecord(session, w.platform, "zz").has_value());
    EXPECT_EQ(w.files.recordsRead, (std::vector<std::uint64_t>{1, 2, 3}));

    w.files.recordsRead.clear();
    const auto found = findStateRecord(session, w.platform, "iN");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Indiana");
    EXPECT_EQ(w.files.recordsRead, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(w.files.openFiles, 0);  // closed whether or not a record matched
}

TEST(LocationTest, FailedReadIsRetriedAloneAndTheSearchGoesOn) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", statesFile());
    w.files.failOpen(1, diskNotReady);
    w.files.failRead(2, diskNotReady);
    w.files.failRead(3, diskNotReady);  // the retry fails too: the screen again
    w.test.keyboard.type("abc");
    const auto found = findStateRecord(session, w.platform, "il");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Illinois");
    EXPECT_EQ(w.files.opensTried, 2);
    EXPECT_EQ(w.files.recordsRead, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(w.test.keyboard.used(), 3u);
    EXPECT_TRUE(matchesGoldenScreen(w.keyboard.screens.back(), "error_71"));
}

TEST(LocationTest, ReadFailureLeftForTheMenuClosesTheStatesFile) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", statesFile());
    w.files.failRead(2, 1025);  // a failure without a screen of its own
    w.test.keyboard.type("il\rx");
    EXPECT_THROW(askStateLocation(session, w.platform), ReturnToMenu);
    EXPECT_EQ(w.files.openFiles, 0);
}

TEST(LocationTest, StatesFileMissingOrWithoutARecordSaysWhichAndLeavesForTheMenu) {
    const struct {
        std::optional<std::string> contents;
        const char* line15;
    } cases[] = {
        {std::nullopt, "The file named STATES.DAT is missing from your disk"},
        {std::string(), "The file named STATES.DAT is too short for one record"},
        {std::string(31, 'I'), "The file named STATES.DAT is too short for one record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents ? std::to_string(c.contents->size()) + " bytes" : "missing");
        TestPlatform t;
        SessionState session;
        session.options.dataFileName = "GENERIC.TIP";  // left from an earlier run
        if (c.contents) t.directory.writeFile("STATES.DAT", *c.contents);
        t.keyboard.type("IN\rx");
        EXPECT_THROW(askStateLocation(session, t.platform), ReturnToMenu);
        if (!c.contents) {
            EXPECT_TRUE(matchesGoldenScreen(t.screen, "error_53_states_dat"));
        }
        EXPECT_EQ(textAt(t.screen, 15, 5, std::string_view(c.line15).size()), c.line15);
        EXPECT_EQ(textAt(t.screen, 17, 5, 31), "Press any key to return to Menu");
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        const auto path = t.directory.path() / "STATES.DAT";
        EXPECT_EQ(std::filesystem::exists(path), c.contents.has_value());  // never created
        if (c.contents) {
            EXPECT_EQ(std::filesystem::file_size(path), c.contents->size());
        }
    }
}

TEST(LocationTest, StatesFileThatIsNoRegularFileIsABadDisk) {
    TestPlatform t;
    SessionState session;
    std::filesystem::create_directory(t.directory.path() / "STATES.DAT");
    t.keyboard.type("IN\rx");
    EXPECT_THROW(askStateLocation(session, t.platform), EndProgram);
    EXPECT_TRUE(matchesGoldenScreen(t.screen, "error_72"));
}

// The system date decides where a run starts: a run that would reach a day
// the day numbers do not count exactly is refused with the date and the range.
TEST(LocationTest, RunOutsideTheDayNumbersIsRefusedWithTheDate) {
    const struct {
        CalendarDate today;
        ReportPeriod period;
        int monthsInRun;
        bool refused;
    } cases[] = {
        {{1, 1, 1900}, ReportPeriod::Daily, 1, true},
        {{2, 28, 1900}, ReportPeriod::Weekly, 1, true},
        {{3, 1, 1900}, ReportPeriod::Weekly, 1, false},
        {{1, 20, 2100}, ReportPeriod::Monthly, 1, false},
        {{1, 20, 2100}, ReportPeriod::Weekly, 1, false},
        {{1, 20, 2100}, ReportPeriod::Weekly, 2, true},   // into March
        {{2, 25, 2100}, ReportPeriod::Daily, 1, false},
        {{2, 26, 2100}, ReportPeriod::Daily, 1, true},
        {{12, 5, 2099}, ReportPeriod::Monthly, 2, false},  // December and January
        {{6, 1, 12026}, ReportPeriod::Daily, 1, true},     // a five-digit year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" + std::to_string(c.today.day));
        TestPlatform t;
        RunPlan plan;
        plan.period = c.period;
        plan.start = c.today;
        plan.months = c.monthsInRun;
        t.date.date = c.today;
        t.keyboard.type("x");
        if (!c.refused) {
            refuseRunOutsideDayNumbers(plan, t.platform);
            EXPECT_EQ(t.keyboard.remaining(), 1u);
            continue;
        }
        EXPECT_THROW(refuseRunOutsideDayNumbers(plan, t.platform), ReturnToMenu);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(textAt(t.screen, 17, 5, 55), "Tables can be made from 1 Mar 1900 to 25 Feb 2100 only.");
    }
}

TEST(LocationTest, GarbageStatesFileNeverStopsThePrompt) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string garbage(32 * 40, ' ');
    for (char& c : garbage) c = static_cast<char>(byte(random));
    // a record of the searched code with nothing readable in its fields
    garbage += "IN" "\x01\x02\x1b\x0c" "\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6" "ab.cd!" "--..++" "\xff\x7f" "\x00\x80" "tail..."s;

    TestPlatform t;
    SessionState session;
    t.directory.writeFile("STATES.DAT", garbage);
    t.keyboard.type("in\r");
    askStateLocation(session, t.platform);
    EXPECT_EQ(session.location.latitude, 38);
    EXPECT_EQ(session.location.longitude, 0);
    EXPECT_EQ(session.location.timeZone, 32767);
    EXPECT_EQ(session.location.accuracyMinutes, -32768);
    EXPECT_LE(session.location.placeName.size(), 14u);
}

TEST(LocationTest, ZoneCentres) {
    struct Case {
        float timeZone, longitude, accuracyMinutes;
    };
    // zones without a centre keep longitude 1 and accuracy 2
    for (const Case& c : {Case{5, 75, 46}, Case{6, 88, 26}, Case{7, 100, 24}, Case{8, 120, 40}, Case{9, 135, 32},
                          Case{4, 1, 2}, Case{10, 1, 2}, Case{0, 1, 2}, Case{5.5f, 1, 2}}) {
        SCOPED_TRACE(c.timeZone);
        float longitude = 1, latitude = 3, accuracy = 2;
        applyZoneCentre(c.timeZone, longitude, latitude, accuracy);
        EXPECT_EQ(longitude, c.longitude);
        EXPECT_EQ(latitude, 38);
        EXPECT_EQ(accuracy, c.accuracyMinutes);
    }
}

TEST(LocationTest, StartDates) {
    struct Case {
        CalendarDate today;
        float reportPeriod;
        int monthsInRun;
        float startDay, lastMonth;
    };
    const Case cases[] = {
        {{3, 15, 1994}, 1, 1, 15, 3},  // weekly from today
        {{3, 15, 1994}, 2, 1, 15, 3},  // daily from today
        {{3, 15, 1994}, 0, 1, 1, 3},   // monthly from the first
        {{12, 15, 1993}, 1, 2, 15, 13},  // the preset's second month is January
        {{12, 31, 1993}, 0, 2, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.month << "/" << c.today.day << " period " << c.reportPeriod);
        TestPlatform t;
        SessionState session;
        t.date.date = c.today;
        session.options.reportPeriod = c.reportPeriod;
        session.loop.currentYear = 1980;  // from an earlier run
        setUpStartDate(session, t.date.date, c.monthsInRun);
        EXPECT_EQ(session.dates.startMonth, c.today.month);
        EXPECT_EQ(session.dates.startYear, c.today.year);
        EXPECT_EQ(session.dates.startDay, c.startDay);
        EXPECT_EQ(session.dates.monthsInRun, c.monthsInRun);
        EXPECT_EQ(session.dates.lastMonth, c.lastMonth);
        EXPECT_EQ(session.loop.currentMonth, c.today.month);
        EXPECT_EQ(session.loop.runMonth, c.today.month);
        EXPECT_EQ(session.loop.currentYear, c.today.year);
        EXPECT_EQ(session.loop.dayOfMonth, c.startDay);
        EXPECT_EQ(session.loop.blockFirstDay, c.startDay);
        EXPECT_EQ(session.loop.blockLastDay, c.startDay + 6);
    }
}

TEST(LocationTest, StateRunCoversOneMonthFromToday) {
    TestPlatform t;
    SessionState session;
    t.directory.writeFile("STATES.DAT", statesFile());
    t.date.date = {3, 15, 1994};
    session.options.reportPeriod = 1;
    t.keyboard.type("oh\r");
    askStateLocation(session, t.platform);
    EXPECT_EQ(session.dates.monthsInRun, 1);
    EXPECT_EQ(session.dates.startDay, 15);
    EXPECT_EQ(session.loop.blockLastDay, 21);
    EXPECT_EQ(session.dates.lastMonth, 3);
}

TEST(LocationTest, PlaceNameKeepsItsFirstThirtyCharacters) {
    for (const auto& [name, limited] :
         {std::pair{"Indianapolis  Indiana", "Indianapolis  Indiana"},
          std::pair{"North Carolina Piedmont Region", "North Carolina Piedmont Region"},
          std::pair{"North Carolina Piedmont Region East", "North Carolina Piedmont Region"},
          std::pair{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"},
          std::pair{"", ""}}) {
        SessionState session;
        session.location.placeName = name;
        limitPlaceName(session);
        EXPECT_EQ(session.location.placeName, limited);
    }
}

}  // namespace
