// platform/terminal/wide_curses.h: curses with its wide-character functions
// (get_wch, setcchar, add_wch), which the code page 437 glyphs and UTF-8
// keyboard input need.
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
