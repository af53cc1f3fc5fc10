#include "game/modifiers/SigilSlot.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

void SigilSlot::Refresh() {
    selected = false;
    lockedIn = false;
}

void SigilSlot::Interacted() {
    GameInteractable::Interacted();
    Player* player = Player::Instance.Get();
    Piece* piece = player ? player->CurrentPiece() : nullptr;
    Sigil* s = sigil.Get();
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
    if (selected) lockedIn = true;
}

void SigilSlot::RoundEnded(RoundEndedArgs&) { Refresh(); }

void SigilSlot::Update() {
    engine::GameObject* model = sigilObj.Get();
    if (!model || !model->ActiveSelf()) return;
    const float dt = engine::Time::DeltaTime();
    const Lockbox* box = Lockbox::Instance.Get();
    const bool sunk = selected && !lockedIn && box && box->Open();
    engine::Transform& t = model->transform();
    const glm::vec3 target = sunk ? glm::vec3(0.0f, -SunkDepth, 0.0f) : glm::vec3(0.0f);
    const glm::vec3 at = t.LocalPosition(), step = target - at;
    const float left = glm::length(step), reach = SinkSpeed * dt;
    t.SetLocalPosition(left <= reach ? target : at + step / left * reach);

    const glm::quat want = glm::angleAxis(glm::radians(lockedIn ? SpentYaw : 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat now = t.LocalRotation();
    const float cosHalf = std::abs(glm::dot(now, want));
    if (cosHalf > 0.999999f) {
        t.SetLocalRotation(want);
        return;
    }
    const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
    const float share = std::min(1.0f, TurnSpeed * dt / angle);
    t.SetLocalRotation(glm::slerp(glm::dot(now, want) < 0.0f ? -now : now, want, share));
}
