#pragma once
// The enemy fixture with a bare dialogue box whose lines are clicked through as soon as they are up, and a record of
// every line it showed, for the Lords that speak through their rules.
#include <string>
#include <vector>

#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TypeOverTime.h"
#include "tests/game/enemies/EnemyFixture.h"

struct ShownLine {
    bool fullscreen = false;
    std::string text;
};

// Clicks every line away and notes each new line of either box.
class LineRecorder : public engine::Component {
public:
    engine::Handle<TypeOverTime> small, large;
    std::vector<ShownLine> lines;
    bool clicking = true;

    void Update() override {
        Note(small.Get(), false, lastSmall);
        Note(large.Get(), true, lastLarge);
    }

private:
    void Note(TypeOverTime* typewriter, bool fullscreen, std::string& last) {
        if (!typewriter) return;
        if (typewriter->MessageActive() && typewriter->message != last) {
            last = typewriter->message;
            lines.push_back({fullscreen, last});
        }
        if (!typewriter->MessageActive()) last.clear();
        if (clicking && typewriter->MessageActive()) typewriter->Clicked = true;
    }
    std::string lastSmall, lastLarge;
};

class LordFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        engine::GameObject* canvas = scene().CreateObject("Canvas");
        engine::GameObject* boxObject = scene().CreateObject("EnemyScreen", &canvas->transform());
        box = boxObject->AddComponent<EnemyScreen>();
        box->content = scene().CreateObject("Content", &boxObject->transform());
        box->descTextMinimized = scene().CreateObject("Small", &boxObject->transform())->AddComponent<TypeOverTime>();
        box->descTextFullscreen = scene().CreateObject("Large", &boxObject->transform())->AddComponent<TypeOverTime>();
        canvas->AddComponent<GameUI>();  // after the box, which it looks for as it wakes
        recorder = scene().CreateObject("Recorder")->AddComponent<LineRecorder>();
        recorder->small = box->descTextMinimized;
        recorder->large = box->descTextFullscreen;
        driver_->RunFrames(1);
    }

    // The lines of an authored script, to compare with what was shown.
    static std::vector<std::string> Texts(const std::vector<EnemyMessage>& messages) {
        std::vector<std::string> out;
        for (const EnemyMessage& m : messages) out.push_back(m.Message);
        return out;
    }
    static bool IsOneOf(const std::string& text, const std::vector<EnemyMessage>& messages) {
        for (const EnemyMessage& m : messages)
            if (m.Message == text) return true;
        return false;
    }

    EnemyScreen* box = nullptr;
    LineRecorder* recorder = nullptr;
};
