// report/table_header.h: the heading block and the two legend lines of the
// weekly and monthly tables, 70 columns wide, with bars on columns 1, 11, 25,
// 38, 49 and 70.
#pragma once

#include <string>

struct SessionState;
struct Platform;

// Starts a table: on the screen a cleared screen and the eight heading lines
// from row 1; on the printer the page-break rule, the mode codes and the six
// printed heading lines, with the place and column headings underlined.
void printTableHeader(SessionState& session, Platform& platform);

// The place's position as the heading shows it: "Longitude 86.11 Latitude
// 39.42", or for an own place "Position 44.98N 93.27W".
std::string coordinatesText(const SessionState& session);

// Leaves the period legend with the accuracy clause in lineText.
void buildPeriodLegend(SessionState& session);

// Leaves the legend of the three mark characters in lineText.
void buildMarkLegend(SessionState& session);
