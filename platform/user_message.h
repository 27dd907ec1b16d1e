// platform/user_message.h: the one way the program tells its user something
// on standard error, and the one base of the errors that carry such a message.
#pragma once

#include <exception>
#include <string>
#include <string_view>

// Writes one line to standard error: "quillmoor: " and `message`.
void tellUser(std::string_view message);

// Tells the user of a failure that nothing nearer its cause handled (out of
// memory named as such) and returns the exit status for it (70).
int tellUnhandledFailure(const std::exception& failure);

// The line tellUser writes, with its line end.
std::string userLine(std::string_view message);

// A value the user gave, as a message may show it: every control character
// escaped (\x1b for ESC, \u0085 for a C1 control, \u202e for a control of
// writing direction, \ufeff for the byte-order mark), a byte that is not
// UTF-8 as \xNN, and cut to its first 60 characters with "..." after them,
// so that no value can act on the terminal or flood it.
std::string shownValue(std::string_view value);

// A message from elsewhere (an option library's) made safe to show: control
// characters escaped as above, and every word longer than 60 characters cut.
std::string shownMessage(std::string_view message);

// An error that is told to the user as one line: what failed and why,
// without the program's name.
struct MessageError {
    // Implicit on purpose: an error is written with its text in braces.
    // cppcheck-suppress noExplicitConstructor
    MessageError(std::string text) : message(std::move(text)) {}
    std::string message;
};
