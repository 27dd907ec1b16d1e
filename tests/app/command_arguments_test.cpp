// The command line's arguments read into a request or refused, from tables of
// argument lists; nothing is run.
#include "app/command/command_arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/settings_file.h"
#include "tests/support/fixed_place_services.h"
#include "tests/support/fixed_time_zones.h"

namespace {

struct Environment {
    FixedTimeZones zones;
    Settings settings;
    std::map<std::string, std::string> variables;
    FixedPlaceServices places;

    Environment() {
        zones.zones["Test/Central"] = {{-2208988800, -21600, 0}};
        zones.zones["Test/Eastern"] = {{-2208988800, -18000, 0}};
        places.gazetteer.list = {
            fixedTown("Duluth", "Minnesota", "Test/Central", 46.78327, -92.10658, 86265),
            fixedTown("Duluth", "Georgia", "Test/Eastern", 34.00288, -84.14464, 29331),
            fixedTown("Minneapolis", "Minnesota", "Test/Central", 44.97997, -93.26384, 410939),
            fixedTown("Troms\u00F8", "Troms og Finnmark", "Test/Central", 69.6489, 18.95508, 41915, "Norway", "NO"),
            fixedTown("Nowhere", "Nevada", "Test/Unknown", 38, -116, 20000),
        };
        places.records = {StateRecord{"MN", "Minnesota"}, StateRecord{"GA", "Georgia"}};
    }

