// tips/word_wrap.h: the word wrap shared by the tip lines and the place name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Breaks `text` at blanks into pieces of at most `width` characters, scanning
// windows of width + 1 positions and never looking past position limit + 1
// (positions count from 1). The character at a break is not part of any
// piece and the blanks after it are skipped; blanks inside a piece are kept.
// A window without a blank that does not reach limit + 1 is broken at its
// end, so every character before limit + 1 lands in a piece. Always ends.
std::vector<std::string> wrapPieces(std::string_view text, int width, int limit);
