#include "ui/rising_tones.h"

#include <initializer_list>

#include "platform/tone.h"

void soundRisingTones(Tone& tone) {
    for (const int hertz : {400, 600, 800}) tone.sound(hertz, 1);
}
