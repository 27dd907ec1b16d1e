// app/places/town_index.h: the towns of a gazetteer, indexed once, for lookups in
// well under a millisecond: a town by a folded name (app/places/town_name_folding.h)
// of its own or of one of its translations, every name for a search of near
// spellings, and the town nearest to a position.
//
// An index is a block of bytes, written once (TownIndex::build) and read in
// place (a file mapped into memory, or bytes held in memory), so that a
// program that asks for one town reads only what that lookup touches, and
// many threads may read one index at once with no lock. The block names the
// gazetteer's stamp it was made from, so that it can be made afresh when
// the gazetteer changes. It is written in the machine's byte order, and is
// refused on another.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gazetteer.h"

class Transliteration;

// Bytes that are not an index of this program's making.
struct BadTownIndex : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TownIndex {
public:
    // The bytes of an index of every town of `gazetteer` under its own name
    // and its translations, folded with `latin`; a translation is left out
    // where `latin` knows not all of its letters or it folds to fewer than
    // three.
    static std::string build(const Gazetteer& gazetteer, const Transliteration& latin);

    // Reads the index in `bytes`, which `owner` keeps alive as long as any
    // copy of the index lives. Throws BadTownIndex when they are not one.
    TownIndex(std::shared_ptr<const void> owner, std::string_view bytes);
    // The index of `bytes`, held by the index itself.
    static TownIndex held(std::string bytes);

    // The gazetteer's stamp it was made from.
    std::string_view stamp() const;

    // The towns, 0 .. townCount()-1, in the gazetteer's order.
    std::uint32_t townCount() const { return layout_.townCount; }
    Town town(std::uint32_t index) const;
    std::uint32_t population(std::uint32_t index) const;
    // The town's state and country, folded.
    std::string_view foldedState(std::uint32_t index) const;
    std::string_view foldedCountry(std::uint32_t index) const;
    // The town's own name, folded.
    std::string_view foldedName(std::uint32_t index) const;

    // The towns with a name or translation whose folded form is `folded`,
    // each once, in the gazetteer's order.
    std::vector<std::uint32_t> named(std::string_view folded) const;
    // The towns with a name of their own (not a translation) whose folded
    // form begins with `prefix`, each once, in the gazetteer's order.
    std::vector<std::uint32_t> namedBeginning(std::string_view prefix) const;

    // Every folded name with its town, in order of the names (a town under
    // several names appears under each).
    std::uint32_t nameCount() const { return layout_.nameCount; }
    std::string_view name(std::uint32_t entry) const;
    std::uint32_t townOfName(std::uint32_t entry) const;
    // Whether the name is the town's own, not a translation.
    bool ownName(std::uint32_t entry) const;

    // The town nearest to the position (decimal degrees) by great-circle
    // distance; none only for an index without towns.
    std::optional<std::uint32_t> nearest(double latitude, double longitude) const;

private:
    std::uint32_t word(std::size_t at) const;
    double real(std::size_t at) const;
    std::string_view text(std::uint32_t poolOffset) const;
    std::size_t townRecord(std::uint32_t index) const;
    std::uint32_t firstNameNotBelow(std::string_view folded) const;
    std::vector<std::uint32_t> townsOfNames(std::uint32_t first, std::string_view folded, bool wholeName,
                                            bool ownOnly) const;

    // Where the parts of the block lie, in bytes from its start.
    struct Layout {
        std::uint32_t townCount = 0;
        std::uint32_t nameCount = 0;
        std::uint32_t stamp = 0;  // the stamp's offset in the texts
        std::size_t towns = 0, positions = 0, names = 0, pool = 0, poolSize = 0;
    };
    // The layout the header of `bytes` gives; throws BadTownIndex.
    static Layout layoutOf(std::string_view bytes);

    std::shared_ptr<const void> owner_;
    std::string_view bytes_;
    Layout layout_;
};
