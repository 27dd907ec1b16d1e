// platform/tcd/tcd_tide_stations.h: the tide stations of a TCD file of
// harmonic constants, read with libtcd.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/tide_stations.h"

// Where the machine keeps its harmonic constants: the first *.tcd file (by
// name) in /usr/share/xtide; "" when there is none.
std::string machineTideDatabasePath();

// The database's text (Latin-1) as UTF-8: "Pier 22\xBD" becomes "Pier 22½".
std::string latin1ToUtf8(std::string_view latin1);

class TcdTideStations final : public TideStations {
public:
    // Opens `path` and reads the stations' list; throws std::runtime_error
    // naming the file when libtcd cannot open it. libtcd holds one database
    // per process: a second object replaces the first one's.
    explicit TcdTideStations(const std::string& path);
    ~TcdTideStations() override;
    TcdTideStations(const TcdTideStations&) = delete;
    TcdTideStations& operator=(const TcdTideStations&) = delete;

    const std::vector<TideStationSummary>& stations() const override;
    std::optional<TideStation> station(int id) const override;

private:
    std::vector<TideStationSummary> stations_;
    std::vector<int> indexOfRecord_;  // record number -> index in stations_, -1 for a current station
    mutable std::mutex library_;      // libtcd keeps its state in globals
};
