// app/command/tip_file_option.h: the tip file a `table` command names.
#pragma once

#include <string>

// The tip file `--tips` names: one of the shipped tip files in any letter case
// (their name as the data folder holds it), or a path to a regular file of
// whole 70-byte records (a relative path from `startFolder` when that is not
// empty). Throws CommandFailure: 66 for a file that is not there, 64 for one
// that is no tip file (a folder, a device, a pipe, not whole records).
std::string checkedTipFile(const std::string& given, const std::string& startFolder);
