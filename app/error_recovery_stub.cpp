// Placeholder body so that the program links while the recovery screens are
// written; replaced by app/error_recovery.cpp.
#include "app/error_recovery.h"

#include "platform/control_transfer.h"

void recoverFromError(SessionState&, Platform&, const DeviceError&) { throw ReturnToMenu{}; }
