#pragma once
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/CoreFixture.h"

// A 1920×1080 screen with an overlay canvas of the same reference size, so a canvas unit is a pixel and the
// canvas point is the screen point less (960, 540).
class UIFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Input::Reset();
        engine::Screen::ResetForTests();
        scene().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = scene().CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Input::Reset();
        CoreFixture::TearDown();
        engine::Screen::ResetForTests();
    }
    // A widget centred at a canvas point.
    engine::GameObject* Widget(const char* name, glm::vec2 centre, glm::vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene().CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return go;
    }
    void PointAt(glm::vec2 canvasPoint) { engine::Input::QueueMouseMove(canvasPoint + glm::vec2(960, 540)); }
    void Click(glm::vec2 canvasPoint) {
        PointAt(canvasPoint);
        engine::Input::QueueMouseButton(0, true);
        engine::Input::QueueMouseButton(0, false);
        Frames(3);
    }
    void Frames(int n) { driver_->RunFrames(n); }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
