#include "report/tide_report.h"

#include <libical/ical.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "report/csv_field.h"
#include "report/glance_texts.h"
#include "tides/tide_height.h"

namespace {

// The clock's reading of an instant, broken into its fields.
struct ClockReading {
    int year, month, day, hour, minute, second, weekday;  // weekday 0 = Sunday
};

ClockReading readingOf(std::int64_t utcSeconds, int utcOffsetSeconds) {
    const std::int64_t local = utcSeconds + utcOffsetSeconds;
    const UtcYearTime year = utcYearTimeOf(local);
    std::int64_t days = year.secondsIntoYear / 86400;
    const int secondOfDay = static_cast<int>(year.secondsIntoYear % 86400);
    int month = 1;
    while (month < 12 && utcSecondsOfDate(year.year, month + 1, 1) - utcSecondsOfDate(year.year, 1, 1) <= days * 86400)
        ++month;
    days -= (utcSecondsOfDate(year.year, month, 1) - utcSecondsOfDate(year.year, 1, 1)) / 86400;
    const std::int64_t dayNumber = utcSecondsOfDate(year.year, month, static_cast<int>(days) + 1) / 86400;
    const int weekday = static_cast<int>(((dayNumber % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    return {year.year, month, static_cast<int>(days) + 1, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60,
            weekday};
}

std::string offsetText(int utcOffsetSeconds) {
    const int minutes = std::abs(utcOffsetSeconds) / 60;
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d:%02d", utcOffsetSeconds < 0 ? '-' : '+', minutes / 60 % 100, minutes % 60);
    return text;
}

std::string dateText(const ClockReading& r) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", r.year % 10000, r.month, r.day);
    return text;
}

// The row's clock time, truncated to the minute as every output's times are.
ClockReading minuteOf(const TideReportRow& row) { return readingOf(row.utcSeconds, row.utcOffsetSeconds); }

std::string hourMinute(const ClockReading& r) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", r.hour, r.minute);
    return text;
}

// The row's time as the reader's clock shows it: "17:07", or "5:07 p.m."
// set right in the width of "11:07 p.m.".
std::string readerTime(const ClockReading& r) {
    std::string text = clockWords(r.hour * 60 + r.minute);
    constexpr std::size_t twelveHourWidth = 10;
    if (text.size() > 5 && text.size() < twelveHourWidth) text.insert(0, twelveHourWidth - text.size(), ' ');
    return text;
}

std::string heightText(double height, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, height);
    return text;
}

std::string csvField(std::string_view field) {
    std::string text;
    appendCsvField(text, field);
    return text;
}

const char* kindOf(const TideReportRow& row) { return row.high ? "high" : "low"; }

std::string datumPhrase(const TideReport& report) {
    return report.datum.empty() ? std::string("the station's datum") : report.datum;
}

void deleteComponent(icalcomponent* component) { icalcomponent_free(component); }
using Component = std::unique_ptr<icalcomponent, decltype(&deleteComponent)>;

icaltimetype icalUtcOf(std::int64_t utcSeconds) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(utcSeconds), 0, icaltimezone_get_utc_timezone());
}

}  // namespace

std::string tideStationLine(const TideReport& report) {
    std::string line = report.stationName;
    if (report.kilometres) line += ", " + heightText(*report.kilometres, 1) + " km";
    return line;
}

std::string tideInstantText(std::int64_t utcSeconds, int utcOffsetSeconds) {
    const ClockReading r = readingOf(utcSeconds, utcOffsetSeconds);
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02d", r.hour, r.minute, r.second);
    return dateText(r) + time + offsetText(utcOffsetSeconds);
}

