/*
 * Types one line into a label and then holds it until a click or a timeout. Type stores the line
 * and awaits StartTyping, which a subclass may replace; StartTyping raises the visible character
 * count step by step and ends in WaitOut. Update runs beside these routines and talks to them
 * through shared flags: it turns presses into Clicked and ends pauses, but only while
 * messageActive is set.
 */
#include "game/presentation/TypeOverTime.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/PauseTag.h"

engine::Routine TypeOverTime::Type(std::string line, bool clickToContinue, float expireTime, float delay) {
    message = std::move(line);
    SetText("");
    pauseIndex = -1;
    pauseLength = 0;
    co_await StartTyping(expireTime, delay, clickToContinue);
}

void TypeOverTime::Clear() { SetText(""); }

// Clearing messageActive makes Update ignore presses from here on. The text stays on the label;
// Clear is what empties it.
void TypeOverTime::Stop() {
    messageActive = false;
    paused = false;
    typingTag = false;
    SetPlayingSound(false);
}

engine::Routine TypeOverTime::StartTyping(float expireTime, float delay, bool clickToContinue) {
    co_await engine::WaitForSeconds(delay);
    SetText(PauseTag::Strip(message));
    // SetText has just made the whole line visible, so it is hidden again before the first
    // character is due.
    SetMaxVisibleCharacters(0);
    messageActive = true;
    SetPlayingSound(true);
    // One step per character of the line as passed, tags included: the voice runs on a little past the last
    // letter of a line with tags.
    int steps = engine::RichText::CountCharacters(message);
    for (int i = 0; i < steps; ++i) {
        SetMaxVisibleCharacters(i + 1);
        if (!typingTag) co_await engine::WaitForSeconds(CharacterSeconds);
        // A click here only completes the line, whether or not clickToContinue is set. It is used
        // up, so WaitOut needs a second one to close the line.
        if (Clicked) {
            Clicked = false;
            SetMaxVisibleCharacters(-1);
            break;
        }
    }
    co_await WaitOut(expireTime, clickToContinue);
}

engine::Routine TypeOverTime::WaitOut(float expireTime, bool clickToContinue) {
    SetPlayingSound(false);
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Counted from the end of typing, so a long line stays up as long as a short one.
        timer += engine::Time::DeltaTime();
        if (clickToContinue && Clicked) {
            Clicked = false;
            break;
        }
        if (timer > expireTime) break;
    }
    messageActive = false;
}

void TypeOverTime::Update() {
    bool pressed = engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::SPACE);
    if (pressed && messageActive) {
        // One press does one thing: during a pause it only releases the pause and is not kept as a
        // click that would also skip the typing.
        if (paused)
            paused = false;
        else
            Clicked = true;
    }
    if (paused) {
        pauseTimer += engine::Time::DeltaTime();
        if (pauseTimer >= pauseTime) paused = false;
    }
}

std::string TypeOverTime::VisibleText() const {
    engine::RichText parsed = engine::RichText::Parse(text);
    if (maxVisibleCharacters < 0) return parsed.PlainText;
    return engine::RichText::FirstCharacters(parsed.PlainText, maxVisibleCharacters);
}

void TypeOverTime::SetText(std::string value) {
    text = std::move(value);
    // New text drops the old limit, so a caller that wants it hidden must set the count
    // afterwards.
    maxVisibleCharacters = -1;
    PushToLabel();
}

void TypeOverTime::SetMaxVisibleCharacters(int count) {
    maxVisibleCharacters = count;
    PushToLabel();
}

void TypeOverTime::PushToLabel() {
    if (!t) return;
    t->SetText(text);
    t->maxVisibleCharacters = maxVisibleCharacters;
}

void TypeOverTime::SetPlayingSound(bool playing) {
    if (screen) screen->PlayingSound = playing;
}
