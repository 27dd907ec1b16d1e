#include "app/command/run_span.h"

#include <chrono>

#include "app/iso_date.h"
#include "app/run_output.h"
#include "app/run_plan.h"
#include "astro/calendar.h"
#include "platform/reader_language.h"

namespace {

std::chrono::sys_days daysOf(CalendarDate date) {
    return std::chrono::year_month_day{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

void requireInRange(CalendarDate date, const char* what) {
    if (!dateInDayNumberRange(date.year, date.month, date.day))
        throw CommandFailure{exitStatus::usage, std::string(what) + " " + isoDateText(date) + ": " +
                                                std::string(dayNumberRangeText)};
}

}  // namespace

RunSpan runSpanOf(const TableRequest& request) {
    RunSpan span;
    span.first = request.start;
    if (request.period == ReportPeriod::Monthly) span.first.day = 1;
    requireInRange(request.start, "--start");

    CalendarDate last = span.first;
    if (request.days) {
        if (*request.days < 1 || *request.days > longestRunDays)
            throw CommandFailure{exitStatus::usage, "--days " + std::to_string(*request.days) + ": " +
                                                filledIn(translated("give 1 to {1} days (100 years)"),
                                                         {std::to_string(longestRunDays)})};
        last = dateAfter(span.first, *request.days - 1);
    } else if (request.months) {
        if (*request.months < 1 || *request.months > 1200)
            throw CommandFailure{exitStatus::usage,
                                 "--months " + std::to_string(*request.months) + ": " +
                                     translated("give 1 to 1200 months (100 years)")};
        last = lastDayOfMonthAfter(span.first, *request.months);
    } else if (request.end) {
        last = *request.end;
        if (daysOf(last) < daysOf(request.start))
            throw CommandFailure{exitStatus::usage, filledIn(translated("--end {1} lies before --start {2}"),
                                                             {isoDateText(last), isoDateText(request.start)})};
    } else if (request.period != ReportPeriod::Daily) {
        last = lastDayOfMonthAfter(span.first, naturalMonths(request.place));
    }
    requireInRange(last, request.end ? "--end" : translated("the run's last day"));
    // Printed tables are whole tables: the last weekly one runs on to its
    // seventh day, up to six days past the last day asked for, and a monthly
    // one covers its whole month. The data formats hold just the days asked for.
    const OutputFormat* format = findOutputFormat(request.format);
    if (format != nullptr && format->source == FormatSource::PrintedTables) {
        const CalendarDate lastTableDay = dateAfter(last, 6);
        if (request.period == ReportPeriod::Weekly &&
            !dateInDayNumberRange(lastTableDay.year, lastTableDay.month, lastTableDay.day))
            throw CommandFailure{exitStatus::usage, filledIn(translated("the last weekly table from {1} would run past 2100-02-25, the last date the tables hold"),
                                          {isoDateText(last)})};
        const CalendarDate monthEnd = lastDayOfMonthAfter(last, 1);
        if (request.period == ReportPeriod::Monthly &&
            !dateInDayNumberRange(monthEnd.year, monthEnd.month, monthEnd.day))
            throw CommandFailure{exitStatus::usage, filledIn(translated("the last monthly table, to {1}, would run past 2100-02-25, the last date the tables hold"),
                                          {isoDateText(monthEnd)})};
    }

    span.dayCount = static_cast<int>((daysOf(last) - daysOf(span.first)).count()) + 1;
    if (span.dayCount > longestRunDays)
        throw CommandFailure{exitStatus::usage, filledIn(translated("the run from {1} to {2} is longer than 100 years"),
                                                                 {isoDateText(span.first), isoDateText(last)})};
    span.last = last;
    span.monthCount = (last.year - span.first.year) * 12 + (last.month - span.first.month) + 1;
    return span;
}
