#include "platform/unattended_platform.h"

#include "platform/device_error.h"

int NoKeyboard::waitForKey() { throw UnattendedKeyAsked("a run that no one watches asked for a key"); }

void NoHandOver::handOverTo(const std::string& programName) { throw DeviceError{fileNotFound, programName}; }

UnattendedPlatform::UnattendedPlatform(Printer& printer, CalendarDate today)
    : date_(today), platform_{screen_, keyboard_, tone_, printer, date_, files_, handOver_} {}
