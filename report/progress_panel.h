// report/progress_panel.h: which day a printer run is printing, on the screen.
#pragma once

struct SessionState;
class TextScreen;

// Writes the three panel lines inside the box frame already on the screen:
// the heading, the day being printed next and the place; leaves the cursor
// in column 1 of row 13.
void showProgressPanel(const SessionState& session, TextScreen& screen);
