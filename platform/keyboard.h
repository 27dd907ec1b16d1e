// platform/keyboard.h: the keyboard service.
#pragma once

// Key codes: 0..255 are characters (code page 437); every key that produces no
// character (cursor, function and editing keys) is reported as a code of
// firstNonCharacterKey or above, so it can never match a listed letter.
inline constexpr int keyEnter = 13;
inline constexpr int keyBackspace = 8;
inline constexpr int firstNonCharacterKey = 256;

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for one key press, without echo, and returns its code.
    virtual int waitForKey() = 0;
    // True when a key press is waiting; does not consume it.
    virtual bool keyIsWaiting() = 0;
    // Throws away every key typed ahead, so that a stray key never answers a
    // screen the user has not seen yet.
    virtual void discardTypedAhead() = 0;
};
