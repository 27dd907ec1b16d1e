// Placeholder bodies so that the program links while the questions are
// written; replaced by app/run_options.cpp.
#include "app/run_options.h"

#include <cctype>

#include "platform/keyboard.h"

char readChoiceKey(Keyboard& keyboard, std::string_view allowed) {
    for (;;) {
        int key = keyboard.waitForKey();
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
        if (key < 256 && allowed.find(static_cast<char>(key)) != std::string_view::npos) return static_cast<char>(key);
    }
}
void askPeriod(SessionState&, Platform&) {}
void askDevice(SessionState&, Platform&) {}
void askTips(SessionState&, Platform&) {}
void askPrinterReady(SessionState&, Platform&) {}
void askContinueOrMenu(SessionState&, Platform&) {}
