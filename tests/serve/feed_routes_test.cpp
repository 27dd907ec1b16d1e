// The server's answers from requests as values: every refusal with its
// status and its one line, the data routes against the command line's own
// writers for the same days, the cache headers and the page's parts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/location.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "app/serve/feed_routes.h"
#include "app/serve/front_page.h"
#include "app/serve/html_text.h"
#include "app/serve/query_fields.h"
#include "app/serve/serve_places.h"
#include "app/serve/shared_time.h"
#include "app/places/state_record.h"
#include "platform/memory_output.h"
#include "platform/record_files.h"
#include "tests/support/fixed_place_services.h"
#include "tests/support/fixed_time_zones.h"
#include "ui/run_hooks.h"

namespace {

using Query = std::vector<std::pair<std::string, std::string>>;

// Reads the records from the directory the build names in QUILLMOOR_DATA_DIR, so that MN is found
// and ZZ refused by the shipped data and not by a list made up here.
std::vector<StateRecord> shippedStates() {
    DirectoryRecordFiles files(std::filesystem::path(QUILLMOOR_DATA_DIR));
    const auto statesFile = files.open(std::string(statesFileName), stateRecordSize);
    return readStateRecords(*statesFile);
}

// Every town made here is given the zone Test/Central, the one zone the fixture defines; a town in
// another zone would need that zone added to the fixture first.
Town town(std::string name, std::string state, double latitude, double longitude, std::uint32_t population) {
    return {std::move(name), std::move(state), "United States of America", "US", "Test/Central",
            latitude, longitude, population, ""};
}

// Answers are tested without a socket: get() builds a request and hands it to answerRequest with
// feed. The members depend on one another in the order they are declared, places on services and
// time, time on zones, and feed on places and time, so that order must be kept.
class FeedRoutesTest : public ::testing::Test {
protected:
    // This body runs after the members are built. The zone is therefore filled in once time and
    // places already exist, and they must look it up when a request needs it, not when they are
    // made.
    FeedRoutesTest() {
        // Standard time -6 h throughout.
        zones.zones["Test/Central"] = {{-2208988800, -6 * 3600, 0}};
    }

    // A few towns and the shipped states, there before the places read them.
    static FixedPlaceServices placeServices() {
        // One name that is found and one that is ambiguous: Duluth stands once in the list,
        // Springfield in two states. Tests that count candidates rely on there being exactly two
        // Springfields.
        FixedPlaceServices services;
        services.records = shippedStates();
        services.gazetteer.list = {town("Duluth", "Minnesota", 46.78, -92.11, 86000),
                                town("Springfield", "Missouri", 37.21, -93.29, 167000),
                                town("Springfield", "Illinois", 39.80, -89.64, 117000)};
        return services;
    }

    // Sends whatever the headers member holds at the time. A test that sets it sends the same
    // headers with each later get() until it sets them again.
    HttpAnswer get(const std::string& path, const Query& query, std::string method = "GET") {
        HttpRequest request;
        request.method = std::move(method);
        request.path = path;
        request.query = query;
        request.headers = headers;
        return answerRequest(request, feed);
    }

