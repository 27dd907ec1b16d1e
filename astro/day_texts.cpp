#include "astro/day_texts.h"

#include "astro/clock_text.h"
#include "session/session.h"

void writeSunTexts(DayResults& day) {
    writeClockOfMinute(day.result.sunrise, day.sunriseText);
    writeClockOfMinute(day.result.sunset, day.sunsetText);
    writeClockSuffixOfMinute(day.result.sunrise, day.sunriseSuffix);
    writeClockSuffixOfMinute(day.result.sunset, day.sunsetSuffix);
}
