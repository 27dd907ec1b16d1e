// astro/day_texts.h: clock texts of the day result that more than one
// computation writes.
#pragma once

struct DayResults;

// sunriseText, sunsetText and their suffixes from the result's sunrise and
// sunset: "-----" and " " for an event the day does not have.
void writeSunTexts(DayResults& day);
