#include "tips/word_wrap.h"

#include <algorithm>

namespace {

// The character at 1-based position k; positions past the end hold none
// (and an absent character is not a blank).
bool isBlankAt(std::string_view text, long k) {
    return k >= 1 && k <= static_cast<long>(text.size()) && text[static_cast<std::size_t>(k - 1)] == ' ';
}

std::string piece(std::string_view text, long from, long to) {  // positions from..to, clipped
    const long size = static_cast<long>(text.size());
    from = std::max(from, 1L);
    to = std::min(to, size);
    if (to < from) return {};
    return std::string(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

}  // namespace

std::vector<std::string> wrapPieces(std::string_view text, int width, int limit) {
    const long w = std::max(width, 1);  // a window must move on
    const long l = limit;
    std::vector<std::string> pieces;
    long s = 1;
    // Continue while s <= L (not s < L): a last piece that starts at L itself
    // is still part of the text and must not be lost.
    while (s <= l) {
        long k = s + w;
        while (k >= s && !isBlankAt(text, k) && k != l + 1) --k;
        if (k < s) {
            // No blank in the window and the window does not reach L + 1:
            // break at the window's end, dropping nothing.
            pieces.push_back(piece(text, s, s + w - 1));
            s += w;
        } else {
            pieces.push_back(piece(text, s, k - 1));
            s = k + 1;
        }
        while (isBlankAt(text, s)) ++s;
    }
    return pieces;
}