std::string tideText(const TideReport& report) {
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string text = "Tides at " + tideStationLine(report);
    if (!report.placeName.empty()) text += " from " + report.placeName;
    text += "\n";
    if (!report.referenceName.empty()) text += "Offsets from " + report.referenceName + "\n";
    text += "Heights in " + report.unitSymbol + " above " + datumPhrase(report) + "; times " + report.zoneName + "\n";
    for (const TideReportRow& row : report.rows) {
        const ClockReading r = minuteOf(row);
        std::string height = heightText(row.height, 2);
        height.insert(0, height.size() < 6 ? 6 - height.size() : 0, ' ');
        text += dateText(r) + " " + weekdays[r.weekday] + " " + readerTime(r) + "  " + (row.high ? "high " : "low  ") +
                " " + height + " " + report.unitSymbol + "\n";
    }
    if (report.rows.empty()) text += "no high or low water in these days\n";
    return text;
}

std::string tideCsv(const TideReport& report) {
    std::string text = "date,time,utc_offset,tide,height,unit,datum,station,station_km\r\n";
    const std::string station = csvField(report.stationName);
    const std::string kilometres = report.kilometres ? heightText(*report.kilometres, 1) : "";
    for (const TideReportRow& row : report.rows) {
        const ClockReading r = minuteOf(row);
        for (const std::string& field : {dateText(r), hourMinute(r), offsetText(row.utcOffsetSeconds),
                                         std::string(kindOf(row)), heightText(row.height, 3), report.unitSymbol,
                                         csvField(report.datum), station})
            text.append(field).append(",");
        text.append(kilometres).append("\r\n");
    }
    return text;
}

std::string tideJson(const TideReport& report) {
    nlohmann::ordered_json station = {{"name", report.stationName},
                                      {"id", report.stationId},
                                      {"latitude", report.stationLatitude},
                                      {"longitude", report.stationLongitude},
                                      {"kind", report.referenceName.empty() ? "reference" : "subordinate"},
                                      {"offsets_from", report.referenceName.empty()
                                                           ? nlohmann::ordered_json()
                                                           : nlohmann::ordered_json(report.referenceName)}};
    if (report.kilometres) station["distance_km"] = std::round(*report.kilometres * 10) / 10;
    nlohmann::ordered_json tides = nlohmann::ordered_json::array();
    for (const TideReportRow& row : report.rows)
        tides.push_back({{"time", tideInstantText(row.utcSeconds, row.utcOffsetSeconds)},
                         {"tide", kindOf(row)},
                         {"height", std::round(row.height * 1000) / 1000}});
    nlohmann::ordered_json whole = {{"station", station}};
    if (!report.placeName.empty()) whole["place"] = report.placeName;
    whole["unit"] = report.unitSymbol;
    whole["datum"] = report.datum;
    whole["timezone"] = report.zoneName;
    whole["tides"] = tides;
    return whole.dump(2) + "\n";
}

std::string tideIcs(const TideReport& report) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT), deleteComponent);
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Quillmoor//Quillmoor Times//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    const std::string name = "Tides at " + report.stationName;
    icalcomponent_add_property(calendar.get(), icalproperty_new_name(name.c_str()));
    const std::string description = "Height in " + report.unitSymbol + " above " + datumPhrase(report) + " at " +
                                    tideStationLine(report) + ".";
    for (const TideReportRow& row : report.rows) {
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        const std::string uid = std::to_string(row.utcSeconds) + "-" + kindOf(row) + "-tide-" +
                                std::to_string(report.stationId) + "@quillmoor";
        icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(icalUtcOf(row.utcSeconds)));
        icalcomponent_add_property(event, icalproperty_new_dtstart(icalUtcOf(row.utcSeconds)));
        icalcomponent_add_property(event, icalproperty_new_dtend(icalUtcOf(row.utcSeconds)));
        const std::string summary =
            std::string(row.high ? "High water " : "Low water ") + heightText(row.height, 1) + " " + report.unitSymbol;
        icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
        icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
        icalcomponent_add_property(event, icalproperty_new_location(report.stationName.c_str()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string whole = text;
    std::free(text);
    return whole;
}
