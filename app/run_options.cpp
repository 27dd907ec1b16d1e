#include "app/run_options.h"

#include "session/session.h"
#include "platform/line_input.h"
#include "platform/platform.h"
#include "tips/tip_file.h"
#include "ui/frames.h"
#include "ui/screen_lines.h"

ReportPeriod askPeriod(Platform& platform) {
    drawBoxFrame(platform.screen);
    writeLineAt(platform.screen, 9, 27, "Daily, Weekly or Monthly?");
    writeLineAt(platform.screen, 12, 27, "Press D, W or M");
    switch (readChoiceKey(platform.keyboard, "WMD")) {
    case 'D':
        return ReportPeriod::Daily;
    case 'W':
        return ReportPeriod::Weekly;
    default:
        return ReportPeriod::Monthly;
    }
}

OutputDevice askDevice(Platform& platform) {
    drawScreenFrame(platform.screen);
    writeLineAt(platform.screen, 9, 26, "Output to Screen or Printer?");
    writeLineAt(platform.screen, 11, 33, "Press S or P");
    return readChoiceKey(platform.keyboard, "SP") == 'S' ? OutputDevice::Screen : OutputDevice::Printer;
}

std::string askTipFile(Platform& platform, ReportPeriod period) {
    if (period == ReportPeriod::Monthly) return {};  // monthly tables never carry tips
    drawBoxFrame(platform.screen);
    writeLineAt(platform.screen, 8, 26, "Do you want to print tips?");
    writeLineAt(platform.screen, 10, 32, "Press Y or N");
    if (readChoiceKey(platform.keyboard, "YN") != 'Y') return {};
    drawScreenFrame(platform.screen);
    std::string fileName;
    chooseTipFile(platform, fileName);
    return fileName;
}
