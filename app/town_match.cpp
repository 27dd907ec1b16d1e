#include "app/town_match.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ascii_text.h"
#include "app/joined_text.h"
#include "platform/cp437.h"
#include "platform/transliteration.h"
#include "platform/user_message.h"

namespace {

// A town of the same rank of size as the largest match has at least one
// part in this many of its people.
constexpr std::uint64_t sameRankFactor = 10;

// Trailing words that designate what a state or country is rather than
// which: "Lesser Poland Voivodeship", "Moscow Oblast", "Czech Republic".
constexpr std::array<std::string_view, 22> designationWords = {
    "autonomous", "canton",     "county",     "department", "district",  "division",   "emirate",    "governorate",
    "kraj",       "krai",       "municipality", "oblast",   "okrug",     "parish",     "prefecture", "province",
    "region",     "republic",   "state",      "territory",  "voivodeship", "voivodship",
};

// Printable ASCII as compared: lower-case letters and digits, points and
// apostrophes left out, any other run of signs one blank, none at the ends.
std::string foldedAscii(std::string_view ascii) {
    std::string out;
    bool gap = false;
    for (const char c : ascii) {
        if (c == '.' || c == '\'') continue;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            gap = true;
            continue;
        }
        if (gap && !out.empty()) out.push_back(' ');
        gap = false;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// The forms a folded state or country name answers to: the whole name; the
// words after a leading "... of"; and either of those with trailing
// designation words dropped, one at a time, while a word is left.
std::vector<std::string> nameForms(const std::string& folded) {
    std::vector<std::string> forms = {folded};
    const std::size_t of = folded.find(" of ");
    if (of != std::string::npos) forms.push_back(folded.substr(of + 4));
    for (std::size_t k = 0; k < forms.size(); ++k) {
        const std::size_t lastBlank = forms[k].rfind(' ');
        if (lastBlank == std::string::npos) continue;
        const std::string_view lastWord = std::string_view(forms[k]).substr(lastBlank + 1);
        if (std::find(designationWords.begin(), designationWords.end(), lastWord) != designationWords.end())
            forms.push_back(forms[k].substr(0, lastBlank));
    }
    return forms;
}

bool answersToName(const std::string& foldedName, const std::string& foldedQualifier) {
    const std::vector<std::string> forms = nameForms(foldedName);
    return std::find(forms.begin(), forms.end(), foldedQualifier) != forms.end();
}

bool twoLetters(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return text.size() == 2 && letter(text[0]) && letter(text[1]);
}

}  // namespace

TownQuery readTownQuery(std::string_view text) {
    TownQuery query;
    const std::size_t comma = text.find(',');
    query.name = trimmed(text.substr(0, comma));
    std::string_view rest = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find(',');
        const std::string_view part = trimmed(rest.substr(0, next));
        if (!part.empty()) query.qualifiers.emplace_back(part);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return query;
}

TownMatcher::TownMatcher(const Gazetteer& gazetteer, const Transliteration& latin, std::span<const StateRecord> states)
    : gazetteer_(gazetteer), latin_(latin), states_(states) {}

std::string TownMatcher::folded(std::string_view utf8) const { return foldedAscii(latin_.latinAscii(utf8)); }

TownMatcher::Qualifier TownMatcher::qualifier(std::string_view text) const {
    Qualifier qualifier{folded(text), {}, {}};
    if (!twoLetters(text)) return qualifier;
    qualifier.code = upperCased(text);
    for (const StateRecord& record : states_)
        if (upperCased(record.code) == qualifier.code) qualifier.postalStates.push_back(folded(cp437ToUtf8(record.name)));
    return qualifier;
}

bool TownMatcher::answersTo(const Town& town, const Qualifier& qualifier) const {
    const std::string state = folded(town.state);
    if (answersToName(state, qualifier.folded) || answersToName(folded(town.country), qualifier.folded)) return true;
    if (qualifier.code.empty()) return false;
    if (town.countryCode == qualifier.code) return true;
    if (town.countryCode != "US") return false;
    const std::string name = folded(town.name);
    return std::any_of(qualifier.postalStates.begin(), qualifier.postalStates.end(), [&](const std::string& record) {
        return answersToName(state, record) || name == record;
    });
}

std::vector<Town> TownMatcher::matches(std::string_view queryText) const {
    const TownQuery query = readTownQuery(queryText);
    const std::string foldedName = folded(query.name);
    if (foldedName.empty()) return {};

    // The gazetteer's own folding leaves some letters (ø, đ) as they are, so
    // that a name found as written may be lost once folded: both are asked.
    std::vector<Town> found = gazetteer_.search(query.name);
    const std::string asciiName = latin_.latinAscii(query.name);
    if (asciiName != query.name)
        for (Town& town : gazetteer_.search(asciiName))
            if (std::find(found.begin(), found.end(), town) == found.end()) found.push_back(std::move(town));

    std::vector<Qualifier> qualifiers;
    for (const std::string& text : query.qualifiers) qualifiers.push_back(qualifier(text));
    std::vector<Town> qualified;
    for (Town& town : found) {
        const bool answers = std::all_of(qualifiers.begin(), qualifiers.end(),
                                         [&](const Qualifier& q) { return answersTo(town, q); });
        if (answers) qualified.push_back(std::move(town));
    }
    std::vector<Town> named;
    for (const Town& town : qualified)
        if (folded(town.name) == foldedName) named.push_back(town);
    std::vector<Town> result = named.empty() ? std::move(qualified) : std::move(named);
    std::stable_sort(result.begin(), result.end(),
                     [](const Town& a, const Town& b) { return a.population > b.population; });
    return result;
}

TownMatch TownMatcher::match(std::string_view query) const {
    std::vector<Town> towns = matches(query);
    if (towns.empty()) return {TownMatchKind::NoMatch, {}};
    if (towns.size() == 1 ||
        static_cast<std::uint64_t>(towns[1].population) * sameRankFactor < towns[0].population) {
        towns.resize(1);
        return {TownMatchKind::Found, std::move(towns)};
    }
    return {TownMatchKind::Ambiguous, std::move(towns)};
}

std::optional<NearbyTown> nearbyTown(double latitude, double longitude, const Gazetteer& gazetteer) {
    std::optional<Town> town = gazetteer.nearest(latitude, longitude);
    if (!town) return std::nullopt;
    const double kilometres = greatCircleKilometres(latitude, longitude, town->latitude, town->longitude);
    if (!(kilometres <= nearbyTownKilometres)) return std::nullopt;
    return NearbyTown{std::move(*town), kilometres};
}

std::string townLine(const Town& town) {
    if (town.state.empty()) return joined({town.name, ", ", town.country});
    return joined({town.name, ", ", town.state, ", ", town.country});
}

std::string townAndRegion(const Town& town) {
    return joined({town.name, ", ", town.state.empty() ? town.country : town.state});
}

std::string nearbyZoneNote(const NearbyTown& nearby) {
    const std::string kilometres = std::to_string(std::lround(nearby.kilometres));
    return joined({"clock of ", nearby.town.zoneName, ", from ", nearby.town.name, " ", kilometres, " km away"});
}

std::string townMatchRefusal(std::string_view query, const TownMatch& match) {
    // The query as given may hold anything; a message shows it safely.
    const std::string quotedQuery = joined({"\"", shownValue(trimmed(query)), "\""});
    if (match.kind == TownMatchKind::NoMatch)
        return joined({"no town ", quotedQuery, " in the gazetteer (towns of 15,000 people and more)"});
    if (match.kind == TownMatchKind::Found) return {};
    return joined({quotedQuery, " names ", std::to_string(match.towns.size()),
                   " towns; add a state or country, such as \"", townAndRegion(match.towns.front()), "\""});
}
