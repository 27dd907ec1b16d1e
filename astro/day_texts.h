// astro/day_texts.h: clock texts of the day result that more than one
// computation writes.
#pragma once

#include <optional>
#include <string>

struct DayResults;

// sunriseText, sunsetText and their suffixes from the result's sunrise and
// sunset: "-----" and " " for an event the day does not have.
void writeSunTexts(DayResults& day);

// moonriseText, moonUpText and moonDownText from the result's moon events: a
// time with its "a" or "p", "......" when the moon stays above or below the
// horizon all day, "------" for a miss and "12:01a" for a miss again.
void writeMoonTexts(DayResults& day);

// A period slot's text: its centre (a minute of the day, 0 .. 1440) as a
// clock time, or "12:00" for a slot without a period.
void writePeriodText(const std::optional<int>& centre, std::string& text);

// minorAmText, majorAmText, minorPmText and majorPmText from the result's
// period centres: a clock time, or "12:00" for a slot without a period.
void writePeriodTexts(DayResults& day);

// The same for an own place, whose slot without a period shows "-----" as a
// sun event the day does not have does.
void writeOwnPlacePeriodTexts(DayResults& day);

// The texts on the 24-hour clock, within the same columns, for the tables of
// a place that asks for it: "17:18" with a blank suffix for sunrise and
// sunset, "17:18 " for a moon event at a time, "17:18" for a period's centre
// (minute 1440 is "24:00"); the texts that are no time ("-----", "......",
// "------", "12:01a", a slot's text without a period) stay as they are.
void writeTwentyFourHourTexts(DayResults& day);
