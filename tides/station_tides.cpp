#include "tides/station_tides.h"

#include <stdexcept>

#include "tides/tide_units.h"

namespace {

TideStation stationOf(const TideStations& stations, int id) {
    std::optional<TideStation> station = stations.station(id);
    if (!station) throw TideRefusal{"the tide stations' database has no tide station " + std::to_string(id)};
    return std::move(*station);
}

}  // namespace

StationTides stationTides(const TideStations& stations, int id, std::optional<TideUnit> unit, std::int64_t fromUtc,
                          std::int64_t toUtc) {
    StationTides tides;
    tides.station = stationOf(stations, id);
    tides.datum = tides.station.datum;
    const TideUnit own = tides.station.unit;
    tides.unit = unit.value_or(own);
    try {
        if (tides.station.referenceId) {
            const TideStation reference = stationOf(stations, *tides.station.referenceId);
            if (!reference.summary.reference)
                throw TideRefusal{tides.station.summary.name + ": its reference is not a reference station"};
            tides.reference = reference.summary;
            if (tides.datum.empty()) tides.datum = reference.datum;
            tides.turns = subordinateTideTurns(reference.harmonics, tideUnitFactor(reference.unit, own),
                                               tides.station.offsets, fromUtc, toUtc);
        } else {
            tides.turns = referenceTideTurns(tides.station.harmonics, fromUtc, toUtc);
        }
    } catch (const std::out_of_range& beyond) {
        throw TideRefusal{beyond.what()};
    }
    const double factor = tideUnitFactor(own, tides.unit);
    for (TideTurn& turn : tides.turns) turn.height *= factor;
    return tides;
}
