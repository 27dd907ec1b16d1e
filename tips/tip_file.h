// tips/tip_file.h: the tip files, their 70-byte records and the tip menu.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct SessionState;
struct Platform;

inline constexpr std::size_t tipRecordSize = 70;

// The name of the shipped tip file `name` names in any letter case
// ("bass.tip" is BASS.TIP), or none.
std::optional<std::string> shippedTipFileNamed(std::string_view name);

// The shipped tip files' names in the menu's order, joined by ", ".
std::string shippedTipFileNames();

// The tip menu (on a screen frame already drawn); writes the chosen file
// name into `fileName`.
void chooseTipFile(Platform& platform, std::string& fileName);

// The 70 characters of record `week` (1..52) of the file named by
// dataFileName, with every code below 32 and code 127 read as a blank; past
// the end of the file (code 0 bytes) 70 blanks. The file is open only during
// the call. Failures go through the error recovery.
std::string readTipRecord(SessionState& session, Platform& platform, int week);
