#include "app/places/town_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "app/places/ascii_text.h"
#include "app/places/joined_text.h"
#include "app/places/town_name_folding.h"
#include "platform/cp437.h"
#include "platform/reader_language.h"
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

// The most edits between a query and a name of a candidate: none for
// names of up to three letters, one up to seven, two from eight.
std::size_t allowedEdits(std::size_t letters) { return letters < 4 ? 0 : letters < 8 ? 1 : 2; }

// The longest name whose edits from a query are counted.
constexpr std::size_t longestSpeltName = 63;

// How often each sign of folded text (a-z, 0-9, the blank, any other) occurs.
using SignCounts = std::array<int, 38>;
SignCounts signCounts(std::string_view folded) {
    SignCounts counts{};
    for (const char c : folded) {
        const std::size_t sign = c >= 'a' && c <= 'z' ? static_cast<std::size_t>(c - 'a')
                                 : c >= '0' && c <= '9' ? 26 + static_cast<std::size_t>(c - '0')
                                 : c == ' '             ? 36
                                                        : 37;
        ++counts[sign];
    }
    return counts;
}

// The edits (a letter put in, left out or changed, or two neighbouring
// letters swapped) that make `a` of `b`; `limit` + 1 once past `limit`.
// `countsOfA` are a's sign counts: an edit changes them by two at most, so
// that most names are passed over without the table of edits.
std::size_t editsBetween(std::string_view a, const SignCounts& countsOfA, std::string_view b, std::size_t limit) {
    const std::size_t longer = std::max(a.size(), b.size());
    const std::size_t shorter = std::min(a.size(), b.size());
    if (longer - shorter > limit || longer > longestSpeltName) return limit + 1;
    const SignCounts countsOfB = signCounts(b);
    std::size_t apart = 0;
    for (std::size_t k = 0; k < countsOfA.size(); ++k)
        apart += static_cast<std::size_t>(std::abs(countsOfA[k] - countsOfB[k]));
    if (apart > 2 * limit) return limit + 1;
    // Three rows of the table of edits: two back, one back, this one.
    std::array<std::size_t, longestSpeltName + 1> back2{}, back1{}, row{};
    for (std::size_t j = 0; j <= b.size(); ++j) back1[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t rowLeast = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({back1[j] + 1, row[j - 1] + 1, back1[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], back2[j - 2] + 1);
            rowLeast = std::min(rowLeast, row[j]);
        }
        if (rowLeast > limit) return limit + 1;
        back2 = back1;
        back1 = row;
    }
    return std::min(back1[b.size()], limit + 1);
}

// Whether a word of `name` begins with `query`.
bool aWordBeginsWith(std::string_view name, std::string_view query) {
    for (std::size_t at = name.find(query); at != std::string_view::npos; at = name.find(query, at + 1))
        if (at == 0 || name[at - 1] == ' ') return true;
    return false;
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

TownMatcher::TownMatcher(const TownIndex& towns, const Transliteration& latin, std::span<const StateRecord> states)
    : towns_(towns), latin_(latin), states_(states) {}

std::string TownMatcher::folded(std::string_view utf8) const { return foldedTownName(utf8, latin_); }

TownMatcher::Qualifier TownMatcher::qualifier(std::string_view text) const {
    Qualifier qualifier{folded(text), {}, {}};
    if (!twoLetters(text)) return qualifier;
    qualifier.code = upperCased(text);
    for (const StateRecord& record : states_)
        if (upperCased(record.code) == qualifier.code) qualifier.postalStates.push_back(folded(cp437ToUtf8(record.name)));
    return qualifier;
}

bool TownMatcher::answersTo(std::uint32_t town, const Qualifier& qualifier) const {
    const std::string state(towns_.foldedState(town));
    if (answersToName(state, qualifier.folded) || answersToName(std::string(towns_.foldedCountry(town)), qualifier.folded))
        return true;
    if (qualifier.code.empty()) return false;
    const std::string countryCode = towns_.town(town).countryCode;
    if (countryCode == qualifier.code) return true;
    if (countryCode != "US") return false;
    const std::string_view name = towns_.foldedName(town);
    return std::any_of(qualifier.postalStates.begin(), qualifier.postalStates.end(), [&](const std::string& record) {
        return answersToName(state, record) || name == record;
    });
}

bool TownMatcher::answersToAll(std::uint32_t town, const std::vector<Qualifier>& qualifiers) const {
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&](const Qualifier& q) { return answersTo(town, q); });
}

std::vector<TownMatcher::Qualifier> TownMatcher::qualifiers(const TownQuery& query) const {
    std::vector<Qualifier> all;
    for (const std::string& text : query.qualifiers) all.push_back(qualifier(text));
    return all;
}

std::vector<std::uint32_t> TownMatcher::matchesOf(const TownQuery& query, const std::vector<Qualifier>& qualifiers) const {
    const std::string foldedName = folded(query.name);
    if (foldedName.empty()) return {};
    std::vector<std::uint32_t> found;
    for (const std::uint32_t town : towns_.named(foldedName))
        if (answersToAll(town, qualifiers)) found.push_back(town);
    // Without that very name, the names that begin with its whole words.
    if (found.empty())
        for (const std::uint32_t town : towns_.namedBeginning(foldedName + ' '))
            if (answersToAll(town, qualifiers)) found.push_back(town);
    std::stable_sort(found.begin(), found.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return towns_.population(a) > towns_.population(b); });
    return found;
}

