#include "report/progress_panel.h"

#include <string>

#include "session/session.h"
#include "astro/calendar.h"
#include "platform/number_text.h"
#include "platform/text_screen.h"
#include "ui/screen_lines.h"

namespace {

constexpr int panelColumn = 27;

}  // namespace

void showProgressPanel(const SessionState& session, TextScreen& screen) {
    writeLineAt(screen, 8, panelColumn, "Processing solunar tables");
    // The year is an item of its own and so is followed by one blank.
    writeLineAt(screen, 10, panelColumn,
                "For " + weekdayName(static_cast<int>(session.loop.weekday)) + " " +
                    monthName(static_cast<int>(session.loop.currentMonth)) + numberText(session.loop.dayOfMonth) + "," +
                    numberText(session.loop.currentYear) + " ");
    writeLineAt(screen, 12, panelColumn, "For " + session.location.placeName);
}
