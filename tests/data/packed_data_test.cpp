// The data files this build packed: STATES.DAT read back with a decoder of
// its own and compared with the table, the accuracies worked again from the
// table's extremes, and the size of every tip file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table's lines that describe a state, split at tabs.
std::vector<std::vector<std::string>> stateTableRows() {
    std::istringstream table(readWhole(std::filesystem::path(QUILLMOOR_DATA_SOURCES) / "states.tsv"));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

int signed16(const std::string& record, std::size_t offset) {
    const auto low = static_cast<std::uint8_t>(record[offset]);
    const auto high = static_cast<std::uint8_t>(record[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// ddd.mm as whole minutes of arc.
int arcMinutes(const std::string& degreesAndMinutes) {
    const std::size_t point = degreesAndMinutes.find('.');
    return std::stoi(degreesAndMinutes.substr(0, point)) * 60 + std::stoi(degreesAndMinutes.substr(point + 1));
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + text;
}

}  // namespace

TEST(PackedStatesTest, HoldsOneRecordPerStateAndDcThatReadsBackAsTheTable) {
    const std::string states = readWhole(std::filesystem::path(QUILLMOOR_DATA_DIR) / "STATES.DAT");
    const auto rows = stateTableRows();
    ASSERT_EQ(rows.size(), 51u);
    ASSERT_EQ(states.size(), 51u * 32u);

    std::set<std::string> codes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        ASSERT_EQ(row.size(), 8u) << "table row " << i + 1;
        SCOPED_TRACE(row[0]);
        const std::string record = states.substr(i * 32, 32);
        EXPECT_EQ(record.substr(0, 2), row[0]);
        EXPECT_EQ(record.substr(2, 14), row[1] + std::string(14 - std::min<std::size_t>(14, row[1].size()), ' '));
        EXPECT_EQ(record.substr(16, 6), rightAligned(row[2], 6));
        EXPECT_EQ(record.substr(22, 6), rightAligned(row[3], 6));
        EXPECT_EQ(signed16(record, 28), std::stoi(row[4]));
        EXPECT_EQ(signed16(record, 30), std::stoi(row[5]));
        codes.insert(row[0]);
    }
    const std::set<std::string> expected = {
        "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
        "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC",
        "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};
    EXPECT_EQ(codes, expected);
}

TEST(PackedStatesTest, EachAccuracyIsTheClockTimeToTheFartherExtreme) {
    // Four minutes of clock time per degree of longitude, so one minute per
    // 15 minutes of arc, rounded to the nearest minute. An east extreme west
    // of the centre (or the reverse) means swapped or mistyped columns.
    for (const auto& row : stateTableRows()) {
        SCOPED_TRACE(row[0]);
        const int centre = arcMinutes(row[2]), east = arcMinutes(row[6]), west = arcMinutes(row[7]);
        EXPECT_LE(east, centre);
        EXPECT_LE(centre, west);
        const int farthest = std::max(centre - east, west - centre);
        EXPECT_EQ(std::stoi(row[5]), std::lround(farthest / 15.0));
    }
}

TEST(PackedTipsTest, EveryTipFileHoldsFiftyTwoRecords) {
    for (const char* name : {"GENERIC", "BASS", "PIKE", "WALLEYE", "LGMOUTH", "SMMOUTH", "BASSHUNT", "PIKEHUNT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(QUILLMOOR_DATA_DIR) / (std::string(name) + ".TIP")),
                  3640u);
    }
}
