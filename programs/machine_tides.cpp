/*
 * Keeps one set of tide stations for the process, opened under a lock so that threads asking
 * together share it.
 */
#include "programs/machine_tides.h"

#include <memory>
#include <mutex>

#include "platform/tcd/tcd_tide_stations.h"

const TideStations& machineTideStations() {
    static std::mutex opening;
    static std::unique_ptr<TcdTideStations> stations;
    const std::lock_guard<std::mutex> lock(opening);
    if (!stations) stations = std::make_unique<TcdTideStations>(machineTideDatabasePath());
    return *stations;
}
