// app/places/state_position.h: where a state run puts the state.
#pragma once

// The centre of the state's time zone (as the program always did) or the
// state's own geographic centre.
enum class StatePosition { ZoneCentre, GeographicCentre };