    CommandEnvironment context() {
        return {{6, 14, 2027}, settings, zones,
                [this](const char* name) -> const char* {
                    const auto found = variables.find(name);
                    return found == variables.end() ? nullptr : found->second.c_str();
                },
                places};
    }
};

ParsedArguments parsed(Environment& environment, const std::vector<std::string>& arguments) {
    return parseArguments(arguments, environment.context());
}

TableRequest requestOf(Environment& environment, const std::vector<std::string>& arguments) {
    const ParsedArguments result = parsed(environment, arguments);
    if (const auto* usage = std::get_if<UsageError>(&result)) ADD_FAILURE() << usage->text;
    return std::holds_alternative<TableRequest>(result) ? std::get<TableRequest>(result) : TableRequest{};
}

TEST(CommandArgumentsTest, RequestsFromTheirOptions) {
    Environment environment;
    const TableRequest defaults = requestOf(environment, {"table"});
    EXPECT_TRUE(std::holds_alternative<PresetPlace>(defaults.place));
    EXPECT_EQ(defaults.start.year, 2027);  // today
    EXPECT_EQ(defaults.start.day, 14);
    EXPECT_EQ(defaults.period, ReportPeriod::Weekly);
    EXPECT_EQ(defaults.format, "text");
    EXPECT_EQ(defaults.outputPath, "-");
    EXPECT_FALSE(defaults.days || defaults.months || defaults.end);

    const TableRequest state = requestOf(environment, {"table", "--state", "mn", "--start", "2027-05-01", "--months",
                                                       "3", "--period", "monthly", "--format", "csv", "-o", "x.csv"});
    ASSERT_TRUE(std::holds_alternative<StatePlace>(state.place));
    EXPECT_EQ(std::get<StatePlace>(state.place).code, "mn");
    EXPECT_FALSE(std::get<StatePlace>(state.place).record);  // looked up when the run is set up
    EXPECT_EQ(state.start.month, 5);
    EXPECT_EQ(state.months, 3);
    EXPECT_EQ(state.period, ReportPeriod::Monthly);
    EXPECT_EQ(state.format, "csv");
    EXPECT_EQ(state.outputPath, "x.csv");

    const TableRequest own = requestOf(environment, {"table", "--lat", "44.98N", "--lon", "93.27W", "--timezone",
                                                     "Test/Central", "--name", "Minneapolis", "--end", "2027-07-01"});
    ASSERT_TRUE(std::holds_alternative<Place>(own.place));
    EXPECT_EQ(std::get<Place>(own.place).name, "Minneapolis");
    EXPECT_DOUBLE_EQ(std::get<Place>(own.place).longitude, -93.27);
    EXPECT_EQ(std::get<Place>(own.place).clock.zoneName, "Test/Central");
    ASSERT_TRUE(own.end);
    EXPECT_EQ(own.end->month, 7);

    // Without a name the tables show the position as it was typed.
    const TableRequest unnamed =
        requestOf(environment, {"table", "--lat", "1.5", "--lon", "2.5", "--utc-offset", "1", "--dst", "us"});
    EXPECT_EQ(std::get<Place>(unnamed.place).name, "1.5 2.5");
    EXPECT_EQ(std::get<Place>(unnamed.place).clock.daylightSaving, DaylightSavingRule::Us);
}

TEST(CommandArgumentsTest, TheSettingsFileAndTheEnvironmentFillWhatTheOptionsLeave) {
    Environment environment;
    environment.settings.place = Place{"Home", 45, -93, offsetClock(-6, DaylightSavingRule::Us), "Home"};
    environment.settings.statePosition = StatePosition::GeographicCentre;
    environment.variables["QUILLMOOR_START_DIRECTORY"] = "/home/angler";
    environment.variables["QUILLMOOR_PDF_PAPER"] = "A4";

    const TableRequest home = requestOf(environment, {"table", "-o", "week.txt"});
    ASSERT_TRUE(std::holds_alternative<Place>(home.place));
    EXPECT_EQ(std::get<Place>(home.place).name, "Home");
    EXPECT_EQ(home.outputPath, "/home/angler/week.txt");  // where the user started the command
    EXPECT_EQ(home.paperSetting, "A4");

    EXPECT_EQ(requestOf(environment, {"table", "-o", "/tmp/a.txt"}).outputPath, "/tmp/a.txt");
    EXPECT_EQ(requestOf(environment, {"table"}).outputPath, "-");
    EXPECT_TRUE(std::holds_alternative<PresetPlace>(requestOf(environment, {"table", "--preset"}).place));
    const TableRequest state = requestOf(environment, {"table", "--state", "OH"});
    EXPECT_EQ(std::get<StatePlace>(state.place).position, StatePosition::GeographicCentre);
}

TEST(CommandArgumentsTest, RefusalsAreUsageErrorsNamingTheOption) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "quillmoor: give the command table, best, now, tides, places or serve"},
        {{"foo"}, "not expected"},
        {{"table", "--bogus"}, "--bogus; run with --help for more information\n"},
        {{"table", "--start", "2027-13-01"}, "quillmoor: --start 2027-13-01: give a date as YYYY-MM-DD\n"},
        {{"table", "--end", "27-01-01"}, "--end 27-01-01: give a date as YYYY-MM-DD"},
        {{"table", "--days", "3", "--months", "2"}, "at most 1"},
        {{"table", "--state", "MN", "--preset"}, "at most 1"},
        {{"table", "--state", "MINN"}, "--state MINN: give a two-letter postal code"},
        {{"table", "--period", "monthly", "--tips", "BASS.TIP"}, "monthly tables carry no tips"},
        {{"table", "--period", "yearly"}, "yearly"},
        {{"table", "--format", "doc"}, "doc"},
        {{"table", "--lat", "91", "--lon", "0", "--utc-offset", "0"}, "--lat 91: latitude 91 is beyond 90 degrees"},
        {{"table", "--lat", "44.98", "--timezone", "Test/Central"}, "needs both --lat and --lon, or a town by --place"},
        {{"table", "--lat", "1", "--lon", "1"},
         "quillmoor: --lat 1 --lon 1: no town of the gazetteer within 150 km to take the clock from; give --timezone or "
         "--utc-offset\n"},
        {{"table", "--lat", "1", "--lon", "1", "--timezone", "Test/Central", "--utc-offset", "1"},
         "--timezone NAME or with --utc-offset HOURS, not both"},
        {{"table", "--place", "Xanadu"},
         "quillmoor: --place Xanadu: no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller "
         "town by its latitude and longitude)\n"},
        {{"table", "--place", "Nowhere"}, "--place Nowhere: unknown time zone \"Test/Unknown\""},
        {{"table", "--place", "Duluth, MN", "--name", "  "}, "--name   : name is empty"},
        {{"table", "--place", "Duluth, MN", "--lat", "95"}, "--lat 95: latitude 95 is beyond 90 degrees"},
        {{"table", "--place", "Duluth, MN", "--state", "MN"}, "give one place"},
        {{"places"}, "QUERY is required"},
        {{"places", " , MN"}, "places: give a town's name"},
        {{"places", "Duluth", "--limit", "0"}, "--limit"},
        {{"places", "Duluth", "--format", "xml"}, "xml"},
        {{"table", "--lat", "1", "--lon", "1", "--timezone", "Mars/Base"}, "--timezone Mars/Base: unknown time zone"},
        {{"table", "--lat", "1", "--lon", "1", "--utc-offset", "5.3"}, "not a whole number of quarter hours"},
        {{"table", "--lat", "1", "--lon", "1", "--timezone", "Test/Central", "--dst", "us"}, "--dst goes with --utc-offset"},
        {{"table", "--state", "MN", "--lat", "1", "--lon", "1", "--utc-offset", "1"}, "give one place"},
        // A script's unset variables: refused at once, never read as a value.
        {{"table", ""}, "quillmoor: argument 2 is empty; run with --help for more information\n"},
        {{"table", "--preset", "", "--days", "2"}, "argument 3 is empty"},
        {{"table", "--start", ""}, "argument 3 is empty"},
        {{"table", "--start", "2027-02-30"}, "--start 2027-02-30: there is no such day (that month has 28 days)"},
        // Control characters shown escaped, long values cut.
        {{"table", "--start", "2027\x1b[2J"}, "--start 2027\\x1b[2J: give a date"},
        {{"table", "--lat", "1", "--lon", "1", "--utc-offset", "0", "--name", "a\x1b[2Jb"}, "--name a\\x1b[2Jb:"},
        {{"table", "--state", std::string(100, 'Q')}, "--state " + std::string(60, 'Q') + "...: give a two-letter"},
        {{"table", std::string(80, 'y')}, std::string(60, 'y') + "...;"},
        // The calendar's options go with the calendar.
        {{"table", "--remind", "15"}, "--ics-periods and --remind go with --format ics"},
        {{"table", "--format", "ics", "--remind", "2000"}, "--remind"},
        {{"table", "--format", "ics", "--ics-periods", "minor"}, "minor"},
        // best and now: the table's place and date options, their own others.
        {{"best", "--top", "0"}, "--top"},
        {{"best", "--format", "ics"}, "ics"},
        {{"best", "--days", "3", "--end", "2027-07-01"}, "at most 1"},
        {{"best", "--state", "MINN"}, "--state MINN: give a two-letter postal code"},
        {{"best", "--period", "weekly"}, "--period"},
        {{"now", "--days", "3"}, "--days"},
        {{"now", "--lat", "44.98"}, "needs both --lat and --lon"},
    };
    Environment environment;
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) shown += argument + " ";
        SCOPED_TRACE(shown);
        const ParsedArguments result = parsed(environment, c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result));
        const std::string& text = std::get<UsageError>(result).text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // One line, with nothing that could act on the terminal.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    }
}

