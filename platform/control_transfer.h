// platform/control_transfer.h: the two ways of leaving whatever is in progress.
//
// They are control transfers, not failures: a prompt or run deep inside the
// program throws one and the stack unwinds (closing any open file on the way).
#pragma once

// Abandons any prompt or run and goes back to the main menu, which is always
// redrawn from scratch. Caught only by the main menu loop.
struct ReturnToMenu {};

// Ends the program: the terminal is restored and the process exits with
// `exitStatus`. Caught only by main.
struct EndProgram {
    int exitStatus = 0;
};
