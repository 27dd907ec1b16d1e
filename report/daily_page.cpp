#include "report/daily_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"
#include "astro/calendar.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "report/device_output.h"
#include "report/legends.h"
#include "report/tip_output.h"
#include "tips/tip_lines.h"
#include "ui/rising_tones.h"
#include "ui/rules.h"
#include "ui/screen_lines.h"

namespace {

// The box's left bar stands in column 14, its rules from column 15.
constexpr int barColumn = 14;
constexpr int ruleColumn = 15;
constexpr int promptRow = 22;
constexpr int promptColumn = 24;

// One line of the page: where it starts and what it holds from there.
struct PageLine {
    int column;
    std::string text;
};

// The box's inside is as wide as its rule, so the right bar stands in column 58.
std::string framed(const SessionState& session, std::string content) {
    if (content.size() < session.loop.frameLine.size()) content.resize(session.loop.frameLine.size(), ' ');
    return barText + content + barText;
}

// Blanks before a centred text of length `length` inside the box: on the
// screen INT((W - L) / 2) + 1, on paper (W - L) / 2 rounded to the nearest
// whole number, ties to the even one, W being the rule's length + 1.
std::string centred(const SessionState& session, std::string_view text, bool onPaper) {
    const double room = static_cast<double>(session.loop.frameLine.size() + 1) - static_cast<double>(text.size());
    const double blanks = onPaper ? std::nearbyint(room / 2) : std::floor(room / 2) + 1;
    return std::string(static_cast<std::size_t>(std::max(blanks, 0.0)), ' ') + std::string(text);
}

std::string dateLine(const SessionState& session) {
    // The day and the year are items of their own: each number text is
    // followed by one blank.
    return weekdayName(static_cast<int>(session.loop.weekday)) + " " + monthName(static_cast<int>(session.loop.currentMonth)) +
           numberText(session.loop.dayOfMonth) + " " + numberText(session.loop.currentYear) + " " + "   A. M.          P. M.";
}

std::string solunarTimesLine(const SessionState& session) {
    return "Solunar Times " + session.day.dayMark + " " + session.day.minorAmText + "  " + session.day.majorAmText + "   " +
           session.day.minorPmText + "  " + session.day.majorPmText;
}

// The box, rows 2 to 18 on the screen; on paper the rules under the place
// and under the column words have no bars, and the rule under the moon lines
// has only its right bar.
std::vector<PageLine> boxLines(const SessionState& session, bool onPaper) {
    const std::string& rule = session.loop.frameLine;
    std::vector<PageLine> lines;
    lines.push_back({ruleColumn, rule});
    lines.push_back({barColumn, framed(session, centred(session, "SOLUNAR/LUNAR TIMES", onPaper))});
    lines.push_back({barColumn, framed(session, centred(session, session.location.placeName, onPaper))});
    if (onPaper)
        lines.push_back({ruleColumn, rule});
    else
        lines.push_back({barColumn, barText + rule + barText});
    lines.push_back({barColumn, framed(session, dateLine(session))});
    // The column words start in column 31, over the times.
    lines.push_back({barColumn, framed(session, std::string(16, ' ') + "Minor  Major   Minor  Major")});
    if (onPaper) lines.push_back({ruleColumn, rule});
    lines.push_back({barColumn, framed(session, solunarTimesLine(session))});
    // The suffix comes from the time itself ("a" before noon, "p" from noon,
    // a blank with "-----"): a sunset after midnight is not an afternoon.
    lines.push_back({barColumn, framed(session, "Sunrise at      " + session.day.sunriseText + session.day.sunriseSuffix)});
    lines.push_back({barColumn, framed(session, "Sunset at       " + session.day.sunsetText + session.day.sunsetSuffix)});
    lines.push_back({barColumn, framed(session, "Moon rises at   " + session.day.moonriseText)});
    lines.push_back({barColumn, framed(session, "Moon is up at   " + session.day.moonUpText)});
    lines.push_back({barColumn, framed(session, "Moon is down at " + session.day.moonDownText)});
    if (onPaper)
        lines.push_back({ruleColumn, rule + barText});
    else
        lines.push_back({barColumn, barText + rule + barText});
    // "Minor=1 hour" starts in column 46.
    lines.push_back({barColumn, framed(session, periodLengthsLegend(std::string(18, ' ')))});
    lines.push_back({barColumn, framed(session, markLegend(session, 3, 3))});
    lines.push_back({barColumn, framed(session, accuracyLegend(session, 8))});
    lines.push_back({ruleColumn, rule});
    return lines;
}

// A line from `column` on: on the screen from the cursor moved forward to
// that column (to the next row when it is already past it), ending the row;
// on paper behind column - 1 blanks.
void putLine(SessionState& session, Platform& platform, const PageLine& line) {
    if (printing(session)) {
        printLineToDevice(session, platform, std::string(static_cast<std::size_t>(line.column - 1), ' ') + line.text);
    } else {
        platform.screen.moveForwardTo(line.column);
        platform.screen.writeLine(line.text);
    }
}

// The box, then the tip and the daylight-saving notes below it.
void putPage(SessionState& session, Platform& platform) {
    for (const PageLine& line : boxLines(session, printing(session))) putLine(session, platform, line);
    if (session.options.tipsWanted == 1) {
        nextTip(session, platform);
        printTipOnPage(session, platform);
    }
    // Any shift counts: a zone may shift by half an hour (Lord Howe Island).
    if (session.day.dstInEffect != 0) putLine(session, platform, {barColumn, framed(session, "Times adjusted for DST")});
    if (session.day.dstChangeMark == 1) {
        putLine(session, platform, {barColumn, framed(session, "* DST adjustment")});
        session.day.dstChangeMark = 0;
    }
}

}  // namespace

void showDailyPage(SessionState& session, Platform& platform) {
    platform.screen.clear();
    soundRisingTones(platform.tone);
    platform.screen.moveTo(2, 1);
    putPage(session, platform);
    // A fixed place, written over whatever the notes left on that row.
    writeLineAt(platform.screen, promptRow, promptColumn, "Press any key to Continue");
    platform.keyboard.waitForKey();
}

void printDailyPage(SessionState& session, Platform& platform) {
    putPage(session, platform);
    endPrinterRun(session, platform);
}
