// The server's small pieces: the listen address, the access log's line, the
// output held in memory, the page's clock and text.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/serve/day_table_html.h"
#include "report/glance_texts.h"
#include "app/serve/html_text.h"
#include "app/serve/serve_request.h"
#include "platform/access_log.h"
#include "platform/memory_output.h"
#include "platform/reader_clock.h"
#include "report/day_record.h"

namespace {

TEST(ListenAddressTest, AddressesAndPortsAsTheOptionTakesThem) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"0.0.0.0:80", true, "0.0.0.0", 80},
        {"localhost:0", true, "localhost", 0},   // any free port
        {"[::1]:8443", true, "::1", 8443},       // IPv6 in brackets
        {"::1:8443", false, "", 0},              // ... and only so
        {"127.0.0.1", false, "", 0},             // no port
        {":8080", false, "", 0},                 // no address
        {"127.0.0.1:65536", false, "", 0},       // past the last port
        {"127.0.0.1:80a", false, "", 0},
        {"127.0.0.1:-1", false, "", 0},
        {"a b:80", false, "", 0},
        {"[]:80", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ListenAddress> address = readListenAddress(c.text);
        ASSERT_EQ(address.has_value(), c.valid);
        if (!address) continue;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
    }
}

TEST(AccessLogTest, ALineNoClientCanForge) {
    AccessRecord record;
    record.remote = "127.0.0.1";
    record.when = std::chrono::system_clock::time_point(std::chrono::seconds(1798184661));
    record.method = "GET";
    record.target = "/calendar.ics?state=MN";
    record.version = "HTTP/1.1";
    record.status = 200;
    record.bodyBytes = 326885;
    record.took = std::chrono::microseconds(840);
    EXPECT_EQ(accessLogLine(record),
              "127.0.0.1 [2026-12-25T07:44:21Z] \"GET /calendar.ics?state=MN HTTP/1.1\" 200 326885 0.84ms \"-\"\n");

    // A line end, a quote and a byte past ASCII in the target stay inside
    // the quoted request; a long target is cut.
    record.target = "/x\r\n127.0.0.1 [forged] \"\xff";
    EXPECT_EQ(accessLogLine(record), "127.0.0.1 [2026-12-25T07:44:21Z] \"GET /x\\x0d\\x0a127.0.0.1 [forged] \\x22\\xff "
                                     "HTTP/1.1\" 200 326885 0.84ms \"-\"\n");
    // The User-Agent likewise, cut at 200 bytes.
    record.target = "/";
    record.userAgent = "curl\r\n\x1b[31m\"";
    EXPECT_EQ(accessLogLine(record), "127.0.0.1 [2026-12-25T07:44:21Z] \"GET / HTTP/1.1\" 200 326885 0.84ms "
                                     "\"curl\\x0d\\x0a\\x1b[31m\\x22\"\n");
    record.userAgent = std::string(300, 'u');
    EXPECT_NE(accessLogLine(record).find(std::string(200, 'u') + "...\"\n"), std::string::npos);
    record.userAgent.clear();
    record.target = "/" + std::string(2000, 'a');
    const std::string line = accessLogLine(record);
    EXPECT_NE(line.find(std::string(999, 'a') + "... HTTP/1.1"), std::string::npos);
    EXPECT_LT(line.size(), 1100u);

    // A request dropped before its line came.
    AccessRecord dropped;
    dropped.when = record.when;
    dropped.status = 408;
    EXPECT_EQ(accessLogLine(dropped), "- [2026-12-25T07:44:21Z] \"-  \" 408 0 0.00ms \"-\"\n");
}

TEST(MemoryOutputTest, HoldsWhatIsWrittenByBothWays) {
    MemoryOutput out;
    out.write("BEGIN");
    out.stream() << ':' << 42 << std::string_view("\r\n");
    EXPECT_EQ(out.bytes(), "BEGIN:42\r\n");
    EXPECT_TRUE(out.temporaryPath().empty());
    EXPECT_EQ(out.take(), "BEGIN:42\r\n");
    EXPECT_TRUE(out.bytes().empty());
}

TEST(PageTextTest, ClockEscapesAndLinks) {
    EXPECT_EQ(clock24(0), "00:00");
    EXPECT_EQ(clock24(6 * 60 + 5), "06:05");
    EXPECT_EQ(clock24(-30), "23:30");        // a period begun the day before
    EXPECT_EQ(clock24(1440 + 75), "01:15");  // ... or ending the day after
    EXPECT_EQ(htmlEscaped("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    EXPECT_EQ(percentEncoded("Duluth, MN"), "Duluth%2C%20MN");
    EXPECT_EQ(percentEncoded("Tromsø&x=1"), "Troms%C3%B8%26x%3D1");
    EXPECT_EQ(percentEncoded("a-b.c_d~e"), "a-b.c_d~e");
}

// A day of three majors (the clock goes back in the night): the two the
// slots take and the third in the cell of its half of the day, each once.
TEST(DayTableHtmlTest, APeriodNoSlotTakesIsListedInItsHalfOfTheDay) {
    chooseReaderClock(ClockHours::twentyFour);
    DayRecord day;
    day.year = 2027, day.month = 10, day.day = 31, day.weekday = 1;
    const auto period = [](bool major, int centre) {
        const int half = major ? 60 : 30;
        return PeriodEvent{major, {centre - half, 0}, {centre, 0}, {centre + half, 0}, std::nullopt};
    };
    day.periods.add(period(true, 5 * 60 + 42));
    day.periods.add(period(true, 11 * 60 + 35));
    day.periods.add(period(true, 23 * 60 + 58));
    day.periods.add(period(false, 17 * 60 + 50));
    std::ostringstream html;
    const std::unique_ptr<DayRecordWriter> writer = dayTableHtmlWriter(html);
    writer->begin(ExportPlace{});
    writer->day(day);
    writer->end();
    const std::string page = html.str();
    for (const char* cell : {"data-label=\"Major a.m.\">04:42&ndash;06:42<br>+ 10:35&ndash;12:35</td>",
                             "data-label=\"Major p.m.\">22:58&ndash;00:58</td>",
                             "data-label=\"Minor a.m.\">&ndash;</td>",
                             "data-label=\"Minor p.m.\">17:20&ndash;18:20</td>"})
        EXPECT_NE(page.find(cell), std::string::npos) << cell << "\n" << page;
    chooseReaderClock(ClockHours::twelve);
}

}  // namespace
