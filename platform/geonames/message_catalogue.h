// platform/geonames/message_catalogue.h: every message of a compiled GNU
// message catalogue (a .mo file), read whole.
//
// gettext answers one message at a time for the program's own language;
// the gazetteer's index needs every message of every language at once, so
// the catalogue's tables (a header, then the originals and the
// translations as length and offset pairs) are read here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CatalogueMessage {
    std::string original;     // the message's key ("2867714")
    std::string translation;  // UTF-8 ("München")
};

// The messages of the catalogue at `path`, in its order (by original);
// none when the file cannot be read or is not a catalogue, or where a
// table points outside the file.
std::optional<std::vector<CatalogueMessage>> readMessageCatalogue(const std::filesystem::path& path);
