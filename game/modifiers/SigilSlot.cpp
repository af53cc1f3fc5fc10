/*
 * Lets a click toggle the slot's sigil on the current piece, and eases the model toward the pose
 * its state calls for. Two flags drive both: `selected` follows the clicks, and `lockedIn` is set
 * by the shot and blocks further clicks until Refresh clears the pair.
 */
#include "game/modifiers/SigilSlot.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"
#include "game/core/EventManager.h"
#include "game/core/Player.h"
#include "game/modifiers/Lockbox.h"
#include "game/modifiers/Sigil.h"

void SigilSlot::SetSlot(Sigil* s) {
    sigil = s;
    if (auto* model = sigilObj.Get()) model->SetActive(true);
}

void SigilSlot::ClearSlot() {
    if (auto* model = sigilObj.Get()) model->SetActive(false);
    sigil = nullptr;
    selected = false;
    lockedIn = false;
}

// Resets only the slot's flags and does not unregister the sigil, which leaves its piece by itself
// at the turn's end.
void SigilSlot::Refresh() {
    selected = false;
    lockedIn = false;
}

void SigilSlot::Interacted() {
    GameInteractable::Interacted();
    Player* player = Player::Instance.Get();
    Piece* piece = player ? player->CurrentPiece() : nullptr;
    Sigil* s = sigil.Get();
    // A locked slot ignores clicks, so a sigil that was fired with cannot be detached or attached
    // again before the refresh.
    if (!s || !piece || lockedIn) return;
    selected = !selected;
    if (selected) s->RegisterSigil(*piece);
    else s->UnregisterSigil();
}

void SigilSlot::OnEnable() {
    EventManager::PieceFired.Subscribe(this, &SigilSlot::PieceFired);
    EventManager::RoundEnded.Subscribe(this, &SigilSlot::RoundEnded);
}

void SigilSlot::OnDisable() {
    EventManager::PieceFired.Unsubscribe(this, &SigilSlot::PieceFired);
    EventManager::RoundEnded.Unsubscribe(this, &SigilSlot::RoundEnded);
}

void SigilSlot::PieceFired(PieceFiredArgs&) {
    // Slots that were not selected at the shot stay unlocked and can still be used on a later
    // piece.
    if (selected) lockedIn = true;
}

void SigilSlot::RoundEnded(RoundEndedArgs&) { Refresh(); }

void SigilSlot::Update() {
    engine::GameObject* model = sigilObj.Get();
    if (!model || !model->ActiveSelf()) return;
    const float dt = engine::Time::DeltaTime();
    const Lockbox* box = Lockbox::Instance.Get();
    // The model is down only while the choice can still be undone and the box is open; locking in
    // or closing the box raises it again. The full 0.16 units take 0.16 seconds at SinkSpeed.
    const bool sunk = selected && !lockedIn && box && box->Open();
    engine::Transform& t = model->transform();
    t.SetLocalPosition(engine::Mathf::MoveTowards(t.LocalPosition(), sunk ? glm::vec3(0.0f, -SunkDepth, 0.0f)
                                                                          : glm::vec3(0.0f), SinkSpeed * dt));
    const glm::quat want = glm::angleAxis(glm::radians(lockedIn ? SpentYaw : 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Within a hair of the target it takes the target exactly.
    const bool there = std::abs(glm::dot(t.LocalRotation(), want)) > 0.999999f;
    // The 0.999999 threshold on the dot product is an angle of about 0.16 degrees. A full quarter
    // turn takes 90 / 450 = 0.2 seconds.
    t.SetLocalRotation(there ? want : engine::Mathf::RotateTowards(t.LocalRotation(), want, TurnSpeed * dt));
}
