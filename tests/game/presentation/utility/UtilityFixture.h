#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/IMaterialColor.h"
#include "engine/ui/ICrossFadeAlpha.h"
#include "tests/engine/core/CoreFixture.h"

// A renderer standing in for the drawing layer's: a material colour and nothing else.
struct FakeRenderer : engine::Component, engine::IMaterialColor {
    explicit FakeRenderer(glm::vec4 c) : color(c) {}
    glm::vec4 color;
    glm::vec4 MaterialColor() const override { return color; }
    void SetMaterialColor(const glm::vec4& c) override { color = c; }
};

// A graphic standing in for the interface layer's: records each cross-fade and eases its alpha linearly.
struct FakeGraphic : engine::Component, engine::ICrossFadeAlpha {
    struct Call {
        float alpha, duration;
        bool ignoreTimeScale;
    };
    std::vector<Call> calls;
    float alpha = 1.0f;
    float from = 1.0f, to = 1.0f, duration = 0.0f, elapsed = 0.0f;

    void CrossFadeAlpha(float a, float d, bool ignoreTimeScale) override {
        calls.push_back({a, d, ignoreTimeScale});
        from = alpha;
        to = a;
        duration = d;
        elapsed = 0.0f;
        if (d <= 0.0f) alpha = a;
    }
    void Update() override {
        if (alpha == to) return;
        elapsed += engine::Time::DeltaTime();
        alpha = elapsed >= duration ? to : from + (to - from) * elapsed / duration;
    }
};

// The engine at 0.02 s frames, with the log captured.
class UtilityFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        logId_ = engine::Log::AddCallback(
            [this](engine::LogLevel level, const std::string& m, const std::string&) { log_.emplace_back(level, m); });
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logId_);
        engine::Log::SetEcho(true);
        CoreFixture::TearDown();
    }

    // An object built inactive, so authored fields are set before it wakes, as a template's are.
    template <class T, class Setup>
    T* Build(const std::string& name, Setup setup, engine::Transform* parent = nullptr) {
        engine::GameObject* go = scene().CreateObject(name, parent);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        setup(*component);
        go->SetActive(true);
        return component;
    }

    int CountLogged(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& [l, m] : log_)
            if (l == level && m == text) ++n;
        return n;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> log_;
    int logId_ = 0;
};
