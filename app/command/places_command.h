// app/command/places_command.h: a `places` command carried out: the towns a
// query matches, largest first, on standard output.
#pragma once

#include "app/command/places_request.h"

class PlaceServices;

// Writes the request's towns in its format to standard output and returns
// the exit status: 0; 1 when no town matches (as grep does: on standard
// error the refusal's line, then the nearest names' towns, one a line); 66 when the states file, which a postal code needs, cannot
// be read.
int runPlacesCommand(const PlacesRequest& request, const PlaceServices& places);
