#include "platform/pdf/pdf_destination.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device_error.h"
#include "platform/pdf/page_geometry.h"
#include "tests/pdf/pdf_reading.h"

#ifndef QUILLMOOR_GOLDEN_DIR
#error "QUILLMOOR_GOLDEN_DIR must name tests/golden"
#endif

namespace {

const std::string bar = "\xb3";
const std::string rule(70, '\xcd');
const std::string lineEnd = "\r\n";
const std::string modeCodes = "\x12\x1bk\x06";
const std::string underlineOn("\x1b-\x01", 3);
const std::string underlineOff("\x1b-\x00", 3);

// A bar, the text, blanks to column 69 and the closing bar at column 70.
std::string framed(const std::string& text) { return bar + text + std::string(68 - text.size(), ' ') + bar; }

std::string dayRow(int day, const std::string& weekday) {
    const std::string dayText = std::string(" ").append(std::to_string(day)).append(day < 10 ? "  " : " ");
    return bar + dayText + weekday + "  " + bar + " 10:41  4:29 " + bar + "11:07  4:55 " + bar + " 6:20 9:16" + bar +
           "12:47p  5:12p  4:48a" + bar;
}

// One weekly table as the printer gets it: the heading with its mode and
// underline codes, seven rows with the last one underlined, the legends, a
// tip of two lines and the two empty lines.
std::string weeklyTable(int firstDay) {
    std::string table = modeCodes + rule + lineEnd;
    table += framed(std::string(24, ' ') + "SOLUNAR/LUNAR TIMES") + lineEnd;
    table += underlineOn + framed(std::string(23, ' ') + "Indianapolis  Indiana") + lineEnd;
    table += underlineOff + bar + std::string(9, ' ') + bar + "        PEAK TIMES        " + bar +
             "Longitude 86.11 Latitude 39.42" + std::string(1, ' ') + bar + lineEnd;
    table += bar + " 1993    " + bar + "     A. M.   " + bar + "   P. M.    " + bar + " SUN TIMES" + bar +
             "     MOON TIMES     " + bar + lineEnd;
    table += underlineOn + bar + " Jul     " + bar + " Minor Major " + bar + "Minor Major " + bar + "Rises Sets" + bar +
             " Rises   Up    Down " + bar + underlineOff + lineEnd;
    const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 6; ++i) table += dayRow(firstDay + i, weekdays[i]) + lineEnd;
    table += underlineOn + dayRow(firstDay + 6, weekdays[6]) + lineEnd + underlineOff;
    table += " Major=2 hours/Minor=1 hour                Accurate within 1 minute" + lineEnd;
    table += " F = Full Moon                 N = New Moon              > = Peak day" + lineEnd;
    table += " Fish the weed edges at dawn, when the" + lineEnd + " water is calm and cool." + lineEnd;
    return table + lineEnd + lineEnd;
}

// Four weekly tables: three on the first page, a form feed before the fourth
// and the form feed that ends the run.
std::string weeklyRun() {
    return weeklyTable(4) + weeklyTable(11) + weeklyTable(18) + "\x0c" + weeklyTable(25) + "\x0c";
}

// Renders the stream, sent in pieces of `pieceSize` bytes so that codes and
// lines are split between writes as the program's sends split them.
void printToPdf(const std::string& pdf, const std::string& stream, std::size_t pieceSize,
                Paper paper = Paper::letter) {
    auto destination = openPdfDestination(pdf, paper);
    for (std::size_t at = 0; at < stream.size(); at += pieceSize) destination->write(stream.substr(at, pieceSize));
    destination->close();
}

int formFeedsIn(const std::string& stream) { return static_cast<int>(std::count(stream.begin(), stream.end(), '\x0c')); }

class PdfDestinationTest : public testing::Test {
protected:
    void SetUp() override {
        if (!pdfToolsInstalled()) GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are not installed";
    }
    ScratchDirectory directory_;
};

}  // namespace

