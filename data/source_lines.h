// data/source_lines.h: the text lines of a data source and their characters.
//
// Sources are UTF-8 text; the data files hold code page 437.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datapack {

// The lines of a source, split at line feeds. A carriage return before a line
// feed is dropped, so a source saved with CR LF endings packs the same; a last
// line without a line feed still counts.
std::vector<std::string> splitSourceLines(std::string_view text);

// One UTF-8 text as code page 437, character for character. Throws SourceError
// naming `file` and `line` for bytes that are not UTF-8, for a character code
// page 437 has no glyph for, and for a control character (tab included),
// since the screen would show those codes as symbols.
std::string toCp437(std::string_view utf8, const std::string& file, int line);

}  // namespace datapack
