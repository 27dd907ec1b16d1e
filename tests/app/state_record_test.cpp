#include "app/places/state_record.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "tests/app/state_file_bytes.h"

namespace {

using namespace std::string_literals;

StateRecord decode(const std::string& bytes) {
    EXPECT_EQ(bytes.size(), stateRecordSize);
    return decodeStateRecord(std::span<const std::uint8_t, stateRecordSize>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), stateRecordSize));
}

TEST(StateRecordTest, ReadsEachFieldAtItsOffset) {
    const StateRecord r = decode("in" "Indiana       " " 86.11" " 39.42" "\x05\x00" "\x0c\x00"s);
    EXPECT_EQ(r.code, "in");
    EXPECT_EQ(r.name, "Indiana");
    EXPECT_EQ(r.longitude, 86.11f);
    EXPECT_EQ(r.latitude, 39.42f);
    EXPECT_EQ(r.timeZone, 5);
    EXPECT_EQ(r.accuracyMinutes, 12);
}

TEST(StateRecordTest, IntegersAreSignedLittleEndian) {
    const StateRecord r = decode(stateRecordBytes("XX", "", "", "", -1, 0x1234));
    EXPECT_EQ(r.timeZone, -1);
    EXPECT_EQ(r.accuracyMinutes, 0x1234);
    const StateRecord widest = decode(std::string(28, ' ') + "\x00\x80" "\xff\x7f"s);
    EXPECT_EQ(widest.timeZone, -32768);
    EXPECT_EQ(widest.accuracyMinutes, 32767);
}

TEST(StateRecordTest, NumberFieldsReadAsFarAsTheyCanContinue) {
    struct Case {
        const char* field;
        float value;
    };
    const Case cases[] = {
        {" 86.11", 86.11f},  // the usual form
        {"86.11 ", 86.11f},  // blanks after the number
        {"- 8 6.", -86.0f},  // blanks are skipped wherever they stand
        {"+12.5 ", 12.5f},   // an explicit plus
        {"  -.5 ", -0.5f},   // no digit before the point
        {"12.5.3", 12.5f},   // a second point ends the number
        {"1e5   ", 1.0f},    // no exponent: the field can never overflow
        {"9,5   ", 9.0f},    // a comma is no point, whatever the locale
        {"86-11 ", 86.0f},   // a sign only in front
        {"abc   ", 0.0f},    // no number
        {"      ", 0.0f},
        {"   .  ", 0.0f},
        {"+-5   ", 0.0f},
        {"999999", 999999.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(decimalFieldValue(c.field), c.value);
    }
}

TEST(StateRecordTest, NameLosesItsPaddingAndControlCodes) {
    EXPECT_EQ(decode(stateRecordBytes("DC", "District of Co", "77.01", "38.54", 5, 0)).name, "District of Co");
    const StateRecord r = decode("XX" "New\x0cYork\x1b\x7f\x00\x00\x00\x00"s + std::string(16, ' '));
    EXPECT_EQ(r.name, "New York");
}

TEST(StateRecordTest, GarbageRecordsDecodeToSaneValues) {
    std::mt19937 random(1993);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 2000; ++n) {
        std::string bytes(stateRecordSize, ' ');
        for (char& c : bytes) c = static_cast<char>(byte(random));
        const StateRecord r = decode(bytes);
        ASSERT_TRUE(std::isfinite(r.longitude) && std::fabs(r.longitude) <= 999999) << r.longitude;
        ASSERT_TRUE(std::isfinite(r.latitude) && std::fabs(r.latitude) <= 999999) << r.latitude;
        ASSERT_LE(r.name.size(), 14u);
        for (const char c : r.name) ASSERT_GE(static_cast<unsigned char>(c), 32);
    }
}

}  // namespace
