// platform/command_signals.h: the signals of a command-line run.
#pragma once

// For the program started with arguments: a file over the process's size
// limit is a write that fails (EFBIG, "File too large") instead of a signal
// that kills; an interrupt, a termination or a hang-up (SIGINT, SIGTERM,
// SIGHUP) removes the temporary file of the output being written and ends the
// program by that signal, as it would have ended without the handler.
void prepareCommandLineSignals();
