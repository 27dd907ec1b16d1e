// platform/line_input.h: keyboard input helpers: one line with echo, one
// choice key.
#pragma once

#include <string>
#include <string_view>

class Keyboard;
class TextScreen;

// Reads keys until ENTER, echoing each character at the screen's cursor.
// Backspace removes the last character (and its echo); keys that produce no
// character are ignored; at most `maxLength` characters are taken, further
// characters are ignored. Returns the typed text without the ENTER.
std::string readLineWithEcho(Keyboard& keyboard, TextScreen& screen, int maxLength);

// Waits for keys without echo until one is among `allowed` (a-z taken as
// A-Z) and returns it; every other key is ignored: nothing is written,
// nothing sounds.
char readChoiceKey(Keyboard& keyboard, std::string_view allowed);
