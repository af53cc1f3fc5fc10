/*
 * Hands out the rug's places in list order, moving each model onto the first free one.
 */
#include "game/modifiers/Rug.h"

void Rug::Awake() { Instance = this; }

void Rug::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* Rug::AddAsset(engine::GameObject* obj) {
    if (!obj) return nullptr;
    for (Location& spot : rugLocations) {
        engine::GameObject* at = spot.location.Get();
        // A handle to a destroyed model tests as empty, which frees its place without any
        // bookkeeping.
        if (!at || spot.placed) continue;
        spot.placed = obj;
        obj->transform().SetPosition(at->transform().Position());
        obj->transform().SetRotation(at->transform().Rotation());
        return obj;
    }
    return nullptr;
}
