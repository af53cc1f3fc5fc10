#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

// A fresh engine with a headless driver at 0.02 s frames, so scaled seconds map onto whole frames.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine_ = std::make_unique<engine::Engine>();
        driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, 0.02f);
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
        engine::Time::SetTimeScale(1.0f);
    }
    engine::Scene& scene() { return engine_->CurrentScene(); }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};
