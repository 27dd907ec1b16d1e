// app/run_options.h: the single-key questions that fix how a run is produced.
#pragma once

#include <string_view>

struct SessionState;
struct Platform;
class Keyboard;

// Waits for keys without echo until one is among `allowed` (a-z taken as
// A-Z) and returns it; every other key is ignored: nothing is written,
// nothing sounds.
char readChoiceKey(Keyboard& keyboard, std::string_view allowed);

// Daily, weekly or monthly: reportPeriod and tableLayout.
void askPeriod(SessionState& session, Platform& platform);
// Screen or printer: outputDevice, the three mark characters, and for the
// printer its line width of 78.
void askDevice(SessionState& session, Platform& platform);
// Tips or not (not asked for monthly runs): tipsWanted, and the tip menu.
void askTips(SessionState& session, Platform& platform);
// Returns on Y; on N abandons the run (ReturnToMenu).
void askPrinterReady(SessionState& session, Platform& platform);
// Three tones, then the prompt over the page; returns on C, abandons the run
// (ReturnToMenu) on M.
void askContinueOrMenu(SessionState& session, Platform& platform);
