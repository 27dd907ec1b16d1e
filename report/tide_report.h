// report/tide_report.h: a run's high and low waters at one station, and the
// command line's writers of them (text, CSV, JSON, iCalendar).
//
// Texts are UTF-8. Heights are in `unitSymbol` above `datum`; instants are
// seconds since 1970-01-01 00:00 UTC, shown on the clock of `zoneName`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TideReportRow {
    std::int64_t utcSeconds = 0;
    int utcOffsetSeconds = 0;  // the clock's offset at the instant, daylight saving included
    double height = 0;
    bool high = false;
};

struct TideReport {
    std::string stationName;     // "San Francisco (Golden Gate), California"
    int stationId = 0;           // the database's record number
    double stationLatitude = 0;  // decimal degrees, north positive
    double stationLongitude = 0; // decimal degrees, east positive
    std::string referenceName;   // a subordinate station's reference; "" for a reference station
    std::string placeName;       // the place the station was chosen for; "" for --station
    std::optional<double> kilometres;  // from the place to the station
    std::string zoneName;        // the clock of the times: "America/Los_Angeles"
    std::string unitSymbol;      // "ft" or "m"
    std::string datum;           // "Mean Lower Low Water"
    std::vector<TideReportRow> rows;
};

// "San Francisco (Golden Gate), California, 2.1 km": the station and, when it
// was chosen for a place, its distance from it.
std::string tideStationLine(const TideReport& report);

// "2027-01-05T04:12:33-08:00": an instant on a clock, ISO 8601.
std::string tideInstantText(std::int64_t utcSeconds, int utcOffsetSeconds);

// A heading of the station, the unit, the datum and the clock, then one
// line a turn: "2027-01-05 Tue 04:12  high   5.83 ft".
std::string tideText(const TideReport& report);
// A header line, then one row a turn: date,time,utc_offset,tide,height,unit,
// datum,station,station_km.
std::string tideCsv(const TideReport& report);
// One object: the station, the unit, the datum, the clock and the tides.
std::string tideJson(const TideReport& report);
// A calendar of one short event a turn, its summary "High water 5.8 ft",
// its description naming the datum and the station.
std::string tideIcs(const TideReport& report);
