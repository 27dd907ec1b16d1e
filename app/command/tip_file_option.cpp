#include "app/command/tip_file_option.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "app/command/table_request.h"
#include "platform/reader_language.h"
#include "tips/tip_file.h"

std::string checkedTipFile(const std::string& given, const std::string& startFolder) {
    if (const std::optional<std::string> shipped = shippedTipFileNamed(given)) return *shipped;
    std::filesystem::path path(given);
    if (path.is_relative() && !startFolder.empty()) path = std::filesystem::path(startFolder) / path;
    const std::string shown = "--tips " + shownValue(given);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw CommandFailure{exitStatus::noInput,
                             shown + ": " + filledIn(translated("no such tip file (the tip files are {1})"), {shippedTipFileNames()})};
    if (!std::filesystem::is_regular_file(status)) throw CommandFailure{exitStatus::usage, shown + ": " + translated("not a regular file")};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size % tipRecordSize != 0)
        throw CommandFailure{exitStatus::usage, shown + ": " +
                                                    filledIn(translated("not a tip file (not whole records of {1} bytes)"),
                                                             {std::to_string(tipRecordSize)})};
    return path.string();
}
