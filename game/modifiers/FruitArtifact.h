#pragma once
#include "game/modifiers/Artifact.h"

// One of the two fruits: once both are held, they open an offer of legendary pacts and are used up together.
class FruitArtifact : public Artifact {
public:
    void Activate() override;

protected:
    // Whether the other fruit's slot is filled.
    virtual bool OtherFruitHeld() const = 0;
};
