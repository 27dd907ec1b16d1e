// app/serve/day_table_html.h: day records as the table of days of the
// server's page.
#pragma once

#include <memory>
#include <ostream>

#include "report/data_exports.h"

// An HTML table, a row per day, its cells in this order: the date and
// weekday, the day's rating in stars ("★★★☆"), the moon's phase and lit part,
// the four periods (start to end, 24-hour local clock; a period across
// midnight shows its times on the clock), sunrise and sunset, moonrise and
// moonset, and the day's mark; with a run's tides (ExportPlace::tides) last
// the day's high and low waters on the same clock ("high 5:42 a.m. 3.9, low
// ..."), the station, unit and datum in the heading's title. The cells after
// the phase carry their heading as a data-label, for a phone's card. Written
// as the days come.
std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out);