TEST_F(PdfDestinationTest, WeeklyTablesReadBackPageByPageWithoutTheirCodes) {
    const std::string pdf = directory_.file("weekly.pdf");
    const std::string stream = weeklyRun();
    printToPdf(pdf, stream, 5);

    const std::vector<PageText> pages = textPagesOf(stream);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pdfPageCount(pdf), formFeedsIn(stream));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pdfPageText(pdf, page), unindented(pages[page - 1]));
    }
}

// Every code that prints a glyph, 32 to a line: the glyphs of the face are
// found once for the document, and each reads back as its own character.
TEST_F(PdfDestinationTest, EveryGlyphOfTheCodePageReadsBackAsItsCharacter) {
    std::string stream;
    int onLine = 0;
    // 255 is a blank, as 32; the printer's own codes move the paper or
    // begin a sequence.
    for (int code = 1; code < 255; ++code) {
        if (code == '\r' || code == '\n' || code == '\x0c' || code == '\x12' || code == '\x1b') continue;
        stream += static_cast<char>(code);
        stream += ' ';
        if (++onLine % 32 == 0) stream += lineEnd;
    }
    stream += lineEnd + "\x0c";
    const std::string pdf = directory_.file("code_page.pdf");
    printToPdf(pdf, stream, 64);
    const std::vector<PageText> pages = textPagesOf(stream);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pdfPageText(pdf, 1), unindented(pages[0]));
}

TEST_F(PdfDestinationTest, LinesPrintedWhileUnderlineIsOnAreUnderlined) {
    const std::string pdf = directory_.file("underline.pdf");
    const std::string table = weeklyTable(4);
    printToPdf(pdf, table, table.size());

    // Which printed lines are underlined, and which are rules (a rule is a
    // long dark line of its own and proves nothing).
    std::vector<bool> underlined(1, false);
    std::vector<bool> isRule(1, false);
    bool on = false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table.compare(i, 3, underlineOn) == 0 || table.compare(i, 3, underlineOff) == 0) {
            on = table[i + 2] == 1;
            i += 2;
        } else if (table.compare(i, 2, lineEnd) == 0) {
            underlined.push_back(false);
            isRule.push_back(false);
            ++i;
        } else if (table[i] == '\xcd') {
            isRule.back() = true;
        } else if (table[i] != '\x12' && table.compare(i, 2, "\x1bk") != 0) {
            underlined.back() = underlined.back() || on;
        } else if (table[i] == '\x1b') {
            i += 2;
        }
    }

    constexpr int dotsPerInch = 144;
    constexpr double dotsPerPoint = dotsPerInch / 72.0;
    const GreyPage image = rasterisedPage(pdf, 1, dotsPerInch);
    const PageGeometry geometry = pageGeometry(Paper::letter);
    // The longest run of dark dots on any dot row of a line, in columns.
    const auto longestDarkRun = [&](std::size_t line) {
        const int top = static_cast<int>((geometry.topMarginPoints + static_cast<double>(line) * linePitchPoints) *
                                         dotsPerPoint);
        const int bottom = top + static_cast<int>(linePitchPoints * dotsPerPoint);
        int longest = 0;
        for (int y = top; y < bottom && y < image.height; ++y) {
            int run = 0;
            for (int x = 0; x < image.width; ++x) {
                run = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                   static_cast<std::size_t>(x)] < 160
                          ? run + 1
                          : 0;
                longest = std::max(longest, run);
            }
        }
        return longest / (columnPitchPoints * dotsPerPoint);
    };
    int underlinedSeen = 0;
    for (std::size_t line = 0; line < underlined.size(); ++line) {
        if (isRule[line]) continue;
        SCOPED_TRACE(line + 1);
        if (underlined[line]) {
            ++underlinedSeen;
            EXPECT_GE(longestDarkRun(line), 69.5);  // the whole 70 columns of the line
        } else {
            EXPECT_LT(longestDarkRun(line), 2.0);  // no stroke of a glyph is that long
        }
    }
    EXPECT_EQ(underlinedSeen, 3);  // the place line, the column heading and the last row
}

