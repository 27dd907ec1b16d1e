/*
 * Finds where a request head ends in the bytes received so far and checks it from the front,
 * building the copy that a parser gets. checkRequestHead cuts the input at headEnd, takes the
 * request line apart, then walks the header lines to the blank one; the first broken rule ends the
 * work through refused. No state outlives a call: what is learned gathers in one RequestHeadCheck,
 * which owns copies, while the helpers look at views of the caller's bytes.
 */
#include "platform/http_request_head.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view unreadable = "the request cannot be read as HTTP/1.1";

// The end of the head: just past its blank line (also after bare line
// feeds, which the check then refuses), or npos.
std::size_t headEnd(std::string_view received) {
    const std::size_t crlf = received.find("\r\n\r\n");
    const std::size_t lf = received.find("\n\n");
    const std::size_t atCrlf = crlf == std::string_view::npos ? crlf : crlf + 4;
    const std::size_t atLf = lf == std::string_view::npos ? lf : lf + 2;
    // npos is the largest size_t, so min picks the earlier end, or the only one found, and gives
    // npos only when both are missing.
    return std::min(atCrlf, atLf);
}

// A character of a token (a method, a field name).
bool tokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// all_of is true for an empty range, so without the empty test a line such as ": x" would pass as
// having a name.
bool token(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), tokenCharacter); }

// A byte no field value and no request line may hold: a control other than a tab.
bool controlByte(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7f;
}

bool sameName(std::string_view name, std::string_view lowerName) {
    // Only `name` is lowered, so `lowerName` must come in lower case; the sizes are compared first
    // because std::equal reads as many characters of `lowerName` as `name` has.
    return name.size() == lowerName.size() &&
           std::equal(name.begin(), name.end(), lowerName.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

RequestHeadCheck refused(RequestHeadCheck check, int status, std::string_view reason) {
    check.refusal = status;
    check.reason = std::string(reason);
    // A refusal hands on nothing, but keeps the length and whatever parts of the request line were
    // already read.
    check.handedOn.clear();
    return check;
}

// The request line "METHOD TARGET HTTP/1.x" taken apart into `check`; false
// when it is not one.
bool readRequestLine(std::string_view line, RequestHeadCheck& check) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    const std::size_t second = line.find(' ', first + 1);
    // Exactly two blanks are allowed: "GET / HTTP/1.1" has them at 3 and 5, which makes the target
    // the one character at 4.
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
    check.method = std::string(line.substr(0, first));
    check.target = std::string(line.substr(first + 1, second - first - 1));
    check.version = std::string(line.substr(second + 1));
    return token(check.method) && !check.target.empty() &&
           std::none_of(check.target.begin(), check.target.end(), controlByte) &&
           (check.version == "HTTP/1.1" || check.version == "HTTP/1.0");
}

}  // namespace

bool requestHeadComplete(std::string_view received) { return headEnd(received) != std::string_view::npos; }

RequestHeadCheck checkRequestHead(std::string_view received, std::size_t limitBytes) {
    RequestHeadCheck check;
    const std::size_t end = headEnd(received);
    const bool complete = end != std::string_view::npos;
    // Bytes after the blank line, such as a pipelined request, stay out of the check.
    const std::string_view head = complete ? received.substr(0, end) : received;
    check.length = complete ? end : 0;

    const std::size_t lineEnd = head.find('\n');
    const std::size_t lineLength = lineEnd == std::string_view::npos ? head.size() : lineEnd;
    // The length still counts the CR, hence the 1: with a limit of 8192, a line of 8192 bytes and
    // its CR (8193) passes.
    if (lineLength > limitBytes + 1)
        return refused(std::move(check), 414, "the request line is longer than " + std::to_string(limitBytes) + " bytes");
    if (lineEnd == std::string_view::npos) return refused(std::move(check), 400, unreadable);
    // The test for 0 must come first, or the index before the line feed would wrap around.
    if (lineEnd == 0 || head[lineEnd - 1] != '\r' || !readRequestLine(head.substr(0, lineEnd - 1), check))
        return refused(std::move(check), 400, unreadable);
    check.handedOn.append(head.substr(0, lineEnd + 1));

    const std::string tooLarge = "the request headers are longer than " + std::to_string(limitBytes) + " bytes";
    int hosts = 0;
    std::size_t headerBytes = 0;
    std::size_t at = lineEnd + 1;
    for (;;) {
        const std::size_t next = head.find('\n', at);
        if (next == std::string_view::npos) {
            // Only an unfinished head ends without its blank line.
            if (head.size() - at > limitBytes || headerBytes + (head.size() - at) > limitBytes)
                return refused(std::move(check), 431, tooLarge);
            return refused(std::move(check), 400, "the request head ends before its blank line");
        }
        const std::size_t taken = next + 1 - at;
        headerBytes += taken;
        // The sum includes line ends, and the 2 is for the blank line: with a limit of 8192,
        // header lines of 8192 bytes pass at 8194 in all. A sum of 8193 before the blank line
        // passes here, then fails at 8195.
        if (headerBytes > limitBytes + 2) return refused(std::move(check), 431, tooLarge);
        if (next == at || head[next - 1] != '\r')
            return refused(std::move(check), 400, "a line of the request head does not end with CR LF");
        const std::string_view line = head.substr(at, next - 1 - at);
        at = next + 1;
        if (line.empty()) break;  // the blank line
        if (line.front() == ' ' || line.front() == '\t')
            return refused(std::move(check), 400, "a header line is folded onto the one before it");
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return refused(std::move(check), 400, "a header line has no colon");
        const std::string_view name = line.substr(0, colon);
        if (!token(name))
            return refused(std::move(check), 400,
                           "a header field name holds a blank or another character that no name may hold");
        const std::string_view value = line.substr(colon + 1);
        if (std::any_of(value.begin(), value.end(), controlByte))
            return refused(std::move(check), 400, "a header value holds a control character");
        if (sameName(name, "host")) ++hosts;
        // The name alone decides, so "Content-Length: 0" counts too.
        if (sameName(name, "content-length") || sameName(name, "transfer-encoding")) check.announcesBody = true;
        // Dropped lines have already been checked and counted towards the limit.
        if (sameName(name, "range") || sameName(name, "if-range")) continue;
        // `at` is already past this line, so its start is `taken` bytes back.
        check.handedOn.append(head.substr(at - taken, taken));
    }
    if (check.version == "HTTP/1.1" && hosts != 1)
        return refused(std::move(check), 400,
                       hosts == 0 ? "an HTTP/1.1 request needs a Host header" : "the request has more than one Host header");
    // Only an HTTP/1.0 request can still have several hosts here.
    if (hosts > 1) return refused(std::move(check), 400, "the request has more than one Host header");
    // The loop ended before copying the blank line, so it is added here.
    check.handedOn.append("\r\n");
    return check;
}
