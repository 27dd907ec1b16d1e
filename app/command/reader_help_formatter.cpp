/*
 * Puts the option parser's own --help wording into the reader's language by overriding three steps
 * of its formatter. Group names are translated on their way into the base class, an option group's
 * heading is replaced after the base has built the text, and the sentence on how many options are
 * allowed is written here.
 */
#include "app/command/reader_help_formatter.h"

#include <utility>

#include "platform/reader_language.h"

std::string ReaderHelpFormatter::make_group(std::string group, bool is_positional,
                                            std::vector<const CLI::Option*> opts) const {
    return CLI::Formatter::make_group(translated(group.c_str()), is_positional, std::move(opts));
}

std::string ReaderHelpFormatter::make_expanded(const CLI::App* sub) const {
    std::string text = CLI::Formatter::make_expanded(sub);
    // Option groups are subcommands without a name, and that is how they are told from named
    // commands, whose text stays as the base built it.
    if (readerLanguage() == "en" || !sub->get_name().empty()) return text;
    // An option group is headed by its name in brackets, on the first line.
    const std::string heading = "[Option Group: " + sub->get_group() + "]";
    if (text.starts_with(heading))
        text.replace(0, heading.size(),
                     filledIn(translated("[Option Group: {1}]"), {translated(sub->get_group().c_str())}));
    return text;
}

std::string ReaderHelpFormatter::make_description(const CLI::App* app) const {
    const std::size_t fewest = app->get_require_option_min();
    const std::size_t most = app->get_require_option_max();
    const bool exactlyOne = fewest == 1 && most == 1;
    const bool atMost = most > 0 && fewest == 0;
    // Bounds of 1 and 1 or of 0 and N are worded here; others, such as 2 to 3, and required groups
    // keep the base's sentence.
    if (readerLanguage() == "en" || app->get_required() || !(exactlyOne || atMost))
        return CLI::Formatter::make_description(app);
    std::string text = app->get_description() + " \n[";
    text += exactlyOne ? translated("Exactly 1 of the following options is required")
                       : filledIn(translatedPlural("At most {1} of the following options is allowed",
                                                   "At most {1} of the following options are allowed", most),
                                  {std::to_string(most)});
    return text + "]\n";
}
