#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// A sigil's name on a label; nothing in the game names one yet.
class SigilName : public engine::Component {
public:
    engine::Handle<engine::Label> t;

    void SetName(const std::string& s) {
        if (auto* label = t.Get()) label->SetText(s);
    }
};
