#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
}
class EnemyScreen;

// The dialogue box's typewriter: shows a line one character at a time, then keeps it up until it is clicked away
// or its time runs out.
class TypeOverTime : public engine::Component {
public:
    static constexpr float CharacterSeconds = 0.025f;  // between two characters, seconds

    // A click or Space arrived while a line was up and not paused. Lines do not clear it: a click left over from
    // one line completes the next.
    bool Clicked = false;
    engine::Handle<EnemyScreen> screen;  // the box whose voice the typing drives
    engine::Handle<engine::Label> t;     // where the line is shown; none keeps it here only

    std::string message;  // the line as passed, tags included
    int pauseIndex = -1;  // the pause tag being read: its first byte, and its length in bytes
    int pauseLength = 0;
    bool typingTag = false;  // the wrath typewriter is inside a rich-text tag
    bool paused = false;     // a pause tag is holding the wrath typewriter
    float pauseTime = 0.0f;   // seconds
    float pauseTimer = 0.0f;  // seconds

    bool MessageActive() const { return messageActive; }

    // Types one line and waits it out.
    engine::Routine Type(std::string message, bool clickToContinue, float expireTime, float delay);
    void Clear();
    // Drops the line in progress, as when its conversation is stopped: the routine typing it goes with the
    // conversation, and nothing of it may keep the voice running or catch the next conversation's clicks.
    void Stop();

    void Update() override;

    // What the text shows: the markup, and how many characters of it are visible (-1: all). Both are pushed to
    // the label as they change.
    const std::string& Text() const { return text; }
    int MaxVisibleCharacters() const { return maxVisibleCharacters; }
    // The visible characters, without tags.
    std::string VisibleText() const;

protected:
    virtual engine::Routine StartTyping(float expireTime, float delay, bool clickToContinue);
    // The line is up: it ends on a click (if it takes one) or when its time has passed.
    engine::Routine WaitOut(float expireTime, bool clickToContinue);
    void SetText(std::string value);
    void SetMaxVisibleCharacters(int count);
    void SetPlayingSound(bool playing);
    void PushToLabel();

    bool messageActive = false;

private:
    std::string text;
    int maxVisibleCharacters = -1;
};
