// tests/app/state_file_bytes.h: states-file records built from readable parts.
#pragma once

#include <cstdint>
#include <string>

// One 32-byte record: code (2), name (padded to 14), longitude and latitude
// (6 characters each, padded on the left), zone and accuracy little-endian.
inline std::string stateRecordBytes(const std::string& code, const std::string& name, const std::string& longitude,
                                    const std::string& latitude, int timeZone, int accuracyMinutes) {
    auto padLeft = [](const std::string& text) { return std::string(6 - text.size(), ' ') + text; };
    auto word = [](int value) {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        return std::string{static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8)};
    };
    return code + name + std::string(14 - name.size(), ' ') + padLeft(longitude) + padLeft(latitude) +
           word(timeZone) + word(accuracyMinutes);
}
