#include "app/command/places_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/command/command_hooks.h"
#include "app/command/town_list.h"
#include "app/places/own_place.h"
#include "platform/device_error.h"
#include "platform/exit_status.h"
#include "platform/reader_language.h"
#include "platform/user_message.h"
#include "session/session.h"

int runPlacesCommand(const PlacesRequest& request, const PlaceServices& places) {
    std::vector<Town> towns;
    try {
        towns = townsMatching(request.query, places);
    } catch (const DeviceError& error) {
        tellUser(commandMessageOf(SessionState{}, error));
        return exitStatus::noInput;
    }
    if (towns.empty()) {
        // The refusal's candidates, as --place gives them.
        try {
            townNamed(request.query, places);
        } catch (const TownRefusal& refusal) {
            tellUser(refusal.lines());
        }
        return exitStatus::failure;
    }
    if (towns.size() > static_cast<std::size_t>(request.limit)) towns.resize(static_cast<std::size_t>(request.limit));
    if (request.format == "text") {
        // A person reads the list: each town under its name in the reader's language.
        const std::string language = readerLanguage();
        if (language != "en")
            for (Town& town : towns) town = townShownIn(town, language, places);
    }
    const std::string text = request.format == "csv"    ? townListCsv(towns)
                             : request.format == "json" ? townListJson(request.query, towns)
                                                        : townListText(towns);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? exitStatus::success : exitStatus::ioError;
}
