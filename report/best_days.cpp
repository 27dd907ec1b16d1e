#include "report/best_days.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>

#include "report/export_fields.h"
#include "report/glance_texts.h"
#include "report/json_place.h"
#include "report/reader_words.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int noon = 720;


// The day's sunrise or sunset nearest to `minutes`.
std::optional<SunMoment> nearestSun(const DayRecord& r, int minutes) {
    std::optional<SunMoment> nearest;
    for (const auto& [isSunrise, time] : {std::pair{true, r.sunrise}, std::pair{false, r.sunset}}) {
        if (!time) continue;
        if (!nearest || std::abs(*time - minutes) < std::abs(nearest->minutes - minutes))
            nearest = SunMoment{isSunrise, *time};
    }
    return nearest;
}

// "(sunrise 5:26)"; the half of the day only where it is not the usual one.
std::string sunWords(const SunMoment& sun) {
    const bool usualHalf = sun.sunrise == (((sun.minutes % 1440) + 1440) % 1440 < noon);
    return filledIn(sun.sunrise ? translated("(sunrise {1})") : translated("(sunset {1})"),
                    {usualHalf ? shortClock(sun.minutes) : clockWords(sun.minutes)});
}

// The period's kind as the text line names it: "major", "minor".
std::string_view kindWords(const PeriodEvent& period) { return period.major ? translated("major") : translated("minor"); }

}  // namespace

std::optional<DayHighlight> bestPeriodOf(const DayRecord& r) {
    std::optional<DayHighlight> best;
    std::tuple<int, int, int> bestKey{INT_MAX, INT_MAX, INT_MAX};
    for (const PeriodEvent& period : r.periods) {
        const std::optional<SunMoment> sun = nearestSun(r, period.centre.minutes);
        const bool meets = sun && meetsSunHour(period, sun->minutes);
        const int gap = sun ? std::abs(period.centre.minutes - sun->minutes) : INT_MAX;
        // Meeting the sun first, then the major periods, then the nearer.
        const std::tuple<int, int, int> key{meets ? 0 : 1, period.major ? 0 : 1, gap};
        if (key < bestKey) {
            bestKey = key;
            best = DayHighlight{period, sun};
        }
    }
    return best;
}

bool ranksBefore(const BestDay& a, const BestDay& b) {
    if (a.rating.stars != b.rating.stars) return a.rating.stars > b.rating.stars;
    const int gapA = a.rating.majorSunGapMinutes.value_or(INT_MAX);
    const int gapB = b.rating.majorSunGapMinutes.value_or(INT_MAX);
    if (gapA != gapB) return gapA < gapB;
    return std::tie(a.record.year, a.record.month, a.record.day) < std::tie(b.record.year, b.record.month, b.record.day);
}

void BestDaysRanking::add(const DayRecord& record) {
    const std::optional<DayRating> rating = rateDay(record);
    if (!rating) return;
    days_.push_back(BestDay{record, *rating, bestPeriodOf(record)});
    if (days_.size() >= 2 * top_ + 64) keepBest();
}

void BestDaysRanking::keepBest() {
    const std::size_t kept = std::min(top_, days_.size());
    std::partial_sort(days_.begin(), days_.begin() + static_cast<std::ptrdiff_t>(kept), days_.end(), ranksBefore);
    days_.resize(kept);
}

std::vector<BestDay> BestDaysRanking::ranked() {
    keepBest();
    return days_;
}

void writeBestDaysText(std::ostream& out, const ExportPlace& place, const std::vector<BestDay>& days,
                       const DayRecord& firstDay, const DayRecord& lastDay) {
    out << filledIn(translated("{1}: the {2} from {3} to {4}"),
                    {readablePlaceName(place.name),
                     countedWords("{1} best day", "{1} best days", static_cast<long>(days.size())), dayWords(firstDay),
                     dayWords(lastDay)})
        << '\n';
    for (const BestDay& day : days) {
        out << dayWords(day.record) << ' ' << ratingStars(day.rating.stars);
        if (day.highlight) {
            out << ' ' << kindWords(day.highlight->period) << ' ' << spanWords(day.highlight->period);
            if (day.highlight->sun) out << ' ' << sunWords(*day.highlight->sun);
        } else {
            out << ' ' << translated("no solunar period");
        }
        out << '\n';
    }
}

// The ISO 8601 start and end of a period of the day, at their instants (an
// own place's with its clock's offsets then).
std::pair<std::string, std::string> periodIso(const DayRecord& r, const PeriodEvent& period) {
    return {isoLocalTime(r, period.start), isoLocalTime(r, period.end)};
}

// The ISO 8601 sunrise or sunset a highlight names.
std::string sunIso(const DayRecord& r, const SunMoment& sun) {
    return isoLocalTime(r, *eventTimes(r)[sun.sunrise ? 0 : 1].time);
}

void writeBestDaysCsv(std::ostream& out, const std::vector<BestDay>& days) {
    out << "rank,date,weekday,rating,period,period_start,period_end,sun_event,sun_time\r\n";
    int rank = 0;
    for (const BestDay& day : days) {
        const DayRecord& r = day.record;
        // No field has a comma, a quote or a line break: none is quoted.
        out << ++rank << ',' << isoDate(r) << ',' << weekdayText(r) << ',' << day.rating.stars << ',';
        const std::optional<DayHighlight>& h = day.highlight;
        if (h) {
            const auto [start, end] = periodIso(r, h->period);
            out << periodKindText(h->period) << ',' << start << ',' << end << ',';
        } else {
            out << ",,,";
        }
        if (h && h->sun)
            out << (h->sun->sunrise ? "sunrise," : "sunset,") << sunIso(r, *h->sun);
        else
            out << ',';
        out << "\r\n";
    }
}

void writeBestDaysJson(std::ostream& out, const ExportPlace& place, const std::vector<BestDay>& days) {
    Json list = Json::array();
    int rank = 0;
    for (const BestDay& day : days) {
        const DayRecord& r = day.record;
        Json entry;
        entry["rank"] = ++rank;
        entry["date"] = isoDate(r);
        entry["weekday"] = std::string(weekdayText(r));
        entry["rating"] = day.rating.stars;
        const std::optional<DayHighlight>& h = day.highlight;
        if (h) {
            const auto [start, end] = periodIso(r, h->period);
            entry["period"] = Json{{"kind", std::string(periodKindText(h->period))}, {"start", start}, {"end", end}};
        } else {
            entry["period"] = nullptr;
        }
        entry["sun"] = h && h->sun ? Json{{"event", h->sun->sunrise ? "sunrise" : "sunset"}, {"time", sunIso(r, *h->sun)}}
                                   : Json(nullptr);
        list.push_back(entry);
    }
    out << Json{{"place", placeObject(place)}, {"best_days", list}}.dump(2) << '\n';
}
