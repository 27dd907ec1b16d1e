// Whether the place of a run keeps daylight saving time, decided by its code
// and the run's start year.
#include <gtest/gtest.h>

#include "app/location.h"
#include "app/main_menu.h"
#include "app/run_plan.h"
#include "session/session.h"
#include "testbed/test_platform.h"
#include "tests/app/state_file_bytes.h"

namespace {

TEST(DaylightSavingChoiceTest, StateByCodeAndYear) {
    struct Case {
        const char* entry;
        int year;
        float dstObserved;
    };
    const Case cases[] = {
        {"in", 2005, 0}, {"IN", 2006, 1},  // Indiana from 2006 on
        {"az", 2024, 0}, {"hi", 2024, 0},  // never
        {"Ak", 1993, 1}, {"oh", 1993, 1},  // always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.year);
        TestPlatform t;
        SessionState session;
        t.directory.writeFile("STATES.DAT", stateRecordBytes("IN", "Indiana", "86.09", "39.53", 5, 12) +
                                                stateRecordBytes("AZ", "Arizona", "111.40", "34.10", 7, 20) +
                                                stateRecordBytes("HI", "Hawaii", "156.20", "20.15", 10, 21) +
                                                stateRecordBytes("AK", "Alaska", "152.29", "64.44", 9, 97) +
                                                stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12));
        t.date.date = {7, 4, c.year};
        t.keyboard.type(std::string(c.entry) + "\r");
        RunPlan plan;
        plan.place = askState(session, t.platform);
        plan.start = t.date.date;
        setUpRun(session, t.platform, plan);
        EXPECT_EQ(session.location.dstObserved, c.dstObserved);
    }
}

TEST(DaylightSavingChoiceTest, PresetPlaceFrom2006On) {
    for (const auto& [year, dstObserved] : {std::pair{1993, 0.0f}, std::pair{2005, 0.0f}, std::pair{2006, 1.0f}}) {
        SCOPED_TRACE(year);
        TestPlatform t;
        SessionState session;
        session.location.dstObserved = 1 - dstObserved;  // left from an earlier run
        t.date.date = {12, 15, year};
        t.keyboard.type("2wsn");  // choice 2, weekly on the screen, no tips: the run starts
        EXPECT_THROW(runMainMenu(session, t.platform), KeyScriptUsedUp);
        EXPECT_EQ(session.location.placeName, "Indianapolis  Indiana");
        EXPECT_EQ(session.location.dstObserved, dstObserved);
    }
}

}  // namespace
