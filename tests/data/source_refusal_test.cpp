// The packer refuses every kind of faulty source, naming the file, the line
// and the reason, and packs a sound one byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/source_error.h"
#include "data/state_table.h"
#include "data/tip_source.h"

namespace {

// A sound tip source of `count` lines, "Tip for week 1." and so on.
std::string tipLines(int count) {
    std::string text;
    for (int week = 1; week <= count; ++week) text += "Tip for week " + std::to_string(week) + ".\n";
    return text;
}

// The sound tip source with line `number` replaced by `line`.
std::string tipsWithLine(int number, const std::string& line) {
    std::string text;
    for (int week = 1; week <= datapack::tipsPerFile; ++week)
        text += (week == number ? line : "Tip for week " + std::to_string(week) + ".") + "\n";
    return text;
}

const std::string indiana = "IN\tIndiana\t86.16\t39.54\t5\t7\t84.47\t88.06\n";
const std::string ohio = "OH\tOhio\t82.49\t40.18\t5\t9\t80.31\t84.49\n";

struct Refusal {
    const char* fault;
    std::string source;
    int line;
    const char* reason;  // a part of the reason that names the fault
};

template <class Pack>
void expectRefusals(const std::string& file, const std::vector<Refusal>& cases, Pack pack) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            pack(c.source, file);
            ADD_FAILURE() << "packed a source with " << c.fault;
        } catch (const datapack::SourceError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_EQ(std::string(e.what()), file + ":" + std::to_string(c.line) + ": " + e.reason());
        }
    }
}

// A new empty directory for one test.
std::filesystem::path makeWorkDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pack_data_test_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    return pattern;
}

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(TipSourceTest, RefusesEachKindOfFault) {
    expectRefusals(
        "tips/SAMPLE.txt",
        {
            {"no lines at all", "", 1, "0 lines"},
            {"a tip short", tipLines(51), 52, "51 lines"},
            {"a tip over", tipLines(53), 53, "53 lines"},
            {"an empty line", tipsWithLine(10, ""), 10, "empty tip"},
            {"a line of blanks", tipsWithLine(11, "   "), 11, "empty tip"},
            {"71 characters", tipsWithLine(7, std::string(71, 'x')), 7, "71 characters"},
            {"a tab", tipsWithLine(3, "Fish\tslowly."), 3, "control character U+0009"},
            {"a control byte", tipsWithLine(4, "Fish\x01slowly."), 4, "control character U+0001"},
            {"a glyph stored as a control code", tipsWithLine(5, "Smile \u263A"), 5, "control code 1"},
            {"a character outside code page 437", tipsWithLine(6, "Costs 5 \u20AC"), 6, "not in code page 437"},
            {"bytes that are not UTF-8", tipsWithLine(8, "caf\xE9"), 8, "not UTF-8"},
            {"a UTF-8 sequence cut short", tipsWithLine(52, "end \xC3"), 52, "not UTF-8"},
            {"a repeated tip", tipsWithLine(9, "Tip for week 4."), 9, "same tip as line 4"},
        },
        datapack::packTipSource);
}

TEST(TipSourceTest, PacksEachTipBlankPaddedIntoItsWeeksRecord) {
    // 70 characters exactly fit; CR LF endings pack like LF; a code page 437
    // letter written in UTF-8 becomes its one byte (130 for e acute).
    const std::string full(70, 'w');
    std::string source = tipsWithLine(52, full);
    source.replace(source.find("Tip for week 2."), 15, "Caf\u00E9 tip.\r");
    const std::string packed = datapack::packTipSource(source, "tips/SAMPLE.txt");
    ASSERT_EQ(packed.size(), 3640u);
    EXPECT_EQ(packed.substr(0, 70), "Tip for week 1." + std::string(55, ' '));
    EXPECT_EQ(packed.substr(70, 70), "Caf\x82 tip." + std::string(61, ' '));
    EXPECT_EQ(packed.substr(51 * 70), full);
}

