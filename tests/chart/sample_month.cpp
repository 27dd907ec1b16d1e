#include "tests/chart/sample_month.h"
#include "tests/support/period_around.h"

namespace {

constexpr int minutesPerDay = 1440;
constexpr int noon = 720;

int onClock(int minutes) { return ((minutes % minutesPerDay) + minutesPerDay) % minutesPerDay; }

// Puts a period centred on `centre` into its slot unless the slot is taken,
// as a table has one period per column.
void placePeriod(DayRecord& day, bool major, int centre) {
    const bool morning = centre < noon;
    const PeriodSlot slot = major ? (morning ? PeriodSlot::MajorAm : PeriodSlot::MajorPm)
                                  : (morning ? PeriodSlot::MinorAm : PeriodSlot::MinorPm);
    if (day.periods.inSlot(slot) != nullptr) return;
    day.periods.add(periodAround(centre, major, day.utcOffsetMinutes));
}

}  // namespace

std::vector<DayRecord> sampleDays(int year, int month, int firstDay, int days, int firstWeekday) {
    std::vector<DayRecord> records;
    for (int i = 0; i < days; ++i) {
        DayRecord day;
        day.year = year;
        day.month = month;
        day.day = firstDay + i;
        day.weekday = (firstWeekday - 1 + i) % 7 + 1;
        day.utcOffsetMinutes = -300;
        day.dstInEffect = true;
        day.sunrise = 330 + i;
        day.sunset = 1230 - i;
        const int upper = onClock(200 + 50 * i);
        const int lower = onClock(upper + noon);
        day.moonUpperTransit = upper;
        day.moonLowerTransit = lower;
        if (day.day == 20) {
            day.moonUpperTransit.reset();
            day.moonLowerTransit.reset();
        } else {
            if (day.day != 10) day.moonrise = onClock(upper - 370);
            day.moonset = onClock(upper + 370);
            placePeriod(day, true, upper);
            placePeriod(day, true, lower);
            if (day.moonrise) placePeriod(day, false, *day.moonrise);
            placePeriod(day, false, *day.moonset);
        }
        if (day.day == 3) day.mark = DayMarkKind::FullMoon;
        if (day.day == 8) day.mark = DayMarkKind::PeakDay;
        if (day.day == 17) day.mark = DayMarkKind::NewMoon;
        day.dstChangeDay = day.day == 1;
        records.push_back(day);
    }
    return records;
}

std::vector<DayRecord> sampleJune() { return sampleDays(2026, 6, 1, 30, 2); }

ChartHeading sampleHeading() {
    return {"Made-up Lake, Somewhere", "Longitude 93.16 Latitude 44.59", 6, 2026, "  Accurate within 1 minute"};
}
