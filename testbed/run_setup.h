// testbed/run_setup.h: runs set up as the main menu and its questions
// set them up, and a short reading of what a printer run printed.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/location.h"
#include "app/main_menu.h"
#include "session/session.h"
#include "astro/daylight_saving.h"
#include "platform/control_transfer.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "report/day_loop.h"
#include "testbed/test_platform.h"
#include "tips/tip_file.h"

// Where a run is for: the preset place over two months, or a state over one.
enum class Place { Preset, Ohio, Alaska };

struct RunChoice {
    ReportPeriod period = ReportPeriod::Weekly;
    OutputDevice device = OutputDevice::Printer;
    bool tips = false;
    Place place = Place::Preset;
};

// The answers of the run-option questions for `choice`: period, device with
// its marks, tips.
inline void setUpRunOptions(SessionState& s, const RunChoice& choice) {
    setReportPeriod(s, choice.period);
    setOutputDevice(s, choice.device);
    const bool onPaper = choice.device == OutputDevice::Printer;
    s.options.fullMoonSymbol = onPaper ? 'F' : 1;
    s.options.newMoonSymbol = onPaper ? 'N' : 2;
    s.options.peakDaySymbol = onPaper ? '>' : 16;
    s.options.tipsWanted = choice.tips ? 1 : 0;
    if (choice.tips) s.options.dataFileName = "GENERIC.TIP";
}

// The session of a run chosen as `choice`, starting on the platform's date:
// the answers of the questions, the place as the state prompt or the preset
// sets it, and the start-date set-up.
inline void setUpRun(SessionState& s, Platform& platform, const RunChoice& choice) {
    setUpRunOptions(s, choice);
    const int year = platform.date.today().year;
    switch (choice.place) {
    case Place::Preset:
        setPresetLocation(s);
        setUpStartDate(s, platform, 2);
        s.location.dstObserved = observesDaylightSaving("IN", year) ? 1 : 0;
        break;
    case Place::Ohio:  // at the centre of its time zone
        s.location.placeName = "Ohio";
        s.location.longitude = 75;
        s.location.latitude = 38;
        s.location.timeZone = 5;
        s.location.accuracyMinutes = 46;
        s.location.accuracyWording = 2;
        setUpStartDate(s, platform, 1);
        s.location.dstObserved = observesDaylightSaving("OH", year) ? 1 : 0;
        break;
    case Place::Alaska:  // at its own position
        s.location.placeName = "Alaska";
        s.location.longitude = 152.00f;
        s.location.latitude = 63.50f;
        s.location.timeZone = 9;
        s.location.accuracyMinutes = 142;
        s.location.accuracyWording = 2;
        setUpStartDate(s, platform, 1);
        s.location.dstObserved = observesDaylightSaving("AK", year) ? 1 : 0;
        break;
    }
    limitPlaceName(s);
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

// Runs the day loop to its end, which is always the main menu.
inline void runToMenu(SessionState& s, Platform& platform) {
    try {
        runDays(s, platform);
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