// best and now read their place with the table command's own options, the
// settings file's place filling in; best its days as the data formats hold
// them, the next 30 without a length.
TEST(CommandArgumentsTest, BestAndNowShareThePlaceAndDateOptions) {
    Environment environment;
    const ParsedArguments defaults = parsed(environment, {"best"});
    ASSERT_TRUE(std::holds_alternative<BestRequest>(defaults));
    const BestRequest& best = std::get<BestRequest>(defaults);
    EXPECT_TRUE(std::holds_alternative<PresetPlace>(best.range.place));
    EXPECT_EQ(best.range.start.day, 14);  // today
    EXPECT_EQ(best.range.days, 30);
    EXPECT_EQ(best.top, 10);
    EXPECT_EQ(best.format, "text");

    const ParsedArguments month =
        parsed(environment, {"best", "--state", "MN", "--start", "2027-07-01", "--months", "1", "--top", "5", "--format", "csv"});
    ASSERT_TRUE(std::holds_alternative<BestRequest>(month));
    const BestRequest& minnesota = std::get<BestRequest>(month);
    EXPECT_EQ(std::get<StatePlace>(minnesota.range.place).code, "MN");
    EXPECT_EQ(minnesota.range.months, 1);
    EXPECT_FALSE(minnesota.range.days);
    EXPECT_EQ(minnesota.top, 5);
    EXPECT_EQ(minnesota.format, "csv");

    environment.settings.place = Place{"Home", 45, -93, offsetClock(-6, DaylightSavingRule::Us)};
    const ParsedArguments home = parsed(environment, {"now", "--format", "json"});
    ASSERT_TRUE(std::holds_alternative<NowRequest>(home));
    EXPECT_EQ(std::get<Place>(std::get<NowRequest>(home).place).name, "Home");
    EXPECT_EQ(std::get<NowRequest>(home).format, "json");
    const ParsedArguments own =
        parsed(environment, {"now", "--lat", "46.78", "--lon", "-92.1", "--timezone", "Test/Central", "--name", "Duluth"});
    ASSERT_TRUE(std::holds_alternative<NowRequest>(own));
    EXPECT_EQ(std::get<Place>(std::get<NowRequest>(own).place).clock.zoneName, "Test/Central");
}

