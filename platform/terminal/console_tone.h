// platform/terminal/console_tone.h: tones on the PC speaker, where this
// process may use it.
#pragma once

#include <functional>

#include "platform/tone.h"

// Sounds tones through the PC speaker's input device, or else through the
// console's tone generator when the program runs on a virtual console; with
// neither (a terminal window, a remote session) a tone is a silent pause of
// the same length. The length is always timed here, so every speaker gives
// the program the same pace.
class ConsoleTone final : public Tone {
public:
    // Finds a speaker this process may use; `beforeTone` runs before every
    // tone (the screen is brought up to date there).
    explicit ConsoleTone(std::function<void()> beforeTone);
    // Turns the speaker off.
    ~ConsoleTone() override;
    ConsoleTone(const ConsoleTone&) = delete;
    ConsoleTone& operator=(const ConsoleTone&) = delete;

    // Throws EndProgram, with the speaker off, when a signal asks the program
    // to end during the tone.
    void sound(int hertz, int ticks) override;

private:
    enum class Speaker { none, inputDevice, console };

    void start(int hertz, int milliseconds);
    void stop();

    std::function<void()> beforeTone_;
    Speaker speaker_ = Speaker::none;
    int fd_ = -1;
};
