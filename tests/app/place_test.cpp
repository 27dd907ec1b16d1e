#include "app/places/place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "astro/angles.h"
#include "astro/fixed/fixed_formula_position.h"
#include "tests/support/fixed_time_zones.h"
#include "tests/support/plain_transliteration.h"

namespace {

struct DegreesCase {
    const char* text;
    double degrees;
};

TEST(PlaceTest, ReadsDegreesAsAPhoneOrAMapGivesThem) {
    const DegreesCase latitudes[] = {{"44.98", 44.98}, {"-33.87", -33.87}, {"44.98N", 44.98}, {"33.87s", -33.87},
                                     {" 64.8 N ", 64.8}, {"+21.3", 21.3},  {"90", 90},         {"-90", -90},
                                     {"44\u00B058'48\"N", 44 + 58 / 60.0 + 48 / 3600.0}, {"90 0 0 S", -90}};
    for (const DegreesCase& c : latitudes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readLatitude(c.text), c.degrees);
    }
    const DegreesCase longitudes[] = {{"-93.27", -93.27}, {"93.27W", -93.27}, {"151.21E", 151.21},
                                      {"180", 180},       {"-180", -180},     {"0.5w", -0.5},
                                      {"93 16.2 W", -(93 + 16.2 / 60)}};
    for (const DegreesCase& c : longitudes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readLongitude(c.text), c.degrees);
    }
}

struct RefusalCase {
    std::string text;
    std::string message;
};

