/*
 * Lays out a help page's examples in two columns, translating heading and explanations.
 */
#include "app/command/help_examples.h"

#include <algorithm>

#include "platform/reader_language.h"

namespace {

constexpr std::size_t explanationColumn = 49;

}  // namespace

std::string examplesText(std::span<const HelpExample> examples) {
    std::string text = std::string(translated("Examples:")) + "\n";
    for (const HelpExample& example : examples) {
        std::string line = std::string("  ") + example.command;
        // The limit is 50, so a line of 48 characters stays whole with its two blanks and its
        // explanation starts at 50; from 49 characters on the explanation moves down.
        if (line.size() + 2 <= explanationColumn + 1)
            line.append(std::max(explanationColumn, line.size() + 2) - line.size(), ' ');
        else
            line += "\n" + std::string(explanationColumn, ' ');
        text += line + translated(example.explanation) + "\n";
    }
    return text;
}
