/*
 * Checks how a tip read from the tip file is broken into pieces and laid out on the printer and on
 * the screen, for the daily page and for the weekly table. Each check builds a fresh platform and
 * session with sessionForTip, calls nextTip to load a record, and only then calls printTipOnPage
 * or printTipInTable. The printer cases compare the lines sent; the screen cases also compare
 * where the cursor is left, since the two layouts end their rows differently.
 */
#include "report/tip_output.h"

#include <gtest/gtest.h>

#include "session/session.h"
#include "platform/cp437.h"
#include "testbed/test_platform.h"
#include "tests/app/watching_devices.h"  // textAt
#include "tips/tip_file.h"
#include "tips/tip_lines.h"

namespace {

std::string padded(std::string s) {
    // The positions in the cases count on a record of 70 characters: recordA has 68 and gets two
    // blanks, while recordB fills the record by itself.
    s.resize(tipRecordSize, ' ');
    return s;
}

const std::string recordA = padded("Fish slowly along weed edges early and late; rest the water at noon.");
const std::string recordB = "Use live bait near deep weed beds when the water is warm in mid summer";
const std::string recordC = padded("Fish at dawn.");
const std::string oneWord(tipRecordSize, 'X');  // with the prefix's ":" a word of 71

enum class Member { Page, Table };

// A session at the point where a daily page or a weekly table prints its
// tip; GENERIC.TIP holds `record` as week 1 and nothing after it.
SessionState sessionForTip(TestPlatform& t, Member member, OutputDevice device, const std::string& record) {
    t.directory.writeFile("GENERIC.TIP", record);
    SessionState s;
    s.options.dataFileName = "GENERIC.TIP";
    s.options.outputDevice = static_cast<float>(device);
    // Layout and frame width go together: 3 with a frame of 43 for the page, 0 with a frame of 70
    // for the table. The longest first pieces expected below are just as wide.
    s.options.tableLayout = member == Member::Page ? 3 : 0;
    s.loop.frameLine.assign(member == Member::Page ? 43 : 70, cp437::doubleHorizontal);
    return s;
}

// Pieces given by their 1-based positions in the tip text.
std::vector<std::string> at(const std::string& text, std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> pieces;
    // Both ends are included, so {45, 75} becomes substr(44, 31).
    for (const auto& [from, to] : ranges)
        pieces.push_back(text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
    return pieces;
}

TEST(TipLinesTest, PrintedPiecesOfEachMember) {
    struct Case {
        const char* name;
        Member member;
        int week;  // the record read: 1, or 2 past the end of the file
        std::string record;
        std::vector<std::string> pieces;
    };
    const std::string aPage = "Tip: " + recordA, aTable = " Tip: " + recordA;
    const std::string bPage = "Tip: " + recordB, bTable = " Tip: " + recordB;
    const std::string cPage = "Tip: " + recordC, cTable = " Tip: " + recordC;
    const std::string blankPage = "Tip: " + std::string(70, ' ');
    const std::string wordPage = "Tip: " + oneWord;
    // A on the page: "and" ends at position 43, so the blank at 44 is dropped and the rest starts
    // at 45. In the table "noon." would run from 70 to 74, past the width of 70, so the break
    // falls at the blank at 69. A rest of blanks alone gives no second line on the page but an
    // empty line in the table.
    const Case cases[] = {
        {"A on the page", Member::Page, 1, recordA, at(aPage, {{1, 43}, {45, 75}})},
        {"A in the table", Member::Table, 1, recordA, at(aTable, {{1, 68}, {70, 76}})},
        {"B on the page", Member::Page, 1, recordB, at(bPage, {{1, 43}, {45, 75}})},
        {"B in the table", Member::Table, 1, recordB, at(bTable, {{1, 69}, {71, 76}})},
        {"C on the page", Member::Page, 1, recordC, at(cPage, {{1, 43}})},
        {"C in the table: an empty line", Member::Table, 1, recordC, {cTable.substr(0, 70), ""}},
        // Past the end of the file the record is code 0 bytes, read as blanks.
        {"no record on the page", Member::Page, 2, recordA, at(blankPage, {{1, 43}})},
        {"no record in the table", Member::Table, 2, recordA, {" Tip: " + std::string(64, ' '), ""}},
        // A word wider than the scan is broken at the window's end.
        {"one word on the page", Member::Page, 1, oneWord, at(wordPage, {{1, 4}, {6, 48}, {49, 75}})},
        {"one word in the table", Member::Table, 1, oneWord, {" Tip:", oneWord, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform t;
        SessionState s = sessionForTip(t, c.member, OutputDevice::Printer, c.record);
        // nextTip raises the week by one, so it starts one lower: 0 leads to record 1, and 1 leads
        // past the end of the one-record file.
        s.loop.tipWeek = static_cast<float>(c.week - 1);
        nextTip(s, t.platform);
        if (c.member == Member::Page)
            printTipOnPage(s, t.platform);
        else
            printTipInTable(s, t.platform);
        std::vector<std::string> lines;
        const std::string indent = c.member == Member::Page ? std::string(14, ' ') : "";
        for (const std::string& piece : c.pieces) lines.push_back(indent + piece + "\r\n");
        EXPECT_EQ(t.printer.operations(), lines);
        EXPECT_EQ(s.loop.tipWeek, static_cast<float>(c.week));
    }
}

TEST(TipLinesTest, PiecesOnTheScreen) {
    {
        SCOPED_TRACE("daily page: column 15 of rows 19 and 20, the row not ended");
        TestPlatform t;
        SessionState s = sessionForTip(t, Member::Page, OutputDevice::Screen, recordA);
        t.screen.moveTo(19, 1);
        nextTip(s, t.platform);
        printTipOnPage(s, t.platform);
        EXPECT_EQ(textAt(t.screen, 19, 1, 58), std::string(14, ' ') + "Tip: Fish slowly along weed edges early and ");
        EXPECT_EQ(textAt(t.screen, 20, 15, 31), "late; rest the water at noon.  ");
        EXPECT_EQ(t.screen.cursorRow(), 20);
        // The second piece keeps its two padding blanks: 31 characters from column 15 leave the
        // cursor in column 46.
        EXPECT_EQ(t.screen.cursorColumn(), 46);
    }
    {
        SCOPED_TRACE("weekly table: the second piece in column 7, the cursor left in column 7");
        TestPlatform t;
        SessionState s = sessionForTip(t, Member::Table, OutputDevice::Screen, recordA);
        t.screen.moveTo(19, 1);
        nextTip(s, t.platform);
        printTipInTable(s, t.platform);
        EXPECT_EQ(textAt(t.screen, 19, 1, 69), " Tip: Fish slowly along weed edges early and late; rest the water at ");
        EXPECT_EQ(textAt(t.screen, 20, 1, 14), "      noon.   ");
        EXPECT_EQ(t.screen.cursorRow(), 21);
        EXPECT_EQ(t.screen.cursorColumn(), 7);
    }
    {
        SCOPED_TRACE("weekly table: an empty second piece writes nothing");
        TestPlatform t;
        SessionState s = sessionForTip(t, Member::Table, OutputDevice::Screen, recordC);
        t.screen.moveTo(19, 1);
        nextTip(s, t.platform);
        printTipInTable(s, t.platform);
        // Only the first piece ends its row here, so the cursor stops on row 20; with a second
        // piece to write it went on to row 21.
        EXPECT_EQ(t.screen.cursorRow(), 20);
        EXPECT_EQ(t.screen.cursorColumn(), 7);
    }
}

}  // namespace
