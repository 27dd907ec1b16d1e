// report/daily_page.h: the boxed page of a daily run, on the screen or on paper.
#pragma once

struct SessionState;
struct Platform;

// Writes the day's page on a cleared screen after three rising tones, with
// the tip and the daylight-saving notes below the box, and waits for a key:
// the run is then complete.
void showDailyPage(SessionState& session, Platform& platform);

// Prints the day's page, its tip and notes, then a form feed: the printer
// run is then complete.
void printDailyPage(SessionState& session, Platform& platform);
