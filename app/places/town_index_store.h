// app/places/town_index_store.h: the index of a gazetteer's towns kept in files,
// made once and made afresh when the gazetteer changes.
//
// An index is looked for, in order, in the data folders (made when the
// program is built or installed) and in the user's cache folder
// ($XDG_CACHE_HOME/quillmoor, else ~/.cache/quillmoor); the first whose
// stamp is the gazetteer's is used. Without one the index is made (a second
// or two: every name in every language folded), written into the cache
// folder for the next run, and used from memory, also when it cannot be
// written there.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/places/town_index.h"

class Gazetteer;
class Transliteration;

// The file name of an index in a data or cache folder.
inline constexpr const char* townIndexFileName = "towns.index";

// The cache folder's index: $XDG_CACHE_HOME/quillmoor/towns.index, else
// $HOME/.cache/quillmoor/towns.index (each when set and not empty); none
// without either. `environment` gives a variable's value, or null.
std::optional<std::filesystem::path> cachedTownIndexPath(const std::function<const char*(const char*)>& environment);

// The index of the first of `files`, then of `cacheFile`, that is one
// with the gazetteer's `stamp`; else made from `gazetteer` with `latin`
// (both asked for only then) and written to `cacheFile` when given.
TownIndex townIndexOf(const std::string& stamp, const std::function<const Gazetteer&()>& gazetteer,
                      const std::function<const Transliteration&()>& latin,
                      const std::vector<std::filesystem::path>& files,
                      const std::optional<std::filesystem::path>& cacheFile);
