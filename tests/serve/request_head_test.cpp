// The check of a request head before the library reads it: what two readers
// could read two ways is refused, Range never reaches the library.
#include <gtest/gtest.h>

#include <string>

#include "platform/http_request_head.h"

namespace {

// Passed to checkRequestHead in both tests below. The oversized cases are built from it, so they
// stay too long if it changes: a target of "/" and 8192 letters already exceeds it before the
// method and version are counted.
constexpr std::size_t limit = 8192;

TEST(RequestHeadTest, RefusesWhatTwoReadersCouldReadTwoWays) {
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because one case holds a NUL and others are built
        // at run time. The NUL case passes its length, 29, since a plain literal would end at the
        // NUL.
        std::string head;
        // The HTTP status the head is refused with, or 0 when it passes.
        int refusal;
    };
    // Size gives two answers: 414 when the request line itself is too long, ended or not, and 431
    // when the request line fits and what follows is too long. The other refusals here are 400.
    const Case cases[] = {
        {"a blank before the colon", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length : 5\r\n\r\n", 400},
        {"a tab before the colon", "GET / HTTP/1.1\r\nHost\t: x\r\n\r\n", 400},
        {"a line without a colon", "GET / HTTP/1.1\r\nHost: x\r\nJunk\r\n\r\n", 400},
        {"an empty field name", "GET / HTTP/1.1\r\nHost: x\r\n: y\r\n\r\n", 400},
        {"a folded line", "GET / HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n  2\r\n\r\n", 400},
        {"bare line feeds", "GET / HTTP/1.1\nHost: x\n\n", 400},
        {"a bare line feed in the headers", "GET / HTTP/1.1\r\nHost: x\nX: 1\r\n\r\n", 400},
        {"a carriage return inside a value", "GET / HTTP/1.1\r\nHost: x\rX: 1\r\n\r\n", 400},
        {"a NUL in a value", std::string("GET / HTTP/1.1\r\nHost: x\0y\r\n\r\n", 29), 400},
        {"an escape in a value", "GET / HTTP/1.1\r\nHost: x\r\nUser-Agent: \x1b[31m\r\n\r\n", 400},
        {"an escape in the target", "GET /\x1b[2J HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"HTTP/1.1 without Host", "GET / HTTP/1.1\r\nAccept: */*\r\n\r\n", 400},
        {"HTTP/1.1 with two Host", "GET / HTTP/1.1\r\nHost: a\r\nhost: b\r\n\r\n", 400},
        {"HTTP/1.0 with two Host", "GET / HTTP/1.0\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"an unknown version", "GET / HTTP/9.9\r\nHost: x\r\n\r\n", 400},
        {"a request line of four words", "GET / HTTP/1.1 x\r\nHost: x\r\n\r\n", 400},
        {"a request line of one word", "GET\r\n\r\n", 400},
        {"no line at all", "\r\n\r\n", 400},
        {"a long request line", "GET /" + std::string(limit, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414},
        {"a long header", "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(limit, 'b') + "\r\n\r\n", 431},
        {"a head that never ends", "GET / HTTP/1.1\r\nHost: x\r\n" + std::string(2 * limit, 'c'), 431},
        {"a line that never ends", std::string(2 * limit, 'G'), 414},
        {"sound", "GET / HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n", 0},
        {"sound without Host in HTTP/1.0", "GET / HTTP/1.0\r\n\r\n", 0},
        {"sound, an empty value", "GET / HTTP/1.1\r\nHost: x\r\nX-Empty:\r\n\r\n", 0},
        {"sound, a tab in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: a\tb\r\n\r\n", 0},
        {"sound, a byte past ASCII in a value", "GET / HTTP/1.1\r\nHost: x\r\nX: \xc3\xa9\r\n\r\n", 0},
    };
    for (const Case& c : cases) {
        const RequestHeadCheck check = checkRequestHead(c.head, limit);
        EXPECT_EQ(check.refusal, c.refusal) << c.what << ": " << check.reason;
        // A refused head must leave nothing to hand on, not even the lines before the fault.
        if (c.refusal != 0) {
            EXPECT_TRUE(check.handedOn.empty()) << c.what;
        }
    }
}

TEST(RequestHeadTest, HandsOnTheHeadWithoutRangesAndTellsOfABody) {
    const std::string head =
        "GET /calendar.ics?state=MN HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1,2-3\r\nIf-Range: \"a\"\r\n"
        "Accept: */*\r\n\r\n";
    // The start of a second request follows the head, as when a client sends two at once. The
    // length must stop at the first blank line, so that the caller can tell where the next request
    // begins.
    const RequestHeadCheck check = checkRequestHead(head + "GET /health HTTP/1.1\r\n", limit);
    ASSERT_EQ(check.refusal, 0) << check.reason;
    EXPECT_EQ(check.length, head.size());
    // Both Range and If-Range are gone, while the other lines keep their order and the closing
    // blank line.
    EXPECT_EQ(check.handedOn, "GET /calendar.ics?state=MN HTTP/1.1\r\nHost: x\r\nAccept: */*\r\n\r\n");
    EXPECT_EQ(check.method, "GET");
    EXPECT_EQ(check.target, "/calendar.ics?state=MN");
    EXPECT_EQ(check.version, "HTTP/1.1");
    EXPECT_FALSE(check.announcesBody);

    // The field name counts in either case, and a stated length of 0 still announces a body. Such
    // a head is not refused, only flagged.
    for (const char* field : {"Content-Length: 5", "content-length: 0", "Transfer-Encoding: chunked"}) {
        const RequestHeadCheck body =
            checkRequestHead(std::string("GET / HTTP/1.1\r\nHost: x\r\n") + field + "\r\n\r\nhello", limit);
        EXPECT_EQ(body.refusal, 0) << field;
        EXPECT_TRUE(body.announcesBody) << field;
    }
}

TEST(RequestHeadTest, KnowsWhenAHeadHasComeWhole) {
    EXPECT_FALSE(requestHeadComplete("GET / HTTP/1.1\r\nHost: x\r\n"));
    EXPECT_TRUE(requestHeadComplete("GET / HTTP/1.1\r\nHost: x\r\n\r\n"));
    // Bare line feeds end a head here, though checkRequestHead refuses these same bytes with 400:
    // whole does not mean sound.
    EXPECT_TRUE(requestHeadComplete("GET / HTTP/1.1\nHost: x\n\n"));
}

}  // namespace
