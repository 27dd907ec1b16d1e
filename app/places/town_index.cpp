/*
 * Writes the towns of a gazetteer into one block of bytes and answers lookups straight from that
 * block. Building lays down town records, positions and sorted names, which refer to shared texts
 * by offset; the constructor checks the header and works out where each part begins. After that
 * nothing changes: a name lookup is a binary search followed by a walk over neighbouring entries,
 * and the nearest town comes from a scan over stored unit vectors. Writing and reading share the
 * sizes and the field order, so a change to either must be made on both sides.
 */
#include "app/places/town_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>

#include "app/places/town_name_folding.h"
#include "platform/transliteration.h"

namespace {

// The block: a header, the towns, their positions, the names, then the
// texts, each ended by a zero byte. Words are 32 bits, reals 64, in the
// machine's byte order.
constexpr std::string_view magic = "QMTOWNS2";  // 8 bytes
// The four bytes all differ, so a machine of the opposite byte order reads 0x04030201 and the
// comparison in layoutOf fails.
constexpr std::uint32_t byteOrderMark = 0x01020304U;
constexpr std::size_t headerSize = 32;  // magic, byte order, towns, names, pool size, stamp, a spare word
// A town: name, state, country, country code, zone, key, then its folded
// name, state and country (texts' offsets), and its people.
constexpr std::size_t townWords = 10;
constexpr std::size_t townSize = 4 * townWords;
// A position: latitude, longitude, and the unit vector x, y, z.
constexpr std::size_t positionSize = 5 * 8;
// A name: its folded text's offset, its town, and 1 for the town's own
// name or 0 for a translation.
constexpr std::size_t nameSize = 12;

// Each value is the field's word number in a town record, so a field lies at 4 times its value:
// the population, number 9, at byte 36. The order must stay that in which build() appends the
// words. A changed layout also needs a new magic, or a stored block with the same stamp could be
// read by the wrong rules.
enum TownField : std::uint8_t {
    nameField, stateField, countryField, codeField, zoneField, keyField, foldedNameField, foldedStateField,
    foldedCountryField, populationField,
};

// The fewest letters of a translation's folded name that is indexed.
constexpr std::size_t shortestTranslation = 3;

constexpr double radiansPerDegree = std::numbers::pi / 180;

// The direction of a position from the Earth's centre, as a vector of length 1: latitude 0,
// longitude 90 gives about (0, 1, 0). It is stored for each town so that a search needs no
// trigonometry per town.
std::array<double, 3> unitVector(double latitude, double longitude) {
    const double phi = latitude * radiansPerDegree;
    const double lambda = longitude * radiansPerDegree;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// The texts of a block being written, each once.
class TextPool {
public:
    // Returns the text's offset, appending it only when it is new. The size before appending is
    // the new text's offset: "ab" added first lies at 0, and the next new text at 3, after the
    // zero byte. An empty text takes a single zero byte.
    std::uint32_t add(const std::string& text) {
        const auto [kept, added] = offsets_.try_emplace(text, static_cast<std::uint32_t>(bytes_.size()));
        if (added) {
            bytes_ += text;
            bytes_.push_back('\0');
        }
        return kept->second;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::map<std::string, std::uint32_t, std::less<>> offsets_;
    std::string bytes_;
};

// Copies the value's bytes as the machine holds them; the mark in the header is what makes this
// order checkable.
void appendWord(std::string& out, std::uint32_t value) {
    std::array<char, 4> bytes{};
    std::memcpy(bytes.data(), &value, 4);
    out.append(bytes.data(), 4);
}

void appendReal(std::string& out, double value) {
    std::array<char, 8> bytes{};
    std::memcpy(bytes.data(), &value, 8);
    out.append(bytes.data(), 8);
}

}  // namespace

std::string TownIndex::build(const Gazetteer& gazetteer, const Transliteration& latin) {
    const std::vector<Town> towns = gazetteer.towns();
    TextPool pool;
    const std::uint32_t stampOffset = pool.add(gazetteer.stamp());
    // Folded, town, and whether a translation: a town's own name sorts first.
    std::vector<std::tuple<std::string, std::uint32_t, bool>> names;
    std::string townBytes;
    std::string positionBytes;
    // Records and positions are appended for every town, even one whose name folds to nothing, so
    // that the number k finds both by multiplication. Such a town merely gets no entry among the
    // names and can still be found by position.
    for (std::uint32_t k = 0; k < towns.size(); ++k) {
        const Town& each = towns[k];
        const std::string folded = foldedTownName(each.name, latin);
        for (const std::string* field : {&each.name, &each.state, &each.country, &each.countryCode, &each.zoneName, &each.id})
            appendWord(townBytes, pool.add(*field));
        appendWord(townBytes, pool.add(folded));
        appendWord(townBytes, pool.add(foldedTownName(each.state, latin)));
        appendWord(townBytes, pool.add(foldedTownName(each.country, latin)));
        appendWord(townBytes, each.population);
        appendReal(positionBytes, each.latitude);
        appendReal(positionBytes, each.longitude);
        for (const double coordinate : unitVector(each.latitude, each.longitude)) appendReal(positionBytes, coordinate);
        if (!folded.empty()) names.emplace_back(folded, k, false);
    }
    for (const TownTranslation& translation : gazetteer.translations()) {
        // A translation that points past the last town has no record to refer to and is dropped.
        if (translation.town >= towns.size()) continue;
        // A translation in letters the transliteration half knows, or as
        // short as one or two, would match what it does not say ("y").
        const std::string ascii = latin.latinAscii(translation.name);
        // A question mark in the Latin form is taken as a letter the transliteration lacks, so the
        // whole translation is left out.
        if (ascii.find('?') != std::string::npos) continue;
        std::string folded = foldedAsciiName(ascii);
        if (folded.size() >= shortestTranslation) names.emplace_back(std::move(folded), translation.town, true);
    }
    // The tuples sort by folded name, then town, then the flag, with false before true. The binary
    // search depends on the first key; the removal below depends on the other two, since it keeps
    // the first of equal neighbours and so prefers a town's own name to a translation spelled
    // alike.
    std::sort(names.begin(), names.end());
    // A name once a town: its own, or the first translation of it.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const auto& a, const auto& b) {
                                return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
                            }),
                names.end());
    std::string nameBytes;
    for (const auto& [folded, owner, translated] : names) {
        appendWord(nameBytes, pool.add(folded));
        appendWord(nameBytes, owner);
        // The stored flag is the reverse of the one sorted by: 1 marks the town's own name.
        appendWord(nameBytes, translated ? 0 : 1);
    }

    std::string block(magic);
    appendWord(block, byteOrderMark);
    appendWord(block, static_cast<std::uint32_t>(towns.size()));
    appendWord(block, static_cast<std::uint32_t>(names.size()));
    // The pool's size is final only here, because the loop above may still add folded translations
    // to it. The header must therefore be written after the names have been gathered.
    appendWord(block, static_cast<std::uint32_t>(pool.bytes().size()));
    appendWord(block, stampOffset);
    appendWord(block, 0);
    block += townBytes;
    block += positionBytes;
    block += nameBytes;
    block += pool.bytes();
    return block;
}

