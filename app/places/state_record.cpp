/*
 * Turns the 32-byte records of the states file into StateRecord values. The reading loop takes the
 * whole records one at a time and hands each to the decoder, which cuts it at fixed offsets into
 * text, decimal and integer fields. Odd content in a field gives a cleaned, shortened or zero
 * value rather than an error.
 */
#include "app/places/state_record.h"

#include <charconv>

#include "platform/record_files.h"

namespace {

constexpr std::size_t codeOffset = 0, codeWidth = 2;
constexpr std::size_t nameOffset = 2, nameWidth = 14;
constexpr std::size_t longitudeOffset = 16, latitudeOffset = 22, numberWidth = 6;
constexpr std::size_t timeZoneOffset = 28, accuracyOffset = 30;

std::string textAt(std::span<const std::uint8_t, stateRecordSize> bytes, std::size_t offset, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

// Puts the low byte first by arithmetic, so the result does not depend on the machine's byte
// order. The cast to a signed 16-bit type restores the sign: bytes FB FF make 0xFFFB, which is -5.
int signedWordAt(std::span<const std::uint8_t, stateRecordSize> bytes, std::size_t offset) {
    const auto word = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<std::int16_t>(word);
}

// The place name is shown and printed; a control code in it would act on
// the printer, so it reads as a blank (and trailing ones are cut with the
// padding).
std::string placeNameText(std::string name) {
    // Control codes become blanks before the trimming, so a name padded with zero bytes is cut as
    // well.
    for (char& c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) c = ' ';
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace

float decimalFieldValue(std::string_view field) {
    std::string number;
    bool digitsStarted = false;
    bool pointSeen = false;
    for (const char c : field) {
        // Blanks inside the number are dropped too: "8 6.10" reads as 86.10.
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && number.empty()) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
            digitsStarted = true;
        } else if (c == '.' && !pointSeen) {
            number += c;
            pointSeen = true;
        } else {
            break;
        }
    }
    if (!digitsStarted) return 0;
    // from_chars takes no leading '+'.
    std::string_view text = number;
    // At least one digit was kept, so the text is not empty and front() is valid.
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

StateRecord decodeStateRecord(std::span<const std::uint8_t, stateRecordSize> bytes) {
    StateRecord record;
    record.code = textAt(bytes, codeOffset, codeWidth);
    record.name = placeNameText(textAt(bytes, nameOffset, nameWidth));
    record.longitude = decimalFieldValue(textAt(bytes, longitudeOffset, numberWidth));
    record.latitude = decimalFieldValue(textAt(bytes, latitudeOffset, numberWidth));
    record.timeZone = signedWordAt(bytes, timeZoneOffset);
    record.accuracyMinutes = signedWordAt(bytes, accuracyOffset);
    return record;
}

std::vector<StateRecord> readStateRecords(RecordFile& file) {
    std::vector<StateRecord> records;
    // The division drops an incomplete record at the end: 100 bytes give 3 records. Records are
    // numbered from 1.
    const std::uint64_t count = file.length() / stateRecordSize;
    for (std::uint64_t k = 1; k <= count; ++k) {
        std::vector<std::uint8_t> bytes = file.readRecord(k);
        // The fixed-size span needs exactly 32 bytes; a shorter record is filled up with zeros.
        bytes.resize(stateRecordSize);
        records.push_back(decodeStateRecord(std::span<const std::uint8_t, stateRecordSize>(bytes.data(), stateRecordSize)));
    }
    return records;
}