TEST_F(PdfDestinationTest, RunCutShortStillLeavesAValidPdfOfWhatWasPrinted) {
    const std::string run = weeklyRun();
    const std::size_t secondTable = run.find(modeCodes, 1);
    struct Cut {
        const char* what;
        std::size_t length;
        PageText drawnAfter;  // what the cut code prints on the line it begins
    };
    const std::vector<Cut> cuts = {
        {"in the middle of a line", run.find("Indianapolis", secondTable) + 6, {}},
        {"in the middle of an underline code", run.find(underlineOn, secondTable) + 2, {"\u2190-"}},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        const std::string pdf = directory_.file("cut.pdf");
        const std::string stream = run.substr(0, cut.length);
        printToPdf(pdf, stream, 64);
        ASSERT_EQ(pdfPageCount(pdf), 1);
        PageText printed = textPagesOf(stream)[0];
        printed.insert(printed.end(), cut.drawnAfter.begin(), cut.drawnAfter.end());
        EXPECT_EQ(pdfPageText(pdf, 1), unindented(printed));
    }
}

// The faults need no PDF tools: they show before anything is read back.
TEST(PdfDestinationFaultTest, FileThatCannotBeCreatedIsAPrinterNotOnLine) {
    const ScratchDirectory directory;
    const std::string pdf = directory.file("no such directory/weekly.pdf");
    auto destination = openPdfDestination(pdf, Paper::letter);
    for (int attempt = 1; attempt <= 2; ++attempt) {  // a retry meets the same fault
        SCOPED_TRACE(attempt);
        try {
            destination->write(weeklyTable(4));
            ADD_FAILURE() << "the write did not fail";
        } catch (const DestinationFailure& e) {
            EXPECT_EQ(e.error.number, printerOffLine);
            EXPECT_EQ(e.resumeAt, 0u);
        }
    }
    destination->close();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(PdfDestinationFaultTest, FullDiskIsOutOfPaperAtTheWriteThatFinishesAPage) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    auto destination = openPdfDestination("/dev/full", Paper::letter);
    const std::string page = weeklyTable(4) + "\x0c";
    try {
        destination->write(page);  // the page is drawn and goes to the disk
        ADD_FAILURE() << "the write did not fail";
    } catch (const DestinationFailure& e) {
        EXPECT_EQ(e.error.number, printerOutOfPaper);
        EXPECT_EQ(e.resumeAt, page.size()) << "the page was read: a retry must not draw it again";
        EXPECT_TRUE(e.stillOpen);
    }
    destination->close();
}

// The file's bytes without the line of the creation date, which differs from
// one run to the next.
std::string withoutCreationDate(const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find("CreationDate") == std::string::npos) kept += line + '\n';
    return kept;
}

// The file size limit, raised as a user would make room on the disk: the
// document goes on where the file stopped, and the finished file is the one a
// run without the fault makes - also when the limit falls in the document's
// end, written when the job is finished.
TEST(PdfDestinationFaultTest, EveryRetryGoesOnWithTheSameDocument) {
    const ScratchDirectory directory;
    const std::string stream = weeklyRun();
    printToPdf(directory.file("fault-free.pdf"), stream, 512);
    const auto faultFreeSize = static_cast<rlim_t>(std::filesystem::file_size(directory.file("fault-free.pdf")));

    rlimit before = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    if (before.rlim_max != RLIM_INFINITY && before.rlim_max < faultFreeSize) GTEST_SKIP() << "the size limit is too low";
    const auto previousAction = std::signal(SIGXFSZ, SIG_IGN);
    // Room for a third of the file, two thirds, all but its last 100 bytes.
    std::vector<rlim_t> limits = {faultFreeSize / 3, faultFreeSize * 2 / 3, faultFreeSize - 100};
    const auto limitTo = [&](rlim_t bytes) {
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    };
    limitTo(limits.front());
    int failures = 0;
    const auto withRetries = [&](const std::function<void()>& operation) {
        for (;;) {
            try {
                operation();
                return;
            } catch (const DestinationFailure& failure) {
                EXPECT_EQ(failure.error.number, printerOutOfPaper);
                EXPECT_TRUE(failure.stillOpen);
                ++failures;
                limitTo(static_cast<std::size_t>(failures) < limits.size() ? limits[static_cast<std::size_t>(failures)]
                                                                          : before.rlim_cur);
            }
        }
    };
    const std::string pdf = directory.file("limited.pdf");
    auto destination = openPdfDestination(pdf, Paper::letter);
    for (std::size_t at = 0; at < stream.size(); at += 512) {
        const std::string piece = stream.substr(at, 512);
        std::size_t sent = 0;
        withRetries([&] {
            try {
                destination->write(std::string_view(piece).substr(sent));
            } catch (const DestinationFailure& failure) {
                sent += failure.resumeAt;
                throw;
            }
        });
    }
    withRetries([&] { destination->finish(); });
    limitTo(before.rlim_cur);
    std::signal(SIGXFSZ, previousAction);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(withoutCreationDate(pdf), withoutCreationDate(directory.file("fault-free.pdf")));
}

