#include "app/main_menu.h"

#include "app/location.h"
#include "app/run_plan.h"
#include "app/order_offer.h"
#include "app/run_options.h"
#include "session/session.h"
#include "app/settings_file.h"
#include "astro/calendar.h"
#include "platform/control_transfer.h"
#include "platform/platform.h"
#include "platform/line_input.h"
#include "report/day_loop.h"
#include "report/interactive_hooks.h"
#include "ui/error_recovery.h"
#include "ui/frames.h"
#include "ui/screen_lines.h"

#ifndef QUILLMOOR_VENDOR_ADDRESS
#error "QUILLMOOR_VENDOR_ADDRESS must hold the vendor's name and postal address"
#endif

namespace {

// Hands over to a program of the current directory; a program that is not
// there shows the missing-file screen naming it, and the menu follows.
void handOverTo(SessionState& session, Platform& platform, const std::string& programName) {
    withRecovery(session, platform, [&] { platform.handOver.handOverTo(programName); });
}

// Choice 2's line stands from column 8 and ends a blank before the frame's
// right side, in column 79.
constexpr std::size_t longestOwnPlaceLine = 79 - 8 - 1;

// "(Your location: Duluth, Minnesota)", the name cut to fit.
std::string ownPlaceMenuLine(std::string_view name) {
    constexpr std::string_view opening = "(Your location: ";
    const std::size_t room = longestOwnPlaceLine - opening.size() - 1;
    return std::string(opening).append(name.substr(0, room)).append(")");
}

// The "Today's date is ..." of the refusal screen: "26 Feb 2100".
std::string todayText(const CalendarDate& today) {
    const std::string month =
        today.month >= 1 && today.month <= 12 ? monthName(today.month) : std::to_string(today.month);
    return std::to_string(today.day) + " " + month + " " + std::to_string(today.year);
}

// Choice 1 or 2: the run's questions, the plan they make and its run. The
// state is asked for after the period and the device; a run that would
// reach outside the day numbers' dates is refused before the tips are asked.
void runFromMenu(SessionState& session, Platform& platform, const std::function<RunPlace()>& place) {
    RunPlan plan;
    plan.period = askPeriod(platform);
    plan.device = askDevice(platform);
    plan.marks = marksFor(plan.device);
    plan.place = place();
    plan.start = platform.date.today();
    plan.months = naturalMonths(plan.place);
    refuseRunOutsideDayNumbers(plan, platform);
    plan.tipFile = askTipFile(platform, plan.period);
    setUpRun(session, platform, plan);
    runDays(session, platform, interactiveHooks());
}

// One pass of the menu: drawn from scratch, one key, its choice.
void offerMainMenu(SessionState& session, Platform& platform, const Settings& settings) {
    drawScreenFrame(platform.screen);
    drawMainMenu(platform.screen, settings);
    switch (platform.keyboard.waitForKey()) {
    case '1':
        runFromMenu(session, platform, [&] { return RunPlace{askState(session, platform, settings.statePosition)}; });
        break;
    case '2':
        // The settings file's own place, else the preset place.
        runFromMenu(session, platform,
                    [&] { return settings.place ? RunPlace{*settings.place} : RunPlace{PresetPlace{}}; });
        break;
    case '3':
        showDocumentationNotice(platform);
        break;
    case '4':
        showOrderScreen(session, platform);
        break;
    case '5':
        handOverTo(session, platform, "DEMO");
        break;
    default:
        break;  // any other key: the menu is drawn again
    }
}

// Whatever a run sent to a pipe or a document is complete once the menu is
// back: a failure to complete it shows its screen and is retried; Q there
// gives the job up as it stands.
void finishPrinterJob(SessionState& session, Platform& platform) {
    try {
        withRecovery(session, platform, [&] { platform.printer.finishJob(); });
    } catch (const ReturnToMenu&) {
        platform.printer.abandonJob();
    }
}

}  // namespace

void startUp(SessionState& session, Platform& platform, const std::function<void()>& firstStep) {
    startUp(session, platform, Settings{}, firstStep);
}

