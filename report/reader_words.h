// report/reader_words.h: calendar words and sentences for people, in the
// reader's language (platform/reader_language.h) and clock
// (platform/reader_clock.h). Month and weekday names come from the
// language's locale data; sentences from the program's catalogues.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/reader_language.h"

// A message marked for the catalogues where it is written, translated where
// it is shown (tables of texts).
constexpr const char* translatable(const char* msgid) { return msgid; }

// January .. December for 1 .. 12 ("Juli"); empty for another number.
std::string readerMonthName(int month);

// The weekday abbreviated, 1 Sunday .. 7 Saturday ("Mon", "Mo."); empty
// for another number.
std::string readerWeekdayName(int weekday);

// `pattern` with "{1}", "{2}" ... replaced by the values in order, so that
// a translation may put them where its language has them.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// A count's phrase with its plural form in the reader's language, the
// count in place of "{1}": "4 best days", "1 minute".
std::string countedWords(const char* singular, const char* plural, long count);

// The label of an hour of the day 0 .. 24 on a time axis: "12a", "3p" on
// the 12-hour clock, "00", "15", "24" on the 24-hour clock.
std::string hourLabel(int hour);
