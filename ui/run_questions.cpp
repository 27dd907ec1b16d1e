#include "ui/run_questions.h"

#include "platform/control_transfer.h"
#include "platform/line_input.h"
#include "platform/platform.h"
#include "ui/frames.h"
#include "ui/rising_tones.h"
#include "ui/screen_lines.h"

void askPrinterReady(SessionState&, Platform& platform) {
    drawScreenFrame(platform.screen);
    writeLineAt(platform.screen, 10, 5, "Is printer turned on with paper positioned? (Y or N)");
    if (readChoiceKey(platform.keyboard, "YN") == 'N') throw ReturnToMenu{};
}

void askContinueOrMenu(SessionState&, Platform& platform) {
    soundRisingTones(platform.tone);
    // Written over the page being shown: nothing is cleared.
    writeLineAt(platform.screen, 23, 12, "Press M to return to Menu or C to Continue");
    if (readChoiceKey(platform.keyboard, "CM") == 'M') throw ReturnToMenu{};
}
