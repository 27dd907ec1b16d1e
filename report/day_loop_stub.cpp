// Placeholder body so that the program links while the day loop is written;
// replaced by report/day_loop.cpp.
#include "report/day_loop.h"

#include "platform/control_transfer.h"

void runDays(SessionState&, Platform&) { throw ReturnToMenu{}; }
