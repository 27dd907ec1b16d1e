#include "astro/sky/apparent_place.h"

#include <cmath>

#include "astro/sky/sky_angles.h"

namespace sky {

namespace {

// The constant of aberration for the sun at 1 au, arc seconds.
constexpr double aberrationSecondsAtOneAu = 20.4898;
// The sun's semi-diameter at 1 au, arc seconds.
constexpr double sunSemiDiameterSecondsAtOneAu = 959.63;

// The geometric sun with the nutation in longitude and the aberration.
EclipticPosition apparentOf(EclipticPosition sun, const TrueEquinox& equinox) {
    const double radiusAu = sun.distanceKm / kmPerAstronomicalUnit;
    sun.longitudeDegrees += equinox.nutation.longitudeDegrees - aberrationSecondsAtOneAu / radiusAu / arcSecondsPerDegree;
    return sun;
}

}  // namespace

EclipticPosition apparentMoonEcliptic(double t, const TrueEquinox& equinox) {
    EclipticPosition moon = moonGeocentric(t);
    moon.longitudeDegrees += equinox.nutation.longitudeDegrees;
    return moon;
}

EclipticPosition apparentSunEcliptic(double t, const TrueEquinox& equinox) {
    return apparentOf(sunGeometric(t), equinox);
}

EclipticPosition apparentSunEcliptic(const SunNearTime& expansion, double t, const TrueEquinox& equinox) {
    return apparentOf(expansion.at(t), equinox);
}

EquatorialVector equatorialVector(const EclipticPosition& ecliptic, const TrueEquinox& equinox) {
    const double lambda = ecliptic.longitudeDegrees * radiansPerDegree;
    const double beta = ecliptic.latitudeDegrees * radiansPerDegree;
    const double epsilon = equinox.trueObliquityDegrees * radiansPerDegree;
    const double x = std::cos(beta) * std::cos(lambda);
    const double y = std::cos(beta) * std::sin(lambda);
    const double z = std::sin(beta);
    const double r = ecliptic.distanceKm;
    return EquatorialVector{r * x, r * (y * std::cos(epsilon) - z * std::sin(epsilon)),
                            r * (y * std::sin(epsilon) + z * std::cos(epsilon))};
}

EclipticTurn::EclipticTurn(const TrueEquinox& equinox) {
    const double epsilon = equinox.trueObliquityDegrees * radiansPerDegree;
    cosObliquity = std::cos(epsilon);
    sinObliquity = std::sin(epsilon);
}

namespace {

// The turned vector's y, towards the ecliptic's 90 degrees.
double eclipticY(const EquatorialVector& v, const EclipticTurn& turn) {
    return v.y * turn.cosObliquity + v.z * turn.sinObliquity;
}

// The longitude of x and that y, degrees 0 <= x < 360.
double longitudeOf(double x, double y) {
    double lambda = std::atan2(y, x) * degreesPerRadian;
    if (lambda < 0) lambda += 360;
    return lambda >= 360 ? 0 : lambda;
}

}  // namespace

EclipticPosition eclipticPosition(const EquatorialVector& v, const TrueEquinox& equinox) {
    return eclipticPosition(v, EclipticTurn(equinox));
}

EclipticPosition eclipticPosition(const EquatorialVector& v, const EclipticTurn& turn) {
    const double y = eclipticY(v, turn);
    const double z = -v.y * turn.sinObliquity + v.z * turn.cosObliquity;
    const double inEcliptic = std::hypot(v.x, y);
    EclipticPosition p;
    p.longitudeDegrees = longitudeOf(v.x, y);
    p.latitudeDegrees = std::atan2(z, inEcliptic) * degreesPerRadian;
    p.distanceKm = std::hypot(inEcliptic, z);
    return p;
}

double eclipticLongitudeDegrees(const EquatorialVector& v, const EclipticTurn& turn) {
    return longitudeOf(v.x, eclipticY(v, turn));
}

EquatorialPosition equatorialPosition(const EquatorialVector& v) {
    EquatorialPosition p;
    const double equatorial = std::hypot(v.x, v.y);
    p.distanceKm = std::hypot(equatorial, v.z);
    double alpha = std::atan2(v.y, v.x) * degreesPerRadian;
    if (alpha < 0) alpha += 360;
    p.rightAscensionDegrees = alpha >= 360 ? 0 : alpha;
    p.declinationDegrees = std::atan2(v.z, equatorial) * degreesPerRadian;
    return p;
}

EquatorialPosition apparentMoon(Instant at) {
    const double t = julianCenturiesTt(at);
    const TrueEquinox equinox = trueEquinoxAt(t);
    return equatorialPosition(equatorialVector(apparentMoonEcliptic(t, equinox), equinox));
}

EquatorialPosition apparentSun(Instant at) {
    const double t = julianCenturiesTt(at);
    const TrueEquinox equinox = trueEquinoxAt(t);
    return equatorialPosition(equatorialVector(apparentSunEcliptic(t, equinox), equinox));
}

double moonSemiDiameterDegrees(double distanceKm) {
    return std::asin(moonRadiusInEarthRadii * earthEquatorialRadiusKm / distanceKm) * degreesPerRadian;
}

double sunSemiDiameterDegrees(double distanceKm) {
    return sunSemiDiameterSecondsAtOneAu / (distanceKm / kmPerAstronomicalUnit) / arcSecondsPerDegree;
}

}  // namespace sky
