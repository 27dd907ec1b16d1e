// platform/pdf/printed_text.h: the printer's bytes as the text the paper shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/pdf/printer_stream_reader.h"

// Reads a printer stream in as many pieces as it arrives and hands on the
// text of each sheet as soon as the sheet is finished: UTF-8 lines (each code
// page 437 code as the glyph the screen draws for it, trailing blanks
// removed, no underlining), with one blank line between two sheets.
class PrintedTextWriter {
public:
    explicit PrintedTextWriter(std::function<void(std::string_view)> write) : write_(std::move(write)) {}

    // The next piece of the stream.
    void read(std::string_view bytes);
    // The end of the stream: the last sheet is handed on.
    void finish();

private:
    void handOnFinishedSheets();

    std::function<void(std::string_view)> write_;
    PrinterStreamReader reader_;
    bool firstSheet_ = true;
};

// The whole stream's text at once.
std::string printedText(std::string_view printerBytes);