std::vector<std::uint32_t> TownMatcher::candidatesOf(const std::string& foldedName,
                                                     const std::vector<Qualifier>& qualifiers) const {
    if (foldedName.empty()) return {};
    // Each town once, in the nearest group it falls in: by edits, then a
    // name beginning with the query, then a later word beginning with it.
    const std::size_t limit = allowedEdits(foldedName.size());
    const SignCounts queryCounts = signCounts(foldedName);
    std::vector<std::size_t> nearness(towns_.townCount(), limit + 3);
    for (std::uint32_t entry = 0; entry < towns_.nameCount(); ++entry) {
        const std::uint32_t town = towns_.townOfName(entry);
        if (town >= nearness.size()) continue;
        const std::string_view name = towns_.name(entry);
        std::size_t groupOfName = editsBetween(foldedName, queryCounts, name, limit);
        if (groupOfName > limit)
            groupOfName = name.starts_with(foldedName)            ? limit + 1
                          : aWordBeginsWith(name, foldedName) ? limit + 2
                                                              : limit + 3;
        nearness[town] = std::min(nearness[town], groupOfName);
    }
    std::vector<std::uint32_t> near;
    for (std::uint32_t town = 0; town < nearness.size(); ++town)
        if (nearness[town] <= limit + 2) near.push_back(town);
    std::vector<std::uint32_t> qualified;
    std::copy_if(near.begin(), near.end(), std::back_inserter(qualified),
                 [&](std::uint32_t town) { return answersToAll(town, qualifiers); });
    if (!qualified.empty()) near = std::move(qualified);
    std::stable_sort(near.begin(), near.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (nearness[a] != nearness[b]) return nearness[a] < nearness[b];
        return towns_.population(a) > towns_.population(b);
    });
    return near;
}

std::vector<Town> TownMatcher::matches(std::string_view queryText) const {
    const TownQuery query = readTownQuery(queryText);
    std::vector<Town> found;
    for (const std::uint32_t town : matchesOf(query, qualifiers(query))) found.push_back(towns_.town(town));
    return found;
}

TownMatch TownMatcher::match(std::string_view queryText) const {
    const TownQuery query = readTownQuery(queryText);
    const std::vector<Qualifier> asked = qualifiers(query);
    std::vector<std::uint32_t> found = matchesOf(query, asked);
    TownMatch match;
    if (found.size() == 1 ||
        (found.size() > 1 &&
         static_cast<std::uint64_t>(towns_.population(found[1])) * sameRankFactor < towns_.population(found[0]))) {
        match.kind = TownMatchKind::Found;
        match.towns.push_back(towns_.town(found.front()));
        return match;
    }
    if (found.empty()) {
        match.kind = TownMatchKind::NoMatch;
        found = candidatesOf(folded(query.name), asked);
    } else {
        match.kind = TownMatchKind::Ambiguous;
    }
    match.candidateCount = found.size();
    for (std::size_t k = 0; k < found.size() && k < listedCandidates; ++k) match.towns.push_back(towns_.town(found[k]));
    return match;
}

std::optional<NearbyTown> nearbyTown(double latitude, double longitude, const TownIndex& towns) {
    const std::optional<std::uint32_t> nearest = towns.nearest(latitude, longitude);
    if (!nearest) return std::nullopt;
    std::optional<Town> town = towns.town(*nearest);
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
    return filledIn(translated("clock of {1}, from {2} {3} km away"), {nearby.town.zoneName, nearby.town.name, kilometres});
}

std::string townMatchRefusal(std::string_view query, const TownMatch& match) {
    // The query as given may hold anything; a message shows it safely.
    const std::string quotedQuery = joined({"\"", shownValue(trimmed(query)), "\""});
    if (match.kind == TownMatchKind::NoMatch) {
        std::string line = filledIn(translated("no town {1} in the gazetteer (towns of 15,000 people and more; a smaller "
                                               "town by its latitude and longitude)"),
                                    {quotedQuery});
        if (!match.towns.empty())
            line += filledIn(translated("; did you mean \"{1}\"?"), {townAndRegion(match.towns.front())});
        return line;
    }
    if (match.kind == TownMatchKind::Found) return {};
    const std::string count = std::to_string(match.candidateCount);
    return filledIn(translatedPlural("{1} names {2} town; add a state or country, such as \"{3}\"",
                                     "{1} names {2} towns; add a state or country, such as \"{3}\"",
                                     match.candidateCount),
                    {quotedQuery, count, townAndRegion(match.towns.front())});
}

std::vector<std::string> townCandidateLines(const TownMatch& match) {
    std::vector<std::string> lines;
    if (match.kind == TownMatchKind::Found) return lines;
    for (const Town& town : match.towns) lines.push_back(townLine(town));
    if (match.candidateCount > match.towns.size())
        lines.push_back(filledIn(translated("and {1} more"), {std::to_string(match.candidateCount - match.towns.size())}));
    return lines;
}
