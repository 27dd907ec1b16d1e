#include "app/settings_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/fixed_place_services.h"
#include "tests/support/fixed_time_zones.h"
#include "testbed/test_platform.h"

namespace {

// Kept for the whole test program: a place's clock is read from it at each run.
const FixedTimeZones& someZones() {
    static const FixedTimeZones zones = [] {
        FixedTimeZones made;
        made.zones["America/Chicago"] = {{-2208988800, -6 * 3600, 0}};
        return made;
    }();
    return zones;
}

// Duluth, Minnesota and Georgia, two Springfields of the same rank of size,
// and Minneapolis, with the postal codes of their states.
FixedPlaceServices somePlaces() {
    FixedPlaceServices places;
    places.gazetteer.list = {
        fixedTown("Duluth", "Minnesota", "America/Chicago", 46.78327, -92.10658, 86265),
        fixedTown("Duluth", "Georgia", "America/New_York", 34.00288, -84.14464, 29331),
        fixedTown("Springfield", "Missouri", "America/Chicago", 37.21533, -93.29824, 166810),
        fixedTown("Springfield", "Illinois", "America/Chicago", 39.80172, -89.64371, 116565),
        fixedTown("Minneapolis", "Minnesota", "America/Chicago", 44.97997, -93.26384, 410939),
    };
    places.records = {StateRecord{"MN", "Minnesota"}, StateRecord{"GA", "Georgia"}};
    return places;
}

Settings parsed(const std::string& text, const PlaceServices& places = somePlaces()) {
    return parseSettings(text, "quillmoor.toml", someZones(), places);
}

TEST(SettingsFileTest, NoSettingsIsTodaysProgram) {
    const Settings settings = parsed("");
    EXPECT_FALSE(settings.place);
    EXPECT_EQ(settings.statePosition, StatePosition::ZoneCentre);
}

TEST(SettingsFileTest, ReadsAPlaceWithAZoneOrAnOffset) {
    const Settings zone = parsed(
        "# my lake\n[place]\nname = \"Minneapolis\"\nlatitude = \"44.98N\"\nlongitude = -93.27\n"
        "timezone = \"America/Chicago\"\n[states]\nposition = \"geographic\"\n");
    ASSERT_TRUE(zone.place);
    EXPECT_EQ(zone.place->name, "Minneapolis");
    EXPECT_EQ(zone.place->latitude, 44.98);
    EXPECT_EQ(zone.place->longitude, -93.27);
    EXPECT_EQ(zone.place->clock.zoneName, "America/Chicago");
    EXPECT_EQ(zoneClockPeriods(zone.place->clock, 2027, 2027).size(), 1u);
    EXPECT_EQ(zone.statePosition, StatePosition::GeographicCentre);

    const Settings offset = parsed(
        "[place]\nname = \"St. John's\"\nlatitude = 47.56\nlongitude = \"52.71W\"\nutc_offset = -3.5\n"
        "daylight_saving = \"us\"\n");
    ASSERT_TRUE(offset.place);
    EXPECT_EQ(offset.place->clock.utcOffsetHours, -3.5);
    EXPECT_EQ(offset.place->clock.daylightSaving, DaylightSavingRule::Us);
    EXPECT_EQ(parsed("[place]\nname=\"x\"\nlatitude=1\nlongitude=2\nutc_offset=14\ndaylight_saving=\"none\"\n")
                  .place->clock.utcOffsetHours,
              14);
    EXPECT_EQ(parsed("[states]\nposition = \"zone\"\n").statePosition, StatePosition::ZoneCentre);
}

TEST(SettingsFileTest, ReadsTheServersCacheBound) {
    EXPECT_FALSE(parsed("").serveCacheMegabytes);
    EXPECT_FALSE(parsed("[serve]\n").serveCacheMegabytes);
    EXPECT_EQ(parsed("[serve]\ncache_mb = 0\n").serveCacheMegabytes, 0);
    EXPECT_EQ(parsed("[serve]\ncache_mb = 65536\n").serveCacheMegabytes, 65536);
}

struct BadSettings {
    const char* what;
    const char* text;
    const char* message;
};

const char* const kGoodPlace = "[place]\nname = \"Lake\"\nlatitude = 45\nlongitude = -93\n";

const BadSettings kBadSettings[] = {
    {"malformed", "[place\nname = 1\n", "quillmoor.toml:1: "},
    {"unknown table", "[plaice]\nname = \"x\"\n",
     "quillmoor.toml:1: unknown setting \"plaice\" (the file has the keys clock and language and the tables [place], [states], [serve] and [tides])"},
    {"unknown key", "[place]\nname = \"x\"\nlatitud = 45\n", "quillmoor.toml:3: unknown key \"latitud\" in [place]"},
    {"unknown states key", "[states]\npositon = \"zone\"\n", "quillmoor.toml:2: unknown key \"positon\" in [states]"},
    {"latitude beyond 90", "[place]\nname = \"x\"\nlatitude = 91\nlongitude = 0\nutc_offset = 0\ndaylight_saving = \"none\"\n",
     "quillmoor.toml:3: latitude 91 is beyond 90 degrees north or south"},
    {"longitude beyond 180", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = \"181W\"\nutc_offset = 0\ndaylight_saving = \"none\"\n",
     "quillmoor.toml:4: longitude -181 is beyond 180 degrees east or west"},
    {"latitude not a number", "[place]\nname = \"x\"\nlatitude = true\nlongitude = 0\n",
     "quillmoor.toml:3: latitude must be a number of degrees or a text such as \"44.98N\""},
    {"unknown zone", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\ntimezone = \"America/Chicgo\"\n",
     "quillmoor.toml:5: unknown time zone \"America/Chicgo\""},
    {"offset out of range", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\nutc_offset = -13\ndaylight_saving = \"none\"\n",
     "quillmoor.toml:5: UTC offset -13 is outside -12 to +14 hours"},
    {"offset in minutes", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\nutc_offset = 5.1\ndaylight_saving = \"none\"\n",
     "quillmoor.toml:5: UTC offset 5.1 is not a whole number of quarter hours"},
    {"unknown rule", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\nutc_offset = 1\ndaylight_saving = \"eu\"\n",
     "quillmoor.toml:6: daylight saving \"eu\" is neither \"us\" nor \"none\""},
    {"zone and offset", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\ntimezone = \"America/Chicago\"\nutc_offset = 1\n",
     "quillmoor.toml:6: give timezone or utc_offset, not both"},
    {"zone with a rule", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\ntimezone = \"America/Chicago\"\ndaylight_saving = \"us\"\n",
     "quillmoor.toml:6: daylight_saving goes with utc_offset; a timezone keeps its own"},
    {"no clock and no town within 150 km", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\n",
     "quillmoor.toml:3: no town of the gazetteer within 150 km to take the clock from; give timezone or utc_offset"},
    {"a rule without an offset", "[place]\nname = \"x\"\nlatitude = 1\nlongitude = 2\ndaylight_saving = \"us\"\n",
     "quillmoor.toml:5: daylight_saving goes with utc_offset"},
    {"no such town", "[place]\ncity = \"Xanadu\"\n",
     "quillmoor.toml:2: no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller town by its "
     "latitude and longitude)"},
    {"no town answering to the state", "[place]\ncity = \"Duluth, TX\"\n",
     "quillmoor.toml:2: no town \"Duluth, TX\" in the gazetteer (towns of 15,000 people and more; a smaller town by "
     "its latitude and longitude); did you mean \"Duluth, Minnesota\"?\n"
     "  Duluth, Minnesota, United States of America\n"
     "  Duluth, Georgia, United States of America"},
    {"an ambiguous town, with its candidates", "[place]\nname = \"Home\"\ncity = \"Springfield\"\n",
     "quillmoor.toml:3: \"Springfield\" names 2 towns; add a state or country, such as \"Springfield, Missouri\"\n"
     "  Springfield, Missouri, United States of America\n"
     "  Springfield, Illinois, United States of America"},
    {"a town's name", "[place]\ncity = \"\"\n",
     "quillmoor.toml:2: no town \"\" in the gazetteer (towns of 15,000 people and more; a smaller town by its "
     "latitude and longitude)"},
    {"a town in quotes", "[place]\ncity = 5\n", "quillmoor.toml:2: city must be a text in quotes"},
    {"a control character", "[place]\nname = \"Bell\\u0007\"\n", "quillmoor.toml:2: name \"Bell\\x07\" holds a control character"},
    {"no latitude", "[place]\nname = \"x\"\nlongitude = 2\n", "quillmoor.toml:1: [place] needs latitude"},
    {"no name", "\n[place]\nlatitude = 1\n", "quillmoor.toml:2: [place] needs name"},
    {"name too long", "[place]\nname = \"Lake of the Woods, Minnesota, USA\"\n",
     "quillmoor.toml:2: name \"Lake of the Woods, Minnesota, USA\" is longer than 30 characters"},
    {"name not text", "[place]\nname = 5\n", "quillmoor.toml:2: name must be a text in quotes"},
    {"position unknown", "[states]\nposition = \"center\"\n",
     "quillmoor.toml:2: position \"center\" is neither \"zone\" nor \"geographic\""},
    {"unknown serve key", "[serve]\ncache = 5\n", "quillmoor.toml:2: unknown key \"cache\" in [serve]"},
    {"cache not whole", "[serve]\ncache_mb = 1.5\n",
     "quillmoor.toml:2: cache_mb must be a whole number of megabytes from 0 to 65536"},
    {"cache beyond the most", "[serve]\ncache_mb = 65537\n",
     "quillmoor.toml:2: cache_mb must be a whole number of megabytes from 0 to 65536"},
    {"cache below nothing", "[serve]\ncache_mb = -1\n",
     "quillmoor.toml:2: cache_mb must be a whole number of megabytes from 0 to 65536"},
    {"cache as text", "[serve]\ncache_mb = \"64\"\n",
     "quillmoor.toml:2: cache_mb must be a whole number of megabytes from 0 to 65536"},
    {"place not a table", "place = \"home\"\n",
     "quillmoor.toml:1: unknown setting \"place\" (the file has the keys clock and language and the tables [place], "
     "[states], [serve] and [tides])"},
    {"a clock of 25 hours", "clock = 25\n", "quillmoor.toml:1: clock must be 12 or 24"},
    {"a clock in quotes", "clock = \"24\"\n", "quillmoor.toml:1: clock must be 12 or 24"},
    {"a language the program lacks", "language = \"xx\"\n",
     "quillmoor.toml:1: language \"xx\": give one of en, de, fr, es, it, nl, pt, nb, sv, fi, pl"},
};

TEST(SettingsFileTest, EveryFaultNamesTheFileTheLineAndWhatIsWrong) {
    for (const BadSettings& c : kBadSettings) {
        SCOPED_TRACE(c.what);
        try {
            parsed(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& e) {
            // A parse error's own wording comes from the library; its start is ours.
            EXPECT_EQ(e.message.substr(0, std::string(c.message).size()), c.message);
            if (std::string(c.what) != "malformed") {
                EXPECT_EQ(e.message, c.message);
            }
        }
    }
}

TEST(SettingsFileTest, ATownGivesItsPositionZoneAndNameAndTheKeysBesideItOverrideThem) {
    const Settings town = parsed("[place]\ncity = \"Duluth, MN\"\n");
    ASSERT_TRUE(town.place);
    EXPECT_EQ(town.place->name, "Duluth");
    EXPECT_EQ(town.place->printedName, "Duluth");
    EXPECT_EQ(town.placeMenuName, "Duluth, Minnesota");
    EXPECT_EQ(town.place->latitude, 46.78327);
    EXPECT_EQ(town.place->longitude, -92.10658);
    EXPECT_EQ(town.place->clock.zoneName, "America/Chicago");

    const Settings overridden = parsed(
        "[place]\ncity = \"Duluth, Georgia\"\nname = \"Troms\u00F8 camp\"\nlatitude = \"34 N\"\n"
        "utc_offset = -5\ndaylight_saving = \"us\"\n");
    ASSERT_TRUE(overridden.place);
    EXPECT_EQ(overridden.place->name, "Troms\u00F8 camp");  // as given, for the data formats
    EXPECT_EQ(overridden.place->printedName, "Tromso camp");  // as the tables print it
    EXPECT_EQ(overridden.placeMenuName, "Tromso camp");
    EXPECT_EQ(overridden.place->latitude, 34);
    EXPECT_EQ(overridden.place->longitude, -84.14464);
    EXPECT_TRUE(overridden.place->clock.zoneName.empty());
    EXPECT_EQ(overridden.place->clock.utcOffsetHours, -5);

    // A position without a clock: the zone of the nearest town within 150 km.
    const Settings nearby = parsed("[place]\nname = \"Lake Nokomis\"\nlatitude = 44.91\nlongitude = -93.24\n");
    ASSERT_TRUE(nearby.place);
    EXPECT_EQ(nearby.place->clock.zoneName, "America/Chicago");
    EXPECT_EQ(nearby.placeMenuName, "Lake Nokomis");
}

TEST(SettingsFileTest, ATownNeedsTheStatesFileForItsPostalCodes) {
    FixedPlaceServices places = somePlaces();
    places.statesFailure = missingDataFileError("STATES.DAT", {"/opt/q/share/quillmoor", "."});
    try {
        parsed("[place]\ncity = \"Duluth, MN\"\n", places);
        ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.message,
                  "quillmoor.toml:2: The file named STATES.DAT is missing from /opt/q/share/quillmoor and the current folder");
    }
}

TEST(SettingsFileTest, FoundWhereTheUserKeepsSettings) {
    const auto lookUp = [](const std::map<std::string, std::string>& variables) {
        return settingsFileLocation([variables](const char* name) -> const char* {
            const auto v = variables.find(name);
            return v == variables.end() ? nullptr : v->second.c_str();
        });
    };
    EXPECT_EQ(lookUp({{"QUILLMOOR_CONFIG", "/x/q.toml"}, {"HOME", "/h"}})->path, "/x/q.toml");
    EXPECT_TRUE(lookUp({{"QUILLMOOR_CONFIG", "/x/q.toml"}})->named);
    EXPECT_EQ(lookUp({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})->path, "/c/quillmoor/quillmoor.toml");
    EXPECT_EQ(lookUp({{"HOME", "/h"}})->path, "/h/.config/quillmoor/quillmoor.toml");
    EXPECT_FALSE(lookUp({}).has_value());
    // A relative name is taken from where the command was started.
    EXPECT_EQ(lookUp({{"QUILLMOOR_CONFIG", "my.toml"}, {"QUILLMOOR_START_DIRECTORY", "/home/a"}})->path, "/home/a/my.toml");
    EXPECT_EQ(lookUp({{"QUILLMOOR_CONFIG", "/x/q.toml"}, {"QUILLMOOR_START_DIRECTORY", "/home/a"}})->path, "/x/q.toml");
}

TEST(SettingsFileTest, AnOffsetWithoutARuleKeepsNoDaylightSaving) {
    const Settings settings = parsed(std::string(kGoodPlace) + "utc_offset = -6\n");
    ASSERT_TRUE(settings.place);
    EXPECT_EQ(settings.place->clock.utcOffsetHours, -6);
    EXPECT_EQ(settings.place->clock.daylightSaving, DaylightSavingRule::None);
}

TEST(SettingsFileTest, AMissingFileIsNoSettingsUnlessItWasNamed) {
    TemporaryDirectory directory;
    const FixedTimeZones& zones = someZones();
    const FixedPlaceServices places = somePlaces();
    EXPECT_FALSE(readSettingsFile({directory.path() / "none.toml", false}, zones, places).place);
    try {
        readSettingsFile({directory.path() / "none.toml", true}, zones, places);
        ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.message, (directory.path() / "none.toml").string() + ": cannot be read");
    }
    EXPECT_THROW(readSettingsFile({directory.path(), false}, zones, places), SettingsError);  // a folder
    directory.writeFile("q.toml", std::string(kGoodPlace) + "utc_offset = -6\ndaylight_saving = \"us\"\n");
    EXPECT_EQ(readSettingsFile({directory.path() / "q.toml", false}, zones, places).place->name, "Lake");
}

