// app/command/help_examples.h: the examples at the end of a command's
// --help, each a command and what it gives, in the reader's language.
#pragma once

#include <span>
#include <string>

struct HelpExample {
    const char* command;      // as typed, ASCII
    const char* explanation;  // marked with translatable()
};

// "Examples:" and a line an example: the command after two blanks, its
// explanation (translated) at column 49, or on a line of its own at that
// column when the command leaves less than two blanks before it. Lines end
// with LF.
std::string examplesText(std::span<const HelpExample> examples);
