#include "astro/sky/topocentric.h"

#include <cmath>

#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// The polar radius over the equatorial one, 1 - 1/298.257.
constexpr double polarToEquatorialRadius = 1 - 1 / 298.257;

}  // namespace

ObserverFrame::ObserverFrame(const Observer& observer)
    : latitudeDegrees_(observer.latitudeDegrees), longitudeDegrees_(observer.longitudeDegrees) {
    const double phi = observer.latitudeDegrees * radiansPerDegree;
    sinLatitude_ = std::sin(phi);
    cosLatitude_ = std::cos(phi);
    // Meeus 11: the reduced latitude u, then rho sin phi' and rho cos phi'.
    const double u = std::atan2(polarToEquatorialRadius * sinLatitude_, cosLatitude_);
    axisDistanceKm_ = std::cos(u) * earthEquatorialRadiusKm;
    equatorDistanceKm_ = polarToEquatorialRadius * std::sin(u) * earthEquatorialRadiusKm;
}

HorizontalPosition ObserverFrame::horizontal(const EquatorialVector& geocentric, Phasor localSidereal) const {
    const EquatorialVector v = fromObserver(geocentric, localSidereal);
    const double up = v.x * cosLatitude_ + v.z * sinLatitude_;
    const double north = -v.x * sinLatitude_ + v.z * cosLatitude_;
    const double east = v.y;
    HorizontalPosition p;
    p.altitudeDegrees = std::atan2(up, std::hypot(north, east)) * degreesPerRadian;
    double azimuth = std::atan2(east, north) * degreesPerRadian;
    if (azimuth < 0) azimuth += 360;
    p.azimuthDegrees = azimuth >= 360 ? 0 : azimuth;
    return p;
}

EquatorialPosition ObserverFrame::topocentric(const EquatorialVector& geocentric, Phasor localSidereal) const {
    const EquatorialVector v = fromObserver(geocentric, localSidereal);
    // Turned back from the Earth's frame to the equinox.
    return equatorialPosition(EquatorialVector{v.x * localSidereal.cos - v.y * localSidereal.sin,
                                               v.x * localSidereal.sin + v.y * localSidereal.cos, v.z});
}

}  // namespace sky
