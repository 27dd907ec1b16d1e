// app/places/state_record.h: one record of the states file STATES.DAT.
//
// A record is 32 bytes: code (2 characters), name (14, blank-padded),
// longitude and latitude (6 characters each, a decimal number in the ddd.mm
// form, west and north positive), then two little-endian 16-bit signed
// integers: the time zone in hours behind Greenwich and the accuracy in
// minutes. Text is code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RecordFile;

inline constexpr std::size_t stateRecordSize = 32;

struct StateRecord {
    std::string code;  // 2 characters, as stored (letter case not changed)
    std::string name;  // without trailing blanks; control codes read as blanks
    float longitude = 0;     // ddd.mm, west positive
    float latitude = 0;      // dd.mm, north positive
    int timeZone = 0;        // whole hours of standard time behind Greenwich
    int accuracyMinutes = 0; // minutes shown when the record's own position is used
};

// Decodes one record. Never fails: a number field without a number reads 0.
StateRecord decodeStateRecord(std::span<const std::uint8_t, stateRecordSize> bytes);

// A number field: blanks are skipped, then an optional sign, digits and at
// most one decimal point; the number ends at the first character that cannot
// continue it. No exponent and no dependence on the user's locale; no
// number reads 0.
float decimalFieldValue(std::string_view field);

// Every whole record of an open states file, in order (the postal codes and
// names the town matcher reads). Throws DeviceError as the file's reads do.
std::vector<StateRecord> readStateRecords(RecordFile& file);
