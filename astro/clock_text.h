// astro/clock_text.h: event times as clock texts.
#pragma once

#include <string>

// Five characters, 12-hour form without suffix: 5.3 -> " 5:18". A negative
// value first gains one sidereal day (23.9344 h). Any value gives a defined
// five-character text.
std::string formatClock(double hours);

// Six characters, with "a" before noon and "p" from noon: 20.72 -> " 8:43p".
std::string formatClockWithSuffix(float hours);
