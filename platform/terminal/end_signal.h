// platform/terminal/end_signal.h: the signals that ask the program to end.
//
// SIGINT (Ctrl-C), SIGTERM, SIGHUP and every other signal whose default
// action would end the program without a crash (SIGUSR1, SIGALRM, the real-
// time signals ...) only set a flag; the program notices it at its next wait
// (a key, a tone, a printer write) and leaves by EndProgram, so that the
// terminal is restored on the ordinary way out.
#pragma once

// Installs the flag-setting handlers, without SA_RESTART, so that a blocked
// read or wait returns at once when one of the signals arrives.
void catchEndSignals();

// Gives the end signals back their default actions.
void releaseEndSignals();

// The signal that asked the program to end, or 0.
int endSignalReceived();

// A descriptor that becomes readable as soon as an end signal has arrived
// (a pipe the handler writes to), so that a wait polling it beside its own
// descriptor ends at once; -1 before catchEndSignals.
int endSignalDescriptor();

// Throws EndProgram when a signal asked the program to end.
void endProgramIfSignalled();
