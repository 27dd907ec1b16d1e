// app/command/places_command.h: a `places` command carried out: the towns a
// query matches, largest first, on standard output.
#pragma once

#include "app/command/places_request.h"

class PlaceServices;

// Writes the request's towns in its format to standard output and returns
// the exit status: 0; 1 when no town matches (one line on standard error,
// as grep does); 66 when the states file, which a postal code needs, cannot
// be read.
int runPlacesCommand(const PlacesRequest& request, const PlaceServices& places);
