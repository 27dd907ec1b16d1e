/*
 * Decodes a compiled zone file directly from its bytes. The six counts in a header give the length
 * of the data after it, and that length is how the second header, and later the footer with the
 * rule, are found.
 */
#include "platform/zones/zone_file_changes.h"

namespace {

constexpr std::size_t headerBytes = 44;

// A big-endian number of `width` bytes at `at`.
std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < width; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

struct Counts {
    std::uint64_t isUt, isStd, leaps, times, types, chars;
};

Counts countsAt(std::string_view bytes, std::size_t at) {
    return {bigEndian(bytes, at + 20, 4), bigEndian(bytes, at + 24, 4), bigEndian(bytes, at + 28, 4),
            bigEndian(bytes, at + 32, 4), bigEndian(bytes, at + 36, 4), bigEndian(bytes, at + 40, 4)};
}

// The size of a data block whose times take `timeBytes` each. With 2 transitions, 1 type and 4
// name characters it is 8 + 2 + 6 + 4 = 20 bytes in the first part and 28 in the second.
std::uint64_t dataBytes(const Counts& c, std::uint64_t timeBytes) {
    return c.times * timeBytes + c.times + c.types * 6 + c.chars + c.leaps * (timeBytes + 4) + c.isStd + c.isUt;
}

}  // namespace

ZoneFileChanges zoneFileChanges(std::string_view bytes) {
    ZoneFileChanges changes;
    std::size_t at = 0;
    std::size_t timeBytes = 4;
    if (bytes[4] != '\0') {
        // From the second version on the C library reads the second part.
        at = headerBytes + dataBytes(countsAt(bytes, 0), 4);
        timeBytes = 8;
    }
    const Counts counts = countsAt(bytes, at);
    const std::size_t times = at + headerBytes;
    for (std::uint64_t k = 0; k < counts.times; ++k) {
        const std::uint64_t raw = bigEndian(bytes, times + k * timeBytes, timeBytes);
        // Narrowed to 32 bits first, so that the sign survives: 0xFFFFFFFF is -1, not 4294967295.
        changes.transitions.push_back(timeBytes == 8 ? static_cast<std::int64_t>(raw)
                                                     : static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)));
    }
    if (timeBytes == 8) {
        // The rule stands between two line feeds; the 1 steps over the first.
        const std::size_t footer = at + headerBytes + dataBytes(counts, 8) + 1;
        changes.rule = std::string(bytes.substr(footer, bytes.find('\n', footer) - footer));
    }
    return changes;
}
