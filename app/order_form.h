// app/order_form.h: the order form that ORDER prints.
#pragma once

#include <string>
#include <vector>

struct SessionState;
struct Platform;

// The form's lines, without line ends: the ordering screen's title and offer
// at their columns, then the lines to fill in (name, address, the location of
// the copy, additional locations, payment) and the vendor's address.
std::vector<std::string> orderFormLines();

// Prints the order form on the printer, each line one printer operation
// through the error recovery, and ends its page with a form feed. The screen
// says the form is being printed.
void printOrderForm(SessionState& session, Platform& platform);