TEST(CommandArgumentsTest, TheCalendarsPeriodsAndAlarms) {
    Environment environment;
    const TableRequest plain = requestOf(environment, {"table", "--format", "ics"});
    EXPECT_FALSE(plain.calendar.majorPeriodsOnly);
    EXPECT_FALSE(plain.calendar.remindMinutes);
    const TableRequest both =
        requestOf(environment, {"table", "--format", "ics", "--ics-periods", "major", "--remind", "15"});
    EXPECT_TRUE(both.calendar.majorPeriodsOnly);
    EXPECT_EQ(both.calendar.remindMinutes, 15);
    EXPECT_EQ(requestOf(environment, {"table", "--format", "ics", "--remind", "0"}).calendar.remindMinutes, 0);
}

TEST(CommandArgumentsTest, ATownGivesThePlaceAndTheOptionsBesideItOverrideIt) {
    Environment environment;
    const TableRequest duluth = requestOf(environment, {"table", "--place", "Duluth, MN", "--days", "7"});
    ASSERT_TRUE(std::holds_alternative<Place>(duluth.place));
    const Place& town = std::get<Place>(duluth.place);
    EXPECT_EQ(town.name, "Duluth");
    EXPECT_EQ(town.latitude, 46.78327);
    EXPECT_EQ(town.longitude, -92.10658);
    EXPECT_EQ(town.clock.zoneName, "Test/Central");
    EXPECT_TRUE(duluth.notes.empty());  // the town's own zone

    const TableRequest overridden = requestOf(environment, {"table", "--place", "Duluth, Georgia", "--name", "Camp",
                                                            "--lon", "84W", "--utc-offset", "-5", "--dst", "us"});
    const Place& camp = std::get<Place>(overridden.place);
    EXPECT_EQ(camp.name, "Camp");
    EXPECT_EQ(camp.latitude, 34.00288);
    EXPECT_EQ(camp.longitude, -84);
    EXPECT_EQ(camp.clock.utcOffsetHours, -5);
    EXPECT_EQ(camp.clock.daylightSaving, DaylightSavingRule::Us);

    // A name in any script: as given for the data formats, in code page 437 for the tables.
    const TableRequest norway = requestOf(environment, {"table", "--place", "Troms\u00F8, Norway"});
    const Place& tromso = std::get<Place>(norway.place);
    EXPECT_EQ(tromso.name, "Troms\u00F8");
    EXPECT_EQ(tromso.printedName, "Tromso");
}

