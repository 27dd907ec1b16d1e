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
// moonset, and the day's mark. The cells after the phase carry their
// heading as a data-label, for a phone's card. Written as the days come.
std::unique_ptr<DayRecordWriter> dayTableHtmlWriter(std::ostream& out);
