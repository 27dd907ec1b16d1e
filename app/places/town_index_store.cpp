/*
 * Finds a stored index whose stamp matches the gazetteer's, or builds one and tries to keep it in
 * the cache. Files are tried in the order given, with the cache last, and an unusable one only
 * moves the search on to the next.
 */
#include "app/places/town_index_store.h"

#include <system_error>

#include "platform/gazetteer.h"
#include "platform/mapped_file.h"
#include "platform/output_file.h"

std::optional<std::filesystem::path> cachedTownIndexPath(const std::function<const char*(const char*)>& environment) {
    // A variable set to an empty string counts as unset, so the choice falls through to the next
    // one.
    const auto set = [&](const char* name) {
        const char* value = environment(name);
        return value != nullptr && *value != '\0' ? value : nullptr;
    };
    if (const char* cache = set("XDG_CACHE_HOME")) return std::filesystem::path(cache) / "quillmoor" / townIndexFileName;
    if (const char* home = set("HOME")) return std::filesystem::path(home) / ".cache" / "quillmoor" / townIndexFileName;
    return std::nullopt;
}

TownIndex townIndexOf(const std::string& stamp, const std::function<const Gazetteer&()>& gazetteer,
                      const std::function<const Transliteration&()>& latin,
                      const std::vector<std::filesystem::path>& files,
                      const std::optional<std::filesystem::path>& cacheFile) {
    std::vector<std::filesystem::path> candidates = files;
    if (cacheFile) candidates.push_back(*cacheFile);
    for (const std::filesystem::path& file : candidates) {
        std::shared_ptr<const MappedFile> mapped = MappedFile::map(file);
        if (!mapped) continue;
        try {
            // The view is taken before the pointer is moved into the index, which from then on
            // keeps the mapping alive.
            const std::string_view bytes = mapped->bytes();
            TownIndex index(std::move(mapped), bytes);
            if (index.stamp() == stamp) return index;
        } catch (const BadTownIndex&) {
            // Another program's file, or one cut short: made afresh below.
        }
    }
    // Both functions are called only here, so a matching file spares loading either.
    std::string bytes = TownIndex::build(gazetteer(), latin());
    if (cacheFile) {
        // A cache that cannot be written costs the next run the same making.
        std::error_code ignored;
        std::filesystem::create_directories(cacheFile->parent_path(), ignored);
        try {
            writeOutputFile(cacheFile->string(), bytes);
        } catch (const OutputFailure&) {
        }
    }
    // The bytes are moved only after the cache has been written from them.
    return TownIndex::held(std::move(bytes));
}
