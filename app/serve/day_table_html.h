// app/serve/day_table_html.h: day records as the table of days of the
// server's page.
#pragma once

#include <memory>
#include <ostream>

#include "report/data_exports.h"

// An HTML table, a row per day: the date and weekday, sunrise and sunset,
// moonrise and moonset, the four periods (start to end, 24-hour local clock;
// a period across midnight shows its times on the clock), the moon's phase
// and lit part, the day's mark and its rating in stars ("★★★☆"). Written as
// the days come.
std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out);