// Every character stands on its column of 7.2 points (10 per inch) and its line
// of 12 points (6 per inch), the 80 columns and the 66 lines of the form
// centred on the sheet; the weekly page fills 64 of the lines.
TEST_F(PdfDestinationTest, PaperSettingChoosesTheSheetAndTheFormIsCentredOnIt) {
    struct PaperCase {
        const char* setting;  // null: not set
        const char* pageSize;
        double leftPoints;  // (sheet width - 576) / 2
        double topPoints;   // (sheet height - 792) / 2
    };
    const PaperCase cases[] = {
        {nullptr, "612 x 792 pts (letter)", 18.0, 0.0},
        {"A4", "595.276 x 841.89 pts (A4)", 9.638, 24.945},
        {"a4", "595.276 x 841.89 pts (A4)", 9.638, 24.945},
        {"Letter", "612 x 792 pts (letter)", 18.0, 0.0},
    };
    const std::string stream = weeklyRun();
    const std::vector<PageText> pages = textPagesOf(stream);
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "not set");
        const std::string pdf = directory_.file("paper.pdf");
        printToPdf(pdf, stream, stream.size(), paperNamed(c.setting != nullptr ? c.setting : ""));
        EXPECT_EQ(pdfPageSize(pdf), c.pageSize);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pdfPageTextByPosition(pdf, page, c.leftPoints, c.topPoints), pages[page - 1]);
        }
    }
}

TEST_F(PdfDestinationTest, WriteAfterCloseStartsTheFileAfresh) {
    const std::string pdf = directory_.file("again.pdf");
    auto destination = openPdfDestination(pdf, Paper::letter);
    destination->write("FIRST RUN\r\n\x0c");
    destination->close();
    destination->write("SECOND RUN\r\n\x0c");
    destination->close();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_EQ(pdfPageText(pdf, 1), PageText{"SECOND RUN"});
}

TEST_F(PdfDestinationTest, GoldenPrinterStreamsReadBackPageByPage) {
    std::vector<std::filesystem::path> goldens;
    std::error_code noDirectory;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_GOLDEN_DIR, noDirectory)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("report_", 0) == 0 && name.size() > 8 && name.ends_with(".prn.txt"))
            goldens.push_back(entry.path());
    }
    if (goldens.empty()) GTEST_SKIP() << "no golden printer streams of the reports";
    std::sort(goldens.begin(), goldens.end());
    for (const std::filesystem::path& golden : goldens) {
        SCOPED_TRACE(golden.filename().string());
        std::ifstream in(golden, std::ios::binary);
        std::ostringstream visible;
        visible << in.rdbuf();
        const std::string stream = printerBytesShownIn(visible.str());
        const std::string pdf = directory_.file(golden.stem().string() + ".pdf");
        printToPdf(pdf, stream, 1);

        const std::vector<PageText> pages = textPagesOf(stream);
        ASSERT_EQ(pdfPageCount(pdf), static_cast<int>(pages.size()));
        EXPECT_EQ(pdfPageCount(pdf), formFeedsIn(stream) + (stream.ends_with("\x0c") ? 0 : 1));
        for (std::size_t page = 1; page <= pages.size(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(pdfPageText(pdf, static_cast<int>(page)), unindented(pages[page - 1]));
        }
    }
}
