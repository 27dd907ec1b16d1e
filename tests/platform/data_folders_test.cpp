#include "platform/data_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Folders = std::vector<std::filesystem::path>;

TEST(DataFoldersTest, TheVariableThenBesideTheProgramThenInstalledThenTheCurrentFolder) {
    const std::filesystem::path installed = ("/opt/q/libexec/quillmoor" / installedDataFromProgram()).lexically_normal();
    ASSERT_EQ(installed, "/opt/q/share/quillmoor");  // the layout of the install
    const struct {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* executable;
        std::set<std::string> existing;
        Folders folders;
    } cases[] = {
        {"the variable alone, existing or not", {{"QUILLMOOR_DATA", "/data/here"}}, "/src/build/quillmoor",
         {"/src/build/data"}, {"/data/here"}},
        {"an empty variable counts as unset", {{"QUILLMOOR_DATA", ""}}, "/src/build/quillmoor",
         {"/src/build/data"}, {"/src/build/data", "."}},
        {"the build", {}, "/src/build/quillmoor", {"/src/build/data"}, {"/src/build/data", "."}},
        {"installed", {}, "/opt/q/libexec/quillmoor/quillmoor", {"/opt/q/share/quillmoor"},
         {"/opt/q/share/quillmoor", "."}},
        {"both, the build's first", {}, "/opt/q/libexec/quillmoor/quillmoor",
         {"/opt/q/libexec/quillmoor/data", "/opt/q/share/quillmoor"},
         {"/opt/q/libexec/quillmoor/data", "/opt/q/share/quillmoor", "."}},
        {"neither", {}, "/tmp/quillmoor", {}, {"."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvironmentLookup environment = [&](const std::string& name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        };
        const PathExists exists = [&](const std::filesystem::path& path) { return c.existing.count(path.string()) > 0; };
        EXPECT_EQ(dataFolders(environment, c.executable, exists), c.folders);
    }
}

TEST(DataFoldersTest, AFileIsTakenFromTheFirstFolderHoldingItAndAMissingOneNamesThemAll) {
    const Folders folders = {"/src/build/data", "/usr/share/quillmoor", "."};
    const std::set<std::string> existing = {"/usr/share/quillmoor/STATES.DAT", "./BASS.TIP",
                                            "/usr/share/quillmoor/BASS.TIP"};
    const PathExists exists = [&](const std::filesystem::path& path) { return existing.count(path.string()) > 0; };
    EXPECT_EQ(findDataFile("STATES.DAT", folders, exists), std::filesystem::path("/usr/share/quillmoor/STATES.DAT"));
    EXPECT_EQ(findDataFile("BASS.TIP", folders, exists), std::filesystem::path("/usr/share/quillmoor/BASS.TIP"));
    EXPECT_FALSE(findDataFile("PIKE.TIP", folders, exists));
    EXPECT_EQ(missingDataFileMessage("PIKE.TIP", folders),
              "The file named PIKE.TIP is missing from /src/build/data, /usr/share/quillmoor and the current folder");
    EXPECT_EQ(missingDataFileMessage("PIKE.TIP", {"/data/here"}), "The file named PIKE.TIP is missing from /data/here");
    EXPECT_EQ(missingDataFileMessage("PIKE.TIP", {"/a", "."}), "The file named PIKE.TIP is missing from /a and the current folder");
}

}  // namespace
