#include "platform/pdf/printed_text.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/pdf/printer_stream_reader.h"

std::string printedText(std::string_view printerBytes) {
    PrinterStreamReader reader;
    reader.read(printerBytes);
    reader.finish();
    std::string text;
    bool firstSheet = true;
    for (const PrintedPage& page : reader.takeFinishedPages()) {
        if (!firstSheet) text += '\n';
        firstSheet = false;
        for (const PrintedLine& line : page.lines) {
            std::string codes;
            for (const PrintedCell& cell : line) codes += static_cast<char>(cell.code);
            codes.erase(codes.find_last_not_of(' ') + 1);
            text += cp437ToUtf8(codes);
            text += '\n';
        }
    }
    return text;
}
