#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// Shows one of the Devil's names, drawn afresh each time it is enabled.
class DevilName : public engine::Component {
public:
    engine::Handle<engine::Label> t;

    void OnEnable() override;
};
