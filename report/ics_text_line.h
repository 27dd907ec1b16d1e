// report/ics_text_line.h: a calendar property's line of a TEXT value,
// "DESCRIPTION:Moon: full\, 99% lit\n...", written as libical writes it:
// the value's backslashes, semicolons, commas and line breaks escaped, the
// line folded to at most 75 octets a line (after the last blank, colon or
// semicolon that keeps a line within that, else before the last UTF-8
// character that does), each line ended by CR LF.
#pragma once

#include <string>
#include <string_view>

// Appends `name`:`value`'s folded lines to `out`, `value` UTF-8 of any
// length. False, with `out` as it was, when `value` holds a character this
// writer leaves to libical (a control character other than the line break,
// or a double quote).
bool appendTextPropertyLine(std::string& out, std::string_view name, std::string_view value);
