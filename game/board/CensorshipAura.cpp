/*
 * Takes one random registered pact out of play when the player's Opus enters this aura during a
 * shot, and later puts it back. PieceFired opens the window and the end of the player's turn
 * closes it. storedPact is both the pact held and the guard against taking a second. The timer,
 * the turn's end and both ways of ending the aura meet in Release, which does nothing when no pact
 * is held.
 */
#include "game/board/CensorshipAura.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "game/board/CensorablePacts.h"
#include "game/board/PrideAura.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/core/PointManager.h"

namespace {

void ShowStatus(const glm::vec3& at, const std::string& text, const glm::vec4& color) {
    if (auto* points = PointManager::Instance.Get()) points->CreateStatusText(at, text, color);
}

}  // namespace

void CensorshipAura::Init(Piece* piece, float radius) {
    // SetRadius uses this handle, so it is fetched before the base Init has a chance to call it.
    rotate = GetComponent<Brackenfold::Utility::Rotate>();
    Aura::Init(piece, radius);
    EventManager::AuraEntered.Subscribe(this, &CensorshipAura::OnAuraEntered);
    EventManager::PieceFired.Subscribe(this, &CensorshipAura::OnPieceFired);
    EventManager::TurnEnded.Subscribe(this, &CensorshipAura::OnTurnEnded);
    startingRadius = radius;
}

void CensorshipAura::SetRadius(float newRadius) {
    Aura::SetRadius(newRadius);
    if (auto* r = rotate.Get()) r->SetRotation(PrideAura::SpinFor(newRadius));
}

void CensorshipAura::Unsubscribe() {
    EventManager::AuraEntered.Unsubscribe(this, &CensorshipAura::OnAuraEntered);
    EventManager::PieceFired.Unsubscribe(this, &CensorshipAura::OnPieceFired);
    EventManager::TurnEnded.Unsubscribe(this, &CensorshipAura::OnTurnEnded);
}

void CensorshipAura::Destroy() {
    Unsubscribe();
    // An aura ended while it holds a pact would lose that pact for the rest of the run: give it back first.
    Release();
    Aura::Destroy();
}

// Covers an object removed without a call to Destroy; after a Destroy, Release finds no pact and
// gives nothing back twice.
void CensorshipAura::OnDestroy() {
    Unsubscribe();
    Release();
    Aura::OnDestroy();
}

void CensorshipAura::Update() {
    Aura::Update();
    if (!storedPact) return;
    releaseTimer += engine::Time::DeltaTime();
    // Strictly greater: with frames of 0.5 s the pact is still held at 2.0 and returns at 2.5.
    if (releaseTimer > CensorTime) Release();
}

void CensorshipAura::OnPieceFired(PieceFiredArgs& args) {
    if (IsPlayerPiece(args.Piece.Get())) turnActive = true;
}

void CensorshipAura::OnTurnEnded(TurnArgs& args) {
    // The empty test keeps a turn without an owner from matching when there is no player either.
    if (!args.TurnOwner || args.TurnOwner.Get() != Player::Instance.Get()) return;
    turnActive = false;
    Release();
}

void CensorshipAura::OnAuraEntered(AuraArgs& args) {
    if (args.Aura.Get() != this || !turnActive || storedPact) return;
    Piece* piece = args.EventPiece.Get();
    if (!IsPlayerPiece(piece) || !IsOpusPiece(piece)) return;
    CensorablePacts* pacts = CensorablePacts::Instance;
    if (!pacts) return;
    const std::vector<engine::Object*> registered = pacts->RegisteredPacts();
    if (registered.empty()) return;
    // Range leaves out its upper bound, so three pacts give index 0, 1 or 2.
    engine::Object* pact = registered[std::size_t(engine::Random::Instance().Range(0, int(registered.size())))];
    if (!pact || !pact->IsAlive()) return;
    storedPact = pact;
    releaseTimer = 0.0f;
    pacts->Unregister(*pact);
    ShowStatus(transform().Position(), "- " + pacts->PactName(*pact), CensoredColor);
    DesiredRadius = HeldRadius;
}

void CensorshipAura::Release() {
    engine::Object* pact = storedPact.Get();
    storedPact = nullptr;
    if (!pact) return;
    releaseTimer = 0.0f;
    CensorablePacts* pacts = CensorablePacts::Instance;
    if (pacts) {
        pacts->Register(*pact);
        ShowStatus(transform().Position(), "+ " + pacts->PactName(*pact), ReleasedColor);
    }
    DesiredRadius = startingRadius;
}
