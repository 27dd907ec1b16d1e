// report/day_loop.h: the engine of a run.
#pragma once

struct SessionState;
struct Platform;

// Walks the months, table blocks and days of the run the session describes
// and renders them. Never returns: ends with ReturnToMenu.
[[noreturn]] void runDays(SessionState& session, Platform& platform);
