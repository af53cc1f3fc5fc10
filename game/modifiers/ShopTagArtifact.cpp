/*
 * Waits for one ShopTagsSelected event, edits the rolled tags in place through the event's
 * arguments, and then deactivates itself.
 */
#include "game/modifiers/ShopTagArtifact.h"

#include <algorithm>

#include "engine/services/Random.h"
#include "game/core/EventManager.h"

void ShopTagArtifact::Activate() {
    Artifact::Activate();
    Listen(EventManager::ShopTagsSelected, this, &ShopTagArtifact::ShopTagsSelected);
}

void ShopTagArtifact::ShopTagsSelected(ShopTagArgs& args) {
    std::vector<AbilityTag>& tags = args.SelectedTags;
    if (std::find(tags.begin(), tags.end(), forcedTag) == tags.end()) {
        const int entry = engine::Random::Instance().Range(0, 2);
        // An entry beyond the end of a short roll replaces nothing, and the artifact is still used
        // up.
        if (entry < int(tags.size())) tags[std::size_t(entry)] = forcedTag;
    }
    // Used up whether or not the roll already held the tag.
    Deactivate();
}
