#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
}

// The name of the run's current layer, written each time it is shown.
class LevelName : public engine::Component {
public:
    static inline engine::Handle<LevelName> Instance;

    engine::Handle<engine::Label> nameText;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OverrideText(const std::string& s);

private:
    engine::Routine Refresh();
};
