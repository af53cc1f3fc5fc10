/*
 * Builds a headless engine with a complete dialogue canvas and gives tests the helpers to feed it
 * input and step it frame by frame. SetUp puts the static services into a known state, creates the
 * engine and its driver, then wires boxes, labels and typewriters into one EnemyScreen by hand. A
 * test starts a conversation on that screen, queues input with Click or PressSpace, and moves time
 * on with Frames or RunUntil. Time passes only inside those two calls, so timing can be checked to
 * the frame.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TypeOverTime.h"
#include "game/presentation/WrathTypeOverTime.h"
#include "game/progression/UrnScreen.h"

// A canvas with the dialogue box (small, large and wrath boxes) at 0.005 s frames, so one character of typing is
// exactly five frames and the first line's delay one hundred.
class DialogueFixture : public ::testing::Test {
protected:
    static constexpr int FramesPerCharacter = 5;
    static constexpr int DelayFrames = 100;

    void SetUp() override {
        // Time, Input, Audio and Log are static and outlive a test, so whatever an earlier test
        // left in them is overwritten before the engine is created.
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Input::Reset();
        engine::Audio::UseBackend(std::make_unique<engine::NullAudioBackend>());
        engine::Log::SetEcho(false);
        // The callback captures this, so TearDown has to remove it before the fixture goes. It
        // keeps warnings alone; errors and information lines are passed over.
        logId = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& m, const std::string&) {
            if (level == engine::LogLevel::Warning) warnings.push_back(m);
        });
        engine_ = std::make_unique<engine::Engine>();
        driver = std::make_unique<engine::HeadlessDriver>(*engine_, 0.005f);
        engine::Scene& s = engine_->CurrentScene();

        engine::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<GameUI>();
        engine::GameObject* screenObject = s.CreateObject("EnemyScreen", &canvas->transform());
        screen = screenObject->AddComponent<EnemyScreen>();
        engine::GameObject* content = s.CreateObject("Content", &screenObject->transform());
        screen->content = content;

        // Fills the caller's handles by reference, so one lambda wires both sizes of the box. The
        // envy portrait starts off beside the plain one, and the root is switched off last: the
        // box counts as closed until a message opens it.
        auto box = [&](const char* name, engine::Handle<engine::GameObject>& root, engine::Handle<DissipateUI>& ui,
                       engine::Handle<engine::GameObject>& image, engine::Handle<engine::GameObject>& envy) {
            engine::GameObject* go = s.CreateObject(name, &content->transform());
            root = go;
            ui = go->AddComponent<DissipateUI>();
            image = s.CreateObject(std::string(name) + "Image", &go->transform());
            envy = s.CreateObject(std::string(name) + "Envy", &go->transform());
            envy->SetActive(false);
            go->SetActive(false);
            return go;
        };
        engine::GameObject* small =
            box("Minimized", screen->minimizedContent, screen->minimizedUI, screen->minimizedImage, screen->envyMinimized);
        engine::GameObject* big = box("Fullscreen", screen->fullscreenContent, screen->fullscreenUI,
                                      screen->fullscreenImage, screen->envyFullscreen);
        screen->minimizedPortrait = screen->minimizedImage;
        screen->fullscreenPortrait = screen->fullscreenImage;
        screen->descTextMinimized = small->AddComponent<TypeOverTime>();
        screen->descTextFullscreen = big->AddComponent<TypeOverTime>();
        auto label = [&](const char* name, engine::GameObject* parent) {
            return s.CreateObject(name, &parent->transform())->AddComponent<engine::Label>();
        };
        screen->nameTextMinimized = label("MinimizedName", small);
        screen->nameTextFullscreen = label("FullscreenName", big);
        screen->descTextMinimized->t = label("MinimizedText", small);
        screen->descTextFullscreen->t = label("FullscreenText", big);
        // The wrath part hangs under the large box, so it can show only while the Fullscreen
        // object is active too.
        engine::GameObject* wrath = s.CreateObject("Wrath", &big->transform());
        screen->wrathContent = wrath;
        screen->descTextWrath = wrath->AddComponent<WrathTypeOverTime>();
        screen->descTextWrath->t = label("WrathText", wrath);
        engine::GameObject* wrathPanel = s.CreateObject("WrathPanel", &wrath->transform());
        screen->wrathUI = wrathPanel->AddComponent<DissipateUI>();
        wrathPanel->SetActive(false);
        wrath->SetActive(false);
        // A braced list in a range-for needs one element type, hence the cast of the derived wrath
        // pointer to its base.
        for (TypeOverTime* t : {screen->descTextMinimized.Get(), screen->descTextFullscreen.Get(),
                                static_cast<TypeOverTime*>(screen->descTextWrath.Get())})
            t->screen = screen;
        screen->minimizedSprite = "Portraits/DefaultSmall";
        screen->fullscreenSprite = "Portraits/DefaultLarge";
        // The scene's first frame is spent here, so the frame counts in a test body start after
        // it.
        driver->RunFrames(1);
    }

    void TearDown() override {
        // The driver was built on a reference to the engine, so it goes first. The log callback is
        // removed after both, which lets warnings raised during destruction still reach a living
        // vector.
        driver.reset();
        engine_.reset();
        engine::Input::Reset();
        engine::Log::RemoveCallback(logId);
        engine::Log::SetEcho(true);
    }

    // A press and release of the left button, seen in the next frames.
    void Click() {
        engine::Input::QueueMouseButton(0, true);
        engine::Input::QueueMouseButton(0, false);
    }
    void PressSpace() {
        engine::Input::QueueKey(engine::KeyCode::SPACE, true);
        engine::Input::QueueKey(engine::KeyCode::SPACE, false);
    }
    void Frames(int n) { driver->RunFrames(n); }
    // The frame limit turns a wait that would never end into a false result, and a tight limit
    // also checks how soon something happens.
    bool RunUntil(const std::function<bool()>& p, int maxFrames) { return driver->RunUntil(p, maxFrames); }

    // The default of 7 s is 1400 frames; tests pass 9999 for a line that must not expire by
    // itself.
    static EnemyMessage Line(std::string text, float expire = 7.0f, bool click = true) {
        EnemyMessage m;
        m.Message = std::move(text);
        m.ExpireTime = expire;
        m.ClickToContinue = click;
        return m;
    }

    TypeOverTime& Small() { return *screen->descTextMinimized; }
    TypeOverTime& Big() { return *screen->descTextFullscreen; }
    WrathTypeOverTime& Wrath() { return *screen->descTextWrath; }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver;
    EnemyScreen* screen = nullptr;
    std::vector<std::string> warnings;
    int logId = 0;
};
