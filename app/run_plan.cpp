#include "app/run_plan.h"

#include <type_traits>

#include "app/location.h"
#include "astro/calendar.h"
#include "astro/daylight_saving.h"
#include "platform/platform.h"

namespace {

// The printer's line width once it is chosen; no printed line is longer.
constexpr int printerLineWidth = 78;

// The preset place keeps daylight saving time by the rule of its state.
constexpr const char* presetPlaceCode = "IN";

// The place of the plan with its accuracy wording; for a state and the
// preset place, the code whose daylight-saving rule the run's year decides.
// An own place's zone clock is read for the years from `firstYear` to `lastYear`.
std::optional<std::string> applyRunPlace(SessionState& session, Platform& platform, const RunPlace& place,
                                         int firstYear, int lastYear) {
    return std::visit(
        [&](const auto& where) -> std::optional<std::string> {
            using Where = std::decay_t<decltype(where)>;
            if constexpr (std::is_same_v<Where, PresetPlace>) {
                setPresetLocation(session);
                return presetPlaceCode;
            } else if constexpr (std::is_same_v<Where, StatePlace>) {
                std::optional<StateRecord> record = where.record;
                if (!record) record = findStateRecord(session, platform, where.code);
                if (!record) throw NoSuchState{where.code};
                applyStateRecord(session, *record, where.code, where.position);
                return where.code;
            } else {
                applyPlace(where, session, firstYear, lastYear);
                return std::nullopt;
            }
        },
        place);
}

// The first day the plan's run computes.
CalendarDate firstDayOf(const RunPlan& plan) {
    CalendarDate first = plan.start;
    if (plan.period == ReportPeriod::Monthly) first.day = 1;
    return first;
}

// The last day the plan asks for: the day given, or its last month's end.
CalendarDate lastDayOf(const RunPlan& plan) {
    return plan.lastDay ? *plan.lastDay : lastDayOfMonthAfter(firstDayOf(plan), plan.months);
}

}  // namespace

DayMarks marksFor(OutputDevice device) {
    if (device == OutputDevice::Screen) return {1, 2, 16};  // white face, black face, right-pointing triangle
    return {'F', 'N', '>'};
}

int naturalMonths(const RunPlace& place) { return std::holds_alternative<StatePlace>(place) ? 1 : 2; }

void setUpRun(SessionState& session, Platform& platform, const RunPlan& plan) {
    setReportPeriod(session.options, plan.period);
    setOutputDevice(session.options, plan.device);
    if (plan.device == OutputDevice::Printer) platform.printer.setLineWidth(printerLineWidth);
    session.options.fullMoonSymbol = static_cast<unsigned char>(plan.marks.fullMoon);
    session.options.newMoonSymbol = static_cast<unsigned char>(plan.marks.newMoon);
    session.options.peakDaySymbol = static_cast<unsigned char>(plan.marks.peakDay);
    session.options.withMoonset = plan.withMoonset;

    const CalendarDate first = firstDayOf(plan);
    const CalendarDate last = lastDayOf(plan);
    // A year on either side: a weekly table runs past the last day, and an
    // evening's events fall on the next local date.
    const std::optional<std::string> ruleCode = applyRunPlace(session, platform, plan.place, first.year - 1, last.year + 1);
    setUpStartDate(session, plan.start, plan.months);
    session.dates.lastDayOfRun = plan.lastDay ? computeDayNumber(last.month, last.year, last.day) : 0;
    session.dates.daysInRun = plan.period == ReportPeriod::Daily
                                  ? 1
                                  : static_cast<long>(computeDayNumber(last.month, last.year, last.day) -
                                                      computeDayNumber(first.month, first.year, first.day)) +
                                        1;
    // Whether a state keeps daylight saving time depends on the year (Indiana
    // from 2006 on), so it is decided once the start year is known.
    if (ruleCode)
        session.location.dstObserved =
            observesDaylightSaving(*ruleCode, static_cast<int>(session.dates.startYear)) ? 1 : 0;
    limitPlaceName(session);

    session.options.tipsWanted = plan.tipFile.empty() ? 0 : 1;
    if (!plan.tipFile.empty()) session.options.dataFileName = plan.tipFile;
}

bool planInDayNumberRange(const RunPlan& plan) {
    const CalendarDate first = firstDayOf(plan);
    if (!dateInDayNumberRange(first.year, first.month, first.day)) return false;
    if (plan.period == ReportPeriod::Daily) return true;
    // A weekly table may run six days past the last month's end; a run
    // with a last day stops there.
    CalendarDate last = lastDayOf(plan);
    if (plan.period == ReportPeriod::Weekly && !plan.lastDay) last = dateAfter(last, 6);
    return dateInDayNumberRange(last.year, last.month, last.day);
}
