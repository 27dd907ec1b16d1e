// ui/rising_tones.h: the three rising tones that announce a page or a prompt.
#pragma once

class Tone;

// 400, 600 and 800 Hz, one clock tick each, in that order.
void soundRisingTones(Tone& tone);