TEST(StateTableTest, RefusesEachKindOfFault) {
    const auto line = [](const std::string& fields) { return fields + "\n"; };
    expectRefusals(
        "states.tsv",
        {
            {"seven fields", line("IN\tIndiana\t86.16\t39.54\t5\t7\t84.47"), 1, "7 fields"},
            {"a lower-case code", line("In\tIndiana\t86.16\t39.54\t5\t7\t84.47\t88.06"), 1, "two capital letters"},
            {"a three-letter code", line("IND\tIndiana\t86.16\t39.54\t5\t7\t84.47\t88.06"), 1,
             "two capital letters"},
            {"a code taken twice", indiana + ohio + indiana, 3, "code IN again; first on line 1"},
            {"a name of 15 characters", line("DC\tDistrict of Col\t77.01\t38.54\t5\t0\t76.55\t77.07"), 1,
             "15 characters"},
            {"an empty name", line("IN\t\t86.16\t39.54\t5\t7\t84.47\t88.06"), 1, "empty"},
            {"a name ending in a blank", line("IN\tIndiana \t86.16\t39.54\t5\t7\t84.47\t88.06"), 1, "blank"},
            {"a control character in the name", line("IN\tIndi\x7F" "ana\t86.16\t39.54\t5\t7\t84.47\t88.06"), 1,
             "control character U+007F"},
            {"one digit of minutes", line("IN\tIndiana\t86.6\t39.54\t5\t7\t84.47\t88.06"), 1, "ddd.mm"},
            {"no point", line("IN\tIndiana\t8616\t39.54\t5\t7\t84.47\t88.06"), 1, "ddd.mm"},
            {"four digits of degrees", line("IN\tIndiana\t1086.16\t39.54\t5\t7\t84.47\t88.06"), 1, "ddd.mm"},
            {"a sign", line("IN\tIndiana\t-86.16\t39.54\t5\t7\t84.47\t88.06"), 1, "ddd.mm"},
            {"60 minutes", line("IN\tIndiana\t86.60\t39.54\t5\t7\t84.47\t88.06"), 1, "out of range"},
            {"a latitude past the pole", line("IN\tIndiana\t86.16\t90.01\t5\t7\t84.47\t88.06"), 1, "out of range"},
            {"a zone with a letter", line("IN\tIndiana\t86.16\t39.54\t5x\t7\t84.47\t88.06"), 1, "not a whole number"},
            {"a zone of 13 hours", line("IN\tIndiana\t86.16\t39.54\t13\t7\t84.47\t88.06"), 1, "outside"},
            {"a negative accuracy", line("IN\tIndiana\t86.16\t39.54\t5\t-1\t84.47\t88.06"), 1, "outside"},
            {"an accuracy past 16 bits", line("IN\tIndiana\t86.16\t39.54\t5\t40000\t84.47\t88.06"), 1, "outside"},
            {"a decimal comma in an extreme", line("IN\tIndiana\t86.16\t39.54\t5\t7\t84,47\t88.06"), 1,
             "east extreme"},
            {"a fault after a note and an empty line",
             "# note\n\n" + line("IN\tIndiana\t86.16\t39.54\t5\t7\t84.47\tx"), 3, "west extreme"},
            {"nothing but notes", "# code\tname\n\n", 3, "no states"},
        },
        datapack::packStateTable);
}

TEST(StateTableTest, PacksEachStateIntoOneRecordInTableOrder) {
    // Numbers right-aligned in their 6 characters as written, the name
    // blank-padded to 14, zone and accuracy little-endian (300 = 0x012C shows
    // the high byte); notes and empty lines leave no record.
    const std::string source =
        "# code\tname\tlongitude\tlatitude\tzone\taccuracy\teast\twest\n"
        "AK\tAlaska\t152.00\t63.50\t9\t300\t129.59\t187.33\n"
        "\n" +
        indiana;
    const std::string packed = datapack::packStateTable(source, "states.tsv");
    using namespace std::string_literals;
    EXPECT_EQ(packed,
              "AKAlaska        152.00 63.50\x09\x00\x2C\x01"s
              "INIndiana        86.16 39.54\x05\x00\x07\x00"s);
}

TEST(PackerProgramTest, RefusesABadSourceWithItsPlaceAndWritesNothing) {
    const std::filesystem::path work = makeWorkDirectory();
    const std::filesystem::path source = work / "BAD.txt", output = work / "BAD.TIP", errors = work / "errors.txt";
    std::ofstream(source, std::ios::binary) << tipsWithLine(12, std::string(75, 'x'));

    const std::string command = std::string("\"") + QUILLMOOR_PACK_DATA + "\" tips \"" + source.string() + "\" \"" +
                                output.string() + "\" 2> \"" + errors.string() + "\"";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(readWhole(errors), "pack_data: " + source.string() + ":12: tip of 75 characters; at most 70 fit in a record\n");
    EXPECT_FALSE(std::filesystem::exists(output));

    std::ofstream(source, std::ios::binary | std::ios::trunc) << tipLines(52);
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(readWhole(output), datapack::packTipSource(tipLines(52), "any"));
    std::filesystem::remove_all(work);
}
