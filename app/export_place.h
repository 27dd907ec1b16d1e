// app/export_place.h: the place of a run as its data and calendars name it.
#pragma once

#include "app/places/run_place.h"
#include "report/data_exports.h"

struct SessionState;

// The place of a run set up in `session` for `place`: the name and
// position as the tables' heading writes them, the accuracy clause, the
// decimal position, the clock and how its sun is worked out.
ExportPlace exportPlaceOf(const SessionState& session, const RunPlace& place);
