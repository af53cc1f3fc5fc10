#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// The table prop on which the held artifacts' models lie, each at one of its authored places.
class Rug : public engine::Component {
public:
    static inline engine::Handle<Rug> Instance;

    struct Location {
        engine::Handle<engine::GameObject> location;  // where a model lies
        engine::Handle<engine::GameObject> placed;    // the model lying there, or none
    };
    std::vector<Location> rugLocations;  // in authored order

    void Awake() override;
    void OnDestroy() override;

    // Puts the model at the first place that is free (never filled, or its model destroyed since) and returns it;
    // none, leaving the model where it is, when every place is taken.
    engine::GameObject* AddAsset(engine::GameObject* obj);
};
