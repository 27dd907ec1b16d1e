// Fuzz target: the word wrap with the numbers of its three uses (daily page,
// weekly table, place name) over any text.
//
// Input: one byte choosing the use, then the text.
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_input.h"
#include "tips/word_wrap.h"

namespace {

struct WrapUse {
    int width;
    int limit;
};

constexpr WrapUse uses[] = {{43, 75}, {70, 80}, {30, 30}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const WrapUse use = uses[input.byte() % 3];
    const std::string_view text = input.rest();

    const std::vector<std::string> pieces = wrapPieces(text, use.width, use.limit);
    // The place name becomes the last piece, so there must be one.
    fuzzCheck(!pieces.empty(), "the wrap gave no piece");

    // The pieces stand in the text in order. Between them the wrap drops only
    // blanks and the character at position limit + 1, so no character before
    // it is ever lost.
    const std::size_t breakIndex = static_cast<std::size_t>(use.limit);  // 0-based
    const auto onlyDroppable = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < text.size(); ++i)
            if (text[i] != ' ' && i != breakIndex) return false;
        return true;
    };
    std::size_t next = 0;  // index just past the previous piece
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const std::string& piece = pieces[p];
        fuzzCheck(piece.size() <= static_cast<std::size_t>(use.width), "a piece is wider than the wrap width");
        if (piece.empty()) continue;
        const std::size_t at = p == 0 ? 0 : text.find(piece, next);
        fuzzCheck(at != std::string_view::npos && text.substr(at, piece.size()) == piece,
                  "a piece is not the next part of the text");
        fuzzCheck(onlyDroppable(next, at), "a character other than a break was dropped between pieces");
        next = at + piece.size();
    }
    fuzzCheck(onlyDroppable(next, breakIndex), "a character before the limit was dropped after the last piece");
    return 0;
}
