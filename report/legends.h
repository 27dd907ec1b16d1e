// report/legends.h: the legends of the daily page and of the tables, built
// from one set of pieces with the spacing of each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct SessionState;

// "Major=2 hours", `between`, "Minor=1 hour".
std::string periodLengthsLegend(std::string_view between);

// "Accurate within" and the accuracy in minutes, "minute" or "minutes" by
// accuracyWording, behind `indent` blanks (one more before "minutes").
std::string accuracyLegend(const SessionState& session, std::size_t indent);

// The three marks of the run's device with their meanings, with the given
// blanks after the full-moon and the new-moon entries.
std::string markLegend(const SessionState& session, std::size_t gapAfterFullMoon, std::size_t gapAfterNewMoon);
