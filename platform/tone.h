// platform/tone.h: the tone service.
#pragma once

// One clock tick of the old timer, 1/18.2 second (about 55 ms).
inline constexpr double clockTickSeconds = 1.0 / 18.2;

class Tone {
public:
    virtual ~Tone() = default;
    // Sounds `hertz` for `ticks` clock ticks and returns when it has ended
    // (a silent pause of the same length where no speaker can be used).
    virtual void sound(int hertz, int ticks) = 0;
};
