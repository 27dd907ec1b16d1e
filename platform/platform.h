// platform/platform.h: the services the program runs on, bundled.
//
// main builds the real services; tests build the test ones. Everything above
// the platform reaches the machine only through this bundle.
#pragma once

#include "platform/hand_over.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/record_files.h"
#include "platform/system_date.h"
#include "platform/text_screen.h"
#include "platform/tone.h"

struct Platform {
    TextScreen& screen;
    Keyboard& keyboard;
    Tone& tone;
    Printer& printer;
    SystemDate& date;
    RecordFiles& files;
    HandOver& handOver;
};
