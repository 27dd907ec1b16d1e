// astro/fixed/day_step.h: the one way a run steps through its days.
//
// A run clears what one day carries to the next, seeds the elements of each
// month where its month iteration starts, and for each day computes the
// day's results in their fixed order, then hands the next day's elements
// over. The day loop, the tests and the benchmarks all step days through
// these, so that they compute the same days.
#pragma once

struct SessionState;

// What one day hands to the next (the mark, the moon texts that look back at
// the previous day, the change note and the note of periods the slots have no
// room for, whether daylight saving applied) as at
// program start, so that a run computes the same whatever ran before it.
void clearCarriedDayResults(SessionState& session);

// The month of currentMonth and currentYear, starting at the day dayNumber
// counts: monthLength, and that day's elements as both today's and the next
// day's.
void seedMonth(SessionState& session);

// Days that start at year-month-day outside a table's month iteration (a
// walk over consecutive days): the date, its day number, and its month
// seeded.
void startDaysAt(SessionState& session, int year, int month, int day);

// The start of the day dayNumber counts: its weekday and its solar-lunar
// offset, which the progress panel shows before the day's events.
void beginDay(SessionState& session);

// The rest of the day's results once it has begun: the daylight-saving rule,
// sunrise and sunset, the moon's events, the next day's elements (dayNumber
// then counts the next day), the solunar periods (a state's and the preset
// place's listed as events only where the run asks for the list) and the
// day's mark. Each step reads what the one before it left in the record. An
// own place's sun, moon and periods are found at their instants
// (astro/sky/own_place_day.h).
void computeDayResults(SessionState& session);

// beginDay and computeDayResults, for callers that show nothing in between.
void computeDay(SessionState& session);

// After a day: the next day's moon right ascension and sidereal angle become
// today's.
void handOverToNextDay(SessionState& session);

// For a walk over consecutive calendar days: the hand-over, then the next
// dayOfMonth; after a month's last day the month advances and is seeded, as
// at a month end inside a weekly table.
void moveToNextDay(SessionState& session);
