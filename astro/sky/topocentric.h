// astro/sky/topocentric.h: an observer on the ground and the sky seen from
// there.
//
// The observer stands at height 0 on the IAU 1976 ellipsoid (equatorial
// radius 6378.14 km, flattening 1/298.257), at geodetic latitude and
// longitude. Seen from there a body is displaced by its parallax (the
// moon by up to a degree); altitudes are geometric, without refraction.
#pragma once

#include <cmath>

#include "astro/sky/angle_multiples.h"
#include "astro/sky/apparent_place.h"

namespace sky {

// A place on the ground, decimal degrees.
struct Observer {
    double latitudeDegrees = 0;   // geodetic, north positive, -90 .. 90
    double longitudeDegrees = 0;  // east positive, -180 .. 180 (any value works)
};

// A body seen from the observer at one moment.
struct TopocentricView {
    double sinAltitude = 0;       // sine of the altitude of the body's centre above the horizon
    double westOfMeridianKm = 0;  // the body's distance from the meridian plane, km: positive when
                                  // its hour angle is between 0 and 180 degrees (west), negative east
    double distanceKm = 0;        // from the observer
};

// The altitude and azimuth of a body.
struct HorizontalPosition {
    double altitudeDegrees = 0;  // -90 .. 90, geometric (no refraction)
    double azimuthDegrees = 0;   // from north through east, 0 <= x < 360
};

// An observer's fixed quantities: the sines and cosines of its latitude
// and its distance from the Earth's axis and from the equator's plane.
class ObserverFrame {
public:
    explicit ObserverFrame(const Observer& observer);

    // The body at the geocentric vector `geocentric` (true equator of
    // date) when the local apparent sidereal time is `localSidereal`.
    TopocentricView view(const EquatorialVector& geocentric, Phasor localSidereal) const {
        const EquatorialVector v = fromObserver(geocentric, localSidereal);
        TopocentricView view;
        view.distanceKm = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        view.sinAltitude = (v.x * cosLatitude_ + v.z * sinLatitude_) / view.distanceKm;
        view.westOfMeridianKm = -v.y;
        return view;
    }

    // The view's westOfMeridianKm alone (the same value).
    double westOfMeridianKm(const EquatorialVector& geocentric, Phasor localSidereal) const {
        return -(-geocentric.x * localSidereal.sin + geocentric.y * localSidereal.cos);
    }

    // The same as altitude and azimuth.
    HorizontalPosition horizontal(const EquatorialVector& geocentric, Phasor localSidereal) const;

    // The same as topocentric right ascension, declination (true equator
    // and equinox of date) and distance from the observer.
    EquatorialPosition topocentric(const EquatorialVector& geocentric, Phasor localSidereal) const;

    // The geodetic latitude, degrees.
    double latitudeDegrees() const { return latitudeDegrees_; }
    // Its cosine.
    double cosLatitude() const { return cosLatitude_; }
    // The longitude, degrees east.
    double longitudeDegrees() const { return longitudeDegrees_; }

private:
    // The body's vector from the observer, in the frame turned with the
    // Earth: x towards the meridian, y towards the east point, z to the pole.
    EquatorialVector fromObserver(const EquatorialVector& geocentric, Phasor localSidereal) const {
        // Turn the vector with the Earth so that x points to the meridian.
        const double towardsMeridian = geocentric.x * localSidereal.cos + geocentric.y * localSidereal.sin;
        const double towardsEast = -geocentric.x * localSidereal.sin + geocentric.y * localSidereal.cos;
        return EquatorialVector{towardsMeridian - axisDistanceKm_, towardsEast, geocentric.z - equatorDistanceKm_};
    }

    double latitudeDegrees_ = 0, longitudeDegrees_ = 0;
    double sinLatitude_ = 0, cosLatitude_ = 1;
    double axisDistanceKm_ = 0;     // rho cos phi' x equatorial radius
    double equatorDistanceKm_ = 0;  // rho sin phi' x equatorial radius
};

}  // namespace sky
