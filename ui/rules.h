// ui/rules.h: the bar and the rules the tables and the daily page are drawn
// with, in code page 437.
#pragma once

#include <cstddef>
#include <string>

#include "platform/cp437.h"

// The vertical bar (code 179) as a text of one character.
inline const std::string barText(1, cp437::verticalBar);

// A rule of `length` double horizontal lines (code 205).
inline std::string doubleRule(std::size_t length) { return std::string(length, cp437::doubleHorizontal); }
