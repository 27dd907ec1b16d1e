// The main menu with settings: an own place for choice 2, the states at
// their geographic centres for choice 1, and back to the states and the preset place.
#include <gtest/gtest.h>

#include "app/location.h"
#include "app/main_menu.h"
#include "session/session.h"
#include "app/settings_file.h"
#include "tests/app/state_file_bytes.h"
#include "tests/app/watching_devices.h"
#include "testbed/test_platform.h"
#include "ui/frames.h"
#include "tests/support/fixed_time_zones.h"

namespace {

Settings ownPlaceSettings() {
    Settings settings;
    settings.place = Place{"Kathmandu", 27.7172, 85.3240, offsetClock(5.75, DaylightSavingRule::None), "Kathmandu"};
    settings.placeMenuName = "Kathmandu";
    settings.statePosition = StatePosition::GeographicCentre;
    return settings;
}

void runMenuThrough(SessionState& session, WatchedPlatform& w, const Settings& settings, const std::string& keys) {
    w.test.keyboard.type(keys);
    EXPECT_THROW(runMainMenu(session, w.platform, settings), KeyScriptUsedUp);
}

TEST(OwnPlaceMenuTest, TheMenuNamesThePlaceAndWhereTheStatesAreCalibrated) {
    TextScreen screen;
    drawMainMenu(screen, ownPlaceSettings());
    EXPECT_EQ(textAt(screen, 6, 5, 52), "1. Any state (to the geographic center of the state)");
    EXPECT_EQ(textAt(screen, 7, 8, 65), "(The tables are calibrated to the geographic center of the state)");
    EXPECT_EQ(textAt(screen, 10, 8, 28), "(Your location: Kathmandu)  ");

    // Without settings the menu is the one it always was.
    TextScreen plain, unchanged;
    drawMainMenu(plain, Settings{});
    drawMainMenu(unchanged);
    EXPECT_EQ(plain.toText(), unchanged.toText());
    EXPECT_EQ(textAt(plain, 10, 8, 53), "(Your location - This example: Indianapolis, Indiana)");
}

TEST(OwnPlaceMenuTest, ATownIsNamedWithItsStateAndALongNameIsCutWithinTheFrame) {
    Settings settings = ownPlaceSettings();
    settings.placeMenuName = "Duluth, Minnesota";
    TextScreen screen;
    drawScreenFrame(screen);
    drawMainMenu(screen, settings);
    EXPECT_EQ(textAt(screen, 10, 8, 35), "(Your location: Duluth, Minnesota) ");

    settings.placeMenuName = std::string(60, 'x');
    TextScreen cut;
    drawScreenFrame(cut);
    drawMainMenu(cut, settings);
    // The line ends in column 77, a blank before the frame's side.
    EXPECT_EQ(textAt(cut, 10, 8, 72), "(Your location: " + std::string(53, 'x') + ") \xDE");
}

TEST(OwnPlaceMenuTest, ChoiceTwoRunsForTheOwnPlaceThenThePresetAndStatesGetTheirOwnBack) {
    WatchedPlatform w;
    SessionState session;
    w.test.date.date = {6, 21, 2026};
    runMenuThrough(session, w, ownPlaceSettings(), "2wsn");  // the run starts
    EXPECT_EQ(session.location.placeName, "Kathmandu");
    EXPECT_TRUE(session.ownPlace);
    EXPECT_EQ(session.location.timeZone, -5.75f);
    EXPECT_EQ(session.location.accuracyWording, 1);
    EXPECT_EQ(session.dates.monthsInRun, 2);
    EXPECT_EQ(session.dates.startMonth, 6);

    SessionState preset;
    preset.ownPlace.emplace();  // as left by an own place's run
    WatchedPlatform other;
    runMenuThrough(preset, other, Settings{}, "2wsn");
    EXPECT_EQ(preset.location.placeName, "Indianapolis  Indiana");
    EXPECT_FALSE(preset.ownPlace);
}

TEST(OwnPlaceMenuTest, GeographicStatesKeepTheirRecordsCentreAndAccuracy) {
    const StateRecord illinois{"IL", "Illinois", 89.12f, 40.00f, 6, 30};
    SessionState session;
    session.ownPlace.emplace().zoneClock.push_back({});
    applyStateRecord(session, illinois, "il", StatePosition::GeographicCentre);
    EXPECT_EQ(session.location.longitude, 89.12f);
    EXPECT_EQ(session.location.latitude, 40.00f);
    EXPECT_EQ(session.location.accuracyMinutes, 30);
    EXPECT_EQ(session.location.timeZone, 6);
    EXPECT_FALSE(session.ownPlace);

    applyStateRecord(session, illinois, "il", StatePosition::ZoneCentre);
    EXPECT_EQ(session.location.longitude, 88);
    EXPECT_EQ(session.location.latitude, 38);
    EXPECT_EQ(session.location.accuracyMinutes, 26);
}

TEST(OwnPlaceMenuTest, ChoiceOneWithGeographicSettingsAsksForTheStateAtItsCentre) {
    WatchedPlatform w;
    SessionState session;
    w.test.directory.writeFile("STATES.DAT", stateRecordBytes("OH", "Ohio", "82.48", "40.21", 5, 12));
    runMenuThrough(session, w, ownPlaceSettings(), "1dsoh\ry2");  // the run starts
    EXPECT_EQ(session.location.placeName, "Ohio");
    EXPECT_EQ(session.location.longitude, 82.48f);
    EXPECT_EQ(session.location.latitude, 40.21f);
    EXPECT_EQ(session.location.accuracyMinutes, 12);
    EXPECT_EQ(session.location.accuracyWording, 2);
}

TEST(OwnPlaceMenuTest, AHalfHourShiftIsNotedAsDaylightSavingTime) {
    // A zone like Lord Howe Island's: +10:30, and +11 from 4 October 2026.
    FixedTimeZones zones;
    const int standard = 37800;
    zones.zones["Test/Lord_Howe"] = {{-2208988800, standard, 0}, {1775314800, standard, 0},
                                     {1791041400, standard + 1800, 1800}};
    Settings settings;
    settings.place = Place{"Lord Howe Island", -31.55, 159.08, zoneClock("Test/Lord_Howe", zones), "Lord Howe Island"};
    WatchedPlatform w;
    SessionState session;
    w.test.date.date = {10, 10, 2026};
    runMenuThrough(session, w, settings, "2dsn");
    EXPECT_EQ(session.day.dstInEffect, 0.5f);
    EXPECT_EQ(session.location.timeZone, -10.5f);
    EXPECT_NE(w.test.screen.toText().find("Times adjusted for DST"), std::string::npos);
}

}  // namespace
