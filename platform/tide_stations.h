// platform/tide_stations.h: the tide stations of a harmonic-constants
// database, offline: where each is, and what its tide is made of.
//
// Positions are decimal degrees, north and east positive. Heights are in the
// station's own unit (TideUnit), angles in degrees, speeds in degrees per
// hour, instants in seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The unit a station's heights are given in.
enum class TideUnit { Feet, Metres };

// A station as the lists show it. Texts are UTF-8.
struct TideStationSummary {
    int id = 0;               // the database's record number, 0 or more
    std::string name;         // "San Francisco (Golden Gate), California"
    double latitude = 0;      // -90..90
    double longitude = 0;     // -180..180
    std::string zoneName;     // a zone of the time-zone database: "America/Los_Angeles"; may be empty
    bool reference = false;   // true: harmonic constants; false: offsets from a reference station
};

// One harmonic constituent of a reference station, with the database's
// yearly astronomical arguments for it.
struct TideConstituent {
    std::string name;                        // "M2", "K1" ...
    double speedDegreesPerHour = 0;          // 28.9841042 for M2
    double amplitude = 0;                    // in the station's unit, 0 or more
    double epochDegrees = 0;                 // the phase lag against Greenwich, 0..360
    // For year firstYear + k (TideHarmonics::firstYear): the equilibrium
    // argument V0+u at 00:00 UTC of 1 January, in degrees, and the node
    // factor f for the year (about 0.6..1.6; 1 for solar constituents).
    std::vector<float> equilibriumDegrees;
    std::vector<float> nodeFactors;
};

// A reference station's tide: h(t) = datumOffset + sum over the
// constituents of f A cos(speed * t + (V0+u) - epoch), t in hours since the
// start of t's year (UTC).
struct TideHarmonics {
    double datumOffset = 0;   // mean water level above the datum, in the station's unit
    int firstYear = 0;        // the first year of the constituents' yearly arguments
    int lastYear = 0;         // the last one
    std::vector<TideConstituent> constituents;  // those of a non-zero amplitude
};

// A subordinate station's offsets from its reference, high and low water
// apart: its time is the reference's plus the minutes; its height the
// reference's times the factor, plus the addition (in its own unit).
struct TideOffsets {
    int highWaterMinutes = 0;
    double highWaterFactor = 1;
    double highWaterAddition = 0;
    int lowWaterMinutes = 0;
    double lowWaterFactor = 1;
    double lowWaterAddition = 0;
};

// A station whole.
struct TideStation {
    TideStationSummary summary;
    TideUnit unit = TideUnit::Feet;
    std::string datum;              // "Mean Lower Low Water"; "" when the database names none
    TideHarmonics harmonics;        // a reference station's; empty for a subordinate one
    std::optional<int> referenceId; // a subordinate station's reference station
    TideOffsets offsets;            // a subordinate station's
};

class TideStations {
public:
    virtual ~TideStations() = default;
    // Every tide station of the database (current stations, whose records
    // give the speed of the stream, left out), in the database's order.
    virtual const std::vector<TideStationSummary>& stations() const = 0;
    // The station of record number `id` whole; none for an id that is not a
    // tide station of stations().
    virtual std::optional<TideStation> station(int id) const = 0;
};
