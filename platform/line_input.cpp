#include "platform/line_input.h"

#include "platform/keyboard.h"
#include "platform/text_screen.h"

std::string readLineWithEcho(Keyboard& keyboard, TextScreen& screen, int maxLength) {
    std::string line;
    for (;;) {
        const int key = keyboard.waitForKey();
        if (key == keyEnter || key == '\n') return line;
        if (key == keyBackspace || key == 127) {
            if (!line.empty()) {
                line.pop_back();
                screen.moveTo(screen.cursorRow(), screen.cursorColumn() - 1);
                screen.write(" ");
                screen.moveTo(screen.cursorRow(), screen.cursorColumn() - 1);
            }
            continue;
        }
        // Control codes and non-character keys are not part of an entry.
        if (key < 32 || key >= firstNonCharacterKey) continue;
        if (static_cast<int>(line.size()) >= maxLength) continue;
        line += static_cast<char>(key);
        screen.write(std::string(1, static_cast<char>(key)));
    }
}

char readChoiceKey(Keyboard& keyboard, std::string_view allowed) {
    for (;;) {
        int key = keyboard.waitForKey();
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
        // Keys that produce no character are coded from 256 and never match.
        if (key >= 0 && key < firstNonCharacterKey && allowed.find(static_cast<char>(key)) != std::string_view::npos)
            return static_cast<char>(key);
    }
}