// Each case's text is refused by `read` with the case's message.
template <class Read>
void expectRefusals(Read read, std::initializer_list<RefusalCase> cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            read(c.text.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const PlaceError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(PlaceTest, RefusesPositionsWithTheirReason) {
    const char* const notLatitude = " is not a number of degrees (such as 44.98 or \"44.98N\")";
    expectRefusals([](const char* text) { readLatitude(text); },
                   {{"91", "latitude 91 is beyond 90 degrees north or south"},
                    {"90.5S", "latitude -90.5 is beyond 90 degrees north or south"},
                    {"90 30 S", "latitude -90.5 is beyond 90 degrees north or south"},
                    {"90.000001", "latitude 90.000001 is beyond 90 degrees north or south"},
                    {"44 75 N", "latitude \"44 75 N\" has minutes or seconds of 60 or more"}});
    for (const char* text : {"44,98", "44.98E", "-44.98N", "4e1", "", "44.5 30"})
        expectRefusals([](const char* t) { readLatitude(t); },
                       {{text, "latitude \"" + std::string(text) + "\"" + notLatitude}});
    expectRefusals([](const char* text) { readLongitude(text); },
                   {{"180.01", "longitude 180.01 is beyond 180 degrees east or west"},
                    {"93.27N", "longitude \"93.27N\" is not a number of degrees (such as -93.27 or \"93.27W\")"}});
    EXPECT_THROW(checkedLatitude(std::numeric_limits<double>::quiet_NaN()), PlaceError);
    EXPECT_THROW(checkedLongitude(std::numeric_limits<double>::infinity()), PlaceError);
}

TEST(PlaceTest, ClockOffsetsFromMinusTwelveToPlusFourteenInQuarterHours) {
    for (const double hours : {-12.0, -3.5, 0.0, 5.5, 5.75, 12.75, 14.0})
        EXPECT_EQ(offsetClock(hours, DaylightSavingRule::None).utcOffsetHours, hours);
    expectRefusals([](const char* text) { offsetClock(std::stod(text), DaylightSavingRule::Us); },
                   {{"-12.25", "UTC offset -12.25 is outside -12 to +14 hours"},
                    {"14.5", "UTC offset 14.5 is outside -12 to +14 hours"},
                    {"5.2", "UTC offset 5.2 is not a whole number of quarter hours"}});
    EXPECT_EQ(readDaylightSavingRule("us"), DaylightSavingRule::Us);
    EXPECT_EQ(readDaylightSavingRule("none"), DaylightSavingRule::None);
    expectRefusals([](const char* text) { readDaylightSavingRule(text); },
                   {{"eu", "daylight saving \"eu\" is neither \"us\" nor \"none\""}});
}

TEST(PlaceTest, NamesOfAnyScriptAreKeptAsGivenAndPrintedInCodePage437) {
    std::string thirtyOfTwoBytes;  // 30 characters, 60 bytes
    for (int k = 0; k < 30; ++k) thirtyOfTwoBytes += "\u00C5";
    for (const std::string name :
         {"Z\u00FCrich", "Troms\u00F8", "\u041C\u043E\u0441\u043A\u0432\u0430", "\u263A Cove", thirtyOfTwoBytes.c_str()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(checkedPlaceName(name), name);
    }
    expectRefusals([](const char* text) { checkedPlaceName(text); },
                   {
                       // Control characters are shown escaped.
                       {"Tab\there", "name \"Tab\\x09here\" holds a control character"},
                       {"Bell\x7F", "name \"Bell\\x7f\" holds a control character"},
                       {"Next\u0085Line", "name \"Next\\u0085Line\" holds a control character"},  // C1
                       {"\xC3", "name is not UTF-8 text"},  // cut short
                       {"\xC0\xAE", "name is not UTF-8 text"},  // overlong
                       {"  ", "name is empty"},
                       {"", "name is empty"},
                       // Nothing to see, or a turn of the writing's direction.
                       {"\uFEFF", "name \"\\ufeff\" has no visible character"},
                       {"\u00A0\u200B\uFEFF", "name \"\u00A0\u200B\\ufeff\" has no visible character"},
                       {"\u202E", "name \"\\u202e\" holds a control of writing direction"},
                       {"Cove\u202Eevil", "name \"Cove\\u202eevil\" holds a control of writing direction"},
                       {"\u2067Cove\u2069", "name \"\\u2067Cove\\u2069\" holds a control of writing direction"},
                       {"Thirty-one characters is a lot!",
                        "name \"Thirty-one characters is a lot!\" is longer than 30 characters"},
                   });

    PlainTransliteration latin;
    const struct {
        const char* given;
        std::string printed;
    } cases[] = {
        {"Z\u00FCrich", "Z\x81rich"},  // code page 437 has u with diaeresis
        {"Troms\u00F8", "Tromso"},      // and no o with stroke
        {"\u263A Cove", "? Cove"},      // the glyph of code 1 is never printed as that code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Place place;
        nameThePlace(place, c.given, latin);
        EXPECT_EQ(place.name, c.given);
        EXPECT_EQ(place.printedName, c.printed);
    }
}

TEST(PlaceTest, ATownsNameIsCutToThirtyCharactersNotBytes) {
    EXPECT_EQ(cutPlaceName("Duluth"), "Duluth");
    EXPECT_EQ(cutPlaceName(std::string(31, 'x')), std::string(30, 'x'));
    std::string thirtyOne;
    for (int k = 0; k < 31; ++k) thirtyOne += "\u00F8";
    EXPECT_EQ(cutPlaceName(thirtyOne), thirtyOne.substr(0, 60));
}

TEST(PlaceTest, ZoneClocksComeFromTheDatabaseOnTheDayNumberScale) {
    FixedTimeZones zones;
    // Standard time -6 h, then daylight saving from 1970-01-02 00:00 UTC.
    zones.zones["Test/Central"] = {{-86400, -6 * 3600, 0}, {86400, -5 * 3600, 3600}};
    const PlaceClock clock = zoneClock("Test/Central", zones);
    const std::vector<ClockPeriod> periods = zoneClockPeriods(clock, firstClockYear, lastClockYear);
    ASSERT_EQ(periods.size(), 2u);
    EXPECT_EQ(periods[0].startDayNumber, 102209 - 3652 - 1);
    EXPECT_EQ(periods[1].startDayNumber, 102209 - 3652 + 1);
    EXPECT_EQ(periods[1].hoursBehind, 6);
    EXPECT_EQ(periods[1].daylightHours, 1);
    try {
        zoneClock("Mars/Olympus", zones);
        ADD_FAILURE() << "accepted";
    } catch (const PlaceError& e) {
        EXPECT_EQ(e.message, "unknown time zone \"Mars/Olympus\"");
    }
}

TEST(PlaceTest, AppliedPlaceIsTheSessionLocation) {
    Place kathmandu{"\u0915\u093E\u0920\u092E\u093E\u0921\u094C\u0902", 27.7172, 85.3240,
                    offsetClock(5.75, DaylightSavingRule::None), "kathamadaum"};
    SessionState session;
    applyPlace(kathmandu, session);
    // The pages print the name in code page 437; the data formats take it as given.
    EXPECT_EQ(session.location.placeName, "kathamadaum");
    ASSERT_TRUE(session.ownPlace);
    EXPECT_EQ(session.ownPlace->name, kathmandu.name);
    // West positive, degrees and minutes: the moon and the periods read it so.
    EXPECT_NEAR(degreesMinutesToDegrees(fixedFormulaLongitude(session)), -85.3240, 1e-4);
    EXPECT_NEAR(degreesMinutesToDegrees(fixedFormulaLatitude(session)), 27.7172, 1e-4);
    EXPECT_EQ(session.location.timeZone, -5.75f);
    EXPECT_EQ(session.location.dstObserved, 0);
    EXPECT_EQ(session.location.accuracyMinutes, 1);
    EXPECT_EQ(session.location.accuracyWording, 1);
    ASSERT_TRUE(session.ownPlace);
    EXPECT_EQ(session.ownPlace->longitudeDegrees, 85.3240);

    Place minneapolis{"Minneapolis", 44.98, -93.27, offsetClock(-6, DaylightSavingRule::Us)};
    applyPlace(minneapolis, session);
    EXPECT_EQ(session.location.timeZone, 6);
    EXPECT_EQ(session.location.dstObserved, 1);
    EXPECT_TRUE(session.ownPlace->zoneClock.empty());

    leaveOwnPlace(session);
    EXPECT_FALSE(session.ownPlace);
}

}  // namespace
