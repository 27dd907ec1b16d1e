// app/places/run_place.h: where a run is computed, as a run plan names it.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/places/place.h"
#include "app/places/state_position.h"
#include "app/places/state_record.h"

// The preset place, Indianapolis, Indiana.
struct PresetPlace {};

// A state by its postal code (either letter case), at the centre of its time
// zone or at its own geographic centre; with its record when the state prompt
// has found it already, else looked up in STATES.DAT.
struct StatePlace {
    std::string code;
    StatePosition position = StatePosition::ZoneCentre;
    std::optional<StateRecord> record;
};

// Where a run is computed.
using RunPlace = std::variant<PresetPlace, StatePlace, Place>;
