#include "astro/day_texts.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "astro/clock_text.h"
#include "session/session.h"

namespace {

// The fixed texts of moon events that cannot be shown as a time.
const char* const moonNeverCrossesHorizon = "......";
const char* const moonEventMissed = "------";
const char* const moonEventMissedAgain = "12:01a";
// A slot without a period.
const char* const periodOutsideTheDay = "12:00";
// An own place's slot without a period.
const char* const noPeriodInTheSlot = "-----";

// The text of a moon event's result.
void writeEventText(const MoonEventResult& event, std::string& text) {
    switch (event.kind) {
    case MoonEventKind::At:
        writeClockWithSuffixOfMinute(event.minutes, text);
        return;
    case MoonEventKind::NeverCrosses:
        text.assign(moonNeverCrossesHorizon);
        return;
    case MoonEventKind::Missed:
        text.assign(moonEventMissed);
        return;
    case MoonEventKind::MissedAgain:
        text.assign(moonEventMissedAgain);
        return;
    }
}

// hh:mm of a minute of the day 0 .. 1440 into `text`, five characters.
void writeTwentyFourHourClock(int minutes, std::string& text) {
    const int hour = minutes / 60;
    const int minute = minutes % 60;
    text.assign({static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                 static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)});
}

void writeTwentyFourHourEvent(const std::optional<int>& minutes, std::string& text, std::string& suffix) {
    if (!minutes) return;
    writeTwentyFourHourClock(*minutes, text);
    suffix.assign(1, ' ');
}

void writeTwentyFourHourMoonEvent(const MoonEventResult& event, std::string& text) {
    if (event.kind != MoonEventKind::At) return;
    writeTwentyFourHourClock(event.minutes, text);
    text += ' ';
}

// Each period slot with its text.
std::array<std::pair<PeriodSlot, std::string*>, 4> periodSlotTexts(DayResults& day) {
    return {{{PeriodSlot::MinorAm, &day.minorAmText},
             {PeriodSlot::MajorAm, &day.majorAmText},
             {PeriodSlot::MinorPm, &day.minorPmText},
             {PeriodSlot::MajorPm, &day.majorPmText}}};
}

}  // namespace

void writeSunTexts(DayResults& day) {
    writeClockOfMinute(day.result.sunrise, day.sunriseText);
    writeClockOfMinute(day.result.sunset, day.sunsetText);
    writeClockSuffixOfMinute(day.result.sunrise, day.sunriseSuffix);
    writeClockSuffixOfMinute(day.result.sunset, day.sunsetSuffix);
}

void writeMoonTexts(DayResults& day) {
    writeEventText(day.result.moonrise, day.moonriseText);
    writeEventText(day.result.moonUpperTransit, day.moonUpText);
    writeEventText(day.result.moonLowerTransit, day.moonDownText);
}

void writePeriodText(const std::optional<int>& centre, std::string& text) {
    if (centre)
        writeClockOfMinute(centre, text);
    else
        text.assign(periodOutsideTheDay);
}

void writePeriodTexts(DayResults& day) {
    const auto centre = [&](PeriodSlot slot) { return day.result.periodCentres[static_cast<std::size_t>(slot)]; };
    writePeriodText(centre(PeriodSlot::MinorAm), day.minorAmText);
    writePeriodText(centre(PeriodSlot::MajorAm), day.majorAmText);
    writePeriodText(centre(PeriodSlot::MinorPm), day.minorPmText);
    writePeriodText(centre(PeriodSlot::MajorPm), day.majorPmText);
}

void writeOwnPlacePeriodTexts(DayResults& day) {
    writePeriodTexts(day);
    for (const auto& [slot, text] : periodSlotTexts(day))
        if (!day.result.periodCentres[static_cast<std::size_t>(slot)]) text->assign(noPeriodInTheSlot);
}

void writeTwentyFourHourTexts(DayResults& day) {
    writeTwentyFourHourEvent(day.result.sunrise, day.sunriseText, day.sunriseSuffix);
    writeTwentyFourHourEvent(day.result.sunset, day.sunsetText, day.sunsetSuffix);
    writeTwentyFourHourMoonEvent(day.result.moonrise, day.moonriseText);
    writeTwentyFourHourMoonEvent(day.result.moonUpperTransit, day.moonUpText);
    writeTwentyFourHourMoonEvent(day.result.moonLowerTransit, day.moonDownText);
    for (const auto& [slot, text] : periodSlotTexts(day))
        if (const std::optional<int> minutes = day.result.periodCentres[static_cast<std::size_t>(slot)])
            writeTwentyFourHourClock(*minutes, *text);
}
