#pragma once
#include "game/core/EventArgs.h"
#include "game/modifiers/Artifact.h"
#include "game/pacts/AbilityTag.h"

// An artifact that puts its tag among the shop's next two rolled tags, then is used up.
class ShopTagArtifact : public Artifact {
public:
    explicit ShopTagArtifact(AbilityTag tag) : forcedTag(tag) {}

    void Activate() override;

    AbilityTag ForcedTag() const { return forcedTag; }

private:
    void ShopTagsSelected(ShopTagArgs& args);
    AbilityTag forcedTag;
};
