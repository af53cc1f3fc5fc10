#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

// The loss: a full-screen picture and a text fade in, a sound, and the scene "Main" starts afresh.
class LossScreen : public engine::Component {
public:
    static constexpr float FadeSeconds = 5.0f;    // the picture's and the text's fade-in, seconds
    static constexpr float SoundDelay = 2.0f;     // from the start to the sound, seconds
    static constexpr float ReloadDelay = 6.5f;    // from the sound to the reload, seconds

    engine::Handle<engine::Image> lossScreen;
    engine::Handle<engine::Label> lossText;

    void OnEnable() override;

private:
    engine::Routine Reload();
};
