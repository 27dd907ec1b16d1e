// app/command/reader_help_formatter.h: the option parser's --help in the
// reader's language: the headings of the option groups and of the groups of
// options, and the sentences that say how many of a group's options a
// command takes.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// The parser's help formatter, with the words it writes itself translated
// (its labels are set as for CLI::Formatter). In English its help is the
// parser's own, byte for byte. A group's name is looked up in the
// catalogues, so names are marked with translatable() where they are given.
class ReaderHelpFormatter : public CLI::Formatter {
public:
    std::string make_group(std::string group, bool is_positional, std::vector<const CLI::Option*> opts) const override;
    std::string make_expanded(const CLI::App* sub) const override;
    std::string make_description(const CLI::App* app) const override;
};
