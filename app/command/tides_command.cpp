/*
 * Finds a tide station, computes its high and low waters over whole local days and writes them as
 * a report, or lists stations by name instead. A request goes through chosenStation, then clockOf,
 * whose clock turns the run's local midnights into the UTC bounds for the prediction and later
 * gives each row its offset. The tides command and the --tides option of the table command share
 * this path through tideReportOf. Refusals travel as CommandFailure with their exit status.
 */
#include "app/command/tides_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "app/command/command_outcome.h"
#include "app/command/table_request.h"
#include "platform/output_file.h"
#include "platform/time_zones.h"
#include "report/tide_report.h"
#include "tides/station_choice.h"
#include "tides/station_tides.h"
#include "tides/tide_height.h"
#include "tides/tide_units.h"

namespace {

// How many candidates a station name matching several names.
constexpr std::size_t shownCandidates = 8;

std::string kilometresText(double kilometres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", kilometres);
    return text;
}

// Differing lengths compare unequal, as both ends are given to std::equal. The bytes are taken as
// unsigned char because std::tolower is undefined for negative values, which the bytes of
// non-ASCII letters can be; case is folded byte by byte.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The station --station names: the one of exactly that name (any case),
// else the only one whose name begins with it, else the only one whose name
// holds its words.
const TideStationSummary& stationNamed(const std::vector<TideStationSummary>& stations, const std::string& name) {
    // An exact name wins at once, so a station whose full name also begins other names can still
    // be chosen.
    for (const TideStationSummary& station : stations)
        if (sameName(station.name, name)) return station;
    const TideStationSummary* begun = nullptr;
    int begunCount = 0;
    for (const TideStationSummary& station : stations)
        if (station.name.size() > name.size() && sameName(std::string_view(station.name).substr(0, name.size()), name)) {
            // Holds the latest match, which is used only when the count shows it was the sole one.
            // With none or several, the search by words decides.
            begun = &station;
            ++begunCount;
        }
    if (begunCount == 1) return *begun;
    const std::vector<const TideStationSummary*> named = tideStationsNamed(stations, name);
    if (named.empty())
        throw CommandFailure{1, "--station " + shownValue(name) +
                                    ": no tide station's name holds these words; see quillmoor tides --stations WORDS"};
    if (named.size() > 1) {
        std::string lines = "--station " + shownValue(name) + ": " + std::to_string(named.size()) +
                            " tide stations' names hold these words; give more of one:";
        for (std::size_t k = 0; k < std::min(named.size(), shownCandidates); ++k) lines += "\n  " + named[k]->name;
        if (named.size() > shownCandidates) lines += "\n  ...";
        // Several matches are a usage error, as more words would settle it; no match above is
        // status 1.
        throw CommandFailure{exitStatus::usage, lines};
    }
    return *named.front();
}

// The station is pointed to, not copied, so the list it was chosen from must outlive this. The
// distance is empty for a station chosen by name.
struct ChosenStation {
    const TideStationSummary* station = nullptr;
    std::optional<double> kilometres;
};

ChosenStation chosenStation(const TidesRequest& request, const std::vector<TideStationSummary>& stations) {
    // A place takes precedence; the station's name is read only without one.
    if (!request.place) return {&stationNamed(stations, request.stationName), std::nullopt};
    const Place& place = *request.place;
    const std::optional<NearestTideStation> nearest = nearestTideStation(stations, place.latitude, place.longitude);
    if (!nearest) throw CommandFailure{exitStatus::noInput, "the tide stations' database holds no tide station"};
    // A station exactly at the limit is still within reach.
    if (nearest->kilometres > request.withinKilometres)
        throw CommandFailure{1, place.name + ": no tide station within " + kilometresText(request.withinKilometres) +
                                    "; the nearest is " + nearest->station->name + ", " +
                                    kilometresText(nearest->kilometres)};
    return {nearest->station, nearest->kilometres};
}

// A clock: its stretches, and the offset at an instant.
struct TideClock {
    std::string zoneName = "UTC";
    std::vector<ZoneClockStretch> stretches;

    int offsetAt(std::int64_t utcSeconds) const {
        int offset = 0;
        // The last stretch begun by the instant wins, so the stretches must be in ascending order
        // of start. An instant before the first gets 0.
        for (const ZoneClockStretch& stretch : stretches)
            if (stretch.startUtcSeconds <= utcSeconds) offset = stretch.utcOffsetSeconds;
        return offset;
    }

