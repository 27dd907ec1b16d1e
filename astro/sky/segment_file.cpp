/*
 * Writes ephemeris segments into one string of bytes and reads them back in place. The writer puts
 * a head, a record for each held series and then the coefficients, made by an ephemeris that has
 * no ready source. Opening walks the same layout, compares it with this program's own and notes
 * where each series begins, after which a read is a bounds check and a copy. Both sides go by the
 * order of heldSeries and the same field offsets, so these must change together.
 */
#include "astro/sky/segment_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "astro/sky/sky_ephemeris.h"

namespace sky {

namespace {

// Coefficients are written, compared and copied as raw bytes, which needs a type without padding
// that memcpy may copy.
static_assert(sizeof(EquatorialVector) == 3 * sizeof(double) && std::is_trivially_copyable_v<EquatorialVector>);

constexpr std::string_view mark = "QMSKYSEG";
constexpr std::uint32_t version = 1;
// The head is the mark's 8 bytes and two uint32; a record is 4 + 4 + 8 + 8 + 8 bytes.
constexpr std::size_t headSize = 16, recordSize = 32;
constexpr std::size_t coefficientSize = sizeof(EquatorialVector);
// No span this long fits a file: a count beyond it is garbage.
constexpr std::int64_t mostSegments = std::int64_t{1} << 24;

// The series a file holds, in its order.
constexpr std::array<SkySeries, 3> heldSeries{SkySeries::moon, SkySeries::sun, SkySeries::equinox};

template <class T>
void append(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
T readAt(std::string_view bytes, std::size_t offset) {
    // Copied out rather than cast, as the bytes may not be aligned for T; the caller checks that
    // the offset is in range.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The first and the last index of the segments of `days` that meet
// [firstDay, lastDay).
std::int64_t firstSegment(double firstDay, double days) { return static_cast<std::int64_t>(std::floor(firstDay / days)); }
// A segment that begins exactly at lastDay is left out: with 16 days, lastDay 32 gives index 1 and
// 33 gives 2.
std::int64_t lastSegment(double lastDay, double days) { return static_cast<std::int64_t>(std::ceil(lastDay / days)) - 1; }

}  // namespace

std::string segmentFileBytes(double firstDay, double lastDay) {
    std::string bytes(mark);
    append(bytes, version);
    append(bytes, static_cast<std::uint32_t>(heldSeries.size()));
    for (const SkySeries series : heldSeries) {
        const SeriesLayout layout = SkyEphemeris::layoutOf(series);
        const std::int64_t first = firstSegment(firstDay, layout.segmentDays);
        append(bytes, static_cast<std::uint32_t>(series));
        append(bytes, static_cast<std::uint32_t>(layout.nodes));
        append(bytes, layout.segmentDays);
        append(bytes, first);
        // An empty span gives a count of 0, which open refuses.
        append(bytes, std::max<std::int64_t>(lastSegment(lastDay, layout.segmentDays) - first + 1, 0));
    }
    SkyEphemeris maker;
    for (const SkySeries series : heldSeries) {
        const SeriesLayout layout = SkyEphemeris::layoutOf(series);
        for (std::int64_t index = firstSegment(firstDay, layout.segmentDays);
             index <= lastSegment(lastDay, layout.segmentDays); ++index)
            for (const EquatorialVector& c : maker.segment(series, index).coefficients()) append(bytes, c);
    }
    return bytes;
}

std::shared_ptr<const SegmentFile> SegmentFile::open(std::string_view bytes, std::shared_ptr<const void> owner) {
    // The size is tested first, so that the reads at 8 and 12 stay inside the bytes.
    if (bytes.size() < headSize || bytes.substr(0, mark.size()) != mark ||
        readAt<std::uint32_t>(bytes, 8) != version || readAt<std::uint32_t>(bytes, 12) != heldSeries.size() ||
        bytes.size() < headSize + heldSeries.size() * recordSize)
        return nullptr;
    std::shared_ptr<SegmentFile> file(new SegmentFile);
    std::size_t offset = headSize + heldSeries.size() * recordSize;
    for (std::size_t k = 0; k < heldSeries.size(); ++k) {
        const std::size_t record = headSize + k * recordSize;
        const SeriesLayout layout = SkyEphemeris::layoutOf(heldSeries[k]);
        const std::int64_t count = readAt<std::int64_t>(bytes, record + 24);
        const std::int64_t first = readAt<std::int64_t>(bytes, record + 16);
        // The limit on count bounds the product below: 2^24 segments of 20 nodes of 24 bytes are
        // about 8e9, within a 64-bit size.
        if (readAt<std::uint32_t>(bytes, record) != static_cast<std::uint32_t>(heldSeries[k]) ||
            readAt<std::uint32_t>(bytes, record + 4) != static_cast<std::uint32_t>(layout.nodes) ||
            readAt<double>(bytes, record + 8) != layout.segmentDays || count < 1 || count > mostSegments ||
            first < -mostSegments || first > mostSegments)
            return nullptr;
        const std::size_t size = static_cast<std::size_t>(count) * static_cast<std::size_t>(layout.nodes) * coefficientSize;
        // offset never passes the size here, so the subtraction cannot wrap.
        if (bytes.size() - offset < size) return nullptr;
        file->series_[static_cast<std::size_t>(heldSeries[k])] = Series{layout.nodes, first, count, bytes.data() + offset};
        offset += size;
    }
    if (offset != bytes.size()) return nullptr;
    // This program's own first segments, against the file's.
    SkyEphemeris maker;
    for (const SkySeries series : heldSeries) {
        const Series& held = file->series_[static_cast<std::size_t>(series)];
        const std::span<const EquatorialVector> made = maker.segment(series, held.first).coefficients();
        // Compares bytes, not values, so even 0.0 and -0.0 differ; count is at least 1, so the
        // first segment is there.
        if (std::memcmp(made.data(), held.segments, made.size_bytes()) != 0) return nullptr;
    }
    // The series point into the bytes, so the file holds their owner as long as it lives.
    file->owner_ = std::move(owner);
    return file;
}

bool SegmentFile::read(SkySeries series, std::int64_t index, std::span<EquatorialVector> coefficients) const {
    const Series& held = series_[static_cast<std::size_t>(series)];
    const std::int64_t k = index - held.first;
    // A series not held has count 0, so every index is refused before its null pointer is used.
    if (k < 0 || k >= held.count || coefficients.size() != static_cast<std::size_t>(held.nodes)) return false;
    std::memcpy(coefficients.data(), held.segments + static_cast<std::size_t>(k) * coefficients.size_bytes(),
                coefficients.size_bytes());
    return true;
}

}  // namespace sky
