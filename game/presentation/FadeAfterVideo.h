#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Graphic.h"

// Fades a video's display out when the video ends or is clicked.
class FadeAfterVideo : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.0f;     // seconds
    static constexpr float HideDelay = 1.25f;      // from the fade's start to hiding the display, seconds

    engine::Handle<engine::VideoPlayer> video;
    engine::Handle<engine::Image> display;

    void Start() override;

private:
    engine::Routine Watch();
};
