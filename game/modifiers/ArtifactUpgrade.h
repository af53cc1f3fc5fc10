#pragma once
#include <string>

#include "game/modifiers/Upgrade.h"

// An upgrade that grants the artifact at a resource path after the effect's wait; a grant the artifact manager
// refuses is lost.
class ArtifactUpgrade : public Upgrade {
public:
    explicit ArtifactUpgrade(std::string artifactPath) : path(std::move(artifactPath)) {}
    engine::Routine ApplyUpgrade() override;

protected:
    // Loads the asset at the path and hands it to the artifact manager.
    static void Grant(const std::string& artifactPath);

private:
    std::string path;
};
