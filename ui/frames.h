// ui/frames.h: the two framed screen backgrounds, drawn in half blocks.
#pragma once

class TextScreen;

// Clears the screen, sets blue on green with a cyan border, and frames the
// whole screen: rows 1 and 24, columns 2 to 79, and the sides of rows 2 to 23.
void drawScreenFrame(TextScreen& screen);

// Clears the screen (colours unchanged) and draws the box of rows 3 to 19,
// columns 23 to 57.
void drawBoxFrame(TextScreen& screen);