// Computes the start of each part from the counts in the header. With 2 towns and 3 names the
// towns start at 32, the positions at 32 + 80 = 112, the names at 112 + 80 = 192 and the texts at
// 192 + 36 = 228.
TownIndex::Layout TownIndex::layoutOf(std::string_view bytes) {
    if (bytes.size() < headerSize || bytes.substr(0, magic.size()) != magic) throw BadTownIndex("not an index of towns");
    const auto headerWord = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    if (headerWord(8) != byteOrderMark) throw BadTownIndex("an index of towns of another byte order");
    Layout layout;
    layout.townCount = headerWord(12);
    layout.nameCount = headerWord(16);
    layout.poolSize = headerWord(20);
    layout.stamp = headerWord(24);
    layout.towns = headerSize;
    // The counts are widened before multiplying, so that the product is not formed in 32 bits.
    layout.positions = layout.towns + std::size_t{layout.townCount} * townSize;
    layout.names = layout.positions + std::size_t{layout.townCount} * positionSize;
    layout.pool = layout.names + std::size_t{layout.nameCount} * nameSize;
    // The parts must fill the block exactly. This keeps the town, position and name records within
    // the bytes for indexes below their counts; offsets into the texts are checked when text()
    // uses them.
    if (layout.pool + layout.poolSize != bytes.size()) throw BadTownIndex("an index of towns cut short or overlong");
    return layout;
}

TownIndex::TownIndex(std::shared_ptr<const void> owner, std::string_view bytes)
    : owner_(std::move(owner)), bytes_(bytes), layout_(layoutOf(bytes)) {}

// The string is moved into shared storage before the view is taken, because moving a short string
// can change where its characters lie. Copies of the index share that storage, and their views
// stay valid while one of them lives.
TownIndex TownIndex::held(std::string bytes) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view view(*owned);
    return TownIndex(std::move(owned), view);
}

// memcpy reads the value whatever the alignment of the address, which a cast pointer would not
// allow.
std::uint32_t TownIndex::word(std::size_t at) const {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes_.data() + at, 4);
    return value;
}

double TownIndex::real(std::size_t at) const {
    double value = 0;
    std::memcpy(&value, bytes_.data() + at, 8);
    return value;
}

// An offset beyond the pool gives an empty text. The view is first limited to the pool, so a text
// without its zero byte ends at the pool's end.
std::string_view TownIndex::text(std::uint32_t poolOffset) const {
    if (poolOffset >= layout_.poolSize) return {};
    const std::string_view rest = bytes_.substr(layout_.pool + poolOffset, layout_.poolSize - poolOffset);
    return rest.substr(0, rest.find('\0'));
}

