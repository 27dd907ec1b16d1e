// Fuzz target: a latitude or a longitude as people write it, over any text.
//
// Input: one byte choosing the axis (even: latitude, odd: longitude), then
// the text.
#include <cmath>
#include <string>

#include "app/places/coordinates.h"
#include "app/places/place.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool latitude = input.byte() % 2 == 0;
    const std::string_view text = input.rest();
    const char positive = latitude ? 'N' : 'E';
    const char negative = latitude ? 'S' : 'W';

    const Coordinate read = readCoordinate(text, positive, negative);
    if (read.fault == CoordinateFault::None) {
        fuzzCheck(std::isfinite(read.degrees), "an accepted coordinate is not a finite number");
        const bool negativeWritten = text.find('-') != std::string_view::npos ||
                                     text.find(negative) != std::string_view::npos ||
                                     text.find(static_cast<char>(negative - 'A' + 'a')) != std::string_view::npos;
        fuzzCheck(negativeWritten || read.degrees >= 0, "a coordinate written without a minus or its letter is negative");
    } else {
        fuzzCheck(read.degrees == 0, "a refused coordinate carries degrees");
    }

    // The place readers refuse with a PlaceError and nothing else, and what
    // they accept is within range.
    try {
        const double degrees = latitude ? readLatitude(text) : readLongitude(text);
        fuzzCheck(read.fault == CoordinateFault::None, "the place reader accepts what the coordinate reader refuses");
        fuzzCheck(std::fabs(degrees) <= (latitude ? 90 : 180), "the place reader accepts a coordinate out of range");
    } catch (const PlaceError& error) {
        fuzzCheck(!error.message.empty(), "a refusal says nothing");
        fuzzCheck(error.message.find('\n') == std::string::npos || text.find('\n') != std::string_view::npos,
                  "a refusal is more than one line");
    }
    return 0;
}
