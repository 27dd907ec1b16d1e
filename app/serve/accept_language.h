// app/serve/accept_language.h: the language of the page a browser asks for.
#pragma once

#include <string>
#include <string_view>

// Of the program's languages (readerLanguages()), the one an Accept-Language
// header ranks highest ("nb-NO,nb;q=0.9,en;q=0.8" gives "nb"; "no" is
// Bokmål); `fallback` when the header names none of them, is empty or
// cannot be read. A range's q of 0 refuses it; "*" takes `fallback`.
std::string languageOfAcceptLanguage(std::string_view header, const std::string& fallback);
