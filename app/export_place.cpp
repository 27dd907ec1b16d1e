#include "app/export_place.h"

#include <cmath>
#include <variant>

#include "astro/sky/local_day_window.h"
#include "platform/cp437.h"
#include "report/legends.h"
#include "report/table_header.h"
#include "session/session.h"

ExportPlace exportPlaceOf(const SessionState& session, const RunPlace& place) {
    ExportPlace exported;
    // An own place keeps its name as given; the states and the preset place
    // have the states file's and their own.
    exported.name = session.ownPlace ? session.ownPlace->name : cp437ToUtf8(session.location.placeName);
    exported.position = cp437ToUtf8(coordinatesText(session));
    exported.accuracy = cp437ToUtf8(accuracyLegend(session, 0));
    const sky::Observer observer = observerOf(session);
    exported.latitude = observer.latitudeDegrees;
    exported.longitude = observer.longitudeDegrees;
    const Place* own = std::get_if<Place>(&place);
    if (own != nullptr && !own->clock.zoneName.empty()) {
        exported.zoneName = own->clock.zoneName;
    } else {
        exported.standardOffsetMinutes =
            -static_cast<int>(std::lround(static_cast<double>(session.location.timeZone) * 60));
        exported.usDaylightSaving = session.location.dstObserved != 0;
    }
    exported.sunMethod = own != nullptr ? "standard horizon" : "fixed formula";
    exported.ownPlace = session.ownPlace.has_value();
    return exported;
}
