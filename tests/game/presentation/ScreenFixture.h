#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GameUI.h"
#include "tests/engine/core/CoreFixture.h"

// A canvas with the interface singleton, and a helper that builds a screen below it with content and a dissolve.
class ScreenFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        canvas = scene().CreateObject("Canvas");
        gameUI = canvas->AddComponent<GameUI>();
    }

    template <class T>
    T* MakeScreen(bool locksUI, const char* name = "Screen") {
        // Built inactive, as a scene is, so the screen wakes with its graphics in place.
        engine::GameObject* go = scene().CreateObject(name, &canvas->transform());
        go->SetActive(false);
        T* screen = go->AddComponent<T>();
        screen->LocksUI = locksUI;
        engine::GameObject* content = scene().CreateObject(std::string(name) + "Content", &go->transform());
        screen->content = content;
        screen->ui = content->AddComponent<DissipateUI>();
        content->AddComponent<engine::Image>();
        content->SetActive(false);
        go->SetActive(true);
        return screen;
    }

    static engine::Graphic* FirstGraphic(GameScreen* s) { return s->graphics.empty() ? nullptr : s->graphics[0].Get(); }
    int Locks() const { return gameUI->LockInstances; }

    engine::GameObject* canvas = nullptr;
    GameUI* gameUI = nullptr;
};
