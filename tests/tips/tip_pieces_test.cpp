#include <gtest/gtest.h>

#include "session/session.h"
#include "tips/tip_lines.h"
#include "ui/rules.h"

namespace {

// The columns the pieces of one tip start in, for each place and device.
TEST(TipPiecesTest, ColumnsOnThePageAndInTheTable) {
    struct Case {
        const char* name;
        bool page;
        OutputDevice device;
        std::vector<int> columns;
    };
    const std::string tip = "Fish slowly along weed edges early and late; rest the water at noon and again at dusk.";
    const Case cases[] = {
        {"page on paper", true, OutputDevice::Printer, {15, 15}},
        {"page on the screen", true, OutputDevice::Screen, {15, 15}},
        {"table on paper", false, OutputDevice::Printer, {1, 1}},
        {"table on the screen", false, OutputDevice::Screen, {1, tableTipColumn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionState s;
        setOutputDevice(s, c.device);
        setReportPeriod(s, c.page ? ReportPeriod::Daily : ReportPeriod::Weekly);
        s.loop.frameLine = doubleRule(c.page ? 43 : 70);
        s.loop.lineText = (c.page ? "Tip: " : " Tip: ") + tip.substr(0, 70);
        const std::vector<TipPiece> pieces = c.page ? tipPiecesOnPage(s) : tipPiecesInTable(s);
        std::vector<int> columns;
        std::string text;
        for (const TipPiece& piece : pieces) {
            columns.push_back(piece.column);
            text += (text.empty() ? "" : " ") + piece.text;
        }
        EXPECT_EQ(columns, c.columns);
        // Nothing of the tip is lost at the breaks.
        EXPECT_EQ(text, s.loop.lineText.substr(0, text.size()));
    }
}

}  // namespace
