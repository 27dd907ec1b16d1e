// astro/fixed/fixed_formula_position.h: the position the moon's and the periods'
// fixed formulas read.
#pragma once

struct SessionState;

// Degrees and minutes ddd.mm, west positive: a state's or the preset place's
// own longitude, or an own place's decimal longitude in that form.
float fixedFormulaLongitude(const SessionState& session);

// Degrees and minutes dd.mm, north positive, likewise.
float fixedFormulaLatitude(const SessionState& session);
