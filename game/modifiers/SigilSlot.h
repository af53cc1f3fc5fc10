#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/presentation/GameInteractable.h"

class Sigil;

// One place in the lockbox: clicking it during the player's turn attaches its sigil to the piece about to be fired
// (again to detach); the shot locks the choice in and the slot stays spent until the round is over.
class SigilSlot : public GameInteractable {
public:
    static constexpr float SunkDepth = 0.16f;     // units the chosen sigil sinks into the open box
    static constexpr float SinkSpeed = 1.0f;      // units per second
    static constexpr float SpentYaw = -90.0f;     // degrees about the vertical a spent sigil lies turned
    static constexpr float TurnSpeed = 450.0f;    // degrees per second

    engine::Handle<engine::GameObject> sigilObj;  // the sigil's model in the slot
    engine::Handle<Sigil> sigil;
    bool selected = false;  // the sigil is attached by this slot
    bool lockedIn = false;  // the shot was fired with it

    bool IsEmpty() const { return !sigil; }
    Sigil* GetSigil() const { return sigil.Get(); }

    void SetSlot(Sigil* s);
    void ClearSlot();
    void Refresh();

    void Interacted() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PieceFired(PieceFiredArgs& args);
    void RoundEnded(RoundEndedArgs& args);
};
