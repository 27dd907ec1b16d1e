// report/json_export.cpp: day records as JSON.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "report/data_exports.h"
#include "report/export_fields.h"

namespace {

nlohmann::ordered_json timeOrNull(const DayRecord& r, const std::optional<int>& minutes) {
    return minutes ? nlohmann::ordered_json(isoLocalTime(r, *minutes)) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json dayObject(const DayRecord& r) {
    nlohmann::ordered_json periods = nlohmann::ordered_json::object();
    for (const PeriodColumn& column : periodColumns) {
        const std::optional<PeriodSpan>& span = periodIn(r, column.slot);
        periods[std::string(column.key)] =
            span ? nlohmann::ordered_json{{"start", isoLocalTime(r, span->startMinutes)}, {"end", isoLocalTime(r, span->endMinutes)}}
                 : nlohmann::ordered_json(nullptr);
    }
    const std::string_view mark = markText(r);
    return {
        {"date", isoDate(r)},
        {"weekday", weekdayText(r)},
        {"sunrise", timeOrNull(r, r.sunrise)},
        {"sunset", timeOrNull(r, r.sunset)},
        {"moonrise", timeOrNull(r, r.moonrise)},
        {"moonset", timeOrNull(r, r.moonset)},
        {"moon_upper_transit", timeOrNull(r, r.moonUpperTransit)},
        {"moon_lower_transit", timeOrNull(r, r.moonLowerTransit)},
        {"periods", periods},
        {"mark", mark.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(mark))},
        // Three decimals, as in the CSV.
        {"illuminated_fraction", std::round(r.illuminatedFraction * 1000) / 1000},
        {"phase", r.phaseName},
        {"dst_in_effect", r.dstInEffect},
    };
}

}  // namespace

void writeJson(std::ostream& out, const ExportPlace& place, const std::vector<DayRecord>& records) {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const DayRecord& r : records) days.push_back(dayObject(r));
    const nlohmann::ordered_json document = {{"place", {{"name", place.name}}}, {"days", std::move(days)}};
    out << document.dump(2) << '\n';
}
