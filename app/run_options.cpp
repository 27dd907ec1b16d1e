#include "app/run_options.h"

#include "session/session.h"
#include "platform/line_input.h"
#include "platform/platform.h"
#include "tips/tip_file.h"
#include "ui/frames.h"
#include "ui/screen_lines.h"

namespace {

// The printer's line width once it is chosen; no printed line is longer.
constexpr int printerLineWidth = 78;

}  // namespace

void askPeriod(SessionState& session, Platform& platform) {
    drawBoxFrame(platform.screen);
    writeLineAt(platform.screen, 9, 27, "Daily, Weekly or Monthly?");
    writeLineAt(platform.screen, 12, 27, "Press D, W or M");
    switch (readChoiceKey(platform.keyboard, "WMD")) {
    case 'D':
        setReportPeriod(session, ReportPeriod::Daily);
        break;
    case 'W':
        setReportPeriod(session, ReportPeriod::Weekly);
        break;
    default:
        setReportPeriod(session, ReportPeriod::Monthly);
        break;
    }
}

void askDevice(SessionState& session, Platform& platform) {
    drawScreenFrame(platform.screen);
    writeLineAt(platform.screen, 9, 26, "Output to Screen or Printer?");
    writeLineAt(platform.screen, 11, 33, "Press S or P");
    chooseDevice(session, platform.printer,
                 readChoiceKey(platform.keyboard, "SP") == 'S' ? OutputDevice::Screen : OutputDevice::Printer);
}

void chooseDevice(SessionState& session, Printer& printer, OutputDevice device) {
    if (device == OutputDevice::Screen) {
        setOutputDevice(session, OutputDevice::Screen);
        session.options.fullMoonSymbol = 1;  // white face
        session.options.newMoonSymbol = 2;   // black face
        session.options.peakDaySymbol = 16;  // right-pointing triangle
    } else {
        printer.setLineWidth(printerLineWidth);
        setOutputDevice(session, OutputDevice::Printer);
        session.options.fullMoonSymbol = 'F';
        session.options.newMoonSymbol = 'N';
        session.options.peakDaySymbol = '>';
    }
}

void askTips(SessionState& session, Platform& platform) {
    if (monthlyRun(session)) {
        session.options.tipsWanted = 0;  // monthly tables never carry tips
        return;
    }
    drawBoxFrame(platform.screen);
    writeLineAt(platform.screen, 8, 26, "Do you want to print tips?");
    writeLineAt(platform.screen, 10, 32, "Press Y or N");
    if (readChoiceKey(platform.keyboard, "YN") == 'Y') {
        session.options.tipsWanted = 1;
        drawScreenFrame(platform.screen);
        chooseTipFile(platform, session.options.dataFileName);
    } else {
        session.options.tipsWanted = 0;
    }
}
