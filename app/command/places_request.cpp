#include "app/command/places_request.h"

#include <CLI/CLI.hpp>

#include "app/command/help_examples.h"
#include "app/command/table_request.h"
#include "app/places/town_match.h"
#include "platform/reader_language.h"

CLI::App& addPlacesCommand(CLI::App& app, PlacesRequest& request) {
    CLI::App& places = *app.add_subcommand(
        "places", translated("the towns of the gazetteer (15,000 people and more) that a name matches, largest first"));
    places.add_option("QUERY", request.query,
                      translated("a town's name, or the first letters of its words, with a state, postal code or country after "
                      "a comma: Springfield, \"Springfield, IL\", \"Paris, France\", Minneap"))
        ->required();
    places.add_option("--limit", request.limit, filledIn(translated("at most N towns (default {1})"), {std::to_string(defaultPlacesLimit)}))
        ->check(CLI::PositiveNumber);
    places.add_option("--format", request.format, translated("text (default), csv or json"))
        ->check(CLI::IsMember({"text", "csv", "json"}));
    static constexpr HelpExample examples[] = {
        {"quillmoor places Springfield", translatable("the Springfields, largest first")},
        {"quillmoor places \"Paris, TX\" --format json", translatable("one town as JSON")},
    };
    places.footer(examplesText(examples));
    return places;
}

PlacesRequest checkedPlacesRequest(const PlacesRequest& request) {
    if (readTownQuery(request.query).name.empty())
        throw CommandFailure{exitStatus::usage, translated("places: give a town's name, such as Duluth or \"Paris, France\"")};
    return request;
}
