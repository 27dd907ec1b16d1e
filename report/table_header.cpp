#include "report/table_header.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "session/session.h"
#include "astro/calendar.h"
#include "platform/number_text.h"
#include "platform/platform.h"
#include "platform/printer_codes.h"
#include "report/device_output.h"
#include "report/legends.h"
#include "ui/rules.h"

namespace {

constexpr std::size_t lastColumnBeforeBar = 69;
// The room between the bar on column 38 and the closing bar.
constexpr std::size_t coordinateRoom = 31;
// The longest place name that leaves room for the closing bar.
constexpr std::size_t placeNameRoom = 68;

// Blanks up to and including column 69, then the closing bar on column 70.
std::string closedWithBar(std::string line) {
    if (line.size() < lastColumnBeforeBar) line.resize(lastColumnBeforeBar, ' ');
    return line + barText;
}

// The title line: its leading blanks (W - 19) / 2 - 1 rounded to the
// nearest whole number, ties to the even one.
std::string titleLine(const SessionState& session) {
    const double w = static_cast<double>(session.loop.frameLine.size());
    const int blanks = static_cast<int>(std::nearbyint((w - 19) / 2 - 1));
    return closedWithBar(barText + std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' ') + "SOLUNAR/LUNAR TIMES");
}

// The place line. A name longer than the program ever supplies is cut to the room
// before the closing bar, so the bar keeps its column.
std::string placeLine(const SessionState& session) {
    const std::string name = session.location.placeName.substr(0, placeNameRoom);
    const long w = static_cast<long>(session.loop.frameLine.size());
    const long l = static_cast<long>(name.size());
    const long blanks = static_cast<long>(std::floor(static_cast<double>(w - l) / 2)) - 1;
    return closedWithBar(barText + std::string(static_cast<std::size_t>(std::max(blanks, 0L)), ' ') + name);
}

// Decimal degrees to two places with the hemisphere's letter: "44.98N".
std::string hemisphereDegrees(double degrees, char positive, char negative) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << std::fabs(degrees) << (degrees < 0 ? negative : positive);
    return text.str();
}

// An own place's position as the user gave it, latitude first:
// "Position 44.98N 93.27W" (at most 23 characters).
std::string ownPositionText(const SessionState& session) {
    return "Position " + hemisphereDegrees(session.ownPlace->latitudeDegrees, 'N', 'S') + " " +
           hemisphereDegrees(session.ownPlace->longitudeDegrees, 'E', 'W');
}

// The peak-times line with the position. Coordinates wider than their room
// are cut to it.
std::string peakTimesLine(const SessionState& session) {
    return closedWithBar(barText + "         " + barText + "        PEAK TIMES        " + barText +
                         coordinatesText(session).substr(0, coordinateRoom));
}

// The sun and moon heading, with the year.
std::string sunMoonHeading(const SessionState& session) {
    return barText + numberText(session.loop.currentYear) + "    " + barText + "     A. M.   " + barText + "   P. M.    " + barText +
           " SUN TIMES" + barText + "     MOON TIMES     " + barText;
}

// The column heading, with the month.
std::string columnHeading(const SessionState& session) {
    return barText + " " + monthName(static_cast<int>(session.loop.currentMonth)) + "     " + barText + " Minor Major " + barText +
           "Minor Major " + barText + "Rises Sets" + barText + " Rises   Up    Down " + barText;
}

// The top rule and the title line.
void printTitleLines(SessionState& session, Platform& platform) {
    printLineToDevice(session, platform, session.loop.frameLine);
    printLineToDevice(session, platform, titleLine(session));
}

// The place line, underlined on paper; on the screen the rule under the
// place follows it.
void printPlaceLine(SessionState& session, Platform& platform) {
    if (printing(session)) {
        sendToPrinter(session, platform, underlineOn);
        printLineToDevice(session, platform, placeLine(session));
    } else {
        printLineToDevice(session, platform, placeLine(session));
        printLineToDevice(session, platform, session.loop.frameLine);
    }
}

// The peak-times line; on paper it first turns the place line's underlining
// off.
void printPeakTimesLine(SessionState& session, Platform& platform) {
    if (printing(session)) sendToPrinter(session, platform, underlineOff);
    printLineToDevice(session, platform, peakTimesLine(session));
}

// The sun and moon heading, built in lineText.
void buildSunMoonHeading(SessionState& session) { session.loop.lineText = sunMoonHeading(session); }

// The column heading, underlined on paper up to its line end; on the screen
// the rule under the headings follows it.
void printColumnHeading(SessionState& session, Platform& platform) {
    if (printing(session)) {
        sendToPrinter(session, platform, underlineOn);
        sendToPrinter(session, platform, columnHeading(session));
        sendToPrinter(session, platform, underlineOff);
        sendToPrinter(session, platform, printerLineEnd);
    } else {
        printLineToDevice(session, platform, columnHeading(session));
        printLineToDevice(session, platform, session.loop.frameLine);
    }
}

// Three weekly tables share a page; every monthly table after a run's first
// starts a page of its own.
void breakPageWhenDue(SessionState& session, Platform& platform) {
    if (monthlyRun(session) && session.loop.tablesOnPage > 0) {
        sendToPrinter(session, platform, formFeed);
    } else if (session.loop.tablesOnPage == 3) {
        session.loop.tablesOnPage = 0;
        sendToPrinter(session, platform, formFeed);
    }
}

}  // namespace

void printTableHeader(SessionState& session, Platform& platform) {
    if (printing(session)) {
        breakPageWhenDue(session, platform);
        // No line end after the mode codes: they stand at the start of the
        // first heading line.
        sendToPrinter(session, platform, cancelCondensed);
        sendToPrinter(session, platform, selectTypeface);
    } else {
        platform.screen.clear();
    }
    printTitleLines(session, platform);
    printPlaceLine(session, platform);
    printPeakTimesLine(session, platform);
    buildSunMoonHeading(session);
    printLineToDevice(session, platform, session.loop.lineText);
    printColumnHeading(session, platform);
}

std::string coordinatesText(const SessionState& session) {
    return session.ownPlace ? ownPositionText(session)
                                 : "Longitude" + numberText(session.location.longitude) + " Latitude" + numberText(session.location.latitude);
}

void buildPeriodLegend(SessionState& session) {
    // Built in a string of its own and moved in: GCC 12's restrict check
    // misreads a short literal copied into the shared buffer (Release builds).
    std::string line(1, ' ');
    line += periodLengthsLegend("/");
    line.append(15, ' ');
    line += accuracyLegend(session, 1);
    session.loop.lineText = std::move(line);
}

void buildMarkLegend(SessionState& session) {
    std::string line(1, ' ');
    line += markLegend(session, 17, 14);
    session.loop.lineText = std::move(line);
}
