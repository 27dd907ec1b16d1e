#include "tips/tip_file.h"

#include <array>
#include <memory>
#include <string_view>

#include "session/session.h"
#include "platform/line_input.h"
#include "platform/platform.h"
#include "ui/error_recovery.h"
#include "ui/screen_lines.h"

namespace {

struct TipFileEntry {
    char key;
    std::string_view menuLine;
    std::string_view fileName;
};

// In key order; the menu lines stand on rows 5 to 12.
constexpr std::array<TipFileEntry, 8> tipFiles{{
    {'1', "(1) Generic        - General tips (all species)", "GENERIC.TIP"},
    {'2', "(2) Bass           - Largemouth & smallmouth all latitudes", "BASS.TIP"},
    {'3', "(3) Pike           - Walleye, northern and muskie", "PIKE.TIP"},
    {'4', "(4) Walleye        - Walleye only", "WALLEYE.TIP"},
    {'5', "(5) Largemouth     - Largemouth bass - southern latitudes", "LGMOUTH.TIP"},
    {'6', "(6) Smallmouth     - Smallmouth bass - northern latitudes", "SMMOUTH.TIP"},
    {'7', "(7) Bass + hunting - Bass tips (Jan-Sep) hunting tips (Oct-Dec)", "BASSHUNT.TIP"},
    {'8', "(8) Pike + hunting - Pike tips (Jan-Sep) hunting tips (Oct-Dec)", "PIKEHUNT.TIP"},
}};

}  // namespace

std::optional<std::string> shippedTipFileNamed(std::string_view name) {
    for (const TipFileEntry& entry : tipFiles) {
        if (entry.fileName.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
            same = c == entry.fileName[i];
        }
        if (same) return std::string(entry.fileName);
    }
    return std::nullopt;
}

std::string shippedTipFileNames() {
    std::string names;
    for (const TipFileEntry& entry : tipFiles) {
        if (!names.empty()) names += ", ";
        names += entry.fileName;
    }
    return names;
}

void chooseTipFile(Platform& platform, std::string& fileName) {
    TextScreen& screen = platform.screen;
    writeLineAt(screen, 3, 5, "The following tip files are available:");
    int row = 5;
    for (const TipFileEntry& entry : tipFiles) writeLineAt(screen, row++, 5, entry.menuLine);
    writeLineAt(screen, 21, 25, "Press the appropriate number");

    const char key = readChoiceKey(platform.keyboard, "12345678");
    for (const TipFileEntry& entry : tipFiles)
        if (entry.key == key) fileName = entry.fileName;
}

std::string readTipRecord(SessionState& session, Platform& platform, int week) {
    auto file = withRecovery(session, platform, [&] { return platform.files.open(session.options.dataFileName, tipRecordSize); });
    // A week outside 1..52 lies past the end of every tip file.
    const std::uint64_t k = week < 1 ? 0 : static_cast<std::uint64_t>(week);
    const std::vector<std::uint8_t> bytes =
        k == 0 ? std::vector<std::uint8_t>(tipRecordSize, 0)
               : withRecovery(session, platform, [&] { return file->readRecord(k); });
    file.reset();  // the tip file is open only while a tip is read

    // Tips go to the printer as they are: a control code would act there (a
    // form feed, an ESC command), so every code below 32 and 127 reads as a
    // blank. A record past the end of a short file (code 0 bytes) reads as
    // 70 blanks.
    std::string tip(tipRecordSize, ' ');
    for (std::size_t i = 0; i < tipRecordSize && i < bytes.size(); ++i) {
        const auto code = bytes[i];
        if (code >= 32 && code != 127) tip[i] = static_cast<char>(code);
    }
    return tip;
}
