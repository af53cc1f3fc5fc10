#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

// The badge that a challenge has been completed since the player last cleared it.
class MasteryIcon : public engine::Component {
public:
    engine::Handle<engine::Image> img;

    void OnEnable() override;
    // Forgets the news; the badge changes the next time it is shown.
    void Clear();
};
