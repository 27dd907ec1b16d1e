// app/main_menu.h: start-up and the main menu, the program's home.
#pragma once

#include <functional>
#include <string>

struct RunPlan;
struct SessionState;
struct Settings;
struct Platform;
class TextScreen;

// Sets the text screen and its colours once, then enters the main menu.
// Leaves only by EndProgram (or by handing over to another program).
[[noreturn]] void startUp(SessionState& session, Platform& platform, const std::function<void()>& firstStep = {});
// The same with the user's settings: an own place for choice 2, the states'
// position for choice 1.
[[noreturn]] void startUp(SessionState& session, Platform& platform, const Settings& settings,
                          const std::function<void()>& firstStep = {});

// The menu loop: always redrawn from scratch; every run, prompt and page
// comes back here by ReturnToMenu. `firstStep`, when given, takes the place
// of the first menu, as a run would: the menu follows when it ends or is
// abandoned.
[[noreturn]] void runMainMenu(SessionState& session, Platform& platform, const std::function<void()>& firstStep = {});
[[noreturn]] void runMainMenu(SessionState& session, Platform& platform, const Settings& settings,
                              const std::function<void()>& firstStep = {});

// The texts of the main menu, on a screen frame already drawn.
void drawMainMenu(TextScreen& screen);
// With settings, choice 1 tells where the states are calibrated and choice 2
// names the own place.
void drawMainMenu(TextScreen& screen, const Settings& settings);

// Choice 3: the notice that the documentation belongs to another edition.
void showDocumentationNotice(Platform& platform);

// Choice 4: the ordering screen; P hands over to ORDER, M returns.
void showOrderScreen(SessionState& session, Platform& platform);
void drawOrderScreen(TextScreen& screen);

// A run planned from today's date that would reach outside the dates the day
// numbers count exactly (see dateInDayNumberRange) is refused: a screen of
// its own shows the system date and the range with "Press any key to return
// to Menu", and the menu follows (ReturnToMenu). Otherwise nothing happens.
void refuseRunOutsideDayNumbers(const RunPlan& plan, Platform& platform);

// The vendor's name and postal address shown after "Mail to: ".
std::string vendorAddress();
