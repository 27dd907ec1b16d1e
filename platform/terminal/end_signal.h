// platform/terminal/end_signal.h: the signals that ask the program to end.
//
// SIGINT (Ctrl-C), SIGTERM and SIGHUP only set a flag; the program notices it
// at its next wait (a key, a tone, a printer write) and leaves by EndProgram,
// so that the terminal is restored on the ordinary way out.
#pragma once

// Installs the flag-setting handlers, without SA_RESTART, so that a blocked
// read or wait returns at once when one of the signals arrives.
void catchEndSignals();

// Gives SIGINT, SIGTERM and SIGHUP back their default actions.
void releaseEndSignals();

// The signal that asked the program to end, or 0.
int endSignalReceived();

// Throws EndProgram when a signal asked the program to end.
void endProgramIfSignalled();
