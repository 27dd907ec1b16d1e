#include "tides/station_choice.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "platform/gazetteer.h"

namespace {

std::string folded(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<NearestTideStation> nearestTideStation(const std::vector<TideStationSummary>& stations, double latitude,
                                                     double longitude) {
    std::optional<NearestTideStation> nearest;
    for (const TideStationSummary& station : stations) {
        const double kilometres = greatCircleKilometres(latitude, longitude, station.latitude, station.longitude);
        if (!nearest || kilometres < nearest->kilometres) nearest = NearestTideStation{&station, kilometres};
    }
    return nearest;
}

std::vector<const TideStationSummary*> tideStationsNamed(const std::vector<TideStationSummary>& stations,
                                                         std::string_view query) {
    std::vector<std::string> words;
    std::istringstream split{folded(query)};
    for (std::string word; split >> word;) words.push_back(word);
    std::vector<const TideStationSummary*> named;
    for (const TideStationSummary& station : stations) {
        const std::string name = folded(station.name);
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& word) { return name.find(word) != std::string::npos; }))
            named.push_back(&station);
    }
    return named;
}