    FixedPlaceServices services = placeServices();
    FixedTimeZones zones;
    // Today is fixed at 14 June 2027 (month, day, year). The defaults follow from it: a calendar
    // without dates begins on 1 June 2027 and is stamped 20270614T000000Z.
    SharedTime time{zones, [] { return CalendarDate{6, 14, 2027}; }};
    // The expected bytes for a state are made with ZoneCentre too; with another position here the
    // two sides would be worked out for different places.
    ServePlaces places{services, StatePosition::ZoneCentre, time};
    // The address clients are told to use. The page builds its webcal links from it, whatever Host
    // a request carries.
    FeedServices feed{places, time, "http://127.0.0.1:8080"};
    std::vector<std::pair<std::string, std::string>> headers;
};

// Hooks that do nothing while a run goes well. A device error is thrown on to the test, so a run
// cut short is not compared as if it were whole.
class QuietHooks final : public RunHooks {
public:
    void dayBegins(const SessionState&, Platform&, long, long) override {}
    void printerReady(SessionState&, Platform&) override {}
    void failed(SessionState&, Platform&, const DeviceError& error) override { throw error; }
};

// The bytes `quillmoor table` writes for the same place and days.
std::string commandLineBytes(const RunPlace& place, CalendarDate start, int months, std::optional<CalendarDate> last,
                             const std::string& format, CalendarOptions calendar = {},
                             std::optional<std::chrono::sys_seconds> madeAt = std::nullopt) {
    // The plan is filled in directly, without parsing a command line, and goes through
    // writeRunOutput. What is compared is therefore the writers' output for the same place and
    // days.
    RunPlan plan;
    plan.output.calendar = calendar;
    // Matters for calendars, which carry the time they were made; a comparison of whole calendars
    // has to pass the server's own stamp.
    plan.madeAt = madeAt;
    plan.place = place;
    plan.start = start;
    plan.months = months;
    // Cuts the run short within its months. 30 June to 2 July touches two months, so it takes
    // months = 2 and a last day of 2 July; without a last day the run goes to the end of its
    // months.
    plan.lastDay = last;
    plan.output.format = format;
    MemoryOutput out;
    QuietHooks hooks;
    // The run asks for its sink through this function and gets the one MemoryOutput, whose bytes
    // are taken once the run is over.
    writeRunOutput(plan, [&]() -> OutputSink& { return out; }, hooks);
    return out.take();
}

// One request and the answer it must get. firstLine may be just the start of the line, as in the
// row for the name with an escape character, which stops before the reason.
struct Refusal {
    const char* path;
    Query query;
    int status;
    const char* firstLine;  // the body's first line
};

TEST_F(FeedRoutesTest, EveryRefusalHasItsStatusAndItsLine) {
    // Numbers are tried just past their bounds: 0 and 25 months, 1441 minutes, 367 days. Ten days
    // from 2100-02-20 end on 1 March, since 2100 is no leap year, and so pass the tables' last day
    // though the start is within them. The name with an escape byte must come back with that byte
    // spelled out as \x1b, never sent raw. The page at / has no row here, because its refusals are
    // HTML.
    const Refusal refusals[] = {
        {"/calendar.ics", {}, 400, "give a place: place=TOWN, lat= and lon= (with timezone=), state=CODE or preset"},
        {"/calendar.ics", {{"state", "MN"}, {"months", "25"}}, 400, "months=25: give 1 to 24 months"},
        {"/calendar.ics", {{"state", "MN"}, {"months", "0"}}, 400, "months=0: give 1 to 24 months"},
        {"/calendar.ics", {{"state", "MN"}, {"months", "-3"}}, 400, "months=-3: give 1 to 24 months"},
        {"/calendar.ics", {{"state", "MN"}, {"months", ""}}, 400, "months=: give 1 to 24 months"},
        {"/calendar.ics", {{"state", "MN"}, {"remind", "1441"}}, 400, "remind=1441: give 0 to 1440 minutes"},
        {"/calendar.ics", {{"state", "MN"}, {"periods", "minor"}}, 400, "periods=minor: give major or all"},
        {"/calendar.ics", {{"state", "MN"}, {"colour", "red"}}, 400,
         "unknown parameter colour (calendar.ics takes place, lat, lon, timezone, name, state, preset, months, remind, "
         "periods, tides)"},
        {"/calendar.ics", {{"state", "MN"}, {"state", "OH"}}, 400, "state= is given twice"},
        {"/calendar.ics", {{"state", "MN"}, {"preset", ""}}, 400, "give one place: place=, lat= and lon=, state= or preset"},
        {"/calendar.ics", {{"state", "ZZ"}}, 400, "state=ZZ: no such state in STATES.DAT"},
        {"/calendar.ics", {{"state", "Minn"}}, 400, "state=Minn: give a two-letter postal code"},
        {"/calendar.ics", {{"preset", "yes"}}, 400, "preset=yes: preset takes no value"},
        {"/calendar.ics", {{"place", "Xanadu"}}, 400,
         "place=: no town \"Xanadu\" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)"},
        {"/calendar.ics", {{"place", "Springfield"}}, 400,
         "place=: \"Springfield\" names 2 towns; add a state or country, such as \"Springfield, Missouri\""},
        {"/calendar.ics", {{"lat", "44.98"}}, 400, "a position needs both lat= and lon="},
        {"/calendar.ics", {{"lat", "95"}, {"lon", "-93"}}, 400, "lat=95: latitude 95 is beyond 90 degrees north or south"},
        {"/calendar.ics", {{"lat", "0"}, {"lon", "-150"}}, 400,
         "lat=0&lon=-150: no town of the gazetteer within 150 km to take the clock from; give timezone="},
        {"/calendar.ics", {{"lat", "44.98"}, {"lon", "-93.27"}, {"timezone", "Mars/Olympus"}}, 400,
         "timezone=Mars/Olympus: unknown time zone \"Mars/Olympus\""},
        {"/calendar.ics", {{"state", "MN"}, {"timezone", "Test/Central"}}, 400,
         "timezone= goes with place= or lat= and lon="},
        {"/calendar.ics", {{"state", "MN"}, {"name", "Home"}}, 400, "name= goes with place= or lat= and lon="},
        {"/days.json", {{"preset", ""}, {"days", "367"}}, 400, "days=367: give 1 to 366 days"},
        {"/days.json", {{"preset", ""}, {"start", "2027-02-30"}}, 400,
         "start=2027-02-30: there is no such day (that month has 28 days)"},
        {"/days.json", {{"preset", ""}, {"start", "June"}}, 400, "start=June: give a date as YYYY-MM-DD"},
        {"/days.json", {{"preset", ""}, {"start", "1900-01-01"}}, 400,
         "start=1900-01-01: the tables hold dates from 1900-03-01 to 2100-02-25"},
        {"/days.json", {{"preset", ""}, {"start", "2100-02-20"}, {"days", "10"}}, 400,
         "the days asked for, 2100-02-20 to 2100-03-01: the tables hold dates from 1900-03-01 to 2100-02-25"},
        {"/chart.svg", {{"preset", ""}, {"month", "2027-13"}}, 400, "month=2027-13: give a month as YYYY-MM"},
        {"/chart.svg", {{"preset", ""}, {"months", "2"}}, 400,
         "unknown parameter months (chart.svg takes place, lat, lon, timezone, name, state, preset, month, tides)"},
        {"/health", {{"verbose", ""}}, 400, "unknown parameter verbose (health takes none)"},
        {"/calendar.ics", {{"place", "Duluth"}, {"name", std::string("Bad\x1b[2J", 7)}}, 400,
         "name=Bad\\x1b[2J: "},
        {"/calendar", {}, 404, "no such page; the server has /, /calendar.ics, /days.json, /chart.svg and /health"},
        {"/../etc/passwd", {}, 404, "no such page; the server has /, /calendar.ics, /days.json, /chart.svg and /health"},
    };
    for (const Refusal& refusal : refusals) {
        // Names the path and the first parameter, which many rows share; the line printed with a
        // failure tells those rows apart.
        SCOPED_TRACE(refusal.path + std::string(" ") + (refusal.query.empty() ? "" : refusal.query.front().first));
        const HttpAnswer answer = get(refusal.path, refusal.query);
        EXPECT_EQ(answer.status, refusal.status);
        // A refusal is plain text even where the route would have given a calendar, JSON or a
        // chart.
        EXPECT_EQ(answer.contentType, "text/plain; charset=utf-8");
        // An ambiguous town adds lines after the first, so the body is cut at its first newline; a
        // body without one is taken whole.
        const std::string firstLine = answer.body.substr(0, answer.body.find('\n'));
        EXPECT_TRUE(firstLine.starts_with(refusal.firstLine)) << firstLine;
    }
}

TEST_F(FeedRoutesTest, AnAmbiguousTownListsTheCandidatesAfterItsLine) {
    const HttpAnswer answer = get("/calendar.ics", {{"place", "Springfield"}});
    EXPECT_EQ(answer.status, 400);
    // The newline at the start of the text looked for shows that the candidates begin on a line of
    // their own, below the reason. Each is written in full, in a form that can be sent back as
    // place= and then names one town.
    EXPECT_NE(answer.body.find("\n  Springfield, Missouri, United States of America\n"
                               "  Springfield, Illinois, United States of America\n"),
              std::string::npos)
        << answer.body;
}

// The towns' index is only read: threads look towns up side by side, each
// with its own answer (the sanitizer builds would see a race).
TEST_F(FeedRoutesTest, TownsAreLookedUpSideBySide) {
    // The accented letter is added before the first thread starts; from then on the threads just
    // read the services.
    services.letters.letters[U'\u00FC'] = "u";
    std::vector<std::thread> threads;
    threads.reserve(8);
    // One count for each thread. No two threads write the same element, so no lock is needed, and
    // the counts are read after the joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 200; ++k) {
                // Even threads ask with a state's code and odd ones with an accented letter; both
                // must arrive at the same town.
                const TownMatch duluth = places.town(t % 2 == 0 ? "Duluth, MN" : "D\u00FCluth");
                const TownMatch springfield = places.town("Springfield");
                // Misspelt and in no such place: this must be no match, yet still report two
                // candidates, as many as there are Springfields in the list.
                const TownMatch unknown = places.town("Springfeld, Narnia");
                if (duluth.kind != TownMatchKind::Found || duluth.towns.front().name != "Duluth" ||
                    springfield.kind != TownMatchKind::Ambiguous || unknown.kind != TownMatchKind::NoMatch ||
                    unknown.candidateCount != 2)
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST_F(FeedRoutesTest, OnlyGetAndHeadAreAnswered) {
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        SCOPED_TRACE(method);
        // The query is a good one, so the method alone can be the cause of the refusal.
        const HttpAnswer answer = get("/calendar.ics", {{"preset", ""}}, method);
        EXPECT_EQ(answer.status, 405);
        // back() also fixes the position: Allow has to be the last header of the answer.
        EXPECT_EQ(answer.headers.back(), (std::pair<std::string, std::string>{"Allow", "GET, HEAD"}));
    }
    EXPECT_EQ(get("/health", {}, "HEAD").status, 200);
}

TEST_F(FeedRoutesTest, TheDataAreTheCommandLinesBytesForTheSameDays) {
    const Query duluth = {{"place", "Duluth, MN"}};
    Place place;
    // The name is the gazetteer's, not the "Duluth, MN" of the query, and the position repeats the
    // town's in placeServices(). Any difference would show in the bytes compared.
    place.name = "Duluth";
    place.latitude = 46.78;
    place.longitude = -92.11;
    place.clock = zoneClock("Test/Central", zones);

    const HttpAnswer days = get("/days.json", {{"place", "Duluth, MN"}, {"start", "2027-06-30"}, {"days", "3"}});
    ASSERT_EQ(days.status, 200) << days.body;
    EXPECT_EQ(days.contentType, "application/json");
    // Three days counted from 30 June include the first, so the last is 2 July.
    EXPECT_EQ(days.body, commandLineBytes(place, {6, 30, 2027}, 2, CalendarDate{7, 2, 2027}, "json"));

    const HttpAnswer chart = get("/chart.svg", {{"place", "Duluth, MN"}, {"month", "2027-02"}});
    ASSERT_EQ(chart.status, 200) << chart.body;
    EXPECT_EQ(chart.contentType, "image/svg+xml");
    // A chart covers its whole month, so the plan has one month and no last day.
    EXPECT_EQ(chart.body, commandLineBytes(place, {2, 1, 2027}, 1, std::nullopt, "svg"));

    // Thirteen months from the first of this month: June 2027 to June 2028.
    const HttpAnswer calendar = get("/calendar.ics", duluth);
    ASSERT_EQ(calendar.status, 200) << calendar.body;
    EXPECT_EQ(calendar.contentType, "text/calendar; charset=utf-8");
    // An event's UID begins with its date. The first and last days of the thirteen months must be
    // there, and the days just outside them, 31 May 2027 and 1 July 2028, must not.
    EXPECT_NE(calendar.body.find("UID:20270601-"), std::string::npos);
    EXPECT_NE(calendar.body.find("UID:20280630-"), std::string::npos);
    EXPECT_EQ(calendar.body.find("UID:20270531-"), std::string::npos);
    EXPECT_EQ(calendar.body.find("UID:20280701-"), std::string::npos);
    EXPECT_TRUE(calendar.body.ends_with("END:VCALENDAR\r\n"));
    // Made today: the same feed, to the byte, all day.
    EXPECT_NE(calendar.body.find("DTSTAMP:20270614T000000Z\r\n"), std::string::npos);
    EXPECT_EQ(get("/calendar.ics", duluth).body, calendar.body);

    // A state and the preset place by their own routes to the same writers.
    EXPECT_EQ(get("/days.json", {{"state", "mn"}, {"start", "2027-06-01"}, {"days", "1"}}).body,
              commandLineBytes(StatePlace{"MN", StatePosition::ZoneCentre, places.state("MN")}, {6, 1, 2027}, 1,
                               CalendarDate{6, 1, 2027}, "json"));
    // A start without days= gives seven days: 4 to 10 July 1993.
    EXPECT_EQ(get("/days.json", {{"preset", ""}, {"start", "1993-07-04"}}).body,
              commandLineBytes(PresetPlace{}, {7, 4, 1993}, 1, CalendarDate{7, 10, 1993}, "json"));
}

TEST_F(FeedRoutesTest, ACalendarsAlarmsAndMajorPeriodsAreTheCommandLinesOptions) {
    const HttpAnswer calendar = get("/calendar.ics", {{"state", "MN"}, {"months", "1"}, {"remind", "30"}, {"periods", "major"}});
    ASSERT_EQ(calendar.status, 200) << calendar.body;
    // Midnight UTC of the fixture's day, which is what the server stamps its calendars with. Left
    // out, the DTSTAMP lines would not match.
    const std::chrono::sys_seconds today{std::chrono::sys_days{std::chrono::June / 14 / 2027}};
    EXPECT_EQ(calendar.body, commandLineBytes(StatePlace{"MN", StatePosition::ZoneCentre, places.state("MN")},
                                              {6, 1, 2027}, 1, std::nullopt, "ics", CalendarOptions{true, 30}, today));
    // Equal bytes would also come of both sides ignoring the options, so the alarm and the missing
    // minor periods are looked for outright.
    EXPECT_NE(calendar.body.find("TRIGGER:-PT30M"), std::string::npos);
    EXPECT_EQ(calendar.body.find("Minor"), std::string::npos);
    // remind=0 is an alarm at the period's start; without remind= there is none.
    EXPECT_NE(get("/calendar.ics", {{"preset", ""}, {"months", "1"}, {"remind", "0"}}).body.find("BEGIN:VALARM"),
              std::string::npos);
    EXPECT_EQ(get("/calendar.ics", {{"preset", ""}, {"months", "1"}}).body.find("BEGIN:VALARM"), std::string::npos);
}

TEST_F(FeedRoutesTest, APositionTakesTheZoneOfTheNearestTownOrTheOneGiven) {
    // About 2 km from Duluth, well inside the 150 km within which a town lends its clock; hence
    // the -06:00 below. With no name= the place is called by its numbers as they were given.
    const HttpAnswer near = get("/days.json", {{"lat", "46.8"}, {"lon", "-92.1"}, {"days", "1"}});
    ASSERT_EQ(near.status, 200) << near.body;
    EXPECT_NE(near.body.find("\"name\": \"46.8 -92.1\""), std::string::npos);
    EXPECT_NE(near.body.find("-06:00"), std::string::npos);
    // The same position written with N and W in place of signs, this time with its own zone and
    // name, so neither has to be supplied by the server.
    const HttpAnswer named =
        get("/days.json", {{"lat", "46.8N"}, {"lon", "92.1W"}, {"timezone", "Test/Central"}, {"name", "Cabin"}});
    ASSERT_EQ(named.status, 200) << named.body;
    EXPECT_NE(named.body.find("\"name\": \"Cabin\""), std::string::npos);
}

TEST_F(FeedRoutesTest, AnswersCarryTheirTagAndAHeldTagIsNotSentAgain) {
    const Query query = {{"preset", ""}, {"start", "2027-06-01"}};
    const HttpAnswer first = get("/days.json", query);
    ASSERT_EQ(first.status, 200);
    std::string tag;
    for (const auto& [name, value] : first.headers)
        if (name == "ETag") tag = value;
    // The W/ marks a weak tag: it stands for the same content without promising the same bytes on
    // the wire.
    ASSERT_TRUE(tag.starts_with("W/\"")) << tag;
    EXPECT_EQ(get("/days.json", query).headers, first.headers);  // the same days, the same tag
    EXPECT_NE(std::find(first.headers.begin(), first.headers.end(),
                        std::pair<std::string, std::string>{"Cache-Control", "max-age=3600"}),
              first.headers.end());

    // Three things at once: the header's name in small letters, a list in which the held tag comes
    // second, and the tag without its W/ (substr(2) drops those two characters). It must still
    // match, as If-None-Match compares tags weakly.
    headers = {{"if-none-match", "\"other\", " + tag.substr(2)}};
    const HttpAnswer held = get("/days.json", query);
    EXPECT_EQ(held.status, 304);
    EXPECT_TRUE(held.body.empty());
    // A tag that is not the answer's own brings the whole answer again.
    headers = {{"If-None-Match", "\"other\""}};
    EXPECT_EQ(get("/days.json", query).status, 200);
}

TEST_F(FeedRoutesTest, ThePageShowsTheFormAloneOrTheMonthOfAPlace) {
    // A browser sends the fields of a form even when they are blank. On the page blank fields
    // count as not given and show the form, whereas months= with no value is refused by the
    // calendar route.
    const HttpAnswer empty = get("/", {{"place", ""}, {"lat", ""}, {"lon", ""}, {"month", ""}});
    ASSERT_EQ(empty.status, 200) << empty.body;
    EXPECT_EQ(empty.contentType, "text/html; charset=utf-8");
    EXPECT_NE(empty.body.find("<form method=\"get\" action=\"/\" class=\"town\">"), std::string::npos);
    EXPECT_NE(empty.body.find("<form method=\"get\" action=\"/\" class=\"position\">"), std::string::npos);
    EXPECT_NE(empty.body.find("name=\"viewport\""), std::string::npos);
    EXPECT_EQ(empty.body.find("<svg"), std::string::npos);

    // Differs from the fixture's own address, so that a link built from the Host header would show
    // up in the check further down.
    headers = {{"Host", "fish.example:8080"}};
    const HttpAnswer month = get("/", {{"place", "Duluth, MN"}, {"month", "2027-06"}});
    ASSERT_EQ(month.status, 200) << month.body;
    EXPECT_NE(month.body.find("<svg"), std::string::npos);
    // The chart is set into the HTML itself, where the XML declaration that opens a separate SVG
    // file has no place.
    EXPECT_EQ(month.body.find("<?xml"), std::string::npos);
    EXPECT_NE(month.body.find("<table class=\"days\">"), std::string::npos);
    EXPECT_NE(month.body.find("<th>Wed 2027-06-30</th>"), std::string::npos);
    EXPECT_EQ(month.body.find("2027-07-01"), std::string::npos);
    // Each day rated in the table, the month's best days named above it.
    EXPECT_NE(month.body.find("<th>Rating</th>"), std::string::npos);
    // The rating the first cell after the date, the phase after it.
    const std::size_t lastDay = month.body.find("<tr><th>Wed 2027-06-30</th><td class=\"rating\">");
    EXPECT_NE(lastDay, std::string::npos);
    // Both searches start at the last day's row. They land on the same spot only if the first cell
    // to close, the rating, is followed directly by the moon's.
    EXPECT_EQ(month.body.find("</td><td class=\"moon\">", lastDay),
              month.body.find("</td>", lastDay));
    // find() gives npos, the largest value there is, for text it does not find, so a missing run
    // of headings on the left fails this check too.
    EXPECT_LT(month.body.find("<th>Rating</th><th>Moon</th><th>Minor a.m.</th>"),
              month.body.find("<th>Sunrise</th>"));
    // The list must be the five days of the month shown, 1 to 30 June, under its own heading and
    // ahead of the table.
    const std::size_t best = month.body.find("<h2>Best days</h2>\n<pre>Duluth: the 5 best days from Tue 2027-06-01 to Wed 2027-06-30\n");
    EXPECT_NE(best, std::string::npos);
    EXPECT_LT(best, month.body.find("<table class=\"days\">"));
    // The links name where clients reach the server, never the Host header.
    EXPECT_NE(month.body.find("href=\"webcal://127.0.0.1:8080/calendar.ics?place=Duluth%2C%20MN\""),
              std::string::npos);
    EXPECT_EQ(month.body.find("fish.example"), std::string::npos);
    EXPECT_EQ(month.body.find("<script"), std::string::npos);

    // What the form sent back is text in the page, never markup.
    headers = {{"Host", "evil\"><script>"}};
    // Markup in two places a client controls: the name, which the page must show escaped, and the
    // Host header set above, which must not reach the page or its links.
    const HttpAnswer hostile = get("/", {{"place", "Duluth, MN"}, {"name", "<b>Camp</b>"}});
    ASSERT_EQ(hostile.status, 200) << hostile.body;
    EXPECT_EQ(hostile.body.find("<b>Camp"), std::string::npos);
    EXPECT_NE(hostile.body.find("&lt;b&gt;Camp&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(hostile.body.find("<script"), std::string::npos);
    EXPECT_NE(hostile.body.find("webcal://127.0.0.1:8080/calendar.ics?"), std::string::npos);
}

// Every answer of the page holds to its policy: no script, nothing from
// elsewhere.
TEST_F(FeedRoutesTest, EveryPageAnswerCarriesItsContentSecurityPolicy) {
    // The form alone, a month, a town that is not found and an unknown parameter: answers that
    // succeed and refusals alike.
    for (const Query& query : {Query{}, Query{{"place", "Duluth, MN"}}, Query{{"place", "Nowhere"}},
                               Query{{"colour", "red"}}}) {
        const HttpAnswer answer = get("/", query);
        // True once a header of that name with a value that starts by forbidding everything is
        // found; whatever the policy then allows may change without failing here.
        bool policy = false;
        for (const auto& [name, value] : answer.headers)
            policy = policy || (name == "Content-Security-Policy" && value.starts_with("default-src 'none';"));
        EXPECT_TRUE(policy) << answer.status << " " << (query.empty() ? "" : query.front().first);
        EXPECT_EQ(answer.body.find("<script"), std::string::npos);
    }
}

// The server's own place stands in for a query that names none: the page
// shows its month, the feeds its days; a place in the query still wins.
TEST_F(FeedRoutesTest, TheServersOwnPlaceIsTheDefault) {
    // Set after the fixture is built, and read from feed when a request is answered. Its clock
    // comes from the zones that places uses, as a town's would.
    feed.ownPlace = RunPlace{Place{"Camp Lake", 46.5, -92.0, zoneClock("Test/Central", places.zones()),
                                   "Camp Lake"}};
    const HttpAnswer page = get("/", {{"month", "2027-06"}});
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_NE(page.body.find("<h1>Solunar periods: Camp Lake, June 2027</h1>"), std::string::npos);
    EXPECT_NE(page.body.find("<th>Wed 2027-06-30</th>"), std::string::npos);
    // The link has no query, because a feed asked for without a place falls back on this same
    // place.
    EXPECT_NE(page.body.find("href=\"webcal://127.0.0.1:8080/calendar.ics\""), std::string::npos);
    EXPECT_EQ(get("/calendar.ics", {}).status, 200);
    // The default must give the very bytes that the same place gives when it is spelled out in the
    // query.
    EXPECT_EQ(get("/calendar.ics", {}).body, get("/calendar.ics", {{"lat", "46.5"}, {"lon", "-92"},
                                                                    {"name", "Camp Lake"},
                                                                    {"timezone", "Test/Central"}}).body);
    const HttpAnswer townPage = get("/", {{"place", "Duluth, MN"}, {"month", "2027-06"}});
    EXPECT_NE(townPage.body.find("<h1>Solunar periods: Duluth, June 2027</h1>"), std::string::npos);
}

// A refusal is the page: its forms, the reason above them as text, and for
// an ambiguous town a link to each candidate's month, relative to the page.
TEST_F(FeedRoutesTest, ARefusalIsThePageWithItsReasonAndTheCandidates) {
    // The month is sent along so that it can be followed into the candidates' links and back into
    // the form.
    const HttpAnswer ambiguous = get("/", {{"place", "Springfield"}, {"month", "2027-03"}});
    EXPECT_EQ(ambiguous.status, 400);
    EXPECT_EQ(ambiguous.contentType, "text/html; charset=utf-8");
    const std::size_t reason = ambiguous.body.find(
        "<p class=\"refusal\" role=\"alert\">place=: &quot;Springfield&quot; names 2 towns;");
    ASSERT_NE(reason, std::string::npos) << ambiguous.body;
    // The reason comes before the first form, so that a reader meets it first.
    EXPECT_LT(reason, ambiguous.body.find("<form"));
    // Two encodings, one inside the other: the town is percent-encoded for the query, and the &
    // between parameters is written &amp; for the HTML attribute.
    EXPECT_NE(ambiguous.body.find("<a href=\"?place=Springfield%2C%20Missouri%2C%20United%20States%20of%20America"
                                  "&amp;month=2027-03\">Springfield, Missouri, United States of America</a>"),
              std::string::npos);
    EXPECT_NE(ambiguous.body.find(">Springfield, Illinois, United States of America</a>"), std::string::npos);
    EXPECT_NE(ambiguous.body.find("name=\"month\" value=\"2027-03\""), std::string::npos);
    // Each candidate's link names its town alone.
    EXPECT_EQ(get("/", {{"place", "Springfield, Illinois, United States of America"}}).status, 200);

    // A town and a position together are refused, and the forms are filled in again with what was
    // sent, escaped.
    const HttpAnswer both = get("/", {{"place", "<Duluth>"}, {"lat", "46"}, {"lon", "-92"}});
    EXPECT_EQ(both.status, 400);
    EXPECT_NE(both.body.find("<p class=\"refusal\" role=\"alert\">give one place:"), std::string::npos);
    EXPECT_NE(both.body.find("value=\"&lt;Duluth&gt;\""), std::string::npos);
    EXPECT_EQ(both.body.find("<Duluth>"), std::string::npos);
    const HttpAnswer badMonth = get("/", {{"place", "Duluth, MN"}, {"month", "June"}});
    EXPECT_EQ(badMonth.status, 400);
    EXPECT_NE(badMonth.body.find("month=June: give a month as YYYY-MM</p>"), std::string::npos)
        << badMonth.body;
}

// tides=1 with stand-in tides: the days carry them in every route, the page's
// table shows them escaped; the places without a station are refused, the
// feed's in a line and the page's as the page.
TEST_F(FeedRoutesTest, TidesOneCarriesTheDaysTidesOrIsRefused) {
    std::vector<std::string> asked;
    feed.dayTides = [&](const Place& place, CalendarDate start, int days, const TimeZoneDatabase&) {
        asked.push_back(place.name + " " + std::to_string(start.month) + "-" + std::to_string(start.day) + " " +
                        std::to_string(days));
        if (place.name == "Springfield") throw QueryRefusal{"Springfield: no tide station within 50.0 km; the nearest is <Bay>, 900.0 km"};
        // 14 June 2027 05:42 and 12:34 at -6 h.
        const std::int64_t june14 = 1812931200;
        // The instants are UTC seconds, so six hours are added to the local times: 05:42 is 11:42
        // UTC. The station's name holds &, < and a letter beyond ASCII, which each format must
        // treat in its own way.
        return DayTideSource{{"Pier 22½ & <Bay>, 1.2 km", "ft", "Mean Lower Low Water"},
                             {{june14 + 42 * 60 + 11 * 3600, -6 * 3600, -1.7, false},
                              {june14 + 34 * 60 + 18 * 3600, -6 * 3600, 3.94, true}}};
    };
    const HttpAnswer days = get("/days.json", {{"place", "Duluth"}, {"start", "2027-06-14"}, {"days", "2"}, {"tides", "1"}});
    ASSERT_EQ(days.status, 200) << days.body;
    // JSON needs no escape for & or <, so the station appears as it is.
    EXPECT_NE(days.body.find("\"station\": \"Pier 22½ & <Bay>, 1.2 km\""), std::string::npos) << days.body;
    EXPECT_NE(days.body.find("\"time\": \"2027-06-14T12:34-06:00\""), std::string::npos) << days.body;
    const HttpAnswer calendar = get("/calendar.ics", {{"place", "Duluth"}, {"months", "2"}, {"tides", "1"}});
    ASSERT_EQ(calendar.status, 200) << calendar.body;
    std::string unfolded = calendar.body;
    // A long iCalendar line is folded with CR LF and a blank, which could split the text looked
    // for. Each fold's three characters are removed, and the search goes on from the same spot, as
    // the rest has moved up. The comma keeps its backslash, which iCalendar text requires.
    for (std::size_t fold = unfolded.find("\r\n "); fold != std::string::npos; fold = unfolded.find("\r\n ", fold))
        unfolded.erase(fold, 3);
    EXPECT_NE(unfolded.find("Tides in ft above Mean Lower Low Water at Pier 22½ & <Bay>\\, 1.2 km"),
              std::string::npos);
    const HttpAnswer page = get("/", {{"place", "Duluth"}, {"month", "2027-06"}, {"tides", "1"}});
    ASSERT_EQ(page.status, 200) << page.body;
    // The heading's unit is short, and the station and datum go into its title, where & and < must
    // be escaped.
    EXPECT_NE(page.body.find("<th title=\"Tides in ft above Mean Lower Low Water at Pier 22½ &amp; &lt;Bay&gt;, 1.2 km\">"
                             "Tides, ft</th>"),
              std::string::npos);
    // The page prints one decimal, 3.94 becoming 3.9, and the times on the 12-hour clock.
    EXPECT_NE(page.body.find("<td class=\"tides\" data-label=\"Tides, ft\">low 5:42 a.m. -1.7, high 12:34 p.m. 3.9</td>"),
              std::string::npos);
    // The feed's link keeps tides=1, so that a subscriber gets the same tides as the page shows.
    EXPECT_NE(page.body.find("calendar.ics?place=Duluth&amp;tides=1"), std::string::npos);
    EXPECT_EQ(page.body.find("<Bay>"), std::string::npos);
    // The forms' tides box is ticked in both forms, and an ambiguous town's
    // links keep it.
    const auto count = [](const std::string& text, const std::string& part) {
        int found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count(page.body, "<input type=\"checkbox\" name=\"tides\" value=\"1\" checked>"), 2);
    EXPECT_EQ(count(get("/", {{"place", "Duluth"}}).body, "<input type=\"checkbox\" name=\"tides\" value=\"1\">"), 2);
    const HttpAnswer ambiguous = get("/", {{"place", "Springfield"}, {"month", "2027-03"}, {"tides", "1"}});
    EXPECT_EQ(count(ambiguous.body, "&amp;month=2027-03&amp;tides=1\">Springfield, "), 2) << ambiguous.body;
    // Each route asks for its own days: two from 14 June, June and July, June.
    EXPECT_EQ(asked, (std::vector<std::string>{"Duluth 6-14 2", "Duluth 6-1 61", "Duluth 6-1 30"}));
    // Without tides=1, or with tides=0, none are asked for.
    EXPECT_EQ(get("/days.json", {{"place", "Duluth"}, {"tides", "0"}}).body.find("tide_station"), std::string::npos);
    EXPECT_EQ(asked.size(), 3U);

    struct Refused {
        Query query;
        std::string line;
    };
    const Refused refusals[] = {
        {{{"state", "MN"}, {"tides", "1"}}, "tides=1 needs a town or a position (place=, or lat= and lon=)"},
        {{{"preset", ""}, {"tides", "1"}}, "tides=1 needs a town or a position (place=, or lat= and lon=)"},
        {{{"place", "Duluth"}, {"tides", "yes"}}, "tides=yes: give 0 or 1"},
        {{{"place", "Springfield, Illinois"}, {"tides", "1"}},
         "Springfield: no tide station within 50.0 km; the nearest is <Bay>, 900.0 km"},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.line);
        for (const char* route : {"/calendar.ics", "/days.json", "/chart.svg"}) {
            const HttpAnswer answer = get(route, refused.query);
            EXPECT_EQ(answer.status, 400);
            // Compared whole: one line, its newline and nothing after it.
            EXPECT_EQ(answer.body, refused.line + "\n");
        }
        const HttpAnswer refusedPage = get("/", refused.query);
        EXPECT_EQ(refusedPage.status, 400);
        // The expected line is escaped as well, since the last row's holds <Bay>, which the page
        // must not carry as markup.
        EXPECT_NE(refusedPage.body.find("<p class=\"refusal\" role=\"alert\">" + htmlEscaped(refused.line) + "</p>"),
                  std::string::npos)
            << refusedPage.body;
    }
    // An empty function stands for a server without stations. A town that had tides a moment ago
    // is now refused, rather than answered without them.
    feed.dayTides = {};
    EXPECT_EQ(get("/days.json", {{"place", "Duluth"}, {"tides", "1"}}).body, "tides=1: this server has no tide stations\n");
}

// More candidates than the page links: the first ones, and how many more.
TEST_F(FeedRoutesTest, ARefusalLinksAtMostTwentyCandidates) {
    // Same name, different states and positions, so each of the 23 is a candidate of its own for
    // "Lakeview".
    for (int k = 0; k < 23; ++k)
        services.gazetteer.list.push_back(town("Lakeview", "State " + std::to_string(k), 40 + k * 0.1, -90, 5000));
    services.towns();  // the index made afresh, in the place the server's matcher reads
    const HttpAnswer answer = get("/", {{"place", "Lakeview"}});
    EXPECT_EQ(answer.status, 400);
    std::size_t links = 0;
    // Counts the links by the start of their list items; searching on from at + 1 keeps the loop
    // from finding the same one again.
    for (std::size_t at = answer.body.find("<li><a href="); at != std::string::npos;
         at = answer.body.find("<li><a href=", at + 1))
        ++links;
    EXPECT_EQ(links, mostPageCandidates);
    // 23 candidates less the 20 linked.
    EXPECT_NE(answer.body.find("<p>and 3 more;"), std::string::npos);
}

}  // namespace
