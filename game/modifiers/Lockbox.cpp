/*
 * Opens and closes the box lid and keeps the sigil slots in step with the sigils the player gains
 * and loses. The lid is driven by a count of reasons to be open: the player's turn start and a
 * hovering pointer each add one, and firing a piece or leaving the box takes one away. Events
 * change only the count and the target state, while Update turns the lid towards that target.
 */
#include "game/modifiers/Lockbox.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilSlot.h"
#include "game/presentation/FXManager.h"

void Lockbox::Awake() { Instance = this; }

void Lockbox::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Subscribed when enabled rather than at the start, so the box hears the sigils the manager adds as it starts,
// whichever of the two starts first.
void Lockbox::OnEnable() {
    EventManager::SigilAdded.Subscribe(this, &Lockbox::SigilAdded);
    EventManager::SigilRemoved.Subscribe(this, &Lockbox::SigilRemoved);
    EventManager::TurnStarted.Subscribe(this, &Lockbox::TurnStarted);
    EventManager::PieceFired.Subscribe(this, &Lockbox::PieceFired);
}

// Must mirror OnEnable pair for pair, or a disabled box would go on receiving events.
void Lockbox::OnDisable() {
    EventManager::SigilAdded.Unsubscribe(this, &Lockbox::SigilAdded);
    EventManager::SigilRemoved.Unsubscribe(this, &Lockbox::SigilRemoved);
    EventManager::TurnStarted.Unsubscribe(this, &Lockbox::TurnStarted);
    EventManager::PieceFired.Unsubscribe(this, &Lockbox::PieceFired);
}

// Sounds play only when the state flips, because animOpen still holds the previous state here.
// Turn start makes the count 1 and plays the opening sound; hovering makes it 2 in silence; firing
// drops it to 1 and the box stays open; leaving brings it to 0 and plays the closing sound.
void Lockbox::ChangeOpenInstances(int delta) {
    openInstances += delta;
    open = openInstances > 0;
    FXManager* fx = FXManager::Instance.Get();
    if (openInstances >= 1 && !animOpen && fx) fx->PlaySFX("LockboxOpen", 1.0f);
    if (openInstances <= 0 && animOpen && fx) fx->PlaySFX("LockboxClose", 1.0f);
    animOpen = open;
}

void Lockbox::TurnStarted(TurnArgs& args) {
    // The second test matters when both sides are null, which would otherwise compare equal and
    // open the box.
    if (args.TurnOwner.Get() == Player::Instance.Get() && args.TurnOwner) ChangeOpenInstances(1);
}

void Lockbox::PieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    if (!piece || !piece->Parameters || piece->Parameters->Owner.Get() != Player::Instance.Get()) return;
    // Held at 0: a pointer that left the box during the turn has already closed it, and a count below 0 would keep
    // it shut at the next turn's start.
    if (openInstances > 0) ChangeOpenInstances(-1);
}

void Lockbox::Entered() {
    GameManager* manager = GameManager::Instance.Get();
    // Hovering before the game has started adds nothing.
    if (manager && manager->GameStarted) ChangeOpenInstances(1);
}

void Lockbox::Exited() {
    // An entry that was not counted, or one already cancelled by a shot, can leave the count at 0
    // here; it must not go below.
    if (openInstances > 0) ChangeOpenInstances(-1);
}

// Takes the first empty slot in list order. When all slots are full the sigil is shown in none.
void Lockbox::SigilAdded(Sigil& sigil) {
    for (const auto& handle : sigilSlots)
        if (SigilSlot* slot = handle.Get(); slot && slot->IsEmpty()) {
            slot->SetSlot(&sigil);
            return;
        }
}

// Matches by object, not by kind, so of two alike sigils the right one is cleared. The others do
// not move up; the gap is filled by the next sigil added.
void Lockbox::SigilRemoved(Sigil& sigil) {
    for (const auto& handle : sigilSlots)
        if (SigilSlot* slot = handle.Get(); slot && slot->GetSigil() == &sigil) {
            slot->ClearSlot();
            return;
        }
}

void Lockbox::Update() {
    engine::GameObject* l = lid.Get();
    if (!l) return;
    // The step is scaled by frame time, so LidSpeed is in degrees per second. Starting from the
    // present angle lets a lid reversed halfway turn back without a jump.
    lidAngle = engine::Mathf::MoveTowards(lidAngle, animOpen ? OpenAngle : 0.0f, LidSpeed * engine::Time::DeltaTime());
    l->transform().SetLocalRotation(glm::angleAxis(glm::radians(lidAngle), glm::vec3(1.0f, 0.0f, 0.0f)));
}