void startUp(SessionState& session, Platform& platform, const Settings& settings,
             const std::function<void()>& firstStep) {
    // The error recovery needs no installing: every device and file operation
    // is performed through withRecovery.
    platform.screen.setColours(1, 2);  // blue on green
    platform.screen.setBorder(3);      // cyan
    platform.screen.setTextWindow(1, TextScreen::rows);
    runMainMenu(session, platform, settings, firstStep);
}

void runMainMenu(SessionState& session, Platform& platform, const std::function<void()>& firstStep) {
    runMainMenu(session, platform, Settings{}, firstStep);
}

void runMainMenu(SessionState& session, Platform& platform, const Settings& settings,
                 const std::function<void()>& firstStep) {
    for (bool first = true;; first = false) {
        try {
            if (first && firstStep)
                firstStep();
            else
                offerMainMenu(session, platform, settings);
        } catch (const ReturnToMenu&) {
            // The run or prompt in progress is abandoned; the menu follows.
        }
        finishPrinterJob(session, platform);
    }
}

void drawMainMenu(TextScreen& screen) { drawMainMenu(screen, Settings{}); }

void drawMainMenu(TextScreen& screen, const Settings& settings) {
    const bool geographic = settings.statePosition == StatePosition::GeographicCentre;
    const std::string ownPlaceLine = settings.place ? ownPlaceMenuLine(settings.placeMenuName) : "";
    const ScreenLine lines[] = {
        {3, 30, "QUILLMOOR TIMES"},
        {4, 30, "(Demonstration)"},
        {6, 5,
         geographic ? "1. Any state (to the geographic center of the state)"
                    : "1. Any state (to the center of the state's Time Zone)"},
        {7, 8,
         geographic ? "(The tables are calibrated to the geographic center of the state)"
                    : "(Version 2 will be calibrated to geographic center of the state)"},
        {9, 5, "2. Best fishing, hunting and birding times"},
        {10, 8, settings.place ? std::string_view(ownPlaceLine) : "(Your location - This example: Indianapolis, Indiana)"},
        {12, 5, "3. Manual and tip files"},
        {13, 8, "(Detailed explanations and documentation)"},
        {15, 5, "4. Print an order form for Version 2.0"},
        {16, 8, "(To allow you to obtain the maximum benefits of the program)"},
        {18, 5, "5. Exit this program"},
        {19, 8, "(Return to the demonstration program)"},
        {22, 28, "Press 1, 2, 3, 4 or 5"},
    };
    writeLinesAt(screen, lines);
}

void showDocumentationNotice(Platform& platform) {
    drawBoxFrame(platform.screen);
    writeLineAt(platform.screen, 7, 24, "Sorry - but the documentation");
    writeLineAt(platform.screen, 9, 24, "is contained in Version 2 only!");
    writeLineAt(platform.screen, 13, 24, "Press any key to return to menu");
    // Any key, consumed; waiting for it is the same as polling until it comes.
    platform.keyboard.waitForKey();
}

void showOrderScreen(SessionState& session, Platform& platform) {
    drawScreenFrame(platform.screen);
    drawOrderScreen(platform.screen);
    if (readChoiceKey(platform.keyboard, "PM") == 'P') handOverTo(session, platform, "ORDER");
}

void drawOrderScreen(TextScreen& screen) {
    static constexpr ScreenLine choices[] = {
        {17, 22, "Press <P> to print order form"},
        {18, 35, "or"},
        {19, 24, "Press <M> to return to menu."},
        {21, 30, "Press P or M"},
    };
    writeLinesAt(screen, orderOffer);
    writeLinesAt(screen, choices);
    writeLineAt(screen, 23, 5, "Mail to: " + vendorAddress());
}

void refuseRunOutsideDayNumbers(const RunPlan& plan, Platform& platform) {
    if (planInDayNumberRange(plan)) return;
    showDateOutOfRange(platform, todayText(plan.start));
    throw ReturnToMenu{};
}

std::string vendorAddress() { return QUILLMOOR_VENDOR_ADDRESS; }
