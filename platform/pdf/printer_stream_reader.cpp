#include "platform/pdf/printer_stream_reader.h"

#include <algorithm>
#include <utility>

#include "platform/printer_codes.h"

bool hasInk(const PrintedPage& page) {
    return std::any_of(page.lines.begin(), page.lines.end(), [](const PrintedLine& line) {
        return std::any_of(line.begin(), line.end(),
                           [](const PrintedCell& cell) { return cell.underlined || !isBlankCode(cell.code); });
    });
}

void PrinterStreamReader::read(std::string_view bytes) {
    for (const char byte : bytes) readByte(static_cast<std::uint8_t>(byte));
}

void PrinterStreamReader::finish() {
    printPendingAsGlyphs();
    finishPage();
}

std::vector<PrintedPage> PrinterStreamReader::takeFinishedPages() { return std::exchange(finished_, {}); }

void PrinterStreamReader::readByte(std::uint8_t byte) {
    if (!pending_.empty()) {
        readSequenceByte(byte);
        return;
    }
    switch (byte) {
    case printerByte::carriageReturn:
        column_ = 0;
        break;
    // A line feed alone moves the paper and leaves the print head where it is.
    case printerByte::lineFeed:
        ++line_;
        break;
    case printerByte::formFeed:
        finishPage();
        line_ = 0;
        column_ = 0;
        break;
    // At 10 characters per inch condensed printing off changes nothing.
    case printerByte::cancelCondensed:
        break;
    case printerByte::escape:
        pending_ = static_cast<char>(byte);
        break;
    default:
        printCode(byte);
    }
}

void PrinterStreamReader::readSequenceByte(std::uint8_t byte) {
    if (pending_.size() == 1) {
        if (byte == printerByte::selectTypeface || byte == printerByte::underline) {
            pending_ += static_cast<char>(byte);
            return;
        }
        // An escape the printer does not know: the escape is printed and the
        // byte after it read as any other.
        printPendingAsGlyphs();
        readByte(byte);
        return;
    }
    const auto command = static_cast<std::uint8_t>(pending_[1]);
    if (command == printerByte::selectTypeface) {
        // Every typeface is drawn in the one face of the page.
        pending_.clear();
        return;
    }
    if (byte == printerByte::underlineOffArgument || byte == printerByte::underlineOnArgument) {
        underline_ = byte == printerByte::underlineOnArgument;
        pending_.clear();
        return;
    }
    printPendingAsGlyphs();
    readByte(byte);
}

void PrinterStreamReader::printPendingAsGlyphs() {
    const std::string bytes = std::exchange(pending_, {});
    for (const char byte : bytes) printCode(static_cast<std::uint8_t>(byte));
}

void PrinterStreamReader::printCode(std::uint8_t code) {
    // A full line is printed and the paper moves on, as the printer does when
    // its line buffer is full.
    if (column_ == columnsPerLine) {
        column_ = 0;
        ++line_;
    }
    // Past the sheet's last line the paper has moved on to the next sheet;
    // a sheet is only started once something is printed on it.
    while (line_ >= linesPerPage) {
        finishPage();
        line_ -= linesPerPage;
    }
    auto& lines = page_.lines;
    if (static_cast<int>(lines.size()) <= line_) lines.resize(line_ + 1);
    auto& cells = lines[line_];
    if (static_cast<int>(cells.size()) <= column_) {
        if (cells.empty()) cells.reserve(columnsPerLine);
        // Mostly the next cell of the line.
        if (static_cast<int>(cells.size()) == column_)
            cells.emplace_back();
        else
            cells.resize(column_ + 1);
    }
    PrintedCell& cell = cells[column_];
    // Ink stays on paper: a blank printed over a glyph leaves the glyph (of
    // two glyphs struck on one place the later is kept).
    if (!isBlankCode(code)) cell.code = code;
    cell.underlined = cell.underlined || underline_;
    ++column_;
}

void PrinterStreamReader::finishPage() {
    PrintedPage page = std::exchange(page_, {});
    if (!hasInk(page)) {
        if (pagePrinted_) ++blankPagesHeld_;
        return;
    }
    finished_.insert(finished_.end(), std::exchange(blankPagesHeld_, 0), PrintedPage{});
    finished_.push_back(std::move(page));
    pagePrinted_ = true;
}
