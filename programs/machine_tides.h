// programs/machine_tides.h: the machine's tide stations, for the command line.
#pragma once

class TideStations;

// The stations of the machine's harmonic constants (platform/tcd), opened
// on the first call; throws std::runtime_error naming the file when it
// cannot be read (a later call tries again).
const TideStations& machineTideStations();
