#include "ui/frames.h"

#include <string>

#include "platform/cp437.h"
#include "platform/text_screen.h"

void drawScreenFrame(TextScreen& screen) {
    screen.clear();
    screen.setColours(1, 2);
    screen.setBorder(3);
    screen.moveTo(1, 2);
    screen.write(std::string(78, cp437::lowerHalfBlock));
    screen.moveTo(24, 2);
    screen.write(std::string(78, cp437::upperHalfBlock));
    for (int row = 2; row <= 23; ++row) {
        screen.moveTo(row, 2);
        screen.write(std::string(1, cp437::leftHalfBlock));
        screen.moveTo(row, 79);
        screen.write(std::string(1, cp437::rightHalfBlock));
    }
}

void drawBoxFrame(TextScreen& screen) {
    screen.clear();
    screen.moveTo(3, 23);
    screen.write(std::string(35, cp437::lowerHalfBlock));
    screen.moveTo(19, 23);
    screen.write(std::string(35, cp437::upperHalfBlock));
    for (int row = 4; row <= 18; ++row) {
        screen.moveTo(row, 23);
        screen.write(std::string(1, cp437::leftHalfBlock));
        screen.moveTo(row, 57);
        screen.write(std::string(1, cp437::rightHalfBlock));
    }
}
