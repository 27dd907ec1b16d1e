// astro/fixed/kept_by_day.h: the last few values of a function of the day
// number, kept by the day number's bits, so that a value asked for again
// by the days around its own is the very one worked out before.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

template <class Value, std::size_t count>
class KeptByDay {
public:
    // The value of `dayNumber` (bit for bit, so -0 and 0 are two days),
    // worked out by `work(dayNumber)` when it is not kept; the oldest kept
    // value makes way for it.
    template <class Work>
    Value of(float dayNumber, Work work) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(dayNumber);
        for (const Kept& k : kept_)
            if (k.known && k.dayBits == bits) return k.value;
        Kept& slot = kept_[oldest_];
        oldest_ = (oldest_ + 1) % count;
        slot = {bits, true, work(dayNumber)};
        return slot.value;
    }

private:
    struct Kept {
        std::uint32_t dayBits = 0;
        bool known = false;
        Value value{};
    };
    std::array<Kept, count> kept_{};
    std::size_t oldest_ = 0;
};