// The range check for the lookups by town number: they go through here before reading, and an
// index not below the count throws std::out_of_range.
std::size_t TownIndex::townRecord(std::uint32_t index) const {
    if (index >= layout_.townCount) throw std::out_of_range("no town " + std::to_string(index) + " in the index");
    return layout_.towns + std::size_t{index} * townSize;
}

std::string_view TownIndex::stamp() const { return text(layout_.stamp); }

// Copies the texts into strings, so the returned town does not depend on the block's lifetime. The
// values stand in the order of Town's members; the position is read from its own part of the
// block, longitude 8 bytes after latitude.
Town TownIndex::town(std::uint32_t index) const {
    const std::size_t record = townRecord(index);
    const auto field = [&](TownField f) { return std::string(text(word(record + 4 * f))); };
    const std::size_t position = layout_.positions + std::size_t{index} * positionSize;
    return {field(nameField),  field(stateField),  field(countryField),  field(codeField),
            field(zoneField),  real(position),     real(position + 8),   word(record + 4 * populationField),
            field(keyField)};
}

std::uint32_t TownIndex::population(std::uint32_t index) const {
    return word(townRecord(index) + 4 * populationField);
}

std::string_view TownIndex::foldedName(std::uint32_t index) const {
    return text(word(townRecord(index) + 4 * foldedNameField));
}

std::string_view TownIndex::foldedState(std::uint32_t index) const {
    return text(word(townRecord(index) + 4 * foldedStateField));
}

std::string_view TownIndex::foldedCountry(std::uint32_t index) const {
    return text(word(townRecord(index) + 4 * foldedCountryField));
}

// The entry must be below nameCount(), as it is in the loops of this class. The view points into
// the block and lives no longer than the block's owner.
std::string_view TownIndex::name(std::uint32_t entry) const { return text(word(layout_.names + std::size_t{entry} * nameSize)); }

bool TownIndex::ownName(std::uint32_t entry) const { return word(layout_.names + std::size_t{entry} * nameSize + 8) != 0; }

std::uint32_t TownIndex::townOfName(std::uint32_t entry) const {
    return word(layout_.names + std::size_t{entry} * nameSize + 4);
}

// Binary search for the first entry not below the text, or nameCount() when all are below it.
// Among "bath", "paris", "rome", a search for "paris" tries entry 1, which is not below, then
// entry 0, which is, and returns 1.
std::uint32_t TownIndex::firstNameNotBelow(std::string_view folded) const {
    std::uint32_t low = 0;
    std::uint32_t high = layout_.nameCount;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (name(middle) < folded)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::vector<std::uint32_t> TownIndex::townsOfNames(std::uint32_t first, std::string_view folded, bool wholeName,
                                                   bool ownOnly) const {
    // The names are in order: the run from the first not below `folded`.
    std::vector<std::uint32_t> towns;
    for (std::uint32_t entry = first; entry < layout_.nameCount; ++entry) {
        const std::string_view entryName = name(entry);
        // Equal names, and names sharing a beginning, lie side by side in the sorted list, so the
        // first that does not match ends the run. An empty prefix matches every entry.
        if (wholeName ? entryName != folded : !entryName.starts_with(folded)) break;
        if (ownOnly && !ownName(entry)) continue;
        if (const std::uint32_t owner = townOfName(entry); owner < layout_.townCount) towns.push_back(owner);
    }
    // A prefix run is in order of names, so "york" of town 2 may follow "yonkers" of town 9;
    // sorting by number restores the gazetteer's order.
    std::sort(towns.begin(), towns.end());
    towns.erase(std::unique(towns.begin(), towns.end()), towns.end());
    return towns;
}

std::vector<std::uint32_t> TownIndex::named(std::string_view folded) const {
    return townsOfNames(firstNameNotBelow(folded), folded, true, false);
}

std::vector<std::uint32_t> TownIndex::namedBeginning(std::string_view prefix) const {
    return townsOfNames(firstNameNotBelow(prefix), prefix, false, true);
}

std::optional<std::uint32_t> TownIndex::nearest(double latitude, double longitude) const {
    if (layout_.townCount == 0) return std::nullopt;
    // The nearest by great circle is the one whose unit vector lies closest
    // in direction: the largest dot product.
    const std::array<double, 3> here = unitVector(latitude, longitude);
    std::uint32_t best = 0;
    // Dot products of unit vectors lie between -1 and 1, so -2 lets the first town be taken. The
    // strict comparison below keeps the lower-numbered town on a tie.
    double bestDot = -2;
    for (std::uint32_t k = 0; k < layout_.townCount; ++k) {
        // The 16 bytes skipped are the latitude and longitude; the unit vector follows them.
        const std::size_t at = layout_.positions + static_cast<std::size_t>(k) * positionSize + 16;
        const double dot = here[0] * real(at) + here[1] * real(at + 8) + here[2] * real(at + 16);
        if (dot > bestDot) {
            best = k;
            bestDot = dot;
        }
    }
    return best;
}
