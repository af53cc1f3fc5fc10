#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class Pact;

// A pact's slot on the HUD: its name and level on a plate. (Plain: no flash when it fires and no tooltip yet.)
class PactIcon : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Label> nameText;
    engine::Handle<engine::Label> levelText;

    // Shows the pact; upgradeableOnly is for the pickers that may only choose a pact below its highest level.
    void SetPact(Pact* pact, bool upgradeableOnly);
    Pact* ShownPact() const { return pact.Get(); }

private:
    engine::Handle<Pact> pact;
};
