// report/glance_texts.h: the day at a glance in words, for the best days,
// the moment's glance and the calendar's descriptions.
//
// Clock times are minutes after the local midnight that starts the day;
// times before 0 or from 1440 on are those of the days either side.
#pragma once

#include <string>
#include <string_view>

#include "astro/sky/day_glance.h"
#include "report/day_record.h"

// Times follow the reader's clock (platform/reader_clock.h), words the
// reader's language; on the 24-hour clock every time is clock24's.

// "5:26 a.m.", "12:00 p.m." (noon), "12:05 a.m."; "05:26".
std::string clockWords(int minutes);

// "5:26" without the half of the day; "05:26".
std::string shortClock(int minutes);

// "23:44", the 24-hour clock.
std::string clock24(int minutes);

// A period's span: "5:55-7:55 a.m.", or "11:10 a.m.-1:10 p.m." across noon
// or midnight; "05:55-07:55".
std::string spanWords(const PeriodEvent& period);

// The rating as four stars, filled for its points: "★★★☆".
std::string ratingStars(int stars);

// The filled stars alone: "★★★" (empty for 0).
std::string filledStars(int stars);

// "new moon", "first quarter", "full moon", "last quarter", as the data
// formats write them (a text that ends in NUL).
std::string_view principalPhaseName(sky::PrincipalPhase phase);

// The moon's phase at local noon by its elongation, as the data formats
// write it: "waxing crescent", "waxing gibbous", "waning gibbous", "waning
// crescent" (a text that ends in NUL).
std::string_view phaseOfElongation(double elongationDegrees);

// The same two in the reader's language.
std::string principalPhaseWords(sky::PrincipalPhase phase);
std::string elongationPhaseWords(double elongationDegrees);

// The lit fraction as a whole percentage: "78%".
std::string litPercent(double litFraction);

// The place as sentences name it: the tables' name, whose wide gap between
// town and state ("Indianapolis  Indiana") reads as a comma.
std::string readablePlaceName(const std::string& tablesName);

// A day's weekday and date: "Sat 2027-06-19", "Sa. 2027-06-19".
std::string dayWords(const DayRecord& record);

// The day's weekday abbreviated: "Sat", "Sa.".
std::string weekdayWords(const DayRecord& record);

// The moon of the day in a few words: "waxing gibbous, 78% lit", or with
// the day's principal phase "full moon at 7:44 p.m., 100% lit".
std::string moonWords(const MoonOfDay& moon);
