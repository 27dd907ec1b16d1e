// report/ical_text_line.h: a calendar property of a text value written as
// libical writes it (report/ics_export.cpp's events take its lines
// whole): "DESCRIPTION:Sunrise 7:48 a.m.\, sunset ...", the line folded
// before 75 octets, for the texts that need no more than libical's plain
// escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// `name` and `text` as the property's line (its folds and the closing
// "\r\n" included): line feeds, commas and semicolons escaped, then folded
// where libical folds it (after the last ';', ':' or blank that keeps the
// line within 74 octets, else before a character of UTF-8). None for a
// text with a backslash, a double quote or a control character other than
// the line feed, which libical writes in ways of its own.
std::optional<std::string> icalTextLine(std::string_view name, std::string_view text);

// The same line appended to `out`; false, and `out` as it was, for a text
// that libical writes in ways of its own.
bool appendIcalTextLine(std::string& out, std::string_view name, std::string_view text);