    // The instant of a local midnight.
    std::int64_t utcOfLocalMidnight(int year, int month, int day) const {
        const std::int64_t local = utcSecondsOfDate(year, month, day);
        // The offset depends on the instant, which is not known yet, so the local time read as UTC
        // gives a first guess and the second step corrects it. Say a zone goes from +10 to +11
        // hours at 16:00 UTC on the 5th, and midnight of the 6th is wanted: the guess uses +11 and
        // gives 13:00 UTC on the 5th, where +10 still holds, so the result is 14:00 UTC.
        std::int64_t utc = local - offsetAt(local);
        utc = local - offsetAt(utc);
        return utc;
    }
};

TideClock clockOf(const TidesRequest& request, const TideStationSummary& station, const TimeZoneDatabase& zones) {
    TideClock clock;
    const std::string zone = request.place && !request.place->clock.zoneName.empty() ? request.place->clock.zoneName
                                                                                      : station.zoneName;
    // An empty or unknown zone leaves the default clock, so the report names UTC and its times
    // agree with that name.
    if (zone.empty() || !zones.knows(zone)) return clock;
    clock.zoneName = zone;
    // Asked from the year before the start, because offsetAt gives 0 for instants before the first
    // stretch.
    clock.stretches = zones.clockStretches(zone, request.start.year - 1, request.start.year + 2);
    return clock;
}

std::string listing(const std::vector<const TideStationSummary*>& stations) {
    std::string text;
    for (const TideStationSummary* station : stations) {
        char position[64];
        std::snprintf(position, sizeof position, "  %.4f %.4f  ", station->latitude, station->longitude);
        text += station->name + position + (station->reference ? "reference" : "subordinate") + "  " +
                (station->zoneName.empty() ? std::string("-") : station->zoneName) + "\n";
    }
    return text;
}

// Any other format name falls through to text; the command's option admits only these three and
// text.
std::string reportIn(const std::string& format, const TideReport& report) {
    if (format == "csv") return tideCsv(report);
    if (format == "json") return tideJson(report);
    if (format == "ics") return tideIcs(report);
    return tideText(report);
}

int tellTides(const TidesRequest& request, const TideStations& stations, const TimeZoneDatabase& zones) {
    // A listing needs no place, date or clock, so it is done before any of them is looked at.
    if (request.listQuery) {
        const std::vector<const TideStationSummary*> named = tideStationsNamed(stations.stations(), *request.listQuery);
        if (named.empty())
            throw CommandFailure{1, "--stations " + shownValue(*request.listQuery) +
                                        ": no tide station's name holds these words"};
        writeOutputFile(request.outputPath, listing(named));
        return exitStatus::success;
    }
    // Computed before the notes are told and the output is written, so a refusal comes alone and
    // leaves no output behind.
    const TideReport report = tideReportOf(request, stations, zones);
    for (const std::string& note : request.notes) tellUser(note);
    writeOutputFile(request.outputPath, reportIn(request.format, report));
    return exitStatus::success;
}

}  // namespace

TideReport tideReportOf(const TidesRequest& request, const TideStations& stations, const TimeZoneDatabase& zones) {
    const ChosenStation chosen = chosenStation(request, stations.stations());
    const TideClock clock = clockOf(request, *chosen.station, zones);
    const std::int64_t from = clock.utcOfLocalMidnight(request.start.year, request.start.month, request.start.day);
    // The midnight after the last day. The day may run past the month's end: 28 May with 7 days
    // asks for 35 May, which has to count on to 4 June. Taking a local midnight rather than adding
    // 86400 seconds a day keeps whole days when the clock changes, as such a day can have 23 or 25
    // hours.
    const std::int64_t to =
        clock.utcOfLocalMidnight(request.start.year, request.start.month, request.start.day + request.days);
    StationTides tides;
    try {
        tides = stationTides(stations, chosen.station->id, request.unit, from, to);
    } catch (const TideRefusal& refusal) {
        // Gives the refusal an exit status, so callers have one kind of failure to handle.
        throw CommandFailure{1, refusal.message};
    }
    TideReport report;
    report.stationName = tides.station.summary.name;
    report.stationId = tides.station.summary.id;
    report.stationLatitude = tides.station.summary.latitude;
    report.stationLongitude = tides.station.summary.longitude;
    if (tides.reference) report.referenceName = tides.reference->name;
    if (request.place) report.placeName = request.place->name;
    report.kilometres = chosen.kilometres;
    report.zoneName = clock.zoneName;
    // The unit comes from the result, since the request may have left it to the station.
    report.unitSymbol = tideUnitSymbol(tides.unit);
    report.datum = tides.datum;
    // Each turn gets the offset of its own instant, so the rows before and after a clock change
    // are both right.
    for (const TideTurn& turn : tides.turns)
        report.rows.push_back({turn.utcSeconds, clock.offsetAt(turn.utcSeconds), turn.height, turn.high});
    return report;
}

TideReport tidesBesideRun(const RunPlace& place, double withinKilometres, CalendarDate start, int days,
                          const std::function<const TideStations&()>& tides, const TimeZoneDatabase* zones) {
    const Place* own = std::get_if<Place>(&place);
    if (own == nullptr)
        throw CommandFailure{exitStatus::usage,
                             "--tides needs a place of your own: --place, --lat and --lon, or the settings file's place"};
    // runTableCommand's default arguments are an empty function and a null pointer; they end here
    // rather than in a call.
    if (!tides || zones == nullptr) throw CommandFailure{exitStatus::noInput, "no tide stations' database is at hand"};
    const TideStations* stations = nullptr;
    try {
        // Only the opening is inside the try, so refusals from tideReportOf below keep their own
        // status.
        stations = &tides();
    } catch (const std::runtime_error& unread) {
        throw CommandFailure{exitStatus::noInput, unread.what()};
    }
    // The unit stays unset, so heights are in the station's own.
    TidesRequest asked;
    asked.place = *own;
    asked.withinKilometres = withinKilometres;
    asked.start = start;
    asked.days = days;
    return tideReportOf(asked, *stations, *zones);
}

int runTidesCommand(const TidesRequest& request, const TideStations& stations, const TimeZoneDatabase& zones) {
    return commandOutcome([&] { return tellTides(request, stations, zones); });
}
