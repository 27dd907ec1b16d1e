// platform/line_input.h: one line of keyboard input with echo.
#pragma once

#include <string>

class Keyboard;
class TextScreen;

// Reads keys until ENTER, echoing each character at the screen's cursor.
// Backspace removes the last character (and its echo); keys that produce no
// character are ignored; at most `maxLength` characters are taken, further
// characters are ignored. Returns the typed text without the ENTER.
std::string readLineWithEcho(Keyboard& keyboard, TextScreen& screen, int maxLength);
