// report/reader_words.h: calendar words and sentences for people, in the
// reader's language (platform/reader_language.h) and clock
// (platform/reader_clock.h). Month and weekday names come from the
// language's locale data; sentences from the program's catalogues.
#pragma once

#include <string>

#include "platform/reader_language.h"

// January .. December for 1 .. 12 ("Juli"); empty for another number.
std::string readerMonthName(int month);

// The weekday abbreviated, 1 Sunday .. 7 Saturday ("Mon", "Mo."); empty
// for another number.
std::string readerWeekdayName(int weekday);

// The label of an hour of the day 0 .. 24 on a time axis: "12a", "3p" on
// the 12-hour clock, "00", "15", "24" on the 24-hour clock.
std::string hourLabel(int hour);
