// app/serve/html_text.h: text put safely into a page and into a link.
#pragma once

#include <string>
#include <string_view>

// `text` as HTML text or an attribute's value: & < > " ' as references.
std::string htmlEscaped(std::string_view text);

// `text` as a query's name or value: letters, digits and - . _ ~ kept,
// every other byte as %XX (a blank as %20).
std::string percentEncoded(std::string_view text);
