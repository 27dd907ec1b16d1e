// report/day_loop.h: the engine of a run.
#pragma once

struct SessionState;
struct Platform;
class RunHooks;

// Walks the months, table blocks and days of the run the session describes
// and renders them, telling `hooks` of each day, asking them whether the
// printer is ready and leaving every failure to them. Returns when the run is
// complete; a run abandoned at a question leaves by ReturnToMenu.
void runDays(SessionState& session, Platform& platform, RunHooks& hooks);
