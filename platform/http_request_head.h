// platform/http_request_head.h: a request head checked before any parser
// reads it, so that the server and a cache or proxy in front of it read the
// same request.
//
// A head is the request line and the header lines up to the blank line,
// each line ended by CR LF. The check refuses (400) what two readers could
// read two ways: a header line without a colon, a field name that is not a
// token (a blank before the colon), a line folded onto the one before, a bare
// CR or LF, a NUL, and an HTTP/1.1 request without exactly one Host (HTTP/1.0:
// at most one). It refuses a request line longer than the limit (414) and
// headers longer than the limit (431). It hands on the head without its
// Range and If-Range lines: every answer is the whole body.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct RequestHeadCheck {
    // 0: the head is sound; else 400, 414 or 431, with `reason` (one line
    // for the client) and the connection to be closed after the answer.
    int refusal = 0;
    std::string reason;
    // The bytes of the head in what was received, its blank line included;
    // 0 when the head has not come whole.
    std::size_t length = 0;
    // The request announces a body (Content-Length or Transfer-Encoding):
    // nothing after the head is read, and the connection is closed after
    // the answer.
    bool announcesBody = false;
    // The request line's three parts, as sent (empty where it has none).
    std::string method, target, version;
    // The sound head as a parser is to read it: without Range and If-Range.
    std::string handedOn;
};

// Checks the head at the start of `received`: `complete` when its blank line
// has come, else it has grown past the limits (a refusal, 414 or 431, or 400
// when neither limit is passed). `limitBytes` holds the request line and the
// header lines (without their line ends) each to that many bytes in all.
RequestHeadCheck checkRequestHead(std::string_view received, std::size_t limitBytes);

// True when `received` holds a whole head: its blank line has come.
bool requestHeadComplete(std::string_view received);
