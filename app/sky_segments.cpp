/*
 * Finds the segment file, maps it and opens it over the mapped bytes. The two registering
 * functions only hand over a callback, so the folders are searched when that is called.
 */
#include "app/sky_segments.h"

#include <system_error>

#include "astro/sky/segment_file.h"
#include "astro/sky/sky_ephemeris.h"
#include "platform/data_folders.h"
#include "platform/mapped_file.h"

std::shared_ptr<const sky::ReadySegments> segmentFileIn(const std::vector<std::filesystem::path>& folders) {
    const auto file = findDataFile(sky::segmentFileName, folders, [](const std::filesystem::path& path) {
        std::error_code failure;
        return std::filesystem::is_regular_file(path, failure);
    });
    if (!file) return nullptr;
    std::shared_ptr<const MappedFile> mapped = MappedFile::map(*file);
    if (!mapped) return nullptr;
    // Taken before the call below, whose arguments have no fixed order of evaluation: `mapped`
    // might already be moved from.
    const std::string_view bytes = mapped->bytes();
    return sky::SegmentFile::open(bytes, std::move(mapped));
}

void useSegmentFileIn(std::vector<std::filesystem::path> folders) {
    sky::useReadySegments([folders = std::move(folders)] { return segmentFileIn(folders); });
}

void useProgramSegmentFile() {
    sky::useReadySegments([] { return segmentFileIn(programDataFolders()); });
}
