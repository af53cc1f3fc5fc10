#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
        engine::GameObject* go = scene().CreateObject(name, &canvas->transform());
        T* screen = go->AddComponent<T>();
        screen->LocksUI = locksUI;
        engine::GameObject* content = scene().CreateObject(std::string(name) + "Content", &go->transform());
        screen->content = content;
        screen->ui = content->AddComponent<DissipateUI>();
        content->SetActive(false);
        return screen;
    }

    int Locks() const { return gameUI->LockInstances; }

    engine::GameObject* canvas = nullptr;
    GameUI* gameUI = nullptr;
};
