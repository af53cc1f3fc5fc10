#pragma once
#include <string>
#include <vector>

#include "game/core/GameLevel.h"

// One line of a conversation in the dialogue box.
struct EnemyMessage {
    std::string Message;           // rich text; the wrath box also reads pause tags ("{1.5}": seconds)
    bool ClickToContinue = true;   // a click or Space ends the line once it is typed
    float ExpireTime = 7.0f;       // seconds a typed line stays; 9999 for lines that must be clicked away
    std::string Sprite;            // portrait picture resource; empty keeps the box's default portrait
};

// An authored conversation: who speaks, how, and the lines.
struct Conversation {
    std::string Name;
    bool Fullscreen = false;
    GameLevel SoundProfile = GameLevel::NONE;
    std::vector<EnemyMessage> Messages;

    // A conversation from a data file under the content folder ("Dialogue/Guide"). A missing or bad file is
    // logged and gives a conversation without lines.
    static Conversation Load(const std::string& resourcePath);
};
