#include "ui/run_hooks.h"

#include "session/session.h"

HooksInUse::HooksInUse(SessionState& session, RunHooks& hooks) : session_(session), before_(session.hooks) {
    session.hooks = &hooks;
}

HooksInUse::~HooksInUse() { session_.hooks = before_; }
