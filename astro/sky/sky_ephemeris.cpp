#include "astro/sky/sky_ephemeris.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "astro/sky/apparent_place.h"
#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// The moon within 0.0008" over 16 days; the nutation's quickest terms
// (13.7 and 9.1 days, 0.2" and 0.03") within 0.0002" over 16 days. The
// sun's place on the ecliptic without the nutation, whose quickest wobbles
// are the moon's pull on the Earth (6" over the month, 0.2" over half of
// it), within 0.0004" over 64 days; the same turned to the true equator
// and equinox, the nutation's wobbles with it, within 0.0005" over 16 days.
constexpr int moonNodes = 20;
constexpr int sunEclipticNodes = 22;
constexpr int sunNodes = 11;
constexpr int equinoxNodes = 12;
static_assert(std::max({moonNodes, sunEclipticNodes, sunNodes, equinoxNodes}) <= BodyTrack::mostNodes);

// The index of T's segment of `days`. Rather than overflow, an instant
// beyond any calendar is read from the last segment kept in range, one that
// is not a number from J2000's.
std::int64_t segmentIndex(double t, double days) {
    const double segments = std::floor(t * daysPerJulianCentury / days);
    return std::isfinite(segments) ? static_cast<std::int64_t>(std::clamp(segments, -1e12, 1e12)) : 0;
}

// The equinox as a track's vector: the nutation in longitude and in
// obliquity and the true obliquity, degrees.
EquatorialVector vectorOf(const TrueEquinox& equinox) {
    return EquatorialVector{equinox.nutation.longitudeDegrees, equinox.nutation.obliquityDegrees,
                            equinox.trueObliquityDegrees};
}

TrueEquinox equinoxOf(const EquatorialVector& v) { return TrueEquinox{Nutation{v.x, v.y}, v.z}; }

}  // namespace

SeriesLayout SkyEphemeris::layoutOf(SkySeries series) {
    switch (series) {
        case SkySeries::moon: return {moonSegmentDays, moonNodes};
        case SkySeries::sun: return {sunSegmentDays, sunNodes};
        case SkySeries::sunOnEcliptic: return {sunEclipticSegmentDays, sunEclipticNodes};
        case SkySeries::equinox: return {equinoxSegmentDays, equinoxNodes};
    }
    return {};
}

template <class Position>
const BodyTrack& SkyEphemeris::trackOf(SkySeries series, std::int64_t index, Position position) {
    const SeriesLayout layout = layoutOf(series);
    const auto make = [&](std::int64_t segment) {
        const double first = static_cast<double>(segment) * layout.segmentDays / daysPerJulianCentury;
        const double last = static_cast<double>(segment + 1) * layout.segmentDays / daysPerJulianCentury;
        std::array<EquatorialVector, BodyTrack::mostNodes> read;
        const std::span<EquatorialVector> coefficients(read.data(), static_cast<std::size_t>(layout.nodes));
        if (ready_ != nullptr && ready_->read(series, segment, coefficients)) return BodyTrack(first, last, coefficients);
        ++made_;
        return BodyTrack(first, last, layout.nodes, position);
    };
    return kept_[static_cast<std::size_t>(series)].of(index, make);
}

const BodyTrack& SkyEphemeris::equinoxTrack(std::int64_t index) {
    const auto theory = [](double node) { return vectorOf(trueEquinoxAt(node)); };
    return trackOf(SkySeries::equinox, index, theory);
}

const BodyTrack& SkyEphemeris::sunOnEclipticTrack(std::int64_t index) {
    // The obliquity and the nutation left at 0: on the ecliptic, from the
    // mean equinox.
    const auto theory = [](double node) {
        const TrueEquinox none;
        return equatorialVector(apparentSunEcliptic(node, none), none);
    };
    return trackOf(SkySeries::sunOnEcliptic, index, theory);
}

TrueEquinox SkyEphemeris::equinoxAt(double t) {
    return equinoxOf(equinoxTrack(segmentIndex(t, equinoxSegmentDays)).at(t));
}

EquatorialVector SkyEphemeris::sunOnEclipticAt(double t) {
    return sunOnEclipticTrack(segmentIndex(t, sunEclipticSegmentDays)).at(t);
}

const BodyTrack& SkyEphemeris::sunTrack(std::int64_t index) {
    // The place on the ecliptic turned by the nutation in longitude about
    // the ecliptic's pole, then by the true obliquity about the equinox.
    const auto apparent = [this](double node) {
        const EquatorialVector v = sunOnEclipticAt(node);
        const TrueEquinox equinox = equinoxAt(node);
        const double psi = equinox.nutation.longitudeDegrees * radiansPerDegree;
        const double epsilon = equinox.trueObliquityDegrees * radiansPerDegree;
        const double x = v.x * std::cos(psi) - v.y * std::sin(psi), y = v.x * std::sin(psi) + v.y * std::cos(psi);
        return EquatorialVector{x, y * std::cos(epsilon) - v.z * std::sin(epsilon),
                                y * std::sin(epsilon) + v.z * std::cos(epsilon)};
    };
    return trackOf(SkySeries::sun, index, apparent);
}

const BodyTrack& SkyEphemeris::moonTrack(std::int64_t index) {
    const auto apparent = [this](double node) {
        const TrueEquinox equinox = equinoxAt(node);
        return equatorialVector(apparentMoonEcliptic(node, equinox), equinox);
    };
    return trackOf(SkySeries::moon, index, apparent);
}

const BodyTrack& SkyEphemeris::segment(SkySeries series, std::int64_t index) {
    switch (series) {
        case SkySeries::moon: return moonTrack(index);
        case SkySeries::sun: return sunTrack(index);
        case SkySeries::sunOnEcliptic: return sunOnEclipticTrack(index);
        case SkySeries::equinox: break;
    }
    return equinoxTrack(index);
}

EquatorialVector SkyEphemeris::sun(Instant at) {
    const double t = julianCenturiesTt(at);
    return sunTrack(segmentIndex(t, sunSegmentDays)).at(t);
}

EquatorialVector SkyEphemeris::moon(Instant at) {
    const double t = julianCenturiesTt(at);
    return moonTrack(segmentIndex(t, moonSegmentDays)).at(t);
}

TrueEquinox SkyEphemeris::equinox(Instant at) { return equinoxAt(julianCenturiesTt(at)); }

namespace {

// The process's ready segments, opened at the first segment any thread asks
// for.
class ProcessSegments final : public ReadySegments {
public:
    void openWith(std::function<std::shared_ptr<const ReadySegments>()> open) {
        std::call_once(set_, [&] { open_ = std::move(open); });
    }
    bool read(SkySeries series, std::int64_t index, std::span<EquatorialVector> coefficients) const override {
        std::call_once(opened_, [this] {
            // No later opener is taken once a segment was asked for.
            std::call_once(set_, [] {});
            if (open_) source_ = open_();
        });
        return source_ != nullptr && source_->read(series, index, coefficients);
    }

private:
    mutable std::once_flag set_, opened_;
    std::function<std::shared_ptr<const ReadySegments>()> open_;
    mutable std::shared_ptr<const ReadySegments> source_;
};

ProcessSegments& processSegments() {
    static ProcessSegments segments;
    return segments;
}

}  // namespace

void useReadySegments(std::function<std::shared_ptr<const ReadySegments>()> open) {
    processSegments().openWith(std::move(open));
}

SkyEphemeris& threadSkyEphemeris() {
    thread_local SkyEphemeris ephemeris(&processSegments());
    return ephemeris;
}

}  // namespace sky
