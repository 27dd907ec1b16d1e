#include "astro/fixed/fixed_formula_position.h"

#include "astro/angles.h"
#include "session/session.h"

float fixedFormulaLongitude(const SessionState& session) {
    return session.ownPlace ? degreesMinutesOf(-session.ownPlace->longitudeDegrees) : session.location.longitude;
}

float fixedFormulaLatitude(const SessionState& session) {
    return session.ownPlace ? degreesMinutesOf(session.ownPlace->latitudeDegrees) : session.location.latitude;
}
