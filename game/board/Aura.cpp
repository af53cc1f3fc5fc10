/*
 * Keeps the list of pieces inside a sphere trigger and turns changes to it into AuraEntered and
 * AuraExited events. Init has to come first: it finds the collider that SetRadius resizes and
 * subscribes to eliminations. From then on the trigger callbacks and the elimination event edit
 * CurrentPieces, while Update drifts the aura and eases its radius. Both ways of ending, Destroy
 * and OnDestroy, go through Detach, which undoes the registrations.
 */
#include "game/board/Aura.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"

namespace {

// Compared with a squared length, so directions shorter than 0.00001 count as zero.
constexpr float kZeroDirectionSquared = 1e-10f;

// The angle between two vectors in degrees; 0 when either has no length.
double AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    if (la * lb < 1e-15) return 0.0;
    const double dot = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (la * lb);
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
}

// The collider may sit on a child object, so the piece is looked for up the hierarchy; null means
// the collider belongs to no piece.
Piece* PieceOf(engine::Collider& c) {
    engine::GameObject* go = c.gameObject();
    return go ? go->GetComponentInParent<Piece>() : nullptr;
}

}  // namespace

// The collider is fetched before SetRadius, which would otherwise have nothing to resize.
// DesiredRadius starts equal to the radius so that Update does not begin easing. A piece that is
// not alive is still recorded as attached, but the aura is not parented to it.
void Aura::Init(Piece* piece, float radius) {
    col = GetComponent<engine::SphereCollider>();
    SetRadius(radius);
    attachedPiece = piece;
    auraRadius = radius;
    DesiredRadius = radius;
    if (piece && piece->IsAlive()) {
        transform().SetParent(&piece->transform(), true);
        transform().SetPosition(piece->transform().Position());
    }
    // The flag keeps a repeated Init from subscribing twice.
    if (!subscribed) {
        EventManager::PieceEliminated.Subscribe(this, &Aura::PieceEliminated);
        subscribed = true;
    }
}

// The sphere's scale is a diameter, hence the doubling: an aura radius of 30 gives a trigger
// radius of 3 and a scale of 6.
void Aura::SetRadius(float newRadius) {
    auraRadius = newRadius;
    const float colliderRadius = newRadius * RadiusScale;
    if (auto* c = col.Get()) c->SetRadius(colliderRadius);
    if (auto* s = sphere.Get()) s->transform().SetLocalScale(glm::vec3(2.0f * colliderRadius));
}

void Aura::SetRitual() { Ritual = this; }

void Aura::EnableVisualization(bool b) {
    if (auto* renderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(b);
}

void Aura::Update() {
    const float dt = engine::Time::DeltaTime();
    if (Moving) {
        if (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z < kZeroDirectionSquared)
            direction = GameResources::GetRandomBoardDirection();
        glm::vec3 position = transform().Position() + direction * Speed * dt;
        transform().SetPosition(position);
        // Distance is measured from the world origin, and the aura's own extent is taken off the
        // edge: with a circle of 10 and an aura radius of 20, it turns back beyond 8. Without a
        // board the edge is 0, so an aura of positive radius is steered back wherever it is.
        const float edge = GameBoard::Instance ? GameBoard::Instance->ThirdCircleRadius : 0.0f;
        const float distance = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
        // Heading straight for the centre already brings it back; any other heading is turned back every frame.
        if (distance > edge - RadiusScale * auraRadius && AngleBetween(position, direction) < 180.0) {
            const float deviation = engine::Random::Instance().Range(-TurnBackDeviation, TurnBackDeviation);
            direction = GameResources::GetRandomBoardDirectionTowardsCenter(position, deviation);
        }
    }
    // The exact comparison works because the last step assigns DesiredRadius itself; stepping past
    // it would make the radius swing around the target. From 10 towards 12 with a frame of 0.1 s,
    // the step is 0.4 and the next radius 10.4.
    if (auraRadius != DesiredRadius) {
        const float step = RadiusEaseRate * dt;
        if (std::fabs(DesiredRadius - auraRadius) <= step) SetRadius(DesiredRadius);
        else SetRadius(auraRadius + (DesiredRadius > auraRadius ? step : -step));
    }
}

bool Aura::IsListed(const Piece* piece) {
    // A piece destroyed without leaving is dropped here, so that a later object at its address is not taken for it.
    std::erase_if(CurrentPieces, [](const engine::Handle<Piece>& p) { return !p; });
    return std::any_of(CurrentPieces.begin(), CurrentPieces.end(),
                       [&](const engine::Handle<Piece>& p) { return p.Get() == piece; });
}

// Only other triggers count, and a piece already listed is ignored, so it is announced once per
// stay. The attached piece and dead pieces are listed without an event.
void Aura::OnTriggerEnter(engine::Collider& other) {
    if (!other.IsTrigger()) return;
    Piece* piece = PieceOf(other);
    if (!piece || IsListed(piece)) return;
    CurrentPieces.emplace_back(piece);
    if (piece->IsAlive() && piece != attachedPiece.Get()) {
        AuraArgs args;
        args.AttachedPiece = attachedPiece;
        args.EventPiece = piece;
        args.Aura = this;
        EventManager::AuraEntered.Raise(args);
    }
}

void Aura::OnTriggerExit(engine::Collider& other) {
    if (!other.IsTrigger()) return;
    Piece* piece = PieceOf(other);
    if (!piece || !IsListed(piece)) return;
    // Removed before the event is raised, so handlers see the list without the piece.
    std::erase_if(CurrentPieces, [&](const engine::Handle<Piece>& p) { return p.Get() == piece; });
    if (piece->IsAlive() && piece != attachedPiece.Get()) RaiseExited(piece);
}

// Unlike OnTriggerExit this does not ask whether the piece is alive, since elimination is itself
// the reason to leave. Once unlisted here, a later trigger exit finds nothing and raises no second
// event.
void Aura::PieceEliminated(PieceEliminatedArgs& args) {
    Piece* piece = args.Piece.Get();
    if (!piece || !IsListed(piece)) return;
    std::erase_if(CurrentPieces, [&](const engine::Handle<Piece>& p) { return p.Get() == piece; });
    RaiseExited(piece);
}

void Aura::RaiseExited(Piece* piece) {
    AuraArgs args;
    args.AttachedPiece = attachedPiece;
    args.EventPiece = piece;
    args.Aura = this;
    EventManager::AuraExited.Raise(args);
}

void Aura::Detach() {
    // Cleared only when it still points here, so an aura going away does not wipe a ritual aura
    // set after it.
    if (Ritual.Address() == this) Ritual = nullptr;
    if (subscribed) {
        EventManager::PieceEliminated.Unsubscribe(this, &Aura::PieceEliminated);
        subscribed = false;
    }
    if (auto* board = GameBoard::Instance.Get()) {
        if (auto* generator = board->Generator.Get())
            std::erase_if(generator->BoardAuras, [&](const engine::Handle<Aura>& a) { return a.Address() == this; });
    }
}

// Detaches at once instead of waiting for OnDestroy, so no further elimination reaches an aura
// about to go.
void Aura::Destroy() {
    Detach();
    engine::GameObject* go = gameObject();
    if (go && go->IsAlive()) {
        if (auto* scene = go->GetScene()) scene->Destroy(go);
    }
}

void Aura::OnDestroy() {
    // Gone with its piece or its scene rather than through Destroy: it must not stay listed or subscribed.
    Detach();
}
