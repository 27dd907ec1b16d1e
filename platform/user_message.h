// platform/user_message.h: the one way the program tells its user something
// on standard error, and the one base of the errors that carry such a message.
#pragma once

#include <string>
#include <string_view>

// Writes one line to standard error: "quillmoor: " and `message`.
void tellUser(std::string_view message);

// The line tellUser writes, with its line end.
std::string userLine(std::string_view message);

// An error that is told to the user as one line: what failed and why,
// without the program's name.
struct MessageError {
    MessageError(std::string text) : message(std::move(text)) {}  // NOLINT(google-explicit-constructor): errors are made from their texts
    std::string message;
};
