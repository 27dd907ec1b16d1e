// app/command/command_outcome.h: a command carried out, its refusals told
// in one line with their exit status.
#pragma once

#include <functional>

// Runs `command` and returns its exit status; a refusal (a usage error, an
// unknown state, an output that cannot be made or written, a chart that
// cannot be drawn) has its message told on standard error and its status
// returned instead.
int commandOutcome(const std::function<int()>& command);
