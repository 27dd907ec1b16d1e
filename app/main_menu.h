// app/main_menu.h: start-up and the main menu, the program's home.
#pragma once

#include <functional>
#include <string>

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

// The preset place (Indianapolis, Indiana) and its run length of two months;
// dstObserved waits for the run's start year.
void setPresetLocation(SessionState& session);

// The preset place with the start date from today, as menu choice 2 sets
// them up.
void locatePresetPlace(SessionState& session, Platform& platform);

// The vendor's name and postal address shown after "Mail to: ".
std::string vendorAddress();
