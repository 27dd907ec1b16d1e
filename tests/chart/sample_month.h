// tests/chart/sample_month.h: a month of day records built by hand for a
// made-up place, shaped like the tables' days.
#pragma once

#include <vector>

#include "report/chart/month_chart.h"
#include "report/day_record.h"

// June 2026 (1 June a Monday): sunrise and sunset move a minute a day, the
// moon's upper transit 50 minutes a day; the majors sit on the transits, the
// minors on moonrise and moonset. Day 10 has no moonrise (and so no minor
// period for it), day 20 no moon event and no period at all; day 3 is a full
// moon, day 8 a peak day, day 17 a new moon, day 1 a daylight-saving change.
std::vector<DayRecord> sampleJune();

// The heading the sample is drawn with.
ChartHeading sampleHeading();

// The day records of `days` days from `firstDay` of `month`, shaped as above.
std::vector<DayRecord> sampleDays(int year, int month, int firstDay, int days, int firstWeekday);
