#include "report/now_glance.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/json_place.h"
#include "report/reader_words.h"

namespace {

using Json = nlohmann::ordered_json;
using std::chrono::sys_seconds;

// Whole minutes from `from` to `to`, a part of a minute counted whole.
long minutesUntil(sys_seconds from, sys_seconds to) {
    const long seconds = static_cast<long>((to - from).count());
    return seconds <= 0 ? 0 : (seconds + 59) / 60;
}

// "28 minutes", "1 minute", "6 h 16 min".
std::string durationWords(long minutes) {
    if (minutes < 60) return countedWords("{1} minute", "{1} minutes", minutes);
    return filledIn(translated("{1} h {2} min"), {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

std::chrono::sys_days dayOf(const DayRecord& day) {
    return std::chrono::sys_days{std::chrono::year{day.year} / static_cast<unsigned>(day.month) /
                                 static_cast<unsigned>(day.day)};
}

// The clock's offset at `now` as the days' own offsets tell it: a day whose
// offset differs from the day before changed at 2 a.m. of the clock before
// (the tables' daylight-saving rule).
int recordsOffsetAt(std::span<const DayRecord> days, sys_seconds now) {
    if (days.empty()) return 0;
    int offset = days.front().utcOffsetMinutes;
    for (std::size_t k = 1; k < days.size(); ++k) {
        const int before = days[k - 1].utcOffsetMinutes;
        if (days[k].utcOffsetMinutes == before) continue;
        const sys_seconds change = sys_seconds{dayOf(days[k])} + std::chrono::minutes{120 - before};
        if (now >= change) offset = days[k].utcOffsetMinutes;
    }
    return offset;
}

// "3:10-4:10 p.m.", with the weekday when the period is not today's.
std::string spanOfDay(const TimedPeriod& p, const DayRecord& today) {
    return (p.day != &today ? weekdayWords(*p.day) + " " : std::string()) + spanWords(p.period);
}

// "minor period 3:10-4:10 p.m.".
std::string periodWords(const TimedPeriod& p, const DayRecord& today) {
    return filledIn(p.period.major ? translated("major period {1}") : translated("minor period {1}"),
                    {spanOfDay(p, today)});
}

Json periodJson(const TimedPeriod& p, sys_seconds now, bool on) {
    Json object;
    object["kind"] = std::string(periodKindText(p.period));
    object["start"] = isoLocalTime(*p.day, p.period.start);
    object["end"] = isoLocalTime(*p.day, p.period.end);
    object["on"] = on;
    if (on)
        object["ends_in_minutes"] = minutesUntil(now, p.end);
    else
        object["starts_in_minutes"] = minutesUntil(now, p.start);
    return object;
}

Json timeJson(const DayRecord& day, const std::optional<ClockMinute>& time) {
    return time ? Json(isoLocalTime(day, *time)) : Json(nullptr);
}

}  // namespace

NowGlance nowGlanceOf(std::span<const DayRecord> days, sys_seconds now, std::optional<int> offsetMinutesNow) {
    NowGlance glance;
    glance.now = now;
    const int offset = offsetMinutesNow ? *offsetMinutesNow : recordsOffsetAt(days, now);
    const sys_seconds local = now + std::chrono::minutes{offset};
    const std::chrono::sys_days localDay = std::chrono::floor<std::chrono::days>(local);
    for (const DayRecord& day : days) {
        if (dayOf(day) == localDay) {
            glance.today = &day;
            glance.clock = {static_cast<int>(std::chrono::floor<std::chrono::minutes>(local - localDay).count()), offset};
        }
        for (const PeriodEvent& period : day.periods) {
            // At their instants: an own place's with its clock's offsets then.
            const TimedPeriod p{&day, period, utcInstant(day, period.start), utcInstant(day, period.end)};
            const bool on = p.start <= now && now < p.end;
            if (on && !glance.periodOn) {
                glance.period = p;
                glance.periodOn = true;
            } else if (!glance.periodOn && p.start > now && (!glance.period || p.start < glance.period->start)) {
                glance.period = p;
            }
            if (period.major && p.start > now && (!glance.nextMajor || p.start < glance.nextMajor->start))
                glance.nextMajor = p;
        }
        if (day.glance.moon && day.glance.moon->phase && !glance.nextPhase &&
            utcInstant(day, day.glance.moon->phase->time) > now)
            glance.nextPhase = TimedPhase{&day, *day.glance.moon->phase};
    }
    return glance;
}

void writeNowText(std::ostream& out, const ExportPlace& place, const NowGlance& glance) {
    out << readablePlaceName(place.name);
    if (glance.today == nullptr) {
        out << translated(": the moment lies outside the days worked out") << '\n';
        return;
    }
    const DayRecord& today = *glance.today;
    out << ", " << dayWords(today) << ' ' << clockWords(glance.clock.minutes) << '\n';
    if (glance.period) {
        const TimedPeriod& p = *glance.period;
        if (glance.periodOn)
            out << filledIn(translated("Now: {1}, ends in {2}"),
                            {periodWords(p, today), durationWords(minutesUntil(glance.now, p.end))});
        else
            out << filledIn(translated("Next: {1}, starts in {2}"),
                            {periodWords(p, today), durationWords(minutesUntil(glance.now, p.start))});
        out << '\n';
    }
    if (glance.nextMajor && !(glance.period && !glance.periodOn && glance.period->period.major))
        out << filledIn(translated("Next major period: {1}, starts in {2}"),
                        {spanOfDay(*glance.nextMajor, today),
                         durationWords(minutesUntil(glance.now, glance.nextMajor->start))})
            << '\n';
    out << translated("Today");
    if (today.rating)
        out << ' ' << ratingStars(*today.rating) << " ("
            << filledIn(translated("{1} of 4"), {std::to_string(*today.rating)}) << ")";
    const char* none = translated("none");
    out << ": "
        << filledIn(translated("sunrise {1}, sunset {2}"),
                    {today.sunrise ? clockWords(*today.sunrise) : none, today.sunset ? clockWords(*today.sunset) : none})
        << '\n';
    if (today.glance.moon) {
        out << filledIn(translated("Moon: {1}, {2} lit"), {elongationPhaseWords(today.glance.moon->elongationDegrees),
                                                           litPercent(today.glance.moon->litFraction)});
        if (glance.nextPhase)
            out << "; " << principalPhaseWords(glance.nextPhase->phase.phase) << ' '
                << dayWords(*glance.nextPhase->day) << ' ' << clockWords(glance.nextPhase->phase.time.minutes);
        out << '\n';
    }
}

void writeNowJson(std::ostream& out, const ExportPlace& place, const NowGlance& glance) {
    Json document;
    document["place"] = placeObject(place);
    if (glance.today == nullptr) {
        document["now"] = nullptr;
        out << document.dump(2) << '\n';
        return;
    }
    const DayRecord& today = *glance.today;
    document["now"] = isoLocalTime(today, glance.clock);
    document["period"] = glance.period ? periodJson(*glance.period, glance.now, glance.periodOn) : Json(nullptr);
    document["next_major"] = glance.nextMajor ? periodJson(*glance.nextMajor, glance.now, false) : Json(nullptr);
    document["today"] = Json{{"date", isoDate(today)},
                             {"rating", today.rating ? Json(*today.rating) : Json(nullptr)},
                             {"sunrise", timeJson(today, eventTimes(today)[0].time)},
                             {"sunset", timeJson(today, eventTimes(today)[1].time)}};
    Json moon = nullptr;
    if (today.glance.moon) {
        moon = Json::object();
        moon["phase"] = std::string(phaseOfElongation(today.glance.moon->elongationDegrees));
        moon["lit_fraction"] = std::round(today.glance.moon->litFraction * 1000) / 1000;
        moon["next_phase"] = glance.nextPhase
                                 ? Json{{"phase", std::string(principalPhaseName(glance.nextPhase->phase.phase))},
                                        {"time", isoLocalTime(*glance.nextPhase->day, glance.nextPhase->phase.time)}}
                                 : Json(nullptr);
    }
    document["moon"] = moon;
    out << document.dump(2) << '\n';
}
