// platform/terminal/word_lines.h: a message broken into lines of a width.
#pragma once

#include <string_view>
#include <vector>

// `text` in lines of at most `width` characters, broken at blanks (which
// are dropped at the breaks); a word longer than a whole line is cut at the
// width. A width below 1 counts as 1.
std::vector<std::string_view> breakIntoLines(std::string_view text, int width);
