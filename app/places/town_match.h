// app/places/town_match.h: a town of the gazetteer from what a user writes, and the
// zone of the town nearest to a position.
//
// A query is "NAME" or "NAME, QUALIFIER" (more qualifiers may follow, each
// after a comma, and a town must answer to all of them). Texts are compared
// folded (app/places/town_name_folding.h): in Latin letters without accents (so
// "Zürich" finds the gazetteer's "Zurich" and "Kraków" its "Krakow"), in
// lower case, with points and apostrophes left out ("D.C." is "dc"), any
// other run of signs read as one blank ("Saint-Paul" is "saint paul"), and
// St., Ste., Ft., Mt. and Pt. written out ("St. Paul" is "Saint Paul").
//
// A qualifier names a town's
//   - state or province: its whole name ("Illinois", "Canton of Zurich") or
//     that name without its designation: the words up to and with its first
//     "of" ("State of Maine" answers to "Maine"), or trailing words such as
//     Province, Region, Oblast, Voivodeship, County ("Île-de-France Region"
//     answers to "Ile-de-France"); never a part of another name ("Virginia"
//     is not "West Virginia");
//   - country: its name as the gazetteer writes it, with the same
//     designations dropped ("France", "Korea" for "Republic of Korea"), or
//     its two-letter ISO code ("FR");
//   - state of the United States by its postal code ("IL"), as the states
//     file codes and names them: the town's state is the record's name
//     ("Maine" for ME), or the town is the record's namesake (DC's record is
//     "Washington DC", the town "Washington D.C.").
// A two-letter qualifier may be a postal code and a country code at once
// ("CA", "IN"): a town answering to either meaning is kept.
//
// The matches are the towns that answer to every qualifier and have a name
// whose folded form is the query's: their own, or one of their names in
// another language ("München", "Wien", "Lisboa"); when none has that very
// name, those whose own name begins with the query's whole words
// ("Angeles" finds "Angeles City"; a translation does not: Welsh "Y Barri"). Nothing else matches: a name with the
// query's words further on ("East Brainerd" for "Brainerd", "Los Angeles"
// for "Angeles") or a word only begun ("Minneap") makes a candidate, never
// a match. They are ranked largest first (most people), ties in the
// gazetteer's order.
//
// Rank of size: two towns are of the same rank of size when the smaller has
// at least a tenth of the larger's people (they are within one order of
// magnitude). The largest match is taken only when every other match is
// below a tenth of its size ("Paris" is Paris, France, 2.1 million, before
// Paris, Texas, 25 thousand); otherwise the query is ambiguous and all the
// matches are the candidates ("Springfield": Missouri, 167 thousand,
// Massachusetts, 154 thousand, Illinois, 117 thousand, ...).
//
// Without a match, the candidates are the towns of the names nearest to the
// query: names a few letters' edits away ("Minneapolsi": Minneapolis; one
// edit for names of 4 to 7 letters, two from 8, a swap of two neighbouring
// letters one edit),
// then names beginning with the query ("Minneap": Minneapolis), then names
// with a later word beginning with it ("Brainerd": East Brainerd), each
// group largest first; those answering to the qualifiers when any does.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/places/state_record.h"
#include "app/places/town_index.h"
#include "platform/gazetteer.h"

class Transliteration;

// A query split at its commas, every part trimmed of blanks; empty parts
// after the name are left out ("Paris, " is "Paris").
struct TownQuery {
    std::string name;                     // UTF-8
    std::vector<std::string> qualifiers;  // UTF-8, none empty
};
TownQuery readTownQuery(std::string_view text);

enum class TownMatchKind {
    Found,      // one town
    Ambiguous,  // several of the same rank of size
    NoMatch,    // none: the name is unknown, empty, or no town answers to the qualifiers
};

// The most candidates a refusal lists.
inline constexpr std::size_t listedCandidates = 20;

struct TownMatch {
    TownMatchKind kind = TownMatchKind::NoMatch;
    // Found: the town; Ambiguous: the candidates, largest first; NoMatch:
    // the candidates of the nearest names, nearest first (maybe none). At
    // most listedCandidates.
    std::vector<Town> towns;
    // Ambiguous and NoMatch: how many candidates there are in all, listed or not.
    std::size_t candidateCount = 0;
};

class TownMatcher {
public:
    // Searches `towns`, folds queries with `latin`, and reads postal codes
    // from `states` (the states file's records); all three must outlive it.
    // A matcher only reads them: many threads may ask one matcher at once
    // when `latin` allows it.
    TownMatcher(const TownIndex& towns, const Transliteration& latin, std::span<const StateRecord> states);

    // Every match of `query` (UTF-8), largest first; empty when there is none.
    std::vector<Town> matches(std::string_view query) const;
    // The town `query` names, or the candidates when it names several or none.
    TownMatch match(std::string_view query) const;

private:
    // A qualifier as the towns are held to it.
    struct Qualifier {
        std::string folded;
        std::string code;                       // upper case, for two letters; else empty
        std::vector<std::string> postalStates;  // folded names of the states file's records with that code
    };
    Qualifier qualifier(std::string_view text) const;
    std::vector<Qualifier> qualifiers(const TownQuery& query) const;
    bool answersTo(std::uint32_t town, const Qualifier& qualifier) const;
    bool answersToAll(std::uint32_t town, const std::vector<Qualifier>& qualifiers) const;
    std::vector<std::uint32_t> matchesOf(const TownQuery& query, const std::vector<Qualifier>& qualifiers) const;
    std::vector<std::uint32_t> candidatesOf(const std::string& foldedName, const std::vector<Qualifier>& qualifiers) const;
    std::string folded(std::string_view utf8) const;

    const TownIndex& towns_;
    const Transliteration& latin_;
    std::span<const StateRecord> states_;
};

// The farthest the nearest town may be for its zone to be taken for a
// position, in great-circle kilometres.
inline constexpr double nearbyTownKilometres = 150;

struct NearbyTown {
    Town town;          // whose zoneName is the position's zone
    double kilometres;  // great-circle distance from the position, 0..150
};

// The town nearest to the position (decimal degrees, north and east
// positive) when it is at most 150 km away; none farther out (at sea, in the
// wilds) or for an empty index.
std::optional<NearbyTown> nearbyTown(double latitude, double longitude, const TownIndex& towns);

// "Springfield, Illinois, United States of America": name, state (left out
// when the gazetteer has none) and country, UTF-8; one line of a list of
// candidates.
std::string townLine(const Town& town);

// "Duluth, Minnesota": the name and the state, or the country when the
// gazetteer has no state; UTF-8. How a menu names the town.
std::string townAndRegion(const Town& town);

// "clock of America/Chicago, from Minneapolis 3 km away": where a
// position's zone came from, the distance in whole kilometres; UTF-8.
std::string nearbyZoneNote(const NearbyTown& nearby);

// The one-line refusal for a query that found no town or several:
//   no town "Xanadu" in the gazetteer (towns of 15,000 people and more; a smaller town by its latitude and longitude)
//   no town "Minneapolsi" in the gazetteer (...); did you mean "Minneapolis, Minnesota"?
//   "Springfield" names 8 towns; add a state or country, such as "Springfield, Missouri"
// Empty for a found town.
std::string townMatchRefusal(std::string_view query, const TownMatch& match);

// The lines of a refusal's candidates: townLine of each listed one, then
// "and 718 more" when not all are listed; empty for a found town.
std::vector<std::string> townCandidateLines(const TownMatch& match);
