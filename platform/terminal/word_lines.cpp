#include "platform/terminal/word_lines.h"

#include <algorithm>

std::vector<std::string_view> breakIntoLines(std::string_view text, int width) {
    const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string_view> lines;
    while (true) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // Up to the last blank that leaves the line within the width, or the
        // width itself for a word too long for any line.
        std::size_t end = text.size();
        if (end > limit) {
            const std::size_t blank = text.rfind(' ', limit);
            end = blank == std::string_view::npos ? limit : blank;
        }
        lines.push_back(text.substr(0, text.find_last_not_of(' ', end - 1) + 1));
        text.remove_prefix(end);
    }
    return lines;
}
