/*
 * Draws sample months through the chart writers and checks the finished bytes. The writers fill a
 * stream, so a test can search the text in memory or save it in a scratch directory of its own for
 * another program to read. A Python script counts the SVG's elements by colour, and the PDF
 * helpers report pages, paper size and text; the PDF tests are skipped when those tools are not
 * installed. The last test hands each writer a stream that has already failed and expects a
 * ChartError.
 */
#include "report/chart/chart_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/chart/chart_palette.h"
#include "tests/chart/sample_month.h"
#include "tests/pdf/pdf_reading.h"

namespace {

// Holds no blanks, so the shell passes each colour to the script as one argument.
std::string channels(ChartColour c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// The counts svg_elements.py gives for the colours, or nothing when the file
// does not parse as XML.
std::vector<int> svgElementsFilledWith(const std::string& svg, const std::vector<ChartColour>& colours) {
    // The script's path is joined on as a neighbouring literal, so the macro must expand to a
    // string literal. Here `svg` is the file's path, not its markup.
    std::string command = "/usr/bin/python3 " QUILLMOOR_SVG_ELEMENTS_SCRIPT " '" + svg + "'";
    for (const ChartColour& c : colours) command.append(" ").append(channels(c));
    command += " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    std::array<char, 256> buffer{};
    // Reads to the end before pclose, since a script cut off while still writing could end with an
    // error status. Only the n bytes just read are appended, as the buffer has no terminator.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    // A nonzero status also covers a python3 that could not be started.
    if (pclose(pipe) != 0) return {};
    std::vector<int> counts;
    std::istringstream lines(out);
    for (int count; lines >> count;) counts.push_back(count);
    return counts;
}

// A day adds 0, 1 or 2, one for each of the two slots that is filled.
int periodsOfKind(const std::vector<DayRecord>& days, PeriodSlot am, PeriodSlot pm) {
    int count = 0;
    for (const DayRecord& day : days)
        count += static_cast<int>(day.periods.inSlot(am) != nullptr) + static_cast<int>(day.periods.inSlot(pm) != nullptr);
    return count;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before another program opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// One element per bar, plus the one swatch of each kind in the legend.
TEST(ChartFilesTest, SvgParsesAndHoldsOneElementPerBar) {
    const ScratchDirectory scratch;
    const std::vector<DayRecord> june = sampleJune();
    std::ostringstream svg;
    writeChartSvg(svg, sampleHeading(), june);
    writeFile(scratch.file("june.svg"), svg.str());
    const std::vector<int> counts =
        svgElementsFilledWith(scratch.file("june.svg"), {chartPalette::majorBar, chartPalette::minorBar});
    // Stops the test here, because an empty result has no counts[0] to read.
    ASSERT_EQ(counts.size(), 2u) << "the SVG does not parse as XML";
    EXPECT_EQ(counts[0], periodsOfKind(june, PeriodSlot::MajorAm, PeriodSlot::MajorPm) + 1);
    EXPECT_EQ(counts[1], periodsOfKind(june, PeriodSlot::MinorAm, PeriodSlot::MinorPm) + 1);
}

// The words of the SVG picture are text a reader can find, escaped, inside
// the picture, with its title and description first.
TEST(ChartFilesTest, SvgHoldsItsWordsAsTextWithTitleAndDescription) {
    ChartHeading heading = sampleHeading();
    heading.placeName = "Pike & Perch <Lake>";
    std::ostringstream out;
    writeChartSvg(out, heading, sampleJune());
    const std::string svg = out.str();
    const std::size_t opening = svg.find("<svg");
    ASSERT_NE(opening, std::string::npos);
    // The 2 steps over the tag's '>' and one character after it, so nothing else fits before the
    // title.
    EXPECT_EQ(svg.find("<title>Pike &amp; Perch &lt;Lake&gt;: June 2026</title>"), svg.find('>', opening) + 2) << svg.substr(0, 600);
    EXPECT_NE(svg.find("<desc>The solunar periods of each day of June 2026 at Pike &amp; Perch &lt;Lake&gt;"), std::string::npos);
    for (const char* word : {">Pike &amp; Perch &lt;Lake&gt;</text>", " text-anchor=\"middle\">June 2026</text>",
                             ">Longitude 93.16 Latitude 44.59</text>", ">12a</text>", ">30</text>",
                             ">Accurate within 1 minute</text>"})
        EXPECT_NE(svg.find(word), std::string::npos) << word;
    // No glyph outlines are left: cairo writes those as <symbol>s of glyphs.
    EXPECT_EQ(svg.find("glyph"), std::string::npos);
    // With no </text> at all, find gives npos, the largest value, and this fails.
    EXPECT_LT(svg.find("</text>"), svg.rfind("</svg>"));
}

TEST(ChartFilesTest, PdfHasOnePagePerMonthOnTheChosenPaper) {
    if (!pdfToolsInstalled()) GTEST_SKIP() << "pdfinfo is not installed";
    const ScratchDirectory scratch;
    // Three calendar months, two of them partial, must give three pages.
    std::vector<DayRecord> run = sampleDays(2026, 5, 20, 12, 4);  // 20 to 31 May
    const std::vector<DayRecord> june = sampleJune();
    const std::vector<DayRecord> july = sampleDays(2026, 7, 1, 5, 4);
    run.insert(run.end(), june.begin(), june.end());
    run.insert(run.end(), july.begin(), july.end());
    std::ostringstream letter;
    writeChartPdf(letter, sampleHeading(), run, Paper::letter);
    writeFile(scratch.file("letter.pdf"), letter.str());
    EXPECT_EQ(pdfPageCount(scratch.file("letter.pdf")), 3);
    EXPECT_EQ(pdfPageSize(scratch.file("letter.pdf")), "612 x 792 pts (letter)");
    std::ostringstream a4;
    writeChartPdf(a4, sampleHeading(), june, Paper::a4);
    writeFile(scratch.file("a4.pdf"), a4.str());
    EXPECT_EQ(pdfPageCount(scratch.file("a4.pdf")), 1);
    // The first 20 characters are exactly the size, 210 by 297 mm at 72 points an inch; a paper
    // name after it is ignored.
    EXPECT_EQ(pdfPageSize(scratch.file("a4.pdf")).substr(0, 20), "595.276 x 841.89 pts");
}

TEST(ChartFilesTest, PdfPageShowsTheTitleAndTheAccuracyLine) {
    if (!pdfToolsInstalled()) GTEST_SKIP() << "pdftotext is not installed";
    const ScratchDirectory scratch;
    std::ostringstream pdf;
    writeChartPdf(pdf, sampleHeading(), sampleJune(), Paper::letter);
    writeFile(scratch.file("june.pdf"), pdf.str());
    // pdftotext spreads the title's words apart; one blank between words is enough.
    std::string text;
    for (const std::string& line : pdfPageText(scratch.file("june.pdf"), 1)) {
        // "June   2026" becomes "June 2026".
        for (const char c : line)
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
        text += "\n";
    }
    for (const char* wanted : {"Made-up Lake, Somewhere", "June 2026", "Longitude 93.16 Latitude 44.59",
                               "Accurate within 1 minute", "Major period, 2 hours", "12p", "Tue", "DST"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << " not in\n" << text;
}

// A stream that takes no bytes fails the chart instead of leaving a short file
// reported as written.
TEST(ChartFilesTest, RefusedBytesAreAWriteFailure) {
    for (const char* format : {"png", "svg", "pdf"}) {
        std::ostringstream refusing;
        // Set before any writing, so the very first byte is refused.
        refusing.setstate(std::ios::badbit);
        try {
            const std::string f = format;
            if (f == "png") writeChartPng(refusing, sampleHeading(), sampleJune());
            if (f == "svg") writeChartSvg(refusing, sampleHeading(), sampleJune());
            if (f == "pdf") writeChartPdf(refusing, sampleHeading(), sampleJune(), Paper::letter);
            // Reached only when the writer returned normally; the loop still goes on to the other
            // formats.
            ADD_FAILURE() << format << ": no error";
        } catch (const ChartError& e) {
            EXPECT_EQ(e.kind(), ChartError::Kind::writeFailed) << format;
        }
    }
}

}  // namespace
