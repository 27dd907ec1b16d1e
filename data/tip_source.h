// data/tip_source.h: a tip file packed from its text source.
//
// The source holds one tip per line, the tip for week 1 of the year first.
// The tip file holds one 70-byte record per week, blank-padded, nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace datapack {

// Tips in a tip file: one for every week of the year.
inline constexpr int tipsPerFile = 52;

// Characters in one tip record.
inline constexpr std::size_t tipLength = 70;

// The 52 records of the tip file whose source text is `source`. Throws
// SourceError naming `file` for a source that has not exactly 52 lines, and
// for a line that is empty, longer than 70 characters, the same as an
// earlier line, or holds a character that cannot be stored.
std::string packTipSource(std::string_view source, const std::string& file);

}  // namespace datapack
