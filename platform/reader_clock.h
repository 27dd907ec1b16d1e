// platform/reader_clock.h: the clock a person reads times in, 12 or 24
// hours: one choice for the whole run, made before any text is written (and
// before the server's threads start), read by every writer of texts for
// people. The data formats keep ISO 8601 whatever it is.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class ClockHours { twelve, twentyFour };

// The run's clock; twelve hours until one is chosen.
ClockHours readerClock();
void chooseReaderClock(ClockHours hours);

// "12" and "24" as --clock and the settings file's clock give them; none
// for anything else.
std::optional<ClockHours> clockHoursNamed(std::string_view text);

// The locale the environment names for times: LC_ALL, LC_TIME or LANG, the
// first that is set and not empty ("" when none is). `environment` looks a
// variable up (null when unset).
std::string timeLocaleName(const std::function<const char*(const char*)>& environment);
