#include "data/tip_source.h"

#include <map>
#include <vector>

#include "data/source_error.h"
#include "data/source_lines.h"

namespace datapack {

std::string packTipSource(std::string_view source, const std::string& file) {
    const std::vector<std::string> lines = splitSourceLines(source);
    const int count = static_cast<int>(lines.size());
    if (count != tipsPerFile)
        throw SourceError(file, count < tipsPerFile ? count + 1 : tipsPerFile + 1,
                          std::to_string(count) + " lines; a tip file holds " + std::to_string(tipsPerFile) +
                              " tips, one per week");

    std::string records;
    std::map<std::string, int> firstLineOf;
    for (int number = 1; number <= count; ++number) {
        const std::string tip = toCp437(lines[static_cast<std::size_t>(number - 1)], file, number);
        if (tip.find_first_not_of(' ') == std::string::npos) throw SourceError(file, number, "empty tip");
        if (tip.size() > tipLength)
            throw SourceError(file, number,
                              "tip of " + std::to_string(tip.size()) + " characters; at most " +
                                  std::to_string(tipLength) + " fit in a record");
        if (const auto [earlier, isNew] = firstLineOf.emplace(tip, number); !isNew)
            throw SourceError(file, number, "the same tip as line " + std::to_string(earlier->second));
        records += tip;
        records.append(tipLength - tip.size(), ' ');
    }
    return records;
}

}  // namespace datapack