TEST(CommandArgumentsTest, AnAmbiguousTownIsRefusedInOneLineWithTheCandidatesAfterIt) {
    Environment environment;
    const ParsedArguments result = parsed(environment, {"table", "--place", "Duluth"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(result));
    EXPECT_EQ(std::get<UsageError>(result).text,
              "quillmoor: --place Duluth: \"Duluth\" names 2 towns; add a state or country, such as \"Duluth, Minnesota\"\n"
              "  Duluth, Minnesota, United States of America\n"
              "  Duluth, Georgia, United States of America\n");
    // No town of that name: the nearest names' towns follow in the same way.
    const ParsedArguments near = parsed(environment, {"table", "--place", "Duluth, TX"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(near));
    EXPECT_EQ(std::get<UsageError>(near).text,
              "quillmoor: --place Duluth, TX: no town \"Duluth, TX\" in the gazetteer (towns of 15,000 people and more; "
              "a smaller town by its latitude and longitude); did you mean \"Duluth, Minnesota\"?\n"
              "  Duluth, Minnesota, United States of America\n"
              "  Duluth, Georgia, United States of America\n");
    // The query is shown as the other values are: no control code reaches the terminal.
    const ParsedArguments escaped = parsed(environment, {"table", "--place", "Xan\x1b[2Jadu"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(escaped));
    EXPECT_EQ(std::get<UsageError>(escaped).text.find('\x1b'), std::string::npos);
}

TEST(CommandArgumentsTest, APositionAloneTakesTheZoneOfTheNearestTownAndSaysSo) {
    Environment environment;
    const TableRequest near = requestOf(environment, {"table", "--lat", "44.98", "--lon", "-93.30"});
    const Place& place = std::get<Place>(near.place);
    EXPECT_EQ(place.clock.zoneName, "Test/Central");
    EXPECT_EQ(place.name, "44.98 -93.30");  // the position as typed
    EXPECT_EQ(near.notes,
              std::vector<std::string>{"clock of Test/Central, from Minneapolis 3 km away; give --timezone to choose another"});
    // A clock given is the clock, whatever the towns around.
    EXPECT_TRUE(requestOf(environment, {"table", "--lat", "44.98", "--lon", "-93.30", "--timezone", "Test/Eastern"})
                    .notes.empty());
}

TEST(CommandArgumentsTest, PlacesTakesAQueryALimitAndAFormat) {
    Environment environment;
    const ParsedArguments plain = parsed(environment, {"places", "Springfield"});
    ASSERT_TRUE(std::holds_alternative<PlacesRequest>(plain));
    EXPECT_EQ(std::get<PlacesRequest>(plain).query, "Springfield");
    EXPECT_EQ(std::get<PlacesRequest>(plain).limit, defaultPlacesLimit);
    EXPECT_EQ(std::get<PlacesRequest>(plain).format, "text");
    const ParsedArguments json = parsed(environment, {"places", "Paris, TX", "--limit", "3", "--format", "json"});
    ASSERT_TRUE(std::holds_alternative<PlacesRequest>(json));
    EXPECT_EQ(std::get<PlacesRequest>(json).query, "Paris, TX");
    EXPECT_EQ(std::get<PlacesRequest>(json).limit, 3);
    EXPECT_EQ(std::get<PlacesRequest>(json).format, "json");
}

TEST(CommandArgumentsTest, AStatesFileThatCannotBeReadIsThrownForTheCommandLineToTell) {
    Environment environment;
    environment.places.statesFailure = missingDataFileError("STATES.DAT", {"/a", "."});
    EXPECT_THROW(parsed(environment, {"table", "--place", "Duluth, MN"}), DeviceError);
}

TEST(CommandArgumentsTest, TheServersCacheBoundFromTheOptionTheSettingsOrTheDefault) {
    Environment environment;
    const auto cacheBytes = [&](const std::vector<std::string>& arguments) -> std::size_t {
        const ParsedArguments result = parsed(environment, arguments);
        if (const auto* usage = std::get_if<UsageError>(&result)) ADD_FAILURE() << usage->text;
        return std::holds_alternative<ServeRequest>(result) ? std::get<ServeRequest>(result).cacheBytes : 1;
    };
    EXPECT_EQ(cacheBytes({"serve"}), 64u << 20);
    environment.settings.serveCacheMegabytes = 8;
    EXPECT_EQ(cacheBytes({"serve"}), 8u << 20);
    EXPECT_EQ(cacheBytes({"serve", "--cache-mb", "0"}), 0u);
    EXPECT_EQ(cacheBytes({"serve", "--cache-mb", "65536"}), std::size_t{65536} << 20);
    for (const char* refused : {"-1", "65537", "1.5", "lots"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(std::holds_alternative<UsageError>(parsed(environment, {"serve", "--cache-mb", refused})));
    }
}

TEST(CommandArgumentsTest, HelpAndVersionAreTextsForStandardOutput) {
    Environment environment;
    for (const auto& [arguments, expected] :
         {std::pair{std::vector<std::string>{"--version"}, "quillmoor "},
          std::pair{std::vector<std::string>{"--help"}, "Examples:"},
          std::pair{std::vector<std::string>{"table", "--help"}, "--place"},
          std::pair{std::vector<std::string>{"places", "--help"}, "--limit"},
          std::pair{std::vector<std::string>{"best", "--help"}, "--top"},
          std::pair{std::vector<std::string>{"now", "--help"}, "--lat"}}) {
        const ParsedArguments result = parsed(environment, arguments);
        ASSERT_TRUE(std::holds_alternative<HelpText>(result)) << arguments.front();
        EXPECT_NE(std::get<HelpText>(result).text.find(expected), std::string::npos);
    }
}

}  // namespace
