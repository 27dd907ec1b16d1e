// astro/day_results.h: the computations of one day, in their fixed order.
#pragma once

struct SessionState;

// The day's results once its weekday and solar-lunar offset are set: the
// daylight-saving rule, sunrise and sunset, the moon's events, the next day's
// elements (dayNumber then counts the next day), the solunar periods and the
// day's mark. Each step reads what the one before it left in the record.
void computeDayResults(SessionState& session);
