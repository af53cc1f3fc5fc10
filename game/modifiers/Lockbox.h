#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/presentation/GameInteractable.h"

class Sigil;
class SigilSlot;

// The box on the table that holds the player's sigils: open from the start of the player's turn until the shot,
// and while the pointer rests on it during a round.
class Lockbox : public GameInteractable {
public:
    static inline engine::Handle<Lockbox> Instance;

    static constexpr float OpenAngle = 110.0f;  // degrees the lid swings up
    static constexpr float LidSpeed = 360.0f;   // degrees per second

    engine::Handle<engine::GameObject> lid;           // swung open and shut (the box's "Open" animation)
    std::vector<engine::Handle<SigilSlot>> sigilSlots; // in slot order
    int openInstances = 0;                           // the open counter

    bool Open() const { return open; }
    void ChangeOpenInstances(int delta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Entered() override;
    void Exited() override;

private:
    void SigilAdded(Sigil& sigil);
    void SigilRemoved(Sigil& sigil);
    void TurnStarted(TurnArgs& args);
    void PieceFired(PieceFiredArgs& args);

    bool open = false;
    bool animOpen = false;  // the animation's "Open"
    float lidAngle = 0.0f;  // degrees
};