TEST(SettingsFileTest, AFileThatIsNotARegularOneOrTooLargeIsRefusedAtOnceUnread) {
    TemporaryDirectory directory;
    const FixedTimeZones& zones = someZones();
    const FixedPlaceServices places = somePlaces();
    const std::filesystem::path fifo = directory.path() / "fifo.toml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it blindly would wait for ever
    std::filesystem::create_symlink(fifo, directory.path() / "link.toml");
    // 1 MiB of comments is a settings file without settings; one byte more is not.
    const std::string comments = std::string((1 << 20) - 1, '#') + "\n";
    directory.writeFile("full.toml", comments);
    directory.writeFile("over.toml", comments + "#");
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {fifo, "not a regular file"},
        {directory.path() / "link.toml", "not a regular file"},  // the link is followed
        {"/dev/zero", "not a regular file"},                        // endless bytes
        {directory.path(), "not a regular file"},                   // a folder
        {directory.path() / "over.toml", "larger than 1 MiB"},
    };
    for (const auto& [path, fault] : refused) {
        for (const bool named : {true, false}) {
            SCOPED_TRACE(path.string() + (named ? " named" : " looked for"));
            try {
                readSettingsFile({path, named}, zones, places);
                ADD_FAILURE() << "accepted";
            } catch (const SettingsError& e) {
                EXPECT_EQ(e.message, path.string() + ": " + fault);
            }
        }
    }
    EXPECT_FALSE(readSettingsFile({directory.path() / "full.toml", true}, zones, places).place);
}

}  // namespace

TEST(SettingsFileTest, TheClockAndTheLanguageAreTopLevelKeysBesideTheTables) {
    const Settings both = parsed("clock = 24\nlanguage = \"nb\"\n[states]\nposition = \"geographic\"\n");
    EXPECT_EQ(both.clock, ClockHours::twentyFour);
    EXPECT_EQ(both.language, "nb");
    EXPECT_EQ(parsed("clock = 12\n").clock, ClockHours::twelve);
    const Settings neither = parsed("[states]\nposition = \"zone\"\n");
    EXPECT_FALSE(neither.clock);
    EXPECT_EQ(neither.language, "");
}
