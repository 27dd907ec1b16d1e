// astro/solunar.h: the solar-lunar offset and the four solunar periods.
#pragma once

struct SessionState;

// solunarOffsetHours from moonLongitude and sunLongitude.
void computeSolunarOffset(SessionState& session);

// majorAmText, majorPmText, minorAmText, minorPmText.
void computeSolunarPeriods(SessionState& session);
