// ui/run_questions.h: the questions a run asks while it is produced.
#pragma once

struct SessionState;
struct Platform;

// Returns on Y; on N abandons the run (ReturnToMenu).
void askPrinterReady(SessionState& session, Platform& platform);
// Three tones, then the prompt over the page; returns on C, abandons the run
// (ReturnToMenu) on M.
void askContinueOrMenu(SessionState& session, Platform& platform);
