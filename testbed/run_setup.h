// testbed/run_setup.h: runs set up as the main menu and its questions
// set them up, and a short reading of what a printer run printed.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_plan.h"
#include "session/session.h"
#include "platform/control_transfer.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "report/day_loop.h"
#include "report/interactive_hooks.h"
#include "testbed/test_platform.h"
#include "tips/tip_file.h"

namespace testbed {

// Where a run is for: the preset place over two months, or a state over one
// (Ohio at the centre of its time zone, Alaska at its own position) with its
// record as the shipped states file holds it.
enum class Place { Preset, Ohio, Alaska };

}  // namespace testbed

struct RunChoice {
    ReportPeriod period = ReportPeriod::Weekly;
    OutputDevice device = OutputDevice::Printer;
    bool tips = false;
    testbed::Place place = testbed::Place::Preset;
};

// The plan of a run chosen as `choice`, starting on `today`, as the main
// menu's questions make it: the period, the device with its marks, the
// place, the natural months, GENERIC.TIP for tips.
inline RunPlan planOf(const RunChoice& choice, CalendarDate today) {
    RunPlan plan;
    plan.period = choice.period;
    plan.device = choice.device;
    plan.marks = marksFor(choice.device);
    switch (choice.place) {
    case testbed::Place::Preset:
        plan.place = PresetPlace{};
        break;
    case testbed::Place::Ohio:
        plan.place = StatePlace{"OH", StatePosition::ZoneCentre, StateRecord{"OH", "Ohio", 82.49f, 40.18f, 5, 9}};
        break;
    case testbed::Place::Alaska:
        plan.place = StatePlace{"AK", StatePosition::ZoneCentre, StateRecord{"AK", "Alaska", 152.00f, 63.50f, 9, 142}};
        break;
    }
    plan.start = today;
    plan.months = naturalMonths(plan.place);
    if (choice.tips) plan.tipFile = "GENERIC.TIP";
    return plan;
}

// The session of a run chosen as `choice`, starting on the platform's date,
// set up as every front door sets a run up.
inline void setUpRun(SessionState& s, Platform& platform, const RunChoice& choice) {
    setUpRun(s, platform, planOf(choice, platform.date.today()));
}

// A tip file of 52 records; record k starts "Week k:" and is filled with
// words, so a printed tip names the week it was read for.
inline std::string numberedTipFile() {
    std::string bytes;
    for (int k = 1; k <= 52; ++k) {
        std::string tip = "Week " + std::to_string(k) + ": fish the weed edges early and late in the day";
        tip.resize(tipRecordSize, ' ');
        bytes += tip;
    }
    return bytes;
}

// Runs the day loop to its end, or to the menu a question returned to.
inline void runToMenu(SessionState& s, Platform& platform) {
    try {
        runDays(s, platform, interactiveHooks());
    } catch (const ReturnToMenu&) {
        return;
    }
}

// A printer run read back briefly: each table as "year month: days", with
// the name of the next month where a separator row stands, "/" between
// tables and "FF" where a form feed was sent.
inline std::string printedTables(const std::string& bytes) {
    constexpr std::string_view weekdays = "SunMonTueWedThuFriSat";
    const char bar = cp437::verticalBar;
    std::vector<std::string> tokens;
    bool anyTable = false;
    auto isWeekday = [&](const std::string& name) {
        for (std::size_t i = 0; i < weekdays.size(); i += 3)
            if (weekdays.substr(i, 3) == name) return true;
        return false;
    };
    auto readLine = [&](const std::string& line) {
        if (line.size() != 70 || line[0] != bar || line[10] != bar) return;
        if (line.find(" SUN TIMES") != std::string::npos) {
            if (anyTable) tokens.emplace_back("/");
            anyTable = true;
            tokens.push_back(line.substr(2, 4));
        } else if (line.find(" Minor Major ") != std::string::npos) {
            tokens.push_back(line.substr(2, 3) + ":");
        } else if (isWeekday(line.substr(5, 3))) {
            std::istringstream day(line.substr(1, 4));
            tokens.emplace_back();
            day >> tokens.back();
        } else if (line[1] != ' ' && line.substr(4, 6) == "      ") {
            tokens.push_back(line.substr(1, 3));  // the month separator
        }
    };
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x0c') {
            tokens.emplace_back("FF");
        } else if (c == '\x1b') {
            i += 2;  // ESC k n and ESC - n take no column
        } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            readLine(line);
            line.clear();
            ++i;
        } else if (c != '\x12') {
            line += c;
        }
    }
    std::string text;
    for (const std::string& token : tokens) text += (text.empty() ? "" : " ") + token;
    return text;
}
