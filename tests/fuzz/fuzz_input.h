// tests/fuzz/fuzz_input.h: what every fuzz target shares.
//
// A target takes its input apart with FuzzInput and states what must hold
// with fuzzCheck; a failed check aborts, which libFuzzer reports as a crash
// and the replay driver as a failed test.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The entry point libFuzzer (or the replay driver) calls with each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Prints `what` and aborts when `holds` is false.
void fuzzCheck(bool holds, const char* what);

// An input read from the front: fixed-size values first, the rest as text.
class FuzzInput {
public:
    // The `size` bytes at `data`.
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next byte; 0 once the input is used up.
    std::uint8_t byte() { return next_ < size_ ? data_[next_++] : 0; }

    // The next sizeof(T) bytes as the bits of a T; missing bytes read as 0.
    template <class T>
    T bitsOf() {
        std::array<unsigned char, sizeof(T)> bytes{};
        const std::size_t taken = next_ < size_ ? std::min(sizeof(T), size_ - next_) : 0;
        if (taken > 0) std::memcpy(bytes.data(), data_ + next_, taken);
        next_ += taken;
        return std::bit_cast<T>(bytes);
    }

    // Everything not yet taken.
    std::string_view rest() {
        const auto* first = reinterpret_cast<const char*>(data_ + next_);
        const std::size_t count = size_ - next_;
        next_ = size_;
        return {first, count};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t next_ = 0;
};
