// platform/data_folders.h: the folders the program's data files (STATES.DAT,
// the tip files) are looked for in, so that the program runs from any folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The environment variable that names the one data folder to use.
inline constexpr const char* dataFolderVariable = "QUILLMOOR_DATA";

// The value of an environment variable by its name; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// Whether a file or folder exists at the path.
using PathExists = std::function<bool(const std::filesystem::path&)>;

// The installed data folder relative to the installed program's folder, as
// the install lays them out: "../../share/quillmoor" from libexec/quillmoor.
std::filesystem::path installedDataFromProgram();

// The folders to look in, in order: QUILLMOOR_DATA alone when it is set and
// not empty; otherwise the build's `data` folder beside the executable and
// the installed data folder, each when it exists, then the current folder
// ("."), which keeps the program working when started in its data folder.
// `executable` is the program's own path, absolute (empty when unknown: then
// the current folder alone); the folders made from it are lexically normal.
std::vector<std::filesystem::path> dataFolders(const EnvironmentLookup& environment,
                                               const std::filesystem::path& executable, const PathExists& exists);

// The folders of this program, as dataFolders gives them for its
// environment, its own path (/proc/self/exe) and the file system; read once.
const std::vector<std::filesystem::path>& programDataFolders();

// The data file `name` in the first of `folders` that holds it; none when
// none does.
std::optional<std::filesystem::path> findDataFile(const std::string& name,
                                                  const std::vector<std::filesystem::path>& folders,
                                                  const PathExists& exists);

// One line for a data file that none of `folders` holds, naming them all:
// "The file named STATES.DAT is missing from /src/build/data,
// /usr/share/quillmoor and the current folder".
std::string missingDataFileMessage(const std::string& name, const std::vector<std::filesystem::path>& folders);
