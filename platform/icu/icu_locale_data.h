// platform/icu/icu_locale_data.h: what a language's own locale data (ICU's)
// says about clocks and calendar words.
//
// A locale is named as the environment names it ("de_DE.UTF-8", "nb",
// "en_US", "C"); the codeset and any "@modifier" are ignored.
#pragma once

#include <array>
#include <string>

#include "platform/reader_clock.h"

// The clock the locale's preferred time of day uses: its hour field of the
// skeleton "j" ('H' or 'k': 24 hours; 'h' or 'K': 12). "C", "POSIX" and an
// empty name, which name no one's custom, give 12 hours, the program's own.
ClockHours localeClockHours(const std::string& localeName);

// January .. December as the language names a month standing alone ("Juli"),
// and its weekdays Sunday .. Saturday, abbreviated as a date shows them
// ("So.", "Mo."), in UTF-8. The root locale's (English) for a language ICU
// does not know.
std::array<std::string, 12> monthNames(const std::string& language);
std::array<std::string, 7> weekdayAbbreviations(const std::string& language);
