#include "platform/data_folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/program_file.h"

#ifndef QUILLMOOR_INSTALLED_DATA_FROM_PROGRAM
#error "the build defines QUILLMOOR_INSTALLED_DATA_FROM_PROGRAM from the install's folders"
#endif

namespace {

const std::filesystem::path currentFolder = ".";

std::string shownFolder(const std::filesystem::path& folder) {
    return folder == currentFolder ? "the current folder" : folder.string();
}

}  // namespace

std::filesystem::path installedDataFromProgram() { return QUILLMOOR_INSTALLED_DATA_FROM_PROGRAM; }

std::vector<std::filesystem::path> dataFolders(const EnvironmentLookup& environment,
                                               const std::filesystem::path& executable, const PathExists& exists) {
    const std::optional<std::string> chosen = environment(dataFolderVariable);
    if (chosen && !chosen->empty()) return {*chosen};
    std::vector<std::filesystem::path> folders;
    const std::filesystem::path programFolder = executable.parent_path();
    if (!programFolder.empty())
        for (const std::filesystem::path& folder :
             {programFolder / "data", programFolder / installedDataFromProgram()}) {
            const std::filesystem::path normal = folder.lexically_normal();
            if (exists(normal)) folders.push_back(normal);
        }
    folders.push_back(currentFolder);
    return folders;
}

const std::vector<std::filesystem::path>& programDataFolders() {
    static const std::vector<std::filesystem::path> folders = [] {
        const EnvironmentLookup environment = [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (value == nullptr) return std::nullopt;
            return value;
        };
        const PathExists exists = [](const std::filesystem::path& path) {
            std::error_code error;
            return std::filesystem::exists(path, error);
        };
        // Without its own path (no /proc) the program looks where it stands.
        return dataFolders(environment, programFile(), exists);
    }();
    return folders;
}

std::optional<std::filesystem::path> findDataFile(const std::string& name,
                                                  const std::vector<std::filesystem::path>& folders,
                                                  const PathExists& exists) {
    for (const std::filesystem::path& folder : folders)
        if (exists(folder / name)) return folder / name;
    return std::nullopt;
}

std::string missingDataFileMessage(const std::string& name, const std::vector<std::filesystem::path>& folders) {
    std::string message = "The file named " + name + " is missing from ";
    for (std::size_t k = 0; k < folders.size(); ++k) {
        if (k > 0) message += k + 1 == folders.size() ? " and " : ", ";
        message += shownFolder(folders[k]);
    }
    return message;
}
