#include "platform/user_message.h"

#include <cstdio>
#include <new>

#include "platform/exit_status.h"
#include "platform/utf8.h"

namespace {

// The longest value a message shows whole, in characters.
constexpr std::size_t longestShownValue = 60;

void appendEscapedByte(std::string& text, unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0xf];
}

// One character of `value` from `at`, escaped where it is a control, moving `at` on.
void appendShownCharacter(std::string& text, std::string_view value, std::size_t& at) {
    const std::size_t start = at;
    const std::optional<char32_t> c = nextUtf8Character(value, at);
    if (!c) {
        appendEscapedByte(text, static_cast<unsigned char>(value[at]));
        ++at;
    } else if (*c < 0x20 || *c == 0x7f) {
        appendEscapedByte(text, static_cast<unsigned char>(*c));
    } else if ((*c >= 0x80 && *c <= 0x9f) || bidirectionalControl(*c) || *c == 0xFEFF) {
        // A turn of the writing's direction would turn the message around it.
        constexpr char digits[] = "0123456789abcdef";
        text += "\\u";
        for (const int shift : {12, 8, 4, 0}) text += digits[(*c >> shift) & 0xf];
    } else {
        text.append(value.substr(start, at - start));
    }
}

}  // namespace

std::string userLine(std::string_view message) {
    std::string line = "quillmoor: ";
    line += message;
    line += '\n';
    return line;
}

void tellUser(std::string_view message) {
    const std::string line = userLine(message);
    std::fputs(line.c_str(), stderr);
}

int tellUnhandledFailure(const std::exception& failure) {
    tellUser(dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? "out of memory" : failure.what());
    return exitStatus::software;
}

std::string shownValue(std::string_view value) {
    std::string text;
    std::size_t at = 0;
    for (std::size_t characters = 0; at < value.size(); ++characters) {
        if (characters == longestShownValue) {
            text += "...";
            break;
        }
        appendShownCharacter(text, value, at);
    }
    return text;
}

std::string shownMessage(std::string_view message) {
    std::string text;
    std::size_t at = 0;
    std::size_t wordLength = 0;
    while (at < message.size()) {
        if (message[at] == ' ') {
            text += ' ';
            ++at;
            wordLength = 0;
            continue;
        }
        if (wordLength == longestShownValue) {
            text += "...";
            while (at < message.size() && message[at] != ' ') ++at;
            continue;
        }
        appendShownCharacter(text, message, at);
        ++wordLength;
    }
    return text;
}
