#include "platform/pdf/printed_text.h"

#include <vector>

#include "platform/cp437.h"

void PrintedTextWriter::read(std::string_view bytes) {
    reader_.read(bytes);
    handOnFinishedSheets();
}

void PrintedTextWriter::finish() {
    reader_.finish();
    handOnFinishedSheets();
}

void PrintedTextWriter::handOnFinishedSheets() {
    for (const PrintedPage& page : reader_.takeFinishedPages()) {
        std::string text;
        if (!firstSheet_) text += '\n';
        firstSheet_ = false;
        for (const PrintedLine& line : page.lines) {
            std::string codes;
            for (const PrintedCell& cell : line) codes += static_cast<char>(cell.code);
            codes.erase(codes.find_last_not_of(' ') + 1);
            text += cp437ToUtf8(codes);
            text += '\n';
        }
        write_(text);
    }
}

std::string printedText(std::string_view printerBytes) {
    std::string text;
    PrintedTextWriter writer([&](std::string_view sheet) { text += sheet; });
    writer.read(printerBytes);
    writer.finish();
    return text;
}
