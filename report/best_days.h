// report/best_days.h: the best days of a run, ranked by their rating, each
// with the period of the day that meets the sun best.
//
// Days of one rating are ranked by how near the centre of a major period
// comes to sunrise or sunset (DayRating::majorSunGapMinutes: the nearer the
// better, a day without one after those with one), then by date.
#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "report/data_exports.h"
#include "report/day_rating.h"
#include "report/day_record.h"

// A sunrise or sunset of the day.
struct SunMoment {
    bool sunrise = true;  // else the sunset
    int minutes = 0;
};

// The day's best period: a major period that overlaps the hour around
// sunrise or sunset, else a minor one that does, else the major (then the
// minor) period nearest to either; with the sun event nearest to its centre.
struct DayHighlight {
    PeriodEvent period;
    std::optional<SunMoment> sun;
};

// The day's best period; none for a day without periods.
std::optional<DayHighlight> bestPeriodOf(const DayRecord& record);

struct BestDay {
    DayRecord record;
    DayRating rating;
    std::optional<DayHighlight> highlight;
};

// Whether `a` ranks before `b`.
bool ranksBefore(const BestDay& a, const BestDay& b);

// The best days of those fed one after the other, keeping no more than
// about twice the days wanted at any time.
class BestDaysRanking {
public:
    explicit BestDaysRanking(int top) : top_(top > 0 ? static_cast<std::size_t>(top) : 1) {}
    // A day with the glance's moon (others have no rating and are passed over).
    void add(const DayRecord& record);
    // The best days, best first: at most as many as wanted.
    std::vector<BestDay> ranked();

private:
    void keepBest();
    std::size_t top_;
    std::vector<BestDay> days_;
};

// The ranked days as text: a heading line naming the place and the days of
// the run, then one line a day: "Sat 2027-06-19 ★★★★ major 5:55-7:55 a.m.
// (sunrise 5:26)".
void writeBestDaysText(std::ostream& out, const ExportPlace& place, const std::vector<BestDay>& days,
                       const DayRecord& firstDay, const DayRecord& lastDay);

// One line a day after the header: rank, date, weekday, rating, the best
// period's kind, start and end, and the sun event it meets (CR LF, RFC 4180).
void writeBestDaysCsv(std::ostream& out, const std::vector<BestDay>& days);

// {"place": {...}, "best_days": [{"rank", "date", "weekday", "rating",
// "period": {"kind", "start", "end"} or null, "sun": {"event", "time"} or null}]}.
void writeBestDaysJson(std::ostream& out, const ExportPlace& place, const std::vector<BestDay>& days);
